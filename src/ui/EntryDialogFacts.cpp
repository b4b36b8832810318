/*
 * Holds one constant table of the facts that set the operation and part dialogs apart. Each paired
 * fact gives the operation's value first and the part's second, and is read by calling it with the
 * kind, as refusal does. Each dialog passes its own list of checks to refusedWithMessage, which
 * runs them in that order, shows the message of the first one that fails and returns that check,
 * or nullopt when all pass. Parts have no price, so no list of theirs holds the price check. The
 * lists differ in order: a new operation checks its code before its price, a changed one its price
 * first.
 */
#include "ui/EntryDialogFacts.h"

#include "app/PrezzoOperazione.h"
#include "platform/Interaction.h"

namespace {

using enum EntryCheck;

// clang-format off
// Each fact with the operation's value first and the part's after it.
const EntryDialogFacts kFacts{
    .hasPrice =             {true, false},
    .nameLimit =            {1024, 200},
    .codeLimit =            {7, 15},
    .priceLimit = 9,
    .codeMissing =          {QStringLiteral("Codice Operazione obbligatorio."),
                             QStringLiteral("Codice Ricambio obbligatorio.")},
    .chargeCodeMissing = QStringLiteral("Codice a carico obbligatorio."),
    .priceInvalid =
        QStringLiteral("Formato del prezzo non valido. (5 Interi, \",\" o \".\", 3 Decimali)"),

    .pickWindow =           {{"FormAggiungiOperazione", QStringLiteral("Aggiungi Operazione")},
                             {"FormAggiungiRicambio", QStringLiteral("Aggiungi Ricambio")}},
    .pickClientArea = QSize(595, 287),
    .offeredList =          {{"ListBoxListaOperazioniDisponibili",
                              QStringLiteral("Operazioni disponibili")},
                             {"ListBoxListaRicambiDisponibili",
                              QStringLiteral("Ricambi disponibili")}},
    .pickFields =           {{"EditNomeOperazioneSelezionata", "EditPrezzoOperazione",
                              "EditCodiceOperazione", "ComboBoxCodiceACaricoOperazione"},
                             {"EditNomeRicambioSelezionato", nullptr,
                              "EditCodiceRicambio", "ComboBoxCodiceACaricoRicambio"}},
    .pickNameSpokenName =   {QStringLiteral("Operazione selezionata"),
                             QStringLiteral("Ricambio selezionato")},
    .pickLabels =           {{{}, "Label2", "Label3",
                              {"Label1", QStringLiteral("Cod. Operazione:")},
                              {"Label4", QStringLiteral("A carico di:")}},
                             {{}, nullptr, nullptr,
                              {"Label2", QStringLiteral("Cod. Ricambio:")},
                              {"Label4", QStringLiteral("A carico di:")}}},
    .moveButton =           {{"ButtonPassaOperazioneARicambio",
                              QStringLiteral("Sposta Operazione nei Ricambi")},
                             {"ButtonPassaRicambioAOperazione",
                              QStringLiteral("Sposta Ricambio nelle Operazioni")}},
    .newButton =            {{"ButtonNuovaOperazione",
                              QStringLiteral("Aggiungi Nuova Operazione...")},
                             {"ButtonNuovoRicambio",
                              QStringLiteral("Aggiungi Nuovo Ricambio...")}},
    .selectButton =         {"ButtonSelezionaOperazione", "ButtonSelezionaRicambio"},
    .escapeCancels =        {true, false},
    .pickChecks =           {{Selection, ChargeCode, Price, Code},
                             {Selection, ChargeCode, Code}},
    .selectionMissing =     {QStringLiteral("Devi selezionare un'operazione da aggiungere."),
                             QStringLiteral("Devi selezionare un ricambio da aggiungere.")},
    .moveSelectionMissing = {QStringLiteral("Devi selezionare un'Operazione da spostare."),
                             QStringLiteral("Devi selezionare un Ricambio da spostare.")},
    .moveQuestion =         {{QStringLiteral("Vuoi davvero spostare l'Operazione "),
                              QStringLiteral(" nella lista dei Ricambi?")},
                             {QStringLiteral("Vuoi davvero spostare il Ricambio "),
                              QStringLiteral(" nella lista delle Operazioni?")}},
    .movedCode =            {MovedCode::FromCodeField, MovedCode::Stored},

    .newEntryWindow =       {{"FormNuovaOperazione", QStringLiteral("Nuova Operazione")},
                             {"FormNuovoRicambio", QStringLiteral("Nuovo Ricambio")}},
    .changeWindow =         {{"FormModificaOperazione", QStringLiteral("Modifica Operazione...")},
                             {"FormModificaRicambio", QStringLiteral("Modifica Ricambio...")}},
    .detailsClientArea =    {QSize(466, 162), QSize(447, 130)},
    .detailsFields =        {{"EditNomeOperazione", "EditPrezzo",
                              "EditCodiceOperazione", "ComboBoxCodiceACarico"},
                             {"EditNomeRicambio", nullptr,
                              "EditCodiceRicambio", "ComboBoxCodiceACarico"}},
    .detailsLabels =        {{{"Label1", QStringLiteral("Nome Operazione:")}, "Label3", "Label4",
                              {"Label2", QStringLiteral("Codice Operazione:")},
                              {"Label5", QStringLiteral("Codice a Carico:")}},
                             {{"Label1", QStringLiteral("Nome Ricambio:")}, nullptr, nullptr,
                              {"Label2", QStringLiteral("Codice Ricambio:")},
                              {"Label5", QStringLiteral("Codice a Carico:")}}},
    .newEntryChecks =       {{ChargeCode, Code, Price},
                             {ChargeCode, Code}},
    .changeChecks =         {{ChargeCode, Price, Code},
                             {ChargeCode, Code}},
    .changeQuestion = QStringLiteral("Vuoi salvare le modifiche applicate?"),
};
// clang-format on

bool passes(EntryCheck check, const EnteredValues& values) {
    // Each check reads one prepared value; only the price is judged here, through prezzoValido,
    // while the code needs only to be non-empty.
    switch (check) {
        case Selection:
            return values.selected;
        case ChargeCode:
            return values.chargeCodeChosen;
        case Price:
            return prezzoValido(values.price);
        case Code:
            return !values.code.isEmpty();
    }
    // Reached only for a value outside the four checks, which then counts as failed.
    return false;
}

// The selection and code messages depend on the kind; the charge-code and price messages are
// shared.
QString refusal(EntryCheck check, EntryKind kind) {
    switch (check) {
        case Selection:
            return kFacts.selectionMissing(kind);
        case ChargeCode:
            return kFacts.chargeCodeMissing;
        case Price:
            return kFacts.priceInvalid;
        case Code:
            return kFacts.codeMissing(kind);
    }
    return QString();
}

}  // namespace

// Hands out a reference to the one constant table, which lasts as long as the program.
const EntryDialogFacts& entryDialogFacts() {
    return kFacts;
}

std::optional<EntryCheck> refusedWithMessage(const QList<EntryCheck>& order, EntryKind kind,
                                             const EnteredValues& values) {
    // Say a new operation has a charge code, an empty code and an invalid price. With {ChargeCode,
    // Code, Price} the code fails first, so "Codice Operazione obbligatorio." is shown and Code
    // returned; the change list puts Price first and reports the price instead.
    for (const EntryCheck check : order) {
        if (!passes(check, values)) {
            interaction().showMessage(QStringLiteral("Errore"), refusal(check, kind));
            return check;
        }
    }
    // An empty list also ends here, with no message shown.
    return std::nullopt;
}
