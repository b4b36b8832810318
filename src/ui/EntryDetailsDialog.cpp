/*
 * Builds the dialog that shows one operation or one part in a grid of labelled fields. Window
 * size, label names and texts, and which fields exist all come from entryDialogFacts() for the
 * kind given. The fields member is made in the initializer list from the detailsFields names and
 * the dictionary, so buildControls only lays it out. The price row and its euro sign appear only
 * when that set holds a price field. "Annulla" closes the dialog with Cancel, and Escape presses
 * it.
 */
#include "ui/EntryDetailsDialog.h"

#include "ui/Controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

EntryDetailsDialog::EntryDetailsDialog(EntryKind kind, const Named& window, QWidget* owner,
                                       const CodeDictionary& dictionary)
    : ModalDialog(window.text, owner),
      fields(kind, entryDialogFacts().detailsFields(kind), dictionary),
      kind_(kind) {
    setObjectName(QString::fromLatin1(window.name));
    buildControls();
    setClientArea(entryDialogFacts().detailsClientArea(kind));
}

void EntryDetailsDialog::buildControls() {
    cancelButton = button("ButtonAnnulla", QStringLiteral("Annulla"));
    confirmButton = button("ButtonConferma", QStringLiteral("Conferma"));

    const FieldLabels& labels = entryDialogFacts().detailsLabels(kind_);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(3, 1);
    int row = 0;
    // Each row has its label in column 0 and the control spanning `columns` columns from column 1.
    // Column 3 stretches, so the name field (3 columns) takes the full width.
    const auto addRow = [grid, &row](const Named& label, QWidget* control, int columns) {
        grid->addWidget(named(fieldLabel(label.text, control), label.name), row, 0);
        grid->addWidget(control, row, 1, 1, columns);
        ++row;
    };
    addRow(labels.name, fields.name, 3);
    if (fields.price != nullptr) {
        // Placed before addRow advances `row`, so the euro sign sits on the price row, in the
        // column that the one-column price field leaves free.
        grid->addWidget(named(new QLabel(QStringLiteral("€")), labels.euro), row, 2);
        addRow({labels.price, QStringLiteral("Prezzo:")}, fields.price, 1);
    }
    addRow(labels.code, fields.code, 1);
    addRow(labels.chargeCode, fields.chargeCode, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(confirmButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    // The price joins the tab order only when its row exists, keeping the grid's top-to-bottom
    // order.
    QList<QWidget*> tabOrder{fields.name};
    if (fields.price != nullptr) {
        tabOrder << fields.price;
    }
    tabOrder << fields.code << fields.chargeCode << cancelButton << confirmButton;
    chainTabOrder(tabOrder);

    closesWith(cancelButton, Cancel);
    bindEscape(cancelButton);
}
