/*
 * Shows the entries of an EntryList for one EntryKind and lets the user pick one, edit its
 * details, add a new one or move one to another list. The list widget is filled from `offered_` in
 * its order, and every later change touches both at the same row, so a row number indexes either.
 * Selecting a line fills `fields`, and the detail controls stay disabled until a line is shown or
 * a new entry is added. Seleziona runs the kind's checks, writes the edited entry back over its
 * row and records that row in `pickedIndex_`. Sposta needs `moveTarget_` set beforehand.
 */
#include "ui/PickDialog.h"

#include "app/PrezzoOperazione.h"
#include "platform/Errors.h"
#include "platform/Interaction.h"
#include "ui/ChosenLines.h"
#include "ui/Controls.h"
#include "ui/NewEntryDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Every per-kind text, object name, check list and option of this dialog comes from this one
// table.
const EntryDialogFacts& facts = entryDialogFacts();

}  // namespace

// `buildControls` must run before `FormCreate`, which adds the lines to the list widget that
// `buildControls` creates.
PickDialog::PickDialog(EntryKind kind, QWidget* owner, const CodeDictionary& dictionary,
                       std::unique_ptr<EntryList> offered, NewEntryWindow newEntryWindow)
    : ModalDialog(facts.pickWindow(kind).text, owner),
      fields(kind, facts.pickFields(kind), dictionary),
      kind_(kind),
      dictionary_(dictionary),
      offered_(std::move(offered)),
      newEntryWindow_(std::move(newEntryWindow)) {
    setObjectName(QString::fromLatin1(facts.pickWindow(kind).name));
    buildControls();
    setClientArea(facts.pickClientArea);
    FormCreate();
}

void PickDialog::buildControls() {
    offeredList = listOfLines(facts.offeredList(kind_).name);
    offeredList->setAccessibleName(facts.offeredList(kind_).text);
    fields.name->setAccessibleName(facts.pickNameSpokenName(kind_));
    QFont bold = fields.name->font();
    bold.setBold(true);
    fields.name->setFont(bold);
    moveButton = button(facts.moveButton(kind_).name, facts.moveButton(kind_).text);
    cancelButton = button("ButtonAnnulla", QStringLiteral("Annulla"));
    newButton = button(facts.newButton(kind_).name, facts.newButton(kind_).text);
    selectButton = button(facts.selectButton(kind_), QStringLiteral("Seleziona"));

    const FieldLabels& labels = facts.pickLabels(kind_);
    auto* row = new QHBoxLayout;
    // The controls collected here are enabled and disabled together by `enableDetails`; the price
    // label, field and euro sign join only for kinds whose `fields.price` exists.
    details_ = {fields.name};
    if (fields.price != nullptr) {
        auto* priceLabel = named(fieldLabel(QStringLiteral("Prezzo:"), fields.price), labels.price);
        auto* euro = named(new QLabel(QStringLiteral("€")), labels.euro);
        row->addWidget(priceLabel);
        row->addWidget(fields.price);
        row->addWidget(euro);
        row->addSpacing(12);
        details_ << priceLabel << fields.price << euro;
    }
    auto* codeLabel = named(fieldLabel(labels.code.text, fields.code), labels.code.name);
    auto* chargeCodeLabel =
        named(fieldLabel(labels.chargeCode.text, fields.chargeCode), labels.chargeCode.name);
    row->addWidget(codeLabel);
    row->addWidget(fields.code);
    row->addSpacing(12);
    row->addWidget(chargeCodeLabel);
    row->addWidget(fields.chargeCode, 1);
    details_ << codeLabel << fields.code << chargeCodeLabel << fields.chargeCode << moveButton
             << selectButton;

    auto* moveRow = new QHBoxLayout;
    moveRow->addStretch();
    moveRow->addWidget(moveButton);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    buttons->addWidget(newButton);
    buttons->addWidget(selectButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(offeredList, 1);
    layout->addWidget(fields.name);
    layout->addLayout(row);
    layout->addLayout(moveRow);
    layout->addWidget(horizontalRule("Panel1"));
    layout->addLayout(buttons);

    // The tab chain skips the price field when the kind has none, since a null widget cannot take
    // part.
    QList<QWidget*> tabOrder{offeredList, fields.name};
    if (fields.price != nullptr) {
        tabOrder << fields.price;
    }
    tabOrder << fields.code << fields.chargeCode << moveButton << cancelButton << newButton
             << selectButton;
    chainTabOrder(tabOrder);

    // A click, also on the entry already selected, or a selection made with the keys.
    connectHandler(offeredList, &QListWidget::itemClicked, &PickDialog::ChangeSelection);
    // Both signals can fire for one click; the second call finds the name field already equal to
    // the line's text and returns at once.
    connectHandler(offeredList, &QListWidget::itemSelectionChanged, &PickDialog::ChangeSelection);
    onClick(selectButton, &PickDialog::ButtonSelezionaClick);
    onClick(newButton, &PickDialog::ButtonNuovaVoceClick);
    onClick(moveButton, &PickDialog::ButtonSpostaClick);
    closesWith(cancelButton, Cancel);
    // Escape closes as Annulla only for the kinds the facts allow.
    if (facts.escapeCancels(kind_)) {
        bindEscape(cancelButton);
    }
}

void PickDialog::FormCreate() {
    // -1 means nothing picked yet; the details stay disabled until `ChangeSelection` or a new
    // entry enables them.
    pickedIndex_ = -1;
    enableDetails(false);
    for (int i = 0; i < offered_->count(); ++i) {
        offeredList->addItem(offered_->at(i).description);
    }
}

int PickDialog::selectedRow() const {
    const QList<QListWidgetItem*> selected = offeredList->selectedItems();
    // With several items selected the first one counts; with none the result is -1, which the
    // handlers treat as no selection.
    return selected.isEmpty() ? -1 : offeredList->row(selected.front());
}

void PickDialog::enableDetails(bool enabled) {
    for (QWidget* control : std::as_const(details_)) {
        control->setEnabled(enabled);
    }
}

// Clicking the entry the name field already shows keeps what the user typed; another entry
// fills the fields from the list, where the last entry of that description decides.
void PickDialog::ChangeSelection() {
    const int row = selectedRow();
    // No selection, as right after a move, leaves the fields as they are.
    if (row < 0) {
        return;
    }
    const QString description = offeredList->item(row)->text();
    if (description == fields.name->text()) {
        return;
    }
    // The charge code is cleared before the loop, so if no entry matches the description it stays
    // empty and the details stay disabled.
    fields.chargeCode->setCurrentIndex(-1);
    showWhole(fields.name, description);
    for (int i = 0; i < offered_->count(); ++i) {
        const Entry entry = offered_->at(i);
        if (entry.description == description) {
            enableDetails(true);
            fields.showDetails(entry);
        }
    }
}

void PickDialog::ButtonSelezionaClick() {
    pickedIndex_ = -1;
    const int row = selectedRow();
    // On a refusal `pickedIndex_` stays -1, so a caller sees nothing picked.
    if (fields.refused(facts.pickChecks(kind_), row >= 0, offeredList)) {
        return;
    }
    // The result is set before the lookup: a failing lookup closes the dialog with nothing
    // picked. A name the lookup no longer finds is refused like any other check.
    closeWhenHandlerEnds(Ok);
    const Entry picked = fields.entry(-1);
    if (fields.refusedUnknownChargeCode(picked)) {
        // Undoes the close requested above, so the user can correct the charge code.
        stayOpen();
        return;
    }
    picked_ = picked;
    // The price passes through `prezzoConVirgola` before it is stored, so `picked_` and the entry
    // written back at `row` hold the same value.
    picked_.price = prezzoConVirgola(picked_.price);
    offered_->replace(row, picked_);
    pickedIndex_ = row;
}

void PickDialog::ButtonNuovaVoceClick() {
    const std::unique_ptr<NewEntryDialog> dialog = newEntryWindow_(this, dictionary_);
    interaction().showModal(*dialog);
    // A dialog not handed back leaves both the list and the details untouched.
    if (!dialog->handedBack()) {
        return;
    }
    enableDetails(true);
    // The new entry goes to the end of both `offered_` and the list widget, which keeps their rows
    // aligned; it is not selected.
    offered_->append(dialog->entry());
    offeredList->addItem(dialog->entry().description);
}

// An operation becomes a part with the code in the code field; a part becomes an operation
// with its stored code and no price. The fields keep what they hold.
void PickDialog::ButtonSpostaClick() {
    const int row = selectedRow();
    if (row < 0) {
        interaction().showMessage(QStringLiteral("Info"), facts.moveSelectionMissing(kind_));
        return;
    }
    // The selection is checked first, so without one the user gets the message rather than this
    // error.
    if (!moveTarget_) {
        throw TavornoError(QStringLiteral("Non è stata indicata la lista in cui spostare."));
    }
    Entry moved = offered_->at(row);
    const MoveQuestion& question = facts.moveQuestion(kind_);
    if (!interaction().confirm(question.start + u'"' + moved.description + u'"' + question.end)) {
        return;
    }
    // The id is reset before the entry joins the target list.
    moved.id = -1;
    if (facts.movedCode(kind_) == MovedCode::FromCodeField) {
        moved.code = fields.code->text();
    }
    moveTarget_->append(moved);
    offered_->remove(row);
    // The list is left without a selection: nothing is selected in the item's place.
    const QSignalBlocker quiet(offeredList);
    delete offeredList->takeItem(row);
    offeredList->setCurrentRow(-1);
}
