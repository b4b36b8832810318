/*
 * A modal window that creates or changes a complaint: its name, type and charge code, and two
 * lists of the operations and parts it holds, each half built from the same facts in kMetaListe.
 * Entries come from the offered lists through the pick dialogs (aggiungi), are changed in place
 * through the change dialogs (modifica), and are removed either back to the offered list or out of
 * the store (rimuovi). All three are written once over TOperazione and TRicambio through scelte,
 * disponibili, selezionato and listBox. Each list widget mirrors its chosen list line for line, so
 * every add, replace and remove touches both at the same row. Conferma checks the input, builds
 * the record and saves it after a question; closing an unsaved new complaint returns its unstored
 * entries to the offered lists.
 */
#include "ui/GestioneInconveniente.h"

#include "platform/Errors.h"
#include "platform/Interaction.h"
#include "ui/AggiungiOperazione.h"
#include "ui/AggiungiRicambio.h"
#include "ui/ChosenLines.h"
#include "ui/Controls.h"
#include "ui/EntryDialogFacts.h"
#include "ui/ModificaOperazione.h"
#include "ui/ModificaRicambio.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <type_traits>

namespace {

// The title and text of one message box, shown by mostra.
struct Messaggio {
    QString titolo;
    QString testo;
};

// What differs between the operations half of the window and the parts half.
struct MetaLista {
    // The objectNames of the half's panel, list, button row, remove, change and add buttons, arrow
    // column and two arrows.
    const char* pannello;
    Named titolo;
    const char* lista;
    const char* gestione;
    const char* rimuovi;
    const char* modifica;
    const char* aggiungi;
    const char* sposta;
    const char* su;
    const char* giu;  // UTF-8: "Giù"
    // Shown when Modifica or Rimuovi finds no selected line; for parts the delete message is
    // titled Errore, for operations Info.
    Messaggio selezionaPerModificare;
    Messaggio selezionaPerEliminare;
    QString domandaEliminazione;
    // After a change, each description of the list in a message box of its own.
    bool elencaDopoModifica;
};

// clang-format off
const ForKinds<MetaLista> kMetaListe{
    {"PanelOperazioni", {"LabelOperazioni", QStringLiteral("OPERAZIONI dell'Inconveniente")},
     "ListBoxOperazioniInconveniente", "PanelGestioneOperazioni",
     "ButtonRimuoviOperazione", "ButtonModificaOperazione", "ButtonAggiungiOperazione",
     "PanelSpostaOperazioni", "ButtonSpostaOperazioneSu", "ButtonSpostaOperazioneGiù",
     {QStringLiteral("Info"), QStringLiteral("Devi selezionare un'Operazione da modificare.")},
     {QStringLiteral("Info"), QStringLiteral("Devi selezionare un'Operazione da eliminare.")},
     QStringLiteral("Quest'Operazione verrà eliminata dal Database e non sarà possibile "
                    "recuperarla.\r\nVuoi continuare?"),
     true},
    {"PanelRicambi", {"LabelRicambi", QStringLiteral("RICAMBI dell'Inconveniente")},
     "ListBoxRicambiInconveniente", "PanelGestioneRicambi",
     "ButtonRimuoviRicambio", "ButtonModificaRicambio", "ButtonAggiungiRicambio",
     "PanelSpostaRicambi", "ButtonSpostaRicambioSu", "ButtonSpostaRicambioGiù",
     {QStringLiteral("Info"), QStringLiteral("Devi selezionare un Ricambio da modificare.")},
     {QStringLiteral("Errore"), QStringLiteral("Devi selezionare un Ricambio da eliminare.")},
     QStringLiteral("Questo Ricambio verrà eliminato dal Database e non sarà possibile "
                    "recuperarlo.\r\nVuoi continuare?"),
     false}};
// clang-format on

const QString kDomandaModifica = QStringLiteral(
    "Verranno salvate tutte le modifiche apportate a questo Inconveniente\r\ne a tutte le "
    "Operazioni/Ricambi. Vuoi continuare?");
const QString kDomandaNuovo = QStringLiteral("Vuoi davvero aggiungere questo Inconveniente?");
const QString kUscitaModifica = QStringLiteral(
    "Sei sicuro di voler uscire senza applicare alcuna modifica\r\na questo inconveniente?");
const QString kUscitaNuovo = QStringLiteral(
    "Sei sicuro di voler uscire senza salvare questo inconveniente?\r\nTutte le informazioni "
    "inserite andranno perse.");

// The most characters the complaint name may have; rifiuto counts them as code points.
constexpr int kNomeMassimo = 50;

// Chooses at compile time the pick dialog and the change dialog for the record type, so aggiungi
// and modifica are written only once.
template <typename Record>
struct Dialoghi {
    using Scelta =
        std::conditional_t<IsOperation<Record>, TFormAggiungiOperazione, TFormAggiungiRicambio>;
    using Modifica =
        std::conditional_t<IsOperation<Record>, TFormModificaOperazione, TFormModificaRicambio>;
};

void mostra(const Messaggio& messaggio) {
    interaction().showMessage(messaggio.titolo, messaggio.testo);
}

// Overloads picked by the record type, so rimuovi needs no branch to reach the store's delete for
// an operation or a part.
void eliminaDalDB(ComplaintStore& store, const TOperazione& operazione) {
    store.EliminaOperazioneDalDB(operazione);
}

void eliminaDalDB(ComplaintStore& store, const TRicambio& ricambio) {
    store.EliminaRicambioDalDB(ricambio);
}

// The code of the name chosen in the box; a name the reference table no longer holds
// cannot be saved.
QChar codiceScelto(const CodeComboBox* box, const QString& cosa) {
    const QChar codice = box->chosenCode();
    // hasChoice can pass in rifiuto while the chosen name maps to no code. Throwing here leaves
    // ButtonConfermaClick before anything is stored, and the message names the box's text.
    if (codice.isNull()) {
        throw TavornoError(
            QStringLiteral("%1 \"%2\" non è presente nel database: inconveniente non salvato.")
                .arg(cosa, box->currentText()));
    }
    return codice;
}

}  // namespace

TFormGestioneInconveniente::TFormGestioneInconveniente(
    QWidget* AOwner, ComplaintStore& store, const TCommessa& Commessa, bool ModificaInconveniente,
    const CodeDictionary& MapInconvenienceType, const CodeDictionary& MapChargeable,
    TListaOperazioni& OperationsList, TListaRicambi& PartsList, const TInconveniente& Inconvenience)
    : ModalDialog(QStringLiteral("Gestione Inconveniente"), AOwner),
      store_(store),
      Commessa(Commessa),
      ModificaInconveniente(ModificaInconveniente),
      FInconveniente(Inconvenience),
      MapTipiIntervento(MapInconvenienceType),
      MapCodiciACarico(MapChargeable),
      ListaOperazioniDisponibili(OperationsList),
      ListaRicambiDisponibili(PartsList) {
    setObjectName(QStringLiteral("FormGestioneInconveniente"));
    // The controls must exist before connectHandlers wires them and before FormCreate fills the
    // lists and fields.
    buildControls();
    connectHandlers();
    setClientArea(QSize(605, 412));
    FormCreate();
}

void TFormGestioneInconveniente::buildControls() {
    EditNomeInconveniente = lineEdit("EditNomeInconveniente");
    ComboBoxTipoInconveniente = new CodeComboBox("ComboBoxTipoInconveniente", MapTipiIntervento);
    ComboBoxCodiceACaricoInconveniente =
        new CodeComboBox("ComboBoxCodiceACaricoInconveniente", MapCodiciACarico);
    ButtonChiudi = button("ButtonChiudi", QStringLiteral("Chiudi"));
    ButtonConferma = button("ButtonConferma", QStringLiteral("Conferma"));

    // The name spans columns 1 to 3; columns 1 and 3 both stretch, so the two combo boxes share
    // any extra width.
    auto* campi = new QGridLayout;
    campi->addWidget(
        named(fieldLabel(QStringLiteral("Nome Inconveniente:"), EditNomeInconveniente), "Label1"),
        0, 0);
    campi->addWidget(EditNomeInconveniente, 0, 1, 1, 3);
    campi->addWidget(
        named(fieldLabel(QStringLiteral("Tipologia:"), ComboBoxTipoInconveniente), "Label3"), 1, 0);
    campi->addWidget(ComboBoxTipoInconveniente, 1, 1);
    campi->addWidget(
        named(fieldLabel(QStringLiteral("Codice a Carico:"), ComboBoxCodiceACaricoInconveniente),
              "Label2"),
        1, 2, Qt::AlignRight);
    campi->addWidget(ComboBoxCodiceACaricoInconveniente, 1, 3);
    campi->setColumnStretch(1, 1);
    campi->setColumnStretch(3, 1);

    // Both halves get stretch 1, so they split the width evenly around the vertical rule.
    auto* meta = new QHBoxLayout;
    meta->setSpacing(6);
    meta->addWidget(
        buildEntryHalf(EntryKind::Operation, ListBoxOperazioniInconveniente,
                       ButtonRimuoviOperazione, ButtonModificaOperazione, ButtonAggiungiOperazione,
                       ButtonSpostaOperazioneSu, ButtonSpostaOperazioneGiu),
        1);
    meta->addWidget(verticalRule("PanelSeparatorCenter"));
    meta->addWidget(
        buildEntryHalf(EntryKind::Part, ListBoxRicambiInconveniente, ButtonRimuoviRicambio,
                       ButtonModificaRicambio, ButtonAggiungiRicambio, ButtonSpostaRicambioSu,
                       ButtonSpostaRicambioGiu),
        1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(ButtonChiudi);
    pulsanti->addStretch();
    pulsanti->addWidget(ButtonConferma);

    // From top to bottom: the fields, the rule, the two halves (which take any extra height), and
    // the Chiudi and Conferma row.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addLayout(campi);
    layout->addWidget(horizontalRule("PanelSeparatorTop"));
    layout->addLayout(meta, 1);
    layout->addLayout(pulsanti);

    // The arrows, disabled, still have their place: each half ends with them.
    chainTabOrder({EditNomeInconveniente, ComboBoxTipoInconveniente,
                   ComboBoxCodiceACaricoInconveniente, ListBoxOperazioniInconveniente,
                   ButtonRimuoviOperazione, ButtonModificaOperazione, ButtonAggiungiOperazione,
                   ButtonSpostaOperazioneSu, ButtonSpostaOperazioneGiu, ListBoxRicambiInconveniente,
                   ButtonRimuoviRicambio, ButtonModificaRicambio, ButtonAggiungiRicambio,
                   ButtonSpostaRicambioSu, ButtonSpostaRicambioGiu, ButtonChiudi, ButtonConferma});
}

// One half: the title and the list, the three buttons under it, and at its right edge the
// two arrows, which stay disabled.
QWidget* TFormGestioneInconveniente::buildEntryHalf(EntryKind kind, QListWidget*& list,
                                                    QPushButton*& remove, QPushButton*& change,
                                                    QPushButton*& add, QPushButton*& up,
                                                    QPushButton*& down) {
    // list and the buttons are references to the form's members, so on return each member points
    // at the control made here. The tab order in buildControls needs these members set.
    const MetaLista& facts = kMetaListe(kind);
    auto* titolo = named(new QLabel(facts.titolo.text), facts.titolo.name);
    titolo->setAlignment(Qt::AlignCenter);
    list = listOfLines(facts.lista);
    list->setAccessibleName(facts.titolo.text);
    remove = button(facts.rimuovi, QStringLiteral("Rimuovi"));
    change = button(facts.modifica, QStringLiteral("Modifica..."));
    add = button(facts.aggiungi, QStringLiteral("Aggiungi..."));

    // The arrows move nothing: they stay disabled.
    const auto freccia = [](const char* nome, const QString& testo, const QString& nomeDetto) {
        QPushButton* pulsante = button("", testo);
        pulsante->setAccessibleName(nomeDetto);
        // Named through fromUtf8, since the down arrow's name holds a non-ASCII letter.
        pulsante->setObjectName(QString::fromUtf8(nome));
        QFont font(QStringLiteral("Times New Roman"));
        font.setPixelSize(20);
        pulsante->setFont(font);
        pulsante->setFixedWidth(26);
        // Fixed at 26 pixels wide but free to grow in height, so with stretch 1 each the two
        // arrows split the list's height.
        pulsante->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        pulsante->setEnabled(false);
        return pulsante;
    };
    up = freccia(facts.su, QStringLiteral("↑"), QStringLiteral("Sposta su"));
    down = freccia(facts.giu, QStringLiteral("↓"), QStringLiteral("Sposta giù"));
    auto* sposta = named(new QWidget, facts.sposta);
    auto* frecce = new QVBoxLayout(sposta);
    frecce->setContentsMargins(0, 0, 0, 0);
    frecce->setSpacing(2);
    frecce->addWidget(up, 1);
    frecce->addWidget(down, 1);

    auto* gestione = named(new QWidget, facts.gestione);
    auto* riga = new QHBoxLayout(gestione);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->addWidget(remove);
    riga->addWidget(change);
    riga->addWidget(add);

    auto* pannello = named(new QWidget, facts.pannello);
    // Both halves have buttons of the same captions: a screen reader names the half as the
    // focus enters it.
    pannello->setAccessibleName(facts.titolo.text);
    pannello->setMinimumHeight(300);
    auto* griglia = new QGridLayout(pannello);
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->setSpacing(4);
    griglia->addWidget(titolo, 0, 0);
    // Row 0 holds the title, row 1 the list with the arrows beside it, and row 2 the button row
    // across both columns; only row 1 grows.
    griglia->addWidget(list, 1, 0);
    griglia->addWidget(sposta, 1, 1);
    griglia->addWidget(gestione, 2, 0, 1, 2);
    griglia->setRowStretch(1, 1);
    return pannello;
}

void TFormGestioneInconveniente::connectHandlers() {
    using Form = TFormGestioneInconveniente;
    // A click, also on the line already selected, or a selection made with the keys.
    for (auto [lista, gestore] :
         {std::pair{ListBoxOperazioniInconveniente, &Form::ChangeSelectionOperazioni},
          std::pair{ListBoxRicambiInconveniente, &Form::ChangeSelectionRicambi}}) {
        // A click on the line already selected changes no selection, so itemClicked covers it. A
        // click that does change the selection calls the handler twice, which only copies the same
        // record again.
        connectHandler(lista, &QListWidget::itemClicked, gestore);
        connectHandler(lista, &QListWidget::itemSelectionChanged, gestore);
    }
    onClick(ButtonAggiungiOperazione, &Form::ButtonAggiungiOperazioneClick);
    onClick(ButtonAggiungiRicambio, &Form::ButtonAggiungiRicambioClick);
    onClick(ButtonModificaOperazione, &Form::ButtonModificaOperazioneClick);
    onClick(ButtonModificaRicambio, &Form::ButtonModificaRicambioClick);
    onClick(ButtonRimuoviOperazione, &Form::ButtonRimuoviOperazioneClick);
    onClick(ButtonRimuoviRicambio, &Form::ButtonRimuoviRicambioClick);
    onClick(ButtonConferma, &Form::ButtonConfermaClick);
    // Escape too, and through the close question as the button.
    closesWith(ButtonChiudi, Close);
    bindEscape(ButtonChiudi);
}

void TFormGestioneInconveniente::FormCreate() {
    // A new complaint starts from empty chosen lists of its own.
    if (!ModificaInconveniente) {
        ListaOperazioniScelte = std::make_shared<TListaOperazioni>();
        ListaRicambiScelti = std::make_shared<TListaRicambi>();
        FInconvenienteValido = false;
        return;
    }
    // A record without lists gets new ones, which its copies here then share.
    if (!FInconveniente.FListaOperazioni) {
        FInconveniente.FListaOperazioni = std::make_shared<TListaOperazioni>();
    }
    if (!FInconveniente.FListaRicambi) {
        FInconveniente.FListaRicambi = std::make_shared<TListaRicambi>();
    }
    // The chosen lists are the record's own list objects, so adding, changing or removing entries
    // here edits them in place, already before Conferma.
    ListaOperazioniScelte = FInconveniente.FListaOperazioni;
    ListaRicambiScelti = FInconveniente.FListaRicambi;
    mostraScelte<TOperazione>();
    mostraScelte<TRicambio>();
    showWhole(EditNomeInconveniente, FInconveniente.FDescrizione);
    ComboBoxTipoInconveniente->chooseCode(FInconveniente.FTipoIntervento);
    ComboBoxCodiceACaricoInconveniente->chooseCode(FInconveniente.FCodiceACarico);
}

template <typename Record>
TypedList<Record>& TFormGestioneInconveniente::scelte() {
    // The chosen lists are set only in FormCreate; called before it, this would dereference empty
    // pointers.
    if constexpr (IsOperation<Record>) {
        return *ListaOperazioniScelte;
    } else {
        return *ListaRicambiScelti;
    }
}

template <typename Record>
TypedList<Record>& TFormGestioneInconveniente::disponibili() {
    if constexpr (IsOperation<Record>) {
        return ListaOperazioniDisponibili;
    } else {
        return ListaRicambiDisponibili;
    }
}

template <typename Record>
Record& TFormGestioneInconveniente::selezionato() {
    if constexpr (IsOperation<Record>) {
        return OperazioneSelezionata;
    } else {
        return RicambioSelezionato;
    }
}

template <typename Record>
QListWidget* TFormGestioneInconveniente::listBox() const {
    return IsOperation<Record> ? ListBoxOperazioniInconveniente : ListBoxRicambiInconveniente;
}

// One line per entry, also for an entry without a description, so that a line's position
// is always its entry's.
template <typename Record>
void TFormGestioneInconveniente::mostraScelte() {
    for (const Record& voce : scelte<Record>()) {
        listBox<Record>()->addItem(entryOf(voce).description);
    }
}

template <typename Record>
void TFormGestioneInconveniente::selezione() {
    const int riga = selectedRow(listBox<Record>());
    // With no line selected, the record copied last stays in place.
    if (riga < 0) {
        return;
    }
    // Get gives nothing for a row outside the list; the record copied last then also stays.
    if (const std::optional<Record> voce = scelte<Record>().Get(riga)) {
        selezionato<Record>() = *voce;
    }
}

template <typename Record>
void TFormGestioneInconveniente::aggiungi() {
    typename Dialoghi<Record>::Scelta dialog(this, MapCodiciACarico, disponibili<Record>());
    if constexpr (IsOperation<Record>) {
        // The pick dialog also gets the other kind's offered list, since its move button can send
        // an entry there.
        dialog.setListaRicDisp(ListaRicambiDisponibili);
    } else {
        dialog.setListaOpDisp(ListaOperazioniDisponibili);
    }
    interaction().showModal(dialog);
    // Cancelled, the dialog may still have made an entry or moved one to the other list.
    const int indice = dialog.pickedIndex();
    // A negative index means nothing was picked.
    if (indice < 0) {
        return;
    }
    // Taken from the dialog before the Remove below drops the picked entry from the offered list.
    const Record scelta = recordOf<Record>(dialog.pickedEntry());
    disponibili<Record>().Remove(indice);
    // Appended both to the chosen list and as the widget's last line, which keeps rows and entries
    // aligned.
    scelte<Record>().Add(scelta);
    listBox<Record>()->addItem(entryOf(scelta).description);
}

// The change dialog works on the copy of the entry last selected; the changed entry takes
// the place of the selected one under the same id, so a stored row is updated on saving
// and a new one stays new.
template <typename Record>
void TFormGestioneInconveniente::modifica() {
    const MetaLista& facts = kMetaListe(entryKindOf<Record>);
    QListWidget* lista = listBox<Record>();
    const int riga = selectedRow(lista);
    if (riga < 0) {
        mostra(facts.selezionaPerModificare);
        return;
    }
    // selezionato holds the record copied by the last selection, which selezione keeps in step
    // with the selected row.
    typename Dialoghi<Record>::Modifica dialog(this, selezionato<Record>(), MapCodiciACarico);
    interaction().showModal(dialog);
    if (!dialog.handedBack()) {
        return;
    }
    const Record modificata = recordOf<Record>(dialog.entry());
    // Once the selection is cleared, the next Modifica or Rimuovi needs a new pick, which copies
    // the changed record into selezionato.
    leaveWithoutSelection(lista);
    // Remove followed by AddToIndex at the same row puts the changed entry where the old one was;
    // the widget's line is retitled in place.
    scelte<Record>().Remove(riga);
    lista->item(riga)->setText(entryOf(modificata).description);
    scelte<Record>().AddToIndex(modificata, riga);
    // Set for operations only: one plain message for each chosen operation.
    if (facts.elencaDopoModifica) {
        for (const Record& voce : scelte<Record>()) {
            interaction().showSimpleMessage(entryOf(voce).description);
        }
    }
}

// An entry without a row goes back to the entries offered; a stored one is deleted from
// the database at once, after the question, and is not offered again.
template <typename Record>
void TFormGestioneInconveniente::rimuovi() {
    const MetaLista& facts = kMetaListe(entryKindOf<Record>);
    QListWidget* lista = listBox<Record>();
    const int riga = selectedRow(lista);
    if (riga < 0) {
        mostra(facts.selezionaPerEliminare);
        return;
    }
    // The row exists in the list, since the widget has one line per entry.
    const Record voce = scelte<Record>().Get(riga).value();
    // A positive id marks an entry stored in the database.
    if (entryOf(voce).id > 0) {
        if (!interaction().confirm(facts.domandaEliminazione)) {
            return;
        }
        // The delete happens now, so closing the window without Conferma does not bring the entry
        // back.
        eliminaDalDB(store_, voce);
    } else {
        disponibili<Record>().Add(voce);
    }
    scelte<Record>().Remove(riga);
    leaveWithoutSelection(lista);
    // takeItem hands the line over to the caller, so it is deleted here.
    delete lista->takeItem(riga);
}

// Bound to both the click signal and the selection signal of the operations list.
void TFormGestioneInconveniente::ChangeSelectionOperazioni() {
    selezione<TOperazione>();
}

void TFormGestioneInconveniente::ChangeSelectionRicambi() {
    selezione<TRicambio>();
}

void TFormGestioneInconveniente::ButtonAggiungiOperazioneClick() {
    aggiungi<TOperazione>();
}

void TFormGestioneInconveniente::ButtonAggiungiRicambioClick() {
    aggiungi<TRicambio>();
}

void TFormGestioneInconveniente::ButtonModificaOperazioneClick() {
    modifica<TOperazione>();
}

void TFormGestioneInconveniente::ButtonModificaRicambioClick() {
    modifica<TRicambio>();
}

void TFormGestioneInconveniente::ButtonRimuoviOperazioneClick() {
    rimuovi<TOperazione>();
}

void TFormGestioneInconveniente::ButtonRimuoviRicambioClick() {
    rimuovi<TRicambio>();
}

std::optional<TFormGestioneInconveniente::Rifiuto> TFormGestioneInconveniente::rifiuto() const {
    // Counted in code points, not UTF-16 units: an emoji, which is two units in the QString,
    // counts as one character.
    const qsizetype caratteri = EditNomeInconveniente->text().toUcs4().size();
    // Only 1 to kNomeMassimo characters pass; an empty name or one of 51 characters is refused.
    if (caratteri < 1 || caratteri > kNomeMassimo) {
        return Rifiuto{
            QStringLiteral(
                "La lunghezza del campo \"Nome Inconveniente\" dev'essere compresa tra 0 e 50 "
                "caratteri."),
            EditNomeInconveniente};
    }
    // The checks run in the order name, type, charge code; the first failure is returned with the
    // field to focus.
    if (!ComboBoxTipoInconveniente->hasChoice()) {
        return Rifiuto{QStringLiteral("È necessario selezionare il tipo di Inconveniente."),
                       ComboBoxTipoInconveniente};
    }
    if (!ComboBoxCodiceACaricoInconveniente->hasChoice()) {
        return Rifiuto{QStringLiteral("È necessario selezionare a quale entità sarà in carico "
                                      "l'Inconveniente."),
                       ComboBoxCodiceACaricoInconveniente};
    }
    return std::nullopt;
}

void TFormGestioneInconveniente::ButtonConfermaClick() {
    if (const std::optional<Rifiuto> motivo = rifiuto()) {
        FInconvenienteValido = false;
        interaction().showMessage(QStringLiteral("Errore"), motivo->messaggio);
        // After the message box titled Errore, the focus goes to the field to correct.
        focusFailingField(motivo->campo);
        return;
    }
    FInconvenienteValido = true;
    // May throw, before anything is saved, when a chosen name has no code.
    const QChar tipo = codiceScelto(ComboBoxTipoInconveniente, QStringLiteral("La tipologia"));
    const QChar carico =
        codiceScelto(ComboBoxCodiceACaricoInconveniente, QStringLiteral("Il codice a carico"));
    const QString nome = EditNomeInconveniente->text();
    if (ModificaInconveniente) {
        FInconveniente.FDescrizione = nome;
        FInconveniente.FTipoIntervento = tipo;
        FInconveniente.FCodiceACarico = carico;
        // The same list objects FormCreate took from the record, handed back.
        FInconveniente.FListaOperazioni = ListaOperazioniScelte;
        FInconveniente.FListaRicambi = ListaRicambiScelti;
        salvaSeConfermato(kDomandaModifica,
                          [this] { store_.SalvaInconvenienteModificato(FInconveniente); });
    } else {
        // A new record with id -1 under the shown Commessa, holding the chosen lists.
        FInconveniente = TInconveniente::Create(-1, Commessa.FIDCommessaDMS, nome, carico, tipo,
                                                ListaOperazioniScelte, ListaRicambiScelti);
        // The id only once the complaint is stored with all its operations and parts.
        salvaSeConfermato(kDomandaNuovo, [this] {
            FInconveniente.FIdInconveniente = store_.SalvaNuovoInconveniente(FInconveniente);
        });
    }
}

// A save that fails leaves the database as it was; the window then tries to close all the
// same and asks the close question, since the save was not confirmed.
void TFormGestioneInconveniente::salvaSeConfermato(const QString& domanda,
                                                   const std::function<void()>& salva) {
    if (!interaction().confirm(domanda)) {
        FHasConfirmedSave = false;
        return;
    }
    closeWhenHandlerEnds(Ok);
    salva();
    // Reached only when salva returns. After a throw the flag stays false, so FormCloseQuery asks
    // its question and FormClose returns the unstored entries.
    FHasConfirmedSave = true;
}

void TFormGestioneInconveniente::FormClose() {
    // When a complaint is being changed, or a new one was saved, the chosen entries stay; only an
    // unsaved new complaint gives back its entries without a row.
    if (ModificaInconveniente || FHasConfirmedSave) {
        return;
    }
    restituisciNonMemorizzate<TOperazione>();
    restituisciNonMemorizzate<TRicambio>();
}

template <typename Record>
void TFormGestioneInconveniente::restituisciNonMemorizzate() {
    TypedList<Record>& righe = scelte<Record>();
    // In their order at the end of the lines offered, then out of the complaint's list.
    std::vector<int> restituite;
    // riga counts each entry's position, which is the same in the list and in its widget.
    int riga = 0;
    for (const Record& voce : righe) {
        if (entryOf(voce).id < 0) {
            disponibili<Record>().Add(voce);
            restituite.push_back(riga);
        }
        ++riga;
    }
    // Removed from the highest row down, so earlier rows keep their indices. With rows 1 and 3 to
    // go, row 3 goes first; going upward, row 3 would have become row 2 after removing row 1.
    for (auto it = restituite.rbegin(); it != restituite.rend(); ++it) {
        righe.Remove(*it);
        delete listBox<Record>()->takeItem(*it);
    }
}

bool TFormGestioneInconveniente::FormCloseQuery() {
    // After a confirmed save the window closes without asking; otherwise the exit question for a
    // change or for a new complaint decides.
    return FHasConfirmedSave ||
           interaction().confirm(ModificaInconveniente ? kUscitaModifica : kUscitaNuovo);
}
