#pragma once

#include "print/DatiStampa.h"
#include "print/Sheet.h"

#include <QList>
#include <QPair>
#include <QString>

// The parts both sheets of a job order share.

// The dealer's name when the settings give one, and the sheet's title.
QList<Block> intestazione(const DatiStampa& dati, const QString& titolo);
// A section of a record: its heading, the warning line when the record is missing (none when
// `avviso` is empty), and its fields.
QList<Block> sezioneDiCampi(const QString& titolo, const QString& avviso,
                            const QList<QPair<QString, QString>>& campi);
// The customer's section; its fields empty under a warning when the customer's row is missing.
QList<Block> sezioneCliente(const DatiStampa& dati);
// A stored date (YYYY-MM-DD) the Italian way, dd/MM/yyyy; any other text as it is.
QString dataItaliana(const QString& data);
