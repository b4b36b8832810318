// The pick dialogs "Aggiungi Operazione" and "Aggiungi Ricambio", through their real
// controls: each test runs for operations and for parts.

#include "EntryDialogFixture.h"
#include "ModalLoop.h"
#include "ui/WidgetInteraction.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

namespace {

// What the two pick dialogs show and say, the operation's beside the part's.
const ForKinds<QString> kCaption{QStringLiteral("Aggiungi Operazione"),
                                 QStringLiteral("Aggiungi Ricambio")};
// Object names in the order Tab moves focus: the operation dialog has a price field between name
// and code, so its list has nine names and the part dialog's has eight, and the Tab test presses
// Tab one time fewer than each list's size.
const ForKinds<QStringList> kTabOrder{
    {QStringLiteral("ListBoxListaOperazioniDisponibili"),
     QStringLiteral("EditNomeOperazioneSelezionata"), QStringLiteral("EditPrezzoOperazione"),
     QStringLiteral("EditCodiceOperazione"), QStringLiteral("ComboBoxCodiceACaricoOperazione"),
     QStringLiteral("ButtonPassaOperazioneARicambio"), QStringLiteral("ButtonAnnulla"),
     QStringLiteral("ButtonNuovaOperazione"), QStringLiteral("ButtonSelezionaOperazione")},
    {QStringLiteral("ListBoxListaRicambiDisponibili"),
     QStringLiteral("EditNomeRicambioSelezionato"), QStringLiteral("EditCodiceRicambio"),
     QStringLiteral("ComboBoxCodiceACaricoRicambio"),
     QStringLiteral("ButtonPassaRicambioAOperazione"), QStringLiteral("ButtonAnnulla"),
     QStringLiteral("ButtonNuovoRicambio"), QStringLiteral("ButtonSelezionaRicambio")}};
// Label name and text; all disabled at opening.
const ForKinds<QList<std::pair<QString, QString>>> kLabels{
    {{QStringLiteral("Label2"), QStringLiteral("Prezzo:")},
     {QStringLiteral("Label3"), QStringLiteral("€")},
     {QStringLiteral("Label1"), QStringLiteral("Cod. Operazione:")},
     {QStringLiteral("Label4"), QStringLiteral("A carico di:")}},
    {{QStringLiteral("Label2"), QStringLiteral("Cod. Ricambio:")},
     {QStringLiteral("Label4"), QStringLiteral("A carico di:")}}};
// Captions of the move, cancel, new and select buttons, in the order the opening test collects
// them from those four buttons.
const ForKinds<QStringList> kButtonCaptions{
    {QStringLiteral("Sposta Operazione nei Ricambi"), QStringLiteral("Annulla"),
     QStringLiteral("Aggiungi Nuova Operazione..."), QStringLiteral("Seleziona")},
    {QStringLiteral("Sposta Ricambio nelle Operazioni"), QStringLiteral("Annulla"),
     QStringLiteral("Aggiungi Nuovo Ricambio..."), QStringLiteral("Seleziona")}};
// Most characters the name field takes, operations first: the limit test pastes 500 more than this
// and expects the excess dropped.
const ForKinds<int> kNameLimit{1024, 200};
// Code field limit; with the accent check's 25 pairs of letter and combining accent, 7 keeps 7/2 =
// 3 pairs (6 characters) and 15 keeps 7 pairs (14 characters).
const ForKinds<int> kCodeLimit{7, 15};
// Refusal when Seleziona is clicked with no row selected; it appears in a box titled "Errore".
const ForKinds<QString> kSelezionaSenzaScelta{
    QStringLiteral("Devi selezionare un'operazione da aggiungere."),
    QStringLiteral("Devi selezionare un ricambio da aggiungere.")};
// Refusal when a move is asked with no row selected; unlike the one above it appears in a box
// titled "Info".
const ForKinds<QString> kSpostaSenzaScelta{
    QStringLiteral("Devi selezionare un'Operazione da spostare."),
    QStringLiteral("Devi selezionare un Ricambio da spostare.")};
// Confirmation asked before a move; %1 is filled with the entry's name through arg, quotes and
// all.
const ForKinds<QString> kDomandaSposta{
    QStringLiteral("Vuoi davvero spostare l'Operazione \"%1\" nella lista dei Ricambi?"),
    QStringLiteral("Vuoi davvero spostare il Ricambio \"%1\" nella lista delle Operazioni?")};

// Typed fixture that adds to EntryDialogTest one way of reading the detail fields of either dialog
// as a single comparable list.
template <typename Record>
class PickDialogTest : public EntryDialogTest<Record> {
protected:
    using Base = EntryDialogTest<Record>;

    // What the detail fields show: name, price (operations), code, charge code name.
    static QStringList fields(const PickDialog& dialog) {
        // Parts have no price field, so "-" stands in its place and one expected list of four
        // strings fits both kinds.
        return {dialog.fields.name->text(),
                dialog.fields.price ? dialog.fields.price->text() : QStringLiteral("-"),
                dialog.fields.code->text(), dialog.fields.chargeCode->currentText()};
    }
    // Builds the expected price slot the same way fields() reads it: the given price for
    // operations, "-" for parts.
    static QString priceOf(const QString& price) {
        return Base::operation ? price : QStringLiteral("-");
    }
};
// Every typed test below runs once for each kind in EntryKinds, named by EntryKindNames.
TYPED_TEST_SUITE(PickDialogTest, EntryKinds, EntryKindNames);

TYPED_TEST(PickDialogTest, OpensOnTheOfferedEntriesWithTheDetailsDisabled) {
    // A name with an apostrophe, a double quote, a backslash, a trailing space and a character
    // outside the Basic Multilingual Plane, which the list must show unaltered.
    const QString tricky = QStringLiteral("L'\"olio\" \\ 5W-30 ") + QString::fromUtf8("\U0001F6E2");
    this->offer({voce<TypeParam>(QStringLiteral("Tagliando")), voce<TypeParam>(QString()),
                 voce<TypeParam>(tricky)});
    auto dialog = this->openPick();

    EXPECT_EQ(dialog->windowTitle(), kCaption(this->kind));
    // Minimum and maximum size equal means the window cannot be resized from its 595 by 287 size.
    EXPECT_EQ(dialog->size(), QSize(595, 287));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(itemTexts(dialog->offeredList),
              (QStringList{QStringLiteral("Tagliando"), QString(), tricky}));
    // An id of -1 means nothing has been picked yet.
    EXPECT_EQ(this->scelta(*dialog).id, -1);
    EXPECT_FALSE(dialog->fields.chargeCode->hasChoice());
    // The charge box holds three names but shows no choice until an entry fills it.
    EXPECT_EQ(dialog->fields.chargeCode->count(), 3);
    for (const auto& [name, text] : kLabels(this->kind)) {
        const auto* label = dialog->template findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name.toStdString();
        EXPECT_EQ(label->text(), text);
        EXPECT_FALSE(label->isEnabled()) << name.toStdString();
    }
    QStringList captions;
    for (const QPushButton* button :
         {dialog->moveButton, dialog->cancelButton, dialog->newButton, dialog->selectButton}) {
        captions << button->text();
        EXPECT_FALSE(button->isDefault() || button->autoDefault());
    }
    EXPECT_EQ(captions, kButtonCaptions(this->kind));
    // Only the list, Annulla and the new-entry button start enabled; the details and the buttons
    // that act on a selection wait for a row.
    const std::pair<QWidget*, bool> enabled[] = {
        {dialog->offeredList, true},  {dialog->fields.name, false},
        {dialog->fields.code, false}, {dialog->fields.chargeCode, false},
        {dialog->moveButton, false},  {dialog->cancelButton, true},
        {dialog->newButton, true},    {dialog->selectButton, false}};
    for (const auto& [control, yes] : enabled) {
        EXPECT_EQ(control->isEnabled(), yes) << control->objectName().toStdString();
    }
    // Only the operation dialog has a price field, so its presence must match the kind.
    EXPECT_EQ(dialog->fields.price != nullptr, this->operation);
    if (dialog->fields.price != nullptr) {
        EXPECT_FALSE(dialog->fields.price->isEnabled());
    }
    EXPECT_TRUE(dialog->fields.name->font().bold());
    // Opening the dialog must not show any message box.
    EXPECT_TRUE(this->script.shown().empty());
}

TYPED_TEST(PickDialogTest, TabGoesThroughTheControlsInOrderAndEachFieldTakesItsLimit) {
    this->offer({voce<TypeParam>(QStringLiteral("Tagliando"))});
    auto dialog = this->openPick();
    // QApplication::focusWidget reports the focus of the active window, so the dialog is made
    // active before focus is read and Tab is sent.
    QApplication::setActiveWindow(dialog.get());
    // Clicking a row enables the detail fields; disabled widgets are skipped by Tab, so without
    // this the order would miss them.
    clickItem(dialog->offeredList, 0);

    dialog->offeredList->setFocus();
    // The first name is taken before any Tab, hence the loop below starts at 1.
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < kTabOrder(this->kind).size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, kTabOrder(this->kind));

    // Limits count characters: one outside the Basic Multilingual Plane is one, never cut.
    const QString clef = QString::fromUtf8("\U0001D11E");
    // Each field with its limit; the price field's limit of 9 applies only where the field exists.
    std::vector<std::pair<QLineEdit*, int>> limits{{dialog->fields.name, kNameLimit(this->kind)},
                                                   {dialog->fields.code, kCodeLimit(this->kind)}};
    if (dialog->fields.price != nullptr) {
        limits.emplace_back(dialog->fields.price, 9);
    }
    for (const auto& [field, limit] : limits) {
        // The clef is two UTF-16 units but one character, so the field keeps "a" and limit - 1
        // clefs, exactly limit characters, e.g. code for operations: "a" and 6 clefs, no half pair
        // left at the end.
        paste(field, QStringLiteral("a") + clef.repeated(limit + 500));
        EXPECT_EQ(field->text(), QStringLiteral("a") + clef.repeated(limit - 1))
            << field->objectName().toStdString();
        // With one-unit characters the same paste keeps exactly limit of them.
        paste(field, QString(limit + 500, u'x'));
        EXPECT_EQ(field->text(), QString(limit, u'x')) << field->objectName().toStdString();
    }

    // Nor is a letter cut off from its accent: "é" written as "e" and a combining accent is
    // two characters, kept or cut together; an accent typed into a full field is refused
    // alone, the letter before it kept.
    const QString e = QStringLiteral("e\u0301");
    QLineEdit* code = dialog->fields.code;
    const int limit = kCodeLimit(this->kind);
    // Fifty characters pasted: cutting at the limit would split a pair when the limit is odd, so
    // the field keeps limit/2 whole pairs.
    paste(code, e.repeated(25));
    EXPECT_EQ(code->text(), e.repeated(limit / 2));
    // Fills the code field to exactly its limit with plain letters.
    paste(code, QString(limit, u'e'));
    // A key event carrying only the combining accent as text; the field is full, so the accent
    // alone must be refused and the last "e" left as it was.
    QKeyEvent accento(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u0301"));
    QApplication::sendEvent(code, &accento);
    EXPECT_EQ(code->text(), QString(limit, u'e'));
}

TYPED_TEST(PickDialogTest, SelectingFillsTheDetailsAndTheSameEntryKeepsWhatWasTyped) {
    // Name, code, charge letter and price; the charge letter 'C' shows as "Cliente" in the charge
    // box.
    this->offer({voce<TypeParam>(QStringLiteral("Freni"), QStringLiteral("B33"), u'C',
                                 QStringLiteral("40,5")),
                 voce<TypeParam>(QStringLiteral("Spia motore"))});
    auto dialog = this->openPick();

    clickItem(dialog->offeredList, 0);
    EXPECT_EQ(this->fields(*dialog),
              (QStringList{QStringLiteral("Freni"), this->priceOf(QStringLiteral("40,5")),
                           QStringLiteral("B33"), QStringLiteral("Cliente")}));
    EXPECT_TRUE(dialog->selectButton->isEnabled());
    EXPECT_TRUE(dialog->moveButton->isEnabled());

    // What the user typed stays when the same entry is clicked again.
    if (dialog->fields.price != nullptr) {
        // Only the operation dialog has a price to overwrite.
        typeOver(dialog->fields.price, QStringLiteral("99"));
    }
    typeOver(dialog->fields.code, QStringLiteral("TYPED"));
    choose(dialog->fields.chargeCode, QStringLiteral("Interno"));
    // Clicking the row already selected must not reload it over the edits made above.
    clickItem(dialog->offeredList, 0);
    EXPECT_EQ(this->fields(*dialog),
              (QStringList{QStringLiteral("Freni"), this->priceOf(QStringLiteral("99")),
                           QStringLiteral("TYPED"), QStringLiteral("Interno")}));

    // Another entry replaces them all, and one without charge code clears the charge box.
    clickItem(dialog->offeredList, 1);
    // An entry made with no price shows "0" for operations, and no code or charge shows as empty
    // text.
    EXPECT_EQ(this->fields(*dialog),
              (QStringList{QStringLiteral("Spia motore"), this->priceOf(QStringLiteral("0")),
                           QString(), QString()}));
    EXPECT_FALSE(dialog->fields.chargeCode->hasChoice());

    // The keys select too.
    QTest::keyClick(dialog->offeredList, Qt::Key_Up);
    // Up from row 1 selects row 0 and fills the details as a click does.
    EXPECT_EQ(dialog->fields.name->text(), QStringLiteral("Freni"));
    EXPECT_TRUE(this->script.shown().empty());
}

TYPED_TEST(PickDialogTest, AnEmptyNameIsALineTheUserCanPick) {
    this->offer({voce<TypeParam>(QString(), QStringLiteral("X1"), u'G'),
                 voce<TypeParam>(QStringLiteral("Freni"))});
    auto dialog = this->openPick();
    ASSERT_EQ(dialog->offeredList->count(), 2);
    // An item with empty text keeps the height of a named one, so it can still be seen and
    // clicked.
    EXPECT_EQ(dialog->offeredList->visualItemRect(dialog->offeredList->item(0)).height(),
              dialog->offeredList->visualItemRect(dialog->offeredList->item(1)).height())
        << "as tall as a line with a name";

    // Its text is the empty name field's: nothing changes.
    clickItem(dialog->offeredList, 0);
    EXPECT_FALSE(dialog->fields.code->isEnabled());
    // The first click on the empty-named row leaves the details disabled and empty.
    EXPECT_TRUE(dialog->fields.code->text().isEmpty());

    // Only after another row has filled the details does the empty-named row replace them, its
    // code X1 and its 'G' shown as "Garanzia".
    clickItem(dialog->offeredList, 1);
    clickItem(dialog->offeredList, 0);
    EXPECT_EQ(this->fields(*dialog),
              (QStringList{QString(), this->priceOf(QStringLiteral("0")), QStringLiteral("X1"),
                           QStringLiteral("Garanzia")}));
    click(dialog->selectButton);
    EXPECT_FALSE(dialog->isVisible());
    // Picking the empty-named row still hands back position 0, with the record's FIdInconveniente
    // set to -1.
    EXPECT_EQ(this->scelta(*dialog).id, 0);
    EXPECT_EQ(this->scelta(*dialog).record.FIdInconveniente, -1);
}

TYPED_TEST(PickDialogTest, TheLastEqualDescriptionFillsButSelezionaReplacesTheSelectedPosition) {
    this->offer({voce<TypeParam>(QStringLiteral("Filtro"), QStringLiteral("F1"), u'C',
                                 QStringLiteral("10")),
                 voce<TypeParam>(QStringLiteral("Olio")),
                 voce<TypeParam>(QStringLiteral("Filtro"), QStringLiteral("F2"), u'I',
                                 QStringLiteral("20"))});
    // Copy of the third entry taken before the dialog runs, to check afterwards that picking left
    // it untouched.
    const TypeParam last = this->offered.Get(2).value();
    auto dialog = this->openPick();

    clickItem(dialog->offeredList, 0);
    // Clicking row 0 shows F2, 20 and "Interno": the values of the later entry with the same
    // description, not those of the row clicked.
    EXPECT_EQ(this->fields(*dialog),
              (QStringList{QStringLiteral("Filtro"), this->priceOf(QStringLiteral("20")),
                           QStringLiteral("F2"), QStringLiteral("Interno")}));
    click(dialog->selectButton);

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(this->scelta(*dialog).id, 0);
    const TypeParam picked = this->scelta(*dialog).record;
    EXPECT_EQ(picked, voce<TypeParam>(QStringLiteral("Filtro"), QStringLiteral("F2"), u'I',
                                      QStringLiteral("20")));
    EXPECT_EQ(this->offered.Count(), 3);
    // The pick overwrites the selected position 0 with what was shown; the count stays 3 and
    // position 2 keeps its own values.
    EXPECT_EQ(this->offered.Get(0).value(), picked);
    EXPECT_EQ(this->offered.Get(2).value(), last);
    // asked records each charge-name lookup; the pick makes exactly one, for "Interno".
    EXPECT_EQ(this->asked, QStringList{QStringLiteral("Interno")});
}

TYPED_TEST(PickDialogTest, SelezionaChecksInItsOrderAndHandsBackWhatWasTyped) {
    this->offer({voce<TypeParam>(QStringLiteral("Olio"), QStringLiteral("S1"))});
    auto dialog = this->openPick();
    // Seleziona is enabled, with nothing selected, once a new entry has been made.
    using New = typename TestFixture::New;
    // The scripted new-entry dialog is filled validly and confirmed, which per the comment above
    // enables Seleziona with no row selected.
    this->script.template onDialog<New>([&](New& nuovo) {
        this->fillValid(nuovo);
        click(nuovo.confirmButton);
    });
    click(dialog->newButton);
    // Each refusal's message is collected, and the lambda corrects what it names before the next
    // attempt at the select button.
    const std::vector<QString> messages =
        this->refusalsUntilAccepted(*dialog, dialog->selectButton, [&](const QString& message) {
            if (message == kSelezionaSenzaScelta(this->kind)) {
                // Selected, then everything the window checks emptied.
                clickItem(dialog->offeredList, 0);
                if (dialog->fields.price != nullptr) {
                    typeOver(dialog->fields.price, QString());
                }
                typeOver(dialog->fields.code, QString());
            } else if (message == kCaricoObbligatorio) {
                // 'G' in the record below is this "Garanzia" choice.
                choose(dialog->fields.chargeCode, QStringLiteral("Garanzia"));
            } else if (message == kPrezzoNonValido) {
                // Typed with a point; the record handed back at the end has it with a comma.
                typeOver(dialog->fields.price, QStringLiteral("12.5"));
            } else if (message == kCodiceObbligatorio(this->kind)) {
                typeOver(dialog->fields.code, QStringLiteral("A0101"));
            }
            EXPECT_TRUE(dialog->isVisible());
            // Every refusal leaves the dialog open with nothing picked.
            EXPECT_EQ(this->scelta(*dialog).id, -1);
        });

    // Checks in order: selection, charge, price (operations only), code; parts therefore give
    // three refusals and operations four.
    const ForKinds<std::vector<QString>> order{
        {kSelezionaSenzaScelta.operation, kCaricoObbligatorio, kPrezzoNonValido,
         kCodiceObbligatorio.operation},
        {kSelezionaSenzaScelta.part, kCaricoObbligatorio, kCodiceObbligatorio.part}};
    EXPECT_EQ(messages, order(this->kind));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(this->scelta(*dialog).id, 0);
    // The original entry plus the one made through the new-entry dialog.
    EXPECT_EQ(this->offered.Count(), 2);
    // The price reaches the complaint with a comma.
    EXPECT_EQ(this->scelta(*dialog).record,
              voce<TypeParam>(QStringLiteral("Olio"), QStringLiteral("A0101"), u'G',
                              QStringLiteral("12,5")));
}

TYPED_TEST(PickDialogTest, NamesComeBackAsTypedAndEveryRefusalKeepsTheFields) {
    // Names with an apostrophe, double quotes, backslashes, an emoji, and an empty name, each of
    // which must come back exactly as pasted.
    const QString names[] = {QStringLiteral("Sostituzione dell'olio"),
                             QStringLiteral("Kit \"distribuzione\""),
                             QStringLiteral("C:\\percorso\\ricambio"),
                             QString::fromUtf8("Spia \U0001F6A8 accesa"), QString()};
    for (const QString& name : names) {
        // Each round adds another "Olio" and opens a new dialog on the grown list; the last row is
        // the one just added.
        this->offered.Add(voce<TypeParam>(QStringLiteral("Olio")));
        auto dialog = this->openPick();
        clickItem(dialog->offeredList, dialog->offeredList->count() - 1);
        paste(dialog->fields.name, name);
        // With the charge chosen but the code emptied, the only refusal is for the missing code.
        typeOver(dialog->fields.code, QString());
        choose(dialog->fields.chargeCode, QStringLiteral("Cliente"));
        const QStringList typed = this->fields(*dialog);
        // Cleared so texts() holds only what this click shows.
        this->script.clear();
        click(dialog->selectButton);
        EXPECT_EQ(this->script.texts(), std::vector<QString>{kCodiceObbligatorio(this->kind)});
        EXPECT_TRUE(dialog->isVisible());
        // The refusal leaves every field as it was typed, the pasted name included.
        EXPECT_EQ(this->fields(*dialog), typed);

        typeOver(dialog->fields.code, QStringLiteral("Z9"));
        click(dialog->selectButton);
        EXPECT_FALSE(dialog->isVisible()) << name.toStdString();
        EXPECT_EQ(this->scelta(*dialog).record.FIdInconveniente, -1);
        // The pick hands back the typed name, not the stored "Olio".
        EXPECT_EQ(entryOf(this->scelta(*dialog).record).description, name);
    }
}

TYPED_TEST(PickDialogTest, MovingGivesTheOtherListAnEntryWithTheCodeOfItsRule) {
    // An operation moved takes the code in the code field; a part its stored code.
    const ForKinds<bool> takesTypedCode{true, false};
    // Each round starts from empty lists: first with the stored code left alone, then with "T1"
    // typed over it.
    for (const bool typeCode : {false, true}) {
        this->offered = {};
        this->other = {};
        this->offer({voce<TypeParam>(QStringLiteral("Pastiglie \"ant.\""), QStringLiteral("S1"),
                                     u'C', QStringLiteral("80")),
                     voce<TypeParam>(QStringLiteral("Olio"))});
        auto dialog = this->openPick();
        clickItem(dialog->offeredList, 0);
        if (typeCode) {
            typeOver(dialog->fields.code, QStringLiteral("T1"));
        }
        // The moved entry keeps its own charge code, not the one chosen.
        choose(dialog->fields.chargeCode, QStringLiteral("Interno"));
        // Taken before the move so it can be shown that the details stay as they were.
        const QStringList shown = this->fields(*dialog);
        const QString question =
            kDomandaSposta(this->kind).arg(QStringLiteral("Pastiglie \"ant.\""));
        this->script.clear();
        // Yes is given to the confirmation whose text is the question built above.
        this->script.answer(true, question);
        click(dialog->moveButton);

        // "T1" only when it was typed and the kind takes typed codes, e.g. a part with "T1" typed
        // still moves with "S1".
        const QString code =
            typeCode && takesTypedCode(this->kind) ? QStringLiteral("T1") : QStringLiteral("S1");
        ASSERT_EQ(this->other.Count(), 1) << typeCode;
        const Entry moved = entryOf(this->other.Get(0).value());
        // The moved entry gets id -1 and, below, FIdInconveniente -1.
        EXPECT_EQ(moved.id, -1);
        EXPECT_EQ(moved.description, QStringLiteral("Pastiglie \"ant.\""));
        EXPECT_EQ(moved.code, code) << typeCode;
        // The charge stays 'C' although "Interno" was chosen before moving.
        EXPECT_EQ(moved.chargeCode, QChar(u'C'));
        EXPECT_TRUE(moved.price.isEmpty()) << "an operation made from a part has no price";
        EXPECT_EQ(this->other.Get(0).value().FIdInconveniente, -1);
        // The moved entry leaves both the offered list and its widget, nothing stays selected, the
        // details keep what they showed and the code field stays enabled.
        EXPECT_EQ(contents(this->offered),
                  std::vector<TypeParam>{voce<TypeParam>(QStringLiteral("Olio"))});
        EXPECT_EQ(itemTexts(dialog->offeredList), QStringList{QStringLiteral("Olio")});
        EXPECT_TRUE(dialog->offeredList->selectedItems().isEmpty());
        EXPECT_EQ(this->fields(*dialog), shown);
        EXPECT_TRUE(dialog->fields.code->isEnabled());
        EXPECT_EQ(this->asked, QStringList()) << "a move looks up no charge code";
    }
}

TYPED_TEST(PickDialogTest, AfterAMoveNothingIsSelectedForSelezionaOrAnotherMove) {
    this->offer({voce<TypeParam>(QStringLiteral("Olio"), QStringLiteral("S1"), u'C'),
                 voce<TypeParam>(QStringLiteral("Filtro"))});
    auto dialog = this->openPick();

    // No to the question changes nothing.
    clickItem(dialog->offeredList, 0);
    // No to the confirmation: both lists keep their counts.
    this->script.answer(false);
    click(dialog->moveButton);
    EXPECT_EQ(this->offered.Count(), 2);
    EXPECT_EQ(this->other.Count(), 0);

    // Yes moves row 0; then valid details are filled, yet with no row selected another move and a
    // pick are both refused.
    this->script.answer(true);
    click(dialog->moveButton);
    this->fillValid(*dialog);
    this->script.clear();
    click(dialog->moveButton);
    click(dialog->selectButton);
    // The move refusal appears in a box titled "Info", the pick refusal in one titled "Errore".
    EXPECT_EQ(this->script.shown(),
              (std::vector<Shown>{{QStringLiteral("message"), QStringLiteral("Info"),
                                   kSpostaSenzaScelta(this->kind)},
                                  {QStringLiteral("message"), QStringLiteral("Errore"),
                                   kSelezionaSenzaScelta(this->kind)}}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(this->other.Count(), 1);
    EXPECT_EQ(itemTexts(dialog->offeredList), QStringList{QStringLiteral("Filtro")});
    EXPECT_EQ(this->scelta(*dialog).id, -1);
}

TYPED_TEST(PickDialogTest, WithoutTheOtherListAMoveIsAnErrorThatChangesNothing) {
    this->offer({voce<TypeParam>(QStringLiteral("Olio"))});
    // Built directly, with no list for moves given, so a move has nowhere to go.
    typename TestFixture::Pick dialog(nullptr, this->dictionary(), this->offered);
    dialog.show();
    clickItem(dialog.offeredList, 0);
    // The exact error expected when a move is asked without that list.
    this->script.expectError(QStringLiteral("Non è stata indicata la lista in cui spostare."));
    click(dialog.moveButton);

    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(this->offered.Count(), 1);
    EXPECT_EQ(dialog.offeredList->count(), 1);
}

TYPED_TEST(PickDialogTest, ANewEntryJoinsTheAvailableListAndStaysThereAfterCancelling) {
    this->offer({voce<TypeParam>(QStringLiteral("Olio"))});
    auto dialog = this->openPick();
    // A refusal first: the new-entry dialog stays open with what was typed.
    using New = typename TestFixture::New;
    // The first confirm, with a name and code but no charge, is refused and keeps the code typed;
    // choosing a charge and, for operations, a price makes the second confirm pass.
    this->script.template onDialog<New>([&](New& nuovo) {
        typeOver(nuovo.fields.name, QStringLiteral("Rabbocco liquido \"blu\""));
        typeOver(nuovo.fields.code, QStringLiteral("N7"));
        click(nuovo.confirmButton);
        EXPECT_TRUE(nuovo.isVisible());
        EXPECT_FALSE(this->aggiunta(nuovo).fatto);
        EXPECT_EQ(nuovo.fields.code->text(), QStringLiteral("N7"));
        choose(nuovo.fields.chargeCode, QStringLiteral("Cliente"));
        if (nuovo.fields.price != nullptr) {
            typeOver(nuovo.fields.price, QStringLiteral("7.5"));
        }
        click(nuovo.confirmButton);
    });
    click(dialog->newButton);

    // Kept as typed, point and all: the pick dialog converts the price when it is picked.
    const TypeParam made = voce<TypeParam>(QStringLiteral("Rabbocco liquido \"blu\""),
                                           QStringLiteral("N7"), u'C', QStringLiteral("7.5"));
    EXPECT_EQ(itemTexts(dialog->offeredList),
              (QStringList{QStringLiteral("Olio"), QStringLiteral("Rabbocco liquido \"blu\"")}));
    EXPECT_TRUE(dialog->offeredList->selectedItems().isEmpty());
    // The details are enabled though no row is selected after the new entry joins the list.
    EXPECT_TRUE(dialog->fields.code->isEnabled()) << "a new entry enables the details";
    EXPECT_EQ(contents(this->offered),
              (std::vector<TypeParam>{voce<TypeParam>(QStringLiteral("Olio")), made}));

    // Cancelling picks nothing, yet the new entry stays in the offered list, so a dialog opened
    // next still shows it last.
    click(dialog->cancelButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(this->scelta(*dialog).id, -1);
    auto next = this->openPick();
    EXPECT_EQ(itemTexts(next->offeredList).last(), QStringLiteral("Rabbocco liquido \"blu\""));
}

TYPED_TEST(PickDialogTest, EscapeCancelsOnlyThePickingOfOperations) {
    auto dialog = this->openPick();
    QTest::keyClick(dialog->offeredList, Qt::Key_Escape);
    // Escape closes the operation dialog only; the part dialog stays visible and is closed with
    // Annulla, rejected either way.
    EXPECT_EQ(dialog->isVisible(), !this->operation);
    if (dialog->isVisible()) {
        click(dialog->cancelButton);
    }
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TYPED_TEST(PickDialogTest, AFailingLookupClosesTheDialogWithNothingPicked) {
    this->offer({voce<TypeParam>(QStringLiteral("Olio"))});
    const std::vector<TypeParam> before = contents(this->offered);
    auto dialog = this->openPick();
    clickItem(dialog->offeredList, 0);
    this->fillValid(*dialog);
    // The charge lookup now fails, and its error text is the one the dialog must show.
    this->lookupFails = true;
    this->script.expectError(QStringLiteral("database is locked"));
    click(dialog->selectButton);

    // A failing lookup closes the dialog with no pick and the offered list unchanged.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(this->scelta(*dialog).id, -1);
    EXPECT_EQ(contents(this->offered), before);
}

// A charge name whose row is gone since the dialog opened gives no code: refused like a
// missing one, the dialog open, nothing picked, instead of an entry with no charge code.
TYPED_TEST(PickDialogTest, AChargeNameTheTableNoLongerHoldsIsRefused) {
    this->offer({voce<TypeParam>(QStringLiteral("Olio"))});
    const std::vector<TypeParam> before = contents(this->offered);
    auto dialog = this->openPick();
    clickItem(dialog->offeredList, 0);
    this->fillValid(*dialog);
    // The lookup now returns no code for the chosen name.
    this->lookupFindsNothing = true;
    click(dialog->selectButton);

    EXPECT_EQ(this->script.shown(),
              (std::vector<Shown>{
                  {QStringLiteral("message"), QStringLiteral("Errore"), kCaricoNonPresente}}));
    EXPECT_TRUE(dialog->isVisible());
    // Focus goes to the charge box so the user can choose again.
    EXPECT_EQ(dialog->focusWidget(), dialog->fields.chargeCode);
    EXPECT_EQ(this->scelta(*dialog).id, -1);
    EXPECT_EQ(contents(this->offered), before);
    click(dialog->cancelButton);
}

// The price rule, one table through both dialogs that accept a price.
class PrezzoTest : public EntryDialogTest<TOperazione> {};

TEST_F(PrezzoTest, PickAndChangeAcceptTheSamePricesAndHandThemBackWithAComma) {
    // One row of the price table: what is typed and what comes back.
    struct Caso {
        QString typed;
        QString handedBack;  // empty: refused
    };
    // Accepted: up to five digits, then optionally a point or comma and up to three decimals;
    // 123456 is refused though it fits the nine-character field, and so are a missing integer
    // part, a trailing separator, grouping, a sign, a space, an empty field, a newline and
    // non-ASCII digits.
    const Caso casi[] = {{QStringLiteral("12"), QStringLiteral("12")},
                         {QStringLiteral("12,5"), QStringLiteral("12,5")},
                         {QStringLiteral("12.5"), QStringLiteral("12,5")},
                         {QStringLiteral("12345,123"), QStringLiteral("12345,123")},
                         {QStringLiteral("123456"), QString()},
                         {QStringLiteral("1,2345"), QString()},
                         {QStringLiteral(",5"), QString()},
                         {QStringLiteral("12."), QString()},
                         {QStringLiteral("1.000,50"), QString()},
                         {QStringLiteral("-5"), QString()},
                         {QStringLiteral("1 2"), QString()},
                         {QString(), QString()},
                         {QStringLiteral("12\n"), QString()},
                         {QString::fromUtf8("١٢"), QString()}};
    const TOperazione operazione = TOperazione::Create(
        31, 4, QStringLiteral("0"), QStringLiteral("A01"), QStringLiteral("Tagliando"), u'C');
    for (const Caso& caso : casi) {
        // An empty expected value marks a case that must be refused.
        const bool accepted = !caso.handedBack.isEmpty();
        const std::string row = caso.typed.toStdString();

        // Each case starts with a fresh list and dialog, so an earlier pick cannot affect it.
        offered = {};
        offer({operazione});
        auto pick = openPick();
        clickItem(pick->offeredList, 0);
        paste(pick->fields.price, caso.typed);
        script.clear();
        click(pick->selectButton);
        EXPECT_EQ(pick->isVisible(), !accepted) << row;
        EXPECT_EQ(script.texts(),
                  accepted ? std::vector<QString>{} : std::vector<QString>{kPrezzoNonValido})
            << row;
        if (accepted) {
            EXPECT_EQ(pick->Operazione().Fprezzo, caso.handedBack) << row;
        } else {
            // A refused price stays in the field as typed.
            EXPECT_EQ(pick->fields.price->text(), caso.typed) << row;
        }

        // The same price through the change dialog must give the same verdict and the same value
        // handed back.
        auto change = openChange(operazione);
        paste(change->fields.price, caso.typed);
        script.clear();
        if (accepted) {
            // An accepted change asks this question before saving, and yes is given to it.
            script.answer(true, QStringLiteral("Vuoi salvare le modifiche applicate?"));
        }
        click(change->confirmButton);
        EXPECT_EQ(change->isVisible(), !accepted) << row;
        EXPECT_EQ(change->EditedOperazione(), accepted) << row;
        if (accepted) {
            EXPECT_EQ(change->OperazioneModificata().Fprezzo, caso.handedBack) << row;
        } else {
            EXPECT_EQ(script.texts(), std::vector<QString>{kPrezzoNonValido}) << row;
            // A refused change stays open, so it is cancelled to close it.
            click(change->cancelButton);
        }
    }
}

// The pick dialog, the new-operation dialog and an error box as the running program shows
// them, in Qt's own modal loops.
TEST(PickDialogModalLoopTest, NewOperationRefusedThenMadeAndTheDialogLeftWithEscape) {
    // Real widgets and boxes instead of a script; the scope holds the real interaction for the
    // test's length.
    WidgetInteraction real;
    InteractionScope scope(real);
    TListaOperazioni offered;
    offered.Add(voce<TOperazione>(QStringLiteral("Tagliando")));
    TListaRicambi parts;
    // The charge names with a lookup that returns the code stored under a name.
    TFormAggiungiOperazione dialog(
        nullptr, {kCodiciACarico, [](const QString& nome) { return kCodiciACarico.key(nome); }},
        offered);
    // Gives the pick dialog the parts list as the list to move into.
    dialog.setListaRicDisp(parts);

    // Each step acts on the window of its type in the order given: pick, new operation with no
    // charge, the error box, the same new-operation dialog again, then the pick.
    ModalLoop loop;
    loop.then<TFormAggiungiOperazione>([](TFormAggiungiOperazione& pick) { click(pick.newButton); })
        .then<TFormNuovaOperazione>([](TFormNuovaOperazione& nuova) {
            typeOver(nuova.fields.name, QStringLiteral("Lavaggio"));
            click(nuova.confirmButton);
        })
        .then<QMessageBox>([](QMessageBox& box) {
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Errore"));
            EXPECT_EQ(box.text(), kCaricoObbligatorio);
            // Return closes the error box, back to the new-operation dialog with the name still
            // typed.
            QTest::keyClick(&box, Qt::Key_Return);
        })
        .then<TFormNuovaOperazione>([](TFormNuovaOperazione& nuova) {
            EXPECT_EQ(nuova.fields.name->text(), QStringLiteral("Lavaggio"));
            choose(nuova.fields.chargeCode, QStringLiteral("Interno"));
            typeOver(nuova.fields.code, QStringLiteral("L1"));
            typeOver(nuova.fields.price, QStringLiteral("15"));
            click(nuova.confirmButton);
        })
        .then<TFormAggiungiOperazione>([](TFormAggiungiOperazione& pick) {
            EXPECT_EQ(itemTexts(pick.offeredList),
                      (QStringList{QStringLiteral("Tagliando"), QStringLiteral("Lavaggio")}));
            QTest::keyClick(pick.offeredList, Qt::Key_Escape);
        });
    int result = -1;
    // The dialog runs in its own modal loop while the steps above act on it.
    loop.run([&] { result = interaction().showModal(dialog); });

    EXPECT_TRUE(loop.finished());
    // Escape left the pick dialog, so it returns Rejected and nothing was added as picked, while
    // the new operation stays in the list.
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(dialog.IdOperazioneAggiunta(), -1);
    EXPECT_EQ(offered.Count(), 2);
}

}  // namespace
