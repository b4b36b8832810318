// Saving the job order the main window shows, and making a new customer id.

#include "app/VerificaCommessa.h"
#include "db/JobOrderStore.h"
#include "model/ConsensiPrivacy.h"
#include "platform/Interaction.h"
#include "ui/Controls.h"
#include "ui/Tavorno.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

void TFormTavorno::ButtonSalvaDatiCommessaClick() {
    if (OperazioneDiModificaCommessa) {
        salvaCommessaMemorizzata();
    } else {
        salvaNuovaCommessa();
    }
}

bool TFormTavorno::VerificaDatiCommessa(bool descrizioneRichiesta) {
    DatiCommessaDaVerificare dati = datiDaVerificare();
    // A new job order stores its market by code, which a text not in the list does not have.
    dati.mercatoInElenco =
        OperazioneDiModificaCommessa || !riferimenti_.getCodiceMercato(dati.mercato).isEmpty();
    return accettati(erroriDatiCommessa(dati, descrizioneRichiesta));
}

// The vehicle of a stored job order is stored again with its brand by code: a brand text not
// in the list would leave it without one.
bool TFormTavorno::VerificaDatiVeicolo() {
    DatiCommessaDaVerificare dati = datiDaVerificare();
    dati.marcaInElenco = !riferimenti_.getCodiceMarca(dati.marca).isEmpty();
    QList<ErroreCommessa> errori;
    if (const std::optional<ErroreCommessa> errore = erroreDatiVeicolo(dati)) {
        errori << *errore;
    }
    return accettati(errori);
}

DatiCommessaDaVerificare TFormTavorno::datiDaVerificare() const {
    DatiCommessaDaVerificare dati;
    dati.targa = EditTarga->text();
    dati.marca = ComboBoxMarche->currentText();
    dati.mvs = EditMVS->text();
    dati.telaio = EditTelaio->text();
    dati.codiceOfficina = EditCodiceOfficina->text();
    dati.mercato = ComboBoxCodiceMercato->currentText();
    dati.descrizione = EditDescrizioneCommessa->text();
    dati.ragioneSociale = EditRagioneSociale->text();
    dati.tipoCliente = ComboBoxTipoCliente->currentText();
    dati.codiceFiscale = EditCFPIVA->text();
    dati.idCliente = EditIDClienteDMS->text();
    return dati;
}

// Shows each refusal, then the field of the first one, for the user to correct it.
bool TFormTavorno::accettati(const QList<ErroreCommessa>& errori) {
    for (const ErroreCommessa& errore : errori) {
        interaction().showMessage(QStringLiteral("Errore"), errore.messaggio);
    }
    if (!errori.isEmpty()) {
        focusFailingField(campo(errori.front().campo));
    }
    return errori.isEmpty();
}

QWidget* TFormTavorno::campo(CampoCommessa campo) const {
    switch (campo) {
        case CampoCommessa::Targa:
            return EditTarga;
        case CampoCommessa::Marca:
            return ComboBoxMarche;
        case CampoCommessa::MVS:
            return EditMVS;
        case CampoCommessa::Telaio:
            return EditTelaio;
        case CampoCommessa::Descrizione:
            return EditDescrizioneCommessa;
        case CampoCommessa::CodiceOfficina:
            return EditCodiceOfficina;
        case CampoCommessa::Mercato:
            return ComboBoxCodiceMercato;
        case CampoCommessa::RagioneSociale:
            return EditRagioneSociale;
        case CampoCommessa::TipoCliente:
            return ComboBoxTipoCliente;
        case CampoCommessa::CodiceFiscale:
            return EditCFPIVA;
        case CampoCommessa::IdCliente:
            // The id is never typed: "Valorizza" makes one where it can.
            if (ButtonValorizzaIDClienteDMS->isEnabled()) {
                return ButtonValorizzaIDClienteDMS;
            }
            return EditIDClienteDMS;
    }
    return EditDescrizioneCommessa;
}

// "S" only when the box shows its first item, "Cliente Privato"; any other text is a company.
QString TFormTavorno::codiceTipoCliente() const {
    return ComboBoxTipoCliente->currentText() == ComboBoxTipoCliente->itemText(0)
               ? QStringLiteral("S")
               : QStringLiteral("N");
}

// The window's customer: its consents and their time stay those of ClienteSelezionato.
TCliente TFormTavorno::clienteDallaFinestra() const {
    TCliente cliente = ClienteSelezionato;
    cliente.FIdCliente = EditIDClienteDMS->text();
    cliente.FRagioneSociale = EditRagioneSociale->text();
    cliente.FTipoCliente = codiceTipoCliente();
    cliente.FCodiceFiscale = EditCFPIVA->text();
    return cliente;
}

TCommessa TFormTavorno::commessaDallaFinestra() {
    return TCommessa::Create(
        EditIDCommessaDMS->text(), EditDescrizioneCommessa->text(), CodiceOfficina,
        riferimenti_.getCodiceMercato(ComboBoxCodiceMercato->currentText()),
        EditCodiceScheda->text(), QString(), EditIDClienteDMS->text(), -1, -1, nullptr, false);
}

TVeicolo TFormTavorno::veicoloDallaFinestra(const QString& targa) {
    return TVeicolo::Create(-1, targa, riferimenti_.getCodiceMarca(ComboBoxMarche->currentText()),
                            EditMVS->text(), EditTelaio->text());
}

void TFormTavorno::salvaNuovaCommessa() {
    if (!VerificaDatiCommessa(true)) {
        return;
    }
    if (!interaction().confirm(
            QStringLiteral("Stai per inserire una nuova Commessa.\r\nVuoi continuare?"))) {
        return;
    }
    // The plate as typed.
    memorizzaNuovaCommessa(EditTarga->text());
}

bool TFormTavorno::memorizzaNuovaCommessa(const QString& targa) {
    TCommessa commessa = commessaDallaFinestra();
    const TCliente cliente = clienteDallaFinestra();

    // Vehicle, job card, customer and job order are stored together or not at all.
    const CommessaSalvata salvata = jobOrders.SalvaNuovaCommessa(
        commessa, cliente, veicoloDallaFinestra(targa),
        idClienteProposto_ ? OrigineIdCliente::proposto : OrigineIdCliente::assegnato,
        consensiNuovaCommessa_);
    if (salvata.SchedaGiaMemorizzata) {
        interaction().showMessage(
            QStringLiteral("Info"),
            QStringLiteral("La scheda di lavoro %1 è stata memorizzata nel frattempo da un'altra "
                           "postazione: non è stato memorizzato nulla.\r\nViene mostrata la "
                           "commessa memorizzata.")
                .arg(commessa.FCodiceScheda));
        apriCommessaMemorizzata(jobOrders.getCommessaFromIdScheda(salvata.IdScheda));
        return false;
    }

    commessa.FIdScheda = salvata.IdScheda;
    commessa.FIdVeicolo = salvata.IdVeicolo;
    commessa.FIDCommessaDMS = salvata.IDCommessaDMS;
    commessa.FIdCliente = salvata.Cliente.FIdCliente;
    showWhole(EditIDCommessaDMS, salvata.IDCommessaDMS);
    ClienteSelezionato = cliente;
    ClienteSelezionato.FIdCliente = salvata.Cliente.FIdCliente;
    showWhole(EditIDClienteDMS, salvata.Cliente.FIdCliente);
    // A customer stored before keeps the consents of its row unless the user confirmed others
    // for this job order; the window takes them as stored, so that "Privacy Cliente..." shows
    // them and overwriting the job order does not refuse them all.
    for (const ConsensoPrivacy& consenso : kConsensiPrivacy) {
        ClienteSelezionato.*consenso.campo = salvata.Cliente.*consenso.campo;
    }
    ClienteSelezionato.FDataOraCessionePrivacy = salvata.Cliente.FDataOraCessionePrivacy;
    CommessaSelezionata = commessa;
    ButtonValorizzaIDClienteDMS->setEnabled(false);
    idClienteProposto_ = false;
    passaACommessaMemorizzata();
    if (salvata.Cliente.FIdCliente != cliente.FIdCliente) {
        interaction().showMessage(
            QStringLiteral("Info"),
            QStringLiteral("Il codice cliente %1 è stato assegnato nel frattempo a un altro "
                           "cliente da un'altra postazione: il cliente è stato memorizzato con "
                           "il codice %2.")
                .arg(cliente.FIdCliente, salvata.Cliente.FIdCliente));
    }
    return true;
}

void TFormTavorno::apriCommessaMemorizzata(const TCommessa& commessa) {
    MostraCommessa(commessa);
    ButtonValorizzaIDClienteDMS->setEnabled(false);
    idClienteProposto_ = false;
    passaACommessaMemorizzata();
}

void TFormTavorno::salvaCommessaMemorizzata() {
    if (!jobOrders.IsCommessaSent(EditIDCommessaDMS->text())) {
        SovrascriviCommessa();
    } else if (GestisciCommesseInviate) {
        if (interaction().confirm(
                QStringLiteral("Questa Commessa risulta già spedita.\r\nVuoi comunque modificare "
                               "i dati al suo interno?"))) {
            SovrascriviCommessa();
        }
    } else {
        interaction().showMessage(
            QStringLiteral("Errore"),
            QStringLiteral("La modifica delle commesse inviate è disabilitata.\r\nPer abilitarla, "
                           "recarsi nelle impostazioni del programma."));
    }
}

void TFormTavorno::SovrascriviCommessa() {
    if (!VerificaDatiVeicolo()) {
        return;
    }
    if (!interaction().confirm(
            QStringLiteral("Verranno sovrascritti tutti i dati della Commessa, del Cliente e del "
                           "Veicolo corrente.\r\nVuoi davvero continuare?"))) {
        return;
    }
    TCommessa commessa;
    commessa.FIDCommessaDMS = EditIDCommessaDMS->text();
    commessa.FDescrizioneCommessa = EditDescrizioneCommessa->text();
    TCliente cliente = clienteDallaFinestra();
    cliente.FDataOraCessionePrivacy.clear();
    // The vehicle the job order refers to takes the window's data, the plate as typed.
    TVeicolo veicolo = veicoloDallaFinestra(EditTarga->text());
    veicolo.FIDVeicolo = CommessaSelezionata.FIdVeicolo;

    jobOrders.SovrascriviCommessaNelDB(commessa, cliente, veicolo);
    VeicoloSelezionato = veicolo;

    ClienteSelezionato.FIdCliente = cliente.FIdCliente;
    ClienteSelezionato.FRagioneSociale = cliente.FRagioneSociale;
    ClienteSelezionato.FTipoCliente = cliente.FTipoCliente;
    ClienteSelezionato.FCodiceFiscale = cliente.FCodiceFiscale;
    interaction().showMessage(QStringLiteral("Info"),
                              QStringLiteral("Dati aggiornati con successo!"));
}

void TFormTavorno::ButtonValorizzaIDClienteDMSClick() {
    const std::optional<qint64> libero = jobOrders.PrimoIdClienteLibero();
    // Another workstation may take the number before this job order is stored: the save
    // then takes the next free one.
    idClienteProposto_ = true;
    if (!libero) {
        EditIDClienteDMS->setText(QStringLiteral("00001"));
        return;
    }
    showWhole(EditIDClienteDMS, JobOrderStore::AggiungiZeriIdCliente(QString::number(*libero)));
    ButtonValorizzaIDClienteDMS->setEnabled(false);
}
