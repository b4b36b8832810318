#pragma once

#include "print/DatiStampa.h"
#include "print/Sheet.h"

#include <QList>
#include <QString>

// The parts both sheets of a job order share.

// The dealer's name when the settings give one, and the sheet's title.
QList<Block> intestazione(const DatiStampa& dati, const QString& titolo);
// The customer's heading and fields; a warning line, with the fields empty, when the
// customer's row is missing.
QList<Block> sezioneCliente(const DatiStampa& dati);
// A stored date (YYYY-MM-DD) the Italian way, dd/MM/yyyy; any other text as it is.
QString dataItaliana(const QString& data);
