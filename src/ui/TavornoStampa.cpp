// "Stampa...": the sheets the customer signs, the job order and the consent form, in a print
// preview from which the advisor prints them or saves them as a PDF.

#include "platform/Interaction.h"
#include "print/DatiStampa.h"
#include "print/SheetPrinter.h"
#include "print/StampaDocumenti.h"
#include "ui/Tavorno.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <algorithm>

void TFormTavorno::ButtonStampaClick() {
    const QString id = CommessaSelezionata.FIDCommessaDMS;
    // Afresh from the database: what is printed is what is stored.
    const std::optional<DatiStampa> dati = caricaDatiStampa(jobOrders, riferimenti_, id);
    if (!dati) {
        interaction().showMessage(
            QStringLiteral("Errore"),
            QStringLiteral("La commessa %1 non è più presente nel database: è stata eliminata da "
                           "un'altra postazione. Non è stato stampato nulla.")
                .arg(id));
        return;
    }
    const QList<Sheet> fogli = fogliDellaCommessa(*dati, DocumentiDaStampare::Entrambi);

    QPrinter stampante(QPrinter::HighResolution);
    stampante.setPageLayout(sheetPageLayout());
    stampante.setDocName(QStringLiteral("Commessa %1").arg(id));
    QPrintPreviewDialog anteprima(&stampante, this);
    anteprima.setObjectName(QStringLiteral("AnteprimaStampa"));
    anteprima.setWindowTitle(QStringLiteral("Stampa della commessa %1").arg(id));
    // A whole page readable at once, on whatever screen.
    if (const QScreen* schermo = screen()) {
        const QRect area = schermo->availableGeometry();
        anteprima.resize(std::min(area.width(), 820), area.height() * 9 / 10);
    }
    // The preview and, once the advisor chooses, the printer or the PDF file ask for the pages.
    connect(&anteprima, &QPrintPreviewDialog::paintRequested, &anteprima,
            [&fogli](QPrinter* destinazione) {
                runReportingErrors([&] { printSheets(*destinazione, fogli); });
            });
    interaction().showModal(anteprima);
}
