#pragma once

#include "print/DatiStampa.h"
#include "print/Sheet.h"

#include <QList>
#include <QString>

enum class DocumentiDaStampare { Entrambi, SoloCommessa, SoloPrivacy };

// The sheets of a stored job order in the order they are printed: the job order, then the
// consent form. The dealer's notice is read for the consent form only; when it is there but
// cannot be read, a TavornoError says so and nothing is printed.
QList<Sheet> fogliDellaCommessa(const DatiStampa& dati, DocumentiDaStampare quali);

// The sheets as a PDF file at `percorso`, written whole or not at all: a missing folder, a
// folder that takes no file or a full disk leave no file and throw a TavornoError naming
// the file. Returns the number of pages.
int scriviPdf(const QList<Sheet>& fogli, const QString& percorso, const QString& titolo);
