/*
 * Builds the block lists both job-order sheets open with. intestazione gives the dealer's name and
 * the underlined title. sezioneDiCampi gives a heading, an optional warning line and a fields
 * block, and sezioneCliente fills such a section from the customer's row. Callers append the
 * returned blocks, in order, to a Sheet.
 */
#include "print/SezioniComuni.h"

#include "print/SheetBlocks.h"

#include <QDate>

namespace {

// Codes other than S and N, the empty one included, are printed as stored.
QString tipoCliente(const QString& codice) {
    if (codice == QLatin1String("S")) {
        return QStringLiteral("Cliente Privato");
    }
    if (codice == QLatin1String("N")) {
        return QStringLiteral("Azienda");
    }
    return codice;
}

// A private customer has a fiscal code, a company a VAT number.
QString etichettaCodiceFiscale(const QString& tipo) {
    if (tipo == QLatin1String("S")) {
        return QStringLiteral("Codice fiscale:");
    }
    if (tipo == QLatin1String("N")) {
        return QStringLiteral("Partita IVA:");
    }
    // An unknown or empty type gets a label naming both kinds of code.
    return QStringLiteral("C.F. / P. IVA:");
}

}  // namespace

QList<Block> intestazione(const DatiStampa& dati, const QString& titolo) {
    QList<Block> blocchi;
    // Without a dealer name the sheet opens directly with its title.
    if (!dati.nomeOfficina.isEmpty()) {
        blocchi << lineBlock(dati.nomeOfficina, TextStyle::Heading);
    }
    Block titoloFoglio = lineBlock(titolo, TextStyle::Title);
    titoloFoglio.rules = Rules::Underline;
    blocchi << titoloFoglio;
    return blocchi;
}

QList<Block> sezioneDiCampi(const QString& titolo, const QString& avviso,
                            const QList<QPair<QString, QString>>& campi) {
    QList<Block> blocchi{headingBlock(titolo)};
    if (!avviso.isEmpty()) {
        blocchi << lineBlock(avviso, TextStyle::Warning);
    }
    blocchi << fieldsBlock(campi);
    return blocchi;
}

QList<Block> sezioneCliente(const DatiStampa& dati) {
    // A missing customer still gives the same four rows, with the values of a default TCliente,
    // under a warning naming the customer id stored on the job order.
    const TCliente cliente = dati.cliente.value_or(TCliente());
    const QString avviso = dati.cliente
                               ? QString()
                               : QStringLiteral(
                                     "Attenzione: il cliente %1 di questa commessa non è "
                                     "presente nel database; i suoi dati non si possono stampare.")
                                     .arg(dati.commessa.FIdCliente);
    return sezioneDiCampi(QStringLiteral("Cliente"), avviso,
                          {{QStringLiteral("Cognome/Ragione Sociale:"), cliente.FRagioneSociale},
                           {QStringLiteral("Codice cliente:"), cliente.FIdCliente},
                           {QStringLiteral("Tipo cliente:"), tipoCliente(cliente.FTipoCliente)},
                           {etichettaCodiceFiscale(cliente.FTipoCliente), cliente.FCodiceFiscale}});
}

QString dataItaliana(const QString& data) {
    // The format is strict, so a value with another layout, or a day its month lacks, fails
    // isValid and is printed as stored.
    const QDate giorno = QDate::fromString(data, QStringLiteral("yyyy-MM-dd"));
    return giorno.isValid() ? giorno.toString(QStringLiteral("dd/MM/yyyy")) : data;
}
