/*
 * Builds the privacy consent sheet: header, job order number and date, customer, the notice text
 * split into paragraphs, one group of consent lines per recipient, the moment the consents were
 * recorded, the print date and the customer's signature. Each consent row reads one bool field of
 * the customer through the member pointer held in kConsensiPrivacy and ticks the box that matches
 * it. momentoDeiConsensi turns the stored timestamp, taken as UTC, into local time for display.
 */
#include "print/FoglioPrivacy.h"

#include "model/ConsensiPrivacy.h"
#include "print/SezioniComuni.h"
#include "print/SheetBlocks.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

struct GruppoConsensi {
    DestinatarioPrivacy destinatario;
    QString titolo;
};

// Groups print in this order; a consent whose recipient is in neither group is never printed.
const GruppoConsensi kGruppi[] = {
    {DestinatarioPrivacy::FCA, QStringLiteral("Consensi verso FCA")},
    {DestinatarioPrivacy::Dealer, QStringLiteral("Consensi verso il concessionario")},
};

// One line per consent of the group; both boxes empty when the customer's row is missing,
// since then nothing is known of the consents.
Block consensi(const DatiStampa& dati, DestinatarioPrivacy destinatario) {
    Block blocco;
    blocco.columns = {2.0, 1.5, 1.7};
    blocco.spaceBeforeMm = 1.0;
    for (const ConsensoPrivacy& consenso : kConsensiPrivacy) {
        if (consenso.destinatario != destinatario) {
            continue;
        }
        const std::optional<bool> dato =
            dati.cliente ? std::optional<bool>(*dati.cliente.*consenso.campo) : std::nullopt;
        const auto casella = [&](bool acconsente) {
            return dato && *dato == acconsente ? TickBox::Ticked : TickBox::Empty;
        };
        blocco.rows << Row{
            {Cell{consenso.etichetta, TextStyle::Bold},
             Cell{QStringLiteral("Acconsento"), TextStyle::Body, false, casella(true)},
             Cell{QStringLiteral("Non acconsento"), TextStyle::Body, false, casella(false)}}};
    }
    return blocco;
}

// One paragraph per line of the notice; the line end of its last line ends no paragraph.
QStringList paragrafi(const QString& testo) {
    QString righe = testo;
    // CR LF becomes LF first so that it does not count as two breaks, then a lone CR counts as a
    // line end too: "A\r\nB\r\n" becomes "A\nB", two paragraphs. Only one final line end is
    // dropped, and empty text gives one empty paragraph.
    righe.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    righe.replace(u'\r', u'\n');
    if (righe.endsWith(u'\n')) {
        righe.chop(1);
    }
    return righe.split(u'\n');
}

}  // namespace

QString momentoDeiConsensi(const QString& memorizzato) {
    if (memorizzato.isEmpty()) {
        return QStringLiteral("non ancora registrato");
    }
    // The stored text is read as a time with no zone, then declared UTC and shown in local time: a
    // stored 12:00:00 shows as 13:00:00 where local time is one hour ahead.
    QDateTime momento = QDateTime::fromString(memorizzato, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!momento.isValid()) {
        // Text not in exactly that format is shown unchanged rather than dropped.
        return memorizzato;
    }
    momento.setTimeZone(QTimeZone::utc());
    return momento.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

Sheet foglioPrivacy(const DatiStampa& dati, const QString& informativa) {
    Sheet foglio;
    foglio.footer = QStringLiteral("Consenso al trattamento dei dati personali – commessa n. %1")
                        .arg(dati.commessa.FIDCommessaDMS);
    foglio.blocks << intestazione(dati,
                                  QStringLiteral("Consenso al trattamento dei dati personali"));
    foglio.blocks << fieldsBlock(
        {{QStringLiteral("Commessa n.:"), dati.commessa.FIDCommessaDMS},
         {QStringLiteral("Data:"), dataItaliana(dati.commessa.FDataCommessa)}});
    foglio.blocks << sezioneCliente(dati);
    foglio.blocks << headingBlock(QStringLiteral("Informativa"))
                  << textBlock(paragrafi(informativa));
    for (const GruppoConsensi& gruppo : kGruppi) {
        foglio.blocks << headingBlock(gruppo.titolo) << consensi(dati, gruppo.destinatario);
    }
    Block registrati = fieldsBlock(
        {{QStringLiteral("Consensi registrati il:"),
          dati.cliente ? momentoDeiConsensi(dati.cliente->FDataOraCessionePrivacy) : QString()}},
        1);
    registrati.spaceBeforeMm = 4.0;
    Block data = lineBlock(
        QStringLiteral("Data: %1").arg(dati.dataStampa.toString(QStringLiteral("dd/MM/yyyy"))),
        TextStyle::Body);
    data.spaceBeforeMm = 6.0;
    // The date line is flagged to stay with the signature, and the signature's gap is set to zero
    // so that it sits right under the date; its first label is empty, so only the second slot is
    // captioned.
    data.keepWithNext = true;
    Block firma = signaturesBlock({QString(), QStringLiteral("Firma del cliente")});
    firma.spaceBeforeMm = 0.0;
    foglio.blocks << registrati << data << firma;
    return foglio;
}
