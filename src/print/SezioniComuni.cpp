#include "print/SezioniComuni.h"

#include "print/SheetBlocks.h"

#include <QDate>

namespace {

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
    return QStringLiteral("C.F. / P. IVA:");
}

}  // namespace

QList<Block> intestazione(const DatiStampa& dati, const QString& titolo) {
    QList<Block> blocchi;
    if (!dati.nomeOfficina.isEmpty()) {
        blocchi << lineBlock(dati.nomeOfficina, TextStyle::Heading);
    }
    Block titoloFoglio = lineBlock(titolo, TextStyle::Title);
    titoloFoglio.rules = Rules::Underline;
    blocchi << titoloFoglio;
    return blocchi;
}

QList<Block> sezioneCliente(const DatiStampa& dati) {
    QList<Block> blocchi{headingBlock(QStringLiteral("Cliente"))};
    const TCliente cliente = dati.cliente.value_or(TCliente());
    if (!dati.cliente) {
        blocchi << lineBlock(QStringLiteral("Attenzione: il cliente %1 di questa commessa non è "
                                            "presente nel database; i suoi dati non si possono "
                                            "stampare.")
                                 .arg(dati.commessa.FIdCliente),
                             TextStyle::Warning);
    }
    blocchi << fieldsBlock({{QStringLiteral("Cognome/Ragione Sociale:"), cliente.FRagioneSociale},
                            {QStringLiteral("Codice cliente:"), cliente.FIdCliente},
                            {QStringLiteral("Tipo cliente:"), tipoCliente(cliente.FTipoCliente)},
                            {etichettaCodiceFiscale(cliente.FTipoCliente), cliente.FCodiceFiscale}});
    return blocchi;
}

QString dataItaliana(const QString& data) {
    const QDate giorno = QDate::fromString(data, QStringLiteral("yyyy-MM-dd"));
    return giorno.isValid() ? giorno.toString(QStringLiteral("dd/MM/yyyy")) : data;
}
