/*
 * Builds the job-order search dialog and runs the chosen search. buildControls lays out and wires
 * the options, FormCreate sets the three pickers to today, and abilitaPerOpzione keeps inputs
 * enabled only for the checked option. A search hides the dialog, shows a result window modally
 * and copies the chosen job order into FCommessaDaModificare. The dialog then closes with Ok,
 * except after a date search whose window asked for another date: then it shows itself again and
 * exec goes on.
 */
#include "ui/CercaCommesse.h"

#include "platform/Interaction.h"
#include "ui/Controls.h"
#include "ui/ListaTutteCommesse.h"
#include "ui/TabellaCommessePerData.h"
#include "ui/Tavorno.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QRadioButton* radioButton(const char* name, const QString& caption) {
    return named(new QRadioButton(caption), name);
}

// Pickers start disabled; abilitaPerOpzione enables only the single-date one, and only while its
// option is checked.
QDateEdit* searchDatePicker(const char* name, const QString& spokenName) {
    QDateEdit* picker = datePicker(name, QDate(2000, 1, 1), QDate(2200, 12, 31));
    picker->setEnabled(false);
    picker->setAccessibleName(spokenName);
    return picker;
}

}  // namespace

TFormCercaCommesse::TFormCercaCommesse(TFormTavorno& owner, QWidget* parent)
    : ModalDialog(QStringLiteral("Cerca Commesse..."), parent), owner_(owner) {
    setObjectName(QStringLiteral("FormCercaCommesse"));
    buildControls();
    // Sized after the controls exist so the hint covers the finished layout, never narrower than
    // 340.
    setClientArea(sizeHint().expandedTo(QSize(340, 0)));
    // Runs after buildControls, since it writes into the pickers made there.
    FormCreate();
}

void TFormCercaCommesse::buildControls() {
    RadioButtonPerDataCreazione =
        radioButton("RadioButtonPerDataCreazione", QStringLiteral("Per data di creazione:"));
    DatePickerRicercaCommesse =
        searchDatePicker("DatePickerRicercaCommesse", QStringLiteral("Data di creazione"));
    RadioButtonPerRangeDate =
        radioButton("RadioButtonPerRangeDate", QStringLiteral("Per range di date:"));
    // The range option can never be selected, which is why abilitaPerOpzione keeps both range
    // pickers off.
    RadioButtonPerRangeDate->setEnabled(false);
    DatePickerRicercaCommesseDown =
        searchDatePicker("DatePickerRicercaCommesseDown", QStringLiteral("Dalla data"));
    Label1 = named(new QLabel(QStringLiteral("-")), "Label1");
    DatePickerRicercaCommesseUp =
        searchDatePicker("DatePickerRicercaCommesseUp", QStringLiteral("Alla data"));
    RadioButtonListaCompleta =
        radioButton("RadioButtonListaCompleta", QStringLiteral("Ottieni Lista Completa"));
    RadioButtonTrova = radioButton("RadioButtonTrova", QStringLiteral("Trova:"));
    EditTrova = lineEdit("EditTrova");
    EditTrova->setEnabled(false);
    EditTrova->setAccessibleName(QStringLiteral("Trova"));
    EditTrova->setPlaceholderText(QStringLiteral("targa, cliente, scheda, numero o descrizione"));
    ButtonAnnulla = button("ButtonAnnulla", QStringLiteral("Annulla"));
    ButtonRicercaCommesse = button("ButtonRicercaCommesse", QStringLiteral("Ricerca"));

    // One option per line, each with its date pickers, thin lines in between.
    auto* options = new QGridLayout;
    options->addWidget(RadioButtonPerDataCreazione, 0, 0);
    options->addWidget(DatePickerRicercaCommesse, 0, 1);
    options->addWidget(horizontalRule(), 1, 0, 1, 4);
    options->addWidget(RadioButtonPerRangeDate, 2, 0);
    options->addWidget(DatePickerRicercaCommesseDown, 2, 1);
    options->addWidget(Label1, 2, 2);
    options->addWidget(DatePickerRicercaCommesseUp, 2, 3);
    options->addWidget(horizontalRule(), 3, 0, 1, 4);
    options->addWidget(RadioButtonListaCompleta, 4, 0, 1, 4);
    options->addWidget(horizontalRule(), 5, 0, 1, 4);
    options->addWidget(RadioButtonTrova, 6, 0);
    options->addWidget(EditTrova, 6, 1, 1, 3);
    // The empty fifth column takes the spare width, so the option columns keep their natural
    // sizes.
    options->setColumnStretch(4, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonAnnulla);
    buttons->addWidget(ButtonRicercaCommesse);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addStretch();
    layout->addLayout(buttons);
    // Label1 is left out: it is only the dash between the range pickers.
    chainTabOrder({RadioButtonPerDataCreazione, DatePickerRicercaCommesse, RadioButtonPerRangeDate,
                   DatePickerRicercaCommesseDown, DatePickerRicercaCommesseUp,
                   RadioButtonListaCompleta, RadioButtonTrova, EditTrova, ButtonAnnulla,
                   ButtonRicercaCommesse});

    onSelected(RadioButtonPerDataCreazione, &TFormCercaCommesse::RadioButtonPerDataCreazioneClick);
    onSelected(RadioButtonListaCompleta, &TFormCercaCommesse::RadioButtonListaCompletaClick);
    // Trova: goes straight to abilitaPerOpzione; the other two options reach it through their own
    // handlers, with the same effect.
    onSelected(RadioButtonTrova, &TFormCercaCommesse::abilitaPerOpzione);
    // Enter in the field runs the search, as in any field that finds something.
    connectHandler(EditTrova, &QLineEdit::returnPressed,
                   &TFormCercaCommesse::ButtonRicercaCommesseClick);
    closesWith(ButtonAnnulla, Cancel);
    bindEscape(ButtonAnnulla);
    onClick(ButtonRicercaCommesse, &TFormCercaCommesse::ButtonRicercaCommesseClick);
}

void TFormCercaCommesse::FormCreate() {
    const QDate oggi = QDate::currentDate();
    for (QDateEdit* picker :
         {DatePickerRicercaCommesse, DatePickerRicercaCommesseDown, DatePickerRicercaCommesseUp}) {
        picker->setDate(oggi);
    }
}

// Each pass resets shownAgain_, so only a date change during that pass repeats the loop. When
// cercaPerData has shown the dialog again it is visible, and exec runs once more; otherwise the
// last result is returned.
int TFormCercaCommesse::exec() {
    int result = Cancel;
    do {
        shownAgain_ = false;
        result = ModalDialog::exec();
    } while (shownAgain_ && isVisible());
    return result;
}

void TFormCercaCommesse::preparaTrova() {
    RadioButtonTrova->setChecked(true);
    EditTrova->setFocus();
}

void TFormCercaCommesse::RadioButtonPerDataCreazioneClick() {
    abilitaPerOpzione();
}

void TFormCercaCommesse::RadioButtonListaCompletaClick() {
    abilitaPerOpzione();
}

void TFormCercaCommesse::abilitaPerOpzione() {
    DatePickerRicercaCommesse->setEnabled(RadioButtonPerDataCreazione->isChecked());
    // Always off, since the range option cannot be selected.
    DatePickerRicercaCommesseDown->setEnabled(false);
    DatePickerRicercaCommesseUp->setEnabled(false);
    EditTrova->setEnabled(RadioButtonTrova->isChecked());
}

// With no option checked nothing happens and the dialog stays open.
void TFormCercaCommesse::ButtonRicercaCommesseClick() {
    if (RadioButtonPerDataCreazione->isChecked()) {
        cercaPerData();
    } else if (RadioButtonListaCompleta->isChecked()) {
        cercaTutte();
    } else if (RadioButtonTrova->isChecked()) {
        // Opens the same full list as Ottieni Lista Completa, narrowed by the typed text; an empty
        // field narrows nothing.
        cercaTutte(EditTrova->text());
    }
}

void TFormCercaCommesse::cercaPerData() {
    // Hidden so only the result window is on screen while it runs.
    hide();
    TFormTabellaCommessePerData risultati(owner_, DatePickerRicercaCommesse->date(), &owner_);
    interaction().showModal(risultati);
    // Taken on every return, so a later pass overwrites an earlier choice.
    FCommessaDaModificare = risultati.CommessaDaModificare();
    // After Cambia Data... the dialog comes back for a new date, and shownAgain_ tells exec to
    // resume rather than return.
    if (risultati.ChangeDate()) {
        shownAgain_ = true;
        show();
    } else {
        // Ok is returned even when the result window closed without a choice.
        closeWhenHandlerEnds(Ok);
    }
}

void TFormCercaCommesse::cercaTutte(const QString& trova) {
    hide();
    TFormListaTutteCommesse lista(owner_, &owner_);
    lista.trova(trova);
    interaction().showModal(lista);
    FCommessaDaModificare = lista.CommessaDaModificare();
    // A full-list search never reopens the dialog.
    closeWhenHandlerEnds(Ok);
}
