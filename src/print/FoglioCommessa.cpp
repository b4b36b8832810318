/*
 * Builds the job order sheet as a list of blocks: header, customer, vehicle, one section per
 * complaint with its operations and parts tables, the total row and the signatures. A Totale is
 * passed by reference into the complaint section, where each operation's price is parsed and
 * added, and only afterwards into the total row, so the complaint section must be built first. A
 * missing vehicle or missing lists print as a warning or a notice instead of stopping the sheet.
 */
#include "print/FoglioCommessa.h"

#include "app/PrezzoOperazione.h"
#include "print/SezioniComuni.h"
#include "print/SheetBlocks.h"

namespace {

// The name of a code of a reference table; the code itself when the table lacks it.
QString nomeDi(const MappaCodici& tabella, QChar codice) {
    // A null code gives an empty key, and value() falls back to the key itself, so an unknown code
    // Z prints as Z.
    const QString testo = codice.isNull() ? QString() : QString(codice);
    return tabella.value(testo, testo);
}

// The operations' prices added up, in thousandths of a euro; a price that is no amount (a
// row written by hand, an older program) is printed as stored and counted apart.
struct Totale {
    // Whole thousandths add up exactly, with none of the rounding a sum of doubles would collect.
    qint64 millesimi = 0;
    // Number of operations whose price did not parse; when nonzero, rigaTotale adds a note under
    // the total.
    int prezziNonValidi = 0;
};

QList<Block> sezioneIntestazione(const DatiStampa& dati) {
    const TCommessa& commessa = dati.commessa;
    QList<Block> blocchi = intestazione(dati, QStringLiteral("Commessa di lavoro"));
    blocchi << fieldsBlock({{QStringLiteral("Commessa n.:"), commessa.FIDCommessaDMS},
                            {QStringLiteral("Data:"), dataItaliana(commessa.FDataCommessa)},
                            {QStringLiteral("Scheda di lavoro:"), commessa.FCodiceScheda},
                            {QStringLiteral("Codice officina:"), commessa.FCodiceOfficina}});
    blocchi << fieldsBlock({{QStringLiteral("Descrizione:"), commessa.FDescrizioneCommessa}}, 1);
    return blocchi;
}

QList<Block> sezioneVeicolo(const DatiStampa& dati) {
    // Without a vehicle row the fields come from a default-built TVeicolo, and only then is the
    // warning text set.
    const TVeicolo veicolo = dati.veicolo.value_or(TVeicolo());
    const QString avviso = dati.veicolo
                               ? QString()
                               : QStringLiteral(
                                     "Attenzione: il veicolo di questa commessa non è presente "
                                     "nel database; i suoi dati non si possono stampare.");
    return sezioneDiCampi(QStringLiteral("Veicolo"), avviso,
                          {{QStringLiteral("Targa:"), veicolo.FTarga},
                           {QStringLiteral("Marca:"), dati.nomeMarca},
                           {QStringLiteral("MVS:"), veicolo.FMVS},
                           {QStringLiteral("Telaio:"), veicolo.FTelaio}});
}

// The columns of the operations' table; the total stands under the prices.
const QList<TableColumn> kColonneOperazioni = {
    {QStringLiteral("Operazione"), 1.3},
    {QStringLiteral("Descrizione"), 4.4},
    {QStringLiteral("A carico"), 1.5},
    {QStringLiteral("Prezzo €"), 1.2, true},
};

const QList<TableColumn> kColonneRicambi = {
    {QStringLiteral("Ricambio"), 1.3},
    {QStringLiteral("Descrizione"), 5.6},
    {QStringLiteral("A carico"), 1.5},
};

Block tabellaOperazioni(const DatiStampa& dati, const TListaOperazioni& operazioni,
                        Totale& totale) {
    QList<QStringList> righe;
    for (const TOperazione& operazione : operazioni) {
        // A price that does not parse leaves the sum unchanged and is printed as stored: one
        // operation parsing to 12500 and one that does not leave millesimi at 12500 and
        // prezziNonValidi at 1.
        const std::optional<qint64> prezzo = millesimiDelPrezzo(operazione.Fprezzo);
        if (prezzo) {
            totale.millesimi += *prezzo;
        } else {
            ++totale.prezziNonValidi;
        }
        righe << QStringList{operazione.Fcodice, operazione.Fdescrizione,
                             nomeDi(dati.codiciACarico, operazione.FcodiceACarico),
                             prezzo ? importoInEuro(*prezzo) : operazione.Fprezzo};
    }
    return tableBlock(kColonneOperazioni, righe);
}

Block tabellaRicambi(const DatiStampa& dati, const TListaRicambi& ricambi) {
    QList<QStringList> righe;
    for (const TRicambio& ricambio : ricambi) {
        righe << QStringList{ricambio.FCodiceRicambio, ricambio.FDescrizione,
                             nomeDi(dati.codiciACarico, ricambio.FCodiceACarico)};
    }
    return tableBlock(kColonneRicambi, righe);
}

QList<Block> sezioneInconvenienti(const DatiStampa& dati, Totale& totale) {
    QList<Block> blocchi{headingBlock(QStringLiteral("Inconvenienti"))};
    const TListaInconvenienti nessuno;
    // A null list pointer is read as this local empty list, so the count check and the loop work
    // either way.
    const TListaInconvenienti& inconvenienti =
        dati.commessa.FListaInconvenienti ? *dati.commessa.FListaInconvenienti : nessuno;
    // With no complaints the notice is the only content of the section, and the loop below runs
    // zero times.
    if (inconvenienti.Count() == 0) {
        blocchi << lineBlock(QStringLiteral("Nessun inconveniente registrato."), TextStyle::Body);
    }
    int numero = 0;
    for (const TInconveniente& inconveniente : inconvenienti) {
        // Numbering starts at 1 and follows the list order; the second line names the intervention
        // type and the charge code through nomeDi.
        Block titolo = textBlock(
            {QStringLiteral("%1. %2").arg(QString::number(++numero), inconveniente.FDescrizione),
             QStringLiteral("Tipo intervento: %1 – A carico: %2")
                 .arg(nomeDi(dati.tipiIntervento, inconveniente.FTipoIntervento),
                      nomeDi(dati.codiciACarico, inconveniente.FCodiceACarico))});
        // Only the first line of the title is bold, and the title is flagged to stay with the
        // table that follows it.
        titolo.rows[0].cells[0].style = TextStyle::Bold;
        titolo.spaceBeforeMm = 4.0;
        titolo.keepWithNext = true;
        blocchi << titolo;
        const TListaOperazioni nessunaOperazione;
        const TListaRicambi nessunRicambio;
        const TListaOperazioni& operazioni =
            inconveniente.FListaOperazioni ? *inconveniente.FListaOperazioni : nessunaOperazione;
        const TListaRicambi& ricambi =
            inconveniente.FListaRicambi ? *inconveniente.FListaRicambi : nessunRicambio;
        // Each complaint adds exactly two blocks after its title, the operations table or its
        // notice, then the parts table or its notice; only the operations table adds to the total.
        blocchi << (operazioni.Count() > 0
                        ? tabellaOperazioni(dati, operazioni, totale)
                        : textBlock({QStringLiteral("Nessuna operazione.")}, TextStyle::Small));
        blocchi << (ricambi.Count() > 0
                        ? tabellaRicambi(dati, ricambi)
                        : textBlock({QStringLiteral("Nessun ricambio.")}, TextStyle::Small));
    }
    return blocchi;
}

Block rigaTotale(const Totale& totale) {
    Block blocco;
    // The total row has two columns: every column left of the prices merged into one, then the
    // price column's own width, so the sum lines up under the prices. With widths 1.3+4.4+1.5+1.2
    // = 8.4, the row gets 7.2 and 1.2.
    const double prezzi = kColonneOperazioni.back().width;
    double resto = 0.0;
    for (const TableColumn& colonna : kColonneOperazioni) {
        resto += colonna.width;
    }
    blocco.columns = {resto - prezzi, prezzi};
    blocco.spaceBeforeMm = 4.0;
    blocco.rules = Rules::Underline;
    blocco.rows = {Row{{Cell{QStringLiteral("Totale operazioni (€)"), TextStyle::Bold, true},
                        Cell{importoInEuro(totale.millesimi), TextStyle::Bold, true}}}};
    // The note appears only when some price did not parse; its empty second cell keeps the row two
    // columns wide.
    if (totale.prezziNonValidi > 0) {
        blocco.rows << Row{{Cell{QStringLiteral("Il totale non comprende i prezzi che non sono "
                                                "importi validi (%1).")
                                     .arg(totale.prezziNonValidi),
                                 TextStyle::Small, true},
                            Cell{}}};
    }
    return blocco;
}

}  // namespace

Sheet foglioCommessa(const DatiStampa& dati) {
    Sheet foglio;
    foglio.footer = QStringLiteral("Commessa di lavoro n. %1").arg(dati.commessa.FIDCommessaDMS);
    Totale totale;
    // Since C++17 the operands of << are evaluated left to right, so sezioneInconvenienti fills
    // totale before rigaTotale reads it; putting rigaTotale first would print a zero total.
    foglio.blocks << sezioneIntestazione(dati) << sezioneCliente(dati) << sezioneVeicolo(dati)
                  << sezioneInconvenienti(dati, totale) << rigaTotale(totale)
                  << signaturesBlock({QStringLiteral("Firma del cliente"),
                                      QStringLiteral("Firma dell'accettatore")});
    return foglio;
}
