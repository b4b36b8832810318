#pragma once

#include "model/ClassCommessa.h"
#include "ui/ModalDialog.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFormTavorno;

// "Cerca Commesse...": the job orders of one date, all of them, or those "Trova:" finds
// among all of them, in a result window, from which one job order may be chosen for
// editing. The search by a range of dates is shown but always disabled. Made anew for every
// search.
class TFormCercaCommesse : public ModalDialog {
    Q_OBJECT

public:
    // `owner` is the main window, whose store and export the result windows use.
    explicit TFormCercaCommesse(TFormTavorno& owner, QWidget* parent = nullptr);

    // The job order chosen in a result window; its FIDCommessaDMS is empty when none was.
    const TCommessa& CommDaModificare() const { return FCommessaDaModificare; }

    // Qt ends the modal run of a dialog that hides; this one hides while a result window is
    // open and comes back after "Cambia Data...", and its run then goes on.
    int exec() override;

    // Chooses "Trova:" and puts the focus in its field, ready for typing (Ctrl+F in the main
    // window).
    void preparaTrova();

    QRadioButton* RadioButtonPerDataCreazione = nullptr;
    QDateEdit* DatePickerRicercaCommesse = nullptr;
    QRadioButton* RadioButtonPerRangeDate = nullptr;
    QDateEdit* DatePickerRicercaCommesseDown = nullptr;
    QLabel* Label1 = nullptr;
    QDateEdit* DatePickerRicercaCommesseUp = nullptr;
    QRadioButton* RadioButtonListaCompleta = nullptr;
    QRadioButton* RadioButtonTrova = nullptr;
    QLineEdit* EditTrova = nullptr;
    QPushButton* ButtonAnnulla = nullptr;
    QPushButton* ButtonRicercaCommesse = nullptr;

private:
    void buildControls();
    void FormCreate();
    void RadioButtonPerDataCreazioneClick();
    void RadioButtonListaCompletaClick();
    void ButtonRicercaCommesseClick();
    void cercaPerData();
    // The list of all job orders, narrowed to what `trova` finds when it is not empty.
    void cercaTutte(const QString& trova = QString());
    // Enables the date picker of "Per data di creazione:" and the field of "Trova:" when
    // their option is the one selected.
    void abilitaPerOpzione();

    TFormTavorno& owner_;
    TCommessa FCommessaDaModificare;
    bool shownAgain_ = false;
};
