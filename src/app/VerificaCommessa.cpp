/*
 * Checks the fields of a job order form. The vehicle, job order and customer checks each give at
 * most one error: the first that applies in a fixed order. erroriDatiCommessa collects them,
 * vehicle first. Each error carries its message and the field it concerns. Lengths count Unicode
 * code points, not UTF-16 units.
 */
#include "app/VerificaCommessa.h"

#include <utility>

namespace {

using enum CampoCommessa;

// Characters as the user sees them: a letter outside the Basic Multilingual Plane is one.
qsizetype caratteri(const QString& text) {
    // toUcs4 turns each surrogate pair into one code point, so a character outside the Basic
    // Multilingual Plane counts 1 where QString::size gives 2.
    return text.toUcs4().size();
}

// The first of the fields, in the window's order, that is empty.
std::optional<CampoCommessa> primoVuoto(
    std::initializer_list<std::pair<CampoCommessa, const QString*>> campi) {
    // Stops at the first empty text, so the order of the list decides which field is named; when
    // every field is filled, nothing is returned.
    for (const auto& [campo, testo] : campi) {
        if (testo->isEmpty()) {
            return campo;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<ErroreCommessa> erroreDatiVeicolo(const DatiCommessaDaVerificare& d) {
    // Empty fields are checked before the brand list and the lengths, so an empty plate gets the
    // missing-data message, not the length message.
    if (const auto vuoto = primoVuoto(
            {{Targa, &d.targa}, {Marca, &d.marca}, {MVS, &d.mvs}, {Telaio, &d.telaio}})) {
        return ErroreCommessa{
            QStringLiteral("Controllare che tutti i dati del Veicolo obbligatori siano inseriti."),
            *vuoto};
    }
    if (!d.marcaInElenco) {
        return ErroreCommessa{QStringLiteral("La marca \"%1\" non è nell'elenco delle marche: "
                                             "sceglierne una dall'elenco \"Marca:\".")
                                  .arg(d.marca),
                              Marca};
    }
    if (caratteri(d.telaio) > 8) {
        return ErroreCommessa{
            QStringLiteral("Il campo \"Telaio\" può contenere al massimo 8 caratteri."), Telaio};
    }
    // MVS must be exactly 7 characters: 6 and 8 both fail here.
    if (caratteri(d.mvs) != 7) {
        return ErroreCommessa{QStringLiteral("Il campo \"MVS\" dev'essere di 7 caratteri."), MVS};
    }
    if (caratteri(d.targa) > 10) {
        return ErroreCommessa{
            QStringLiteral("Il campo \"Targa\" può contenere al massimo 10 caratteri."), Targa};
    }
    // The upper limit is checked first. An 11-character plate gets the maximum message and a
    // 6-character plate the minimum message, so no plate can get both.
    if (caratteri(d.targa) < 7) {
        return ErroreCommessa{
            QStringLiteral("Il campo \"Targa\" deve contenere al minimo 7 caratteri."), Targa};
    }
    return std::nullopt;
}

namespace {

std::optional<ErroreCommessa> erroreCommessa(const DatiCommessaDaVerificare& d,
                                             bool descrizioneRichiesta) {
    // The description comes first in the window, but is required only when asked.
    std::optional<CampoCommessa> vuoto =
        primoVuoto({{CodiceOfficina, &d.codiceOfficina}, {Mercato, &d.mercato}});
    // When the description is required and empty, it replaces an empty workshop code or market as
    // the field named, matching its first place in the window.
    if (descrizioneRichiesta && d.descrizione.isEmpty()) {
        vuoto = Descrizione;
    }
    if (vuoto) {
        return ErroreCommessa{
            QStringLiteral(
                "Controllare che tutti i dati della Commessa obbligatori siano inseriti."),
            *vuoto};
    }
    // A market that is no item of the list has no code, and the job order could not be stored.
    if (!d.mercatoInElenco) {
        return ErroreCommessa{QStringLiteral("Il mercato \"%1\" non è nell'elenco dei mercati: "
                                             "sceglierne uno dall'elenco \"Codice Mercato:\".")
                                  .arg(d.mercato),
                              Mercato};
    }
    return std::nullopt;
}

std::optional<ErroreCommessa> erroreCliente(const DatiCommessaDaVerificare& d) {
    if (const auto vuoto = primoVuoto({{RagioneSociale, &d.ragioneSociale},
                                       {TipoCliente, &d.tipoCliente},
                                       {CodiceFiscale, &d.codiceFiscale},
                                       {IdCliente, &d.idCliente}})) {
        return ErroreCommessa{
            QStringLiteral("Controllare che tutti i dati del Cliente obbligatori siano inseriti."),
            *vuoto};
    }
    // The limits of 60 and 16 characters are checked only after every customer field is filled.
    if (caratteri(d.ragioneSociale) > 60) {
        return ErroreCommessa{
            QStringLiteral("Il campo \"Ragione Sociale\" può contenere al massimo 60 caratteri."),
            RagioneSociale};
    }
    if (caratteri(d.codiceFiscale) > 16) {
        return ErroreCommessa{
            QStringLiteral(
                "Il campo \"Codice Fiscale/P. Iva\" può contenere al massimo 16 caratteri."),
            CodiceFiscale};
    }
    return std::nullopt;
}

}  // namespace

QList<ErroreCommessa> erroriDatiCommessa(const DatiCommessaDaVerificare& dati,
                                         bool descrizioneRichiesta) {
    QList<ErroreCommessa> errori;
    // All three checks are always evaluated, so up to three errors come back, vehicle first. An
    // empty list means that no check failed.
    for (const std::optional<ErroreCommessa>& errore :
         {erroreDatiVeicolo(dati), erroreCommessa(dati, descrizioneRichiesta),
          erroreCliente(dati)}) {
        if (errore) {
            errori << *errore;
        }
    }
    return errori;
}
