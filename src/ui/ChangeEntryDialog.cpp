/*
 * Edits an existing entry. FormCreate fills the fields from the original. Confirming checks the
 * fields and asks for confirmation. It then rebuilds the entry under the original id and hands it
 * back before closing with Ok.
 */
#include "ui/ChangeEntryDialog.h"

#include "app/PrezzoOperazione.h"
#include "platform/Interaction.h"
#include "ui/Controls.h"

#include <QPushButton>

ChangeEntryDialog::ChangeEntryDialog(EntryKind kind, QWidget* owner, const Entry& original,
                                     const CodeDictionary& dictionary)
    : EntryDetailsDialog(kind, entryDialogFacts().changeWindow(kind), owner, dictionary),
      original_(original) {
    onClick(confirmButton, &ChangeEntryDialog::ButtonConfermaClick);
    FormCreate();
}

void ChangeEntryDialog::FormCreate() {
    showWhole(fields.name, original_.description);
    fields.showDetails(original_);
}

void ChangeEntryDialog::ButtonConfermaClick() {
    if (fields.refused(entryDialogFacts().changeChecks(kind())) ||
        !interaction().confirm(entryDialogFacts().changeQuestion)) {
        return;
    }
    Entry changed = fields.entry(original_.id);
    // Checked only once the entry is built, since it needs its charge code; a refusal keeps the
    // dialog open.
    if (fields.refusedUnknownChargeCode(changed)) {
        return;
    }
    changed.price = prezzoConVirgola(changed.price);
    handBack(changed);
    closeWhenHandlerEnds(Ok);
}
