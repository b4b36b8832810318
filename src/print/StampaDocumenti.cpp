/*
 * Turns a stored job order into the sheets to print and writes sheets out as a PDF file.
 * fogliDellaCommessa picks the sheets by the chosen option. scriviPdf draws them into a memory
 * buffer through printSheets and then hands the bytes to AtomicFile.
 */
#include "print/StampaDocumenti.h"

#include "platform/AtomicFile.h"
#include "print/FoglioCommessa.h"
#include "print/FoglioPrivacy.h"
#include "print/Informativa.h"
#include "print/SheetPrinter.h"

#include <QBuffer>
#include <QPdfWriter>

QList<Sheet> fogliDellaCommessa(const DatiStampa& dati, DocumentiDaStampare quali) {
    QList<Sheet> fogli;
    // Entrambi passes both tests, so both sheets go in, job order first.
    if (quali != DocumentiDaStampare::SoloPrivacy) {
        fogli << foglioCommessa(dati);
    }
    if (quali != DocumentiDaStampare::SoloCommessa) {
        fogli << foglioPrivacy(dati, leggiInformativa());
    }
    return fogli;
}

int scriviPdf(const QList<Sheet>& fogli, const QString& percorso, const QString& titolo) {
    requireFolderOf(percorso);
    // Drawn in memory first: the file is written only once the whole document is there.
    QBuffer documento;
    documento.open(QIODevice::WriteOnly);
    int pagine = 0;
    {
        QPdfWriter pdf(&documento);
        pdf.setPageLayout(sheetPageLayout());
        pdf.setTitle(titolo);
        pdf.setCreator(QStringLiteral("Tavorno"));
        pagine = printSheets(pdf, fogli);
    }
    // Reached only when drawing did not throw, so a failed drawing never opens the file.
    AtomicFile file(percorso);
    file.write(documento.data().constData(), documento.data().size());
    file.commit();
    return pagine;
}
