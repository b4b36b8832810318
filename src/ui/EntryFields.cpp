/*
 * Builds and reads the fields an operation or a part is typed into. The constructor creates each
 * field with the kind's limit from entryDialogFacts, and showDetails fills the fields from an
 * Entry. refused runs a window's check order through refusedWithMessage and puts the focus on the
 * field to correct, and entry reads the fields back. For parts the price field is never created,
 * so each use of it goes through a null test or through priceText, which gives an empty string
 * then.
 */
#include "ui/EntryFields.h"

#include "platform/Interaction.h"
#include "ui/Controls.h"

#include <QLineEdit>

EntryFields::EntryFields(EntryKind kind, const FieldNames& names, const CodeDictionary& dictionary)
    : kind_(kind) {
    const EntryDialogFacts& facts = entryDialogFacts();
    name = lineEdit(names.name, facts.nameLimit(kind));
    if (facts.hasPrice(kind)) {
        price = lineEdit(names.price, facts.priceLimit);
        // Sized for one character more than the field accepts; a limit of 8, for example, leaves
        // room for 9 digits.
        fitWidthToDigits(price, facts.priceLimit + 1);
    }
    code = lineEdit(names.code, facts.codeLimit(kind));
    fitWidthToDigits(code, facts.codeLimit(kind) + 1);
    chargeCode = new CodeComboBox(names.chargeCode, dictionary);
}

void EntryFields::showDetails(const Entry& entry) {
    if (price != nullptr) {
        showWhole(price, entry.price);
    }
    showWhole(code, entry.code);
    chargeCode->chooseCode(entry.chargeCode);
}

bool EntryFields::refused(const QList<EntryCheck>& order, bool selected, QWidget* list) const {
    const std::optional<EntryCheck> failed = refusedWithMessage(
        order, kind_, {selected, chargeCode->hasChoice(), priceText(), code->text()});
    if (!failed) {
        return false;
    }
    // A failed Selection check maps to list, which is null when the caller passes none, and a
    // failed Price check maps to no control for parts. The null test then skips the focus; the
    // message has already been shown.
    const std::pair<EntryCheck, QWidget*> corrected[] = {{EntryCheck::Selection, list},
                                                         {EntryCheck::ChargeCode, chargeCode},
                                                         {EntryCheck::Price, price},
                                                         {EntryCheck::Code, code}};
    for (const auto& [check, control] : corrected) {
        if (check == *failed && control != nullptr) {
            focusFailingField(control);
        }
    }
    return true;
}

bool EntryFields::refusedUnknownChargeCode(const Entry& entry) const {
    if (!entry.chargeCode.isNull()) {
        return false;
    }
    interaction().showMessage(
        QStringLiteral("Errore"),
        QStringLiteral("Il codice a carico \"%1\" non è presente nel database: sceglierne un "
                       "altro.")
            .arg(chargeCode->currentText()));
    focusFailingField(chargeCode);
    return true;
}

Entry EntryFields::entry(int id) const {
    const QChar chosen = chargeCode->chosenCode();
    return {id, name->text(), code->text(), priceText(), chosen};
}

QString EntryFields::priceText() const {
    return price != nullptr ? price->text() : QString();
}
