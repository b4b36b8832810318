// "Privacy Cliente...": the consents of the window's customer, stored at once on a stored
// job order.

#include "model/ConsensiPrivacy.h"
#include "platform/Errors.h"
#include "platform/Interaction.h"
#include "ui/PrivacyCliente.h"
#include "ui/Tavorno.h"

void TFormTavorno::ButtonPrivacyClienteClick() {
    TFormPrivacyCliente dialog(ClienteSelezionato);
    // However the dialog ended, also in an error, a Conferma hands its consents back.
    runReportingErrors([&] { interaction().showModal(dialog); });
    if (!dialog.MemorizzazionePrivacy()) {
        return;
    }
    TCliente confermato = ClienteSelezionato;
    for (const ConsensoPrivacy& consenso : kConsensiPrivacy) {
        confermato.*consenso.campo = dialog.Privacy().*consenso.campo;
    }
    if (OperazioneDiModificaCommessa) {
        // The window keeps showing what is stored: consents that did not reach the store
        // must not look given.
        try {
            jobOrders.AggiornaClienteNelDB(confermato);
        } catch (const TavornoError& error) {
            throw TavornoError(QStringLiteral("I consensi non sono stati memorizzati: restano "
                                              "quelli memorizzati in precedenza.\r\n%1")
                                   .arg(error.message()));
        }
    } else {
        consensiNuovaCommessa_ = ConsensiCliente::Confermati;
    }
    ClienteSelezionato = confermato;
}
