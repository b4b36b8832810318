#pragma once

#include "model/ClassCommessa.h"
#include "model/ClassListaCommesse.h"
#include "ui/ModalDialog.h"

#include <QList>

class CheckableJobOrderModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TFormTavorno;

// What the two result windows share: one checkable line per job order of the window's list,
// in columns that sort by a click on their heading; the field "Trova:" above the lines, which
// narrows them to the job orders it finds as the user types, with the number of lines shown
// beside it; and the four actions "Modifica questa Commessa..." (the highlighted line),
// "Elimina Commessa" and "Genera XML e Invia..." (the checked lines shown) and "Esci". The
// highlighted line is the one the user chose by clicking it or moving onto it: the list's
// current line, drawn highlighted. A window is made for one search and left with the job
// order to edit, or with one whose id is empty.
class JobOrderResultWindow : public ModalDialog {
    Q_OBJECT

public:
    // The job order chosen with "Modifica questa Commessa..."; its FIDCommessaDMS is empty
    // when none was chosen.
    const TCommessa& CommessaDaModificare() const { return FCommessaDaModificare; }

    // The highlighted line, -1 when none.
    int highlightedRow() const;
    // The job order behind a line shown.
    const TCommessa& commessaDellaRiga(int row) const;
    // Puts `testo` into "Trova:", which narrows the lines to what it finds.
    void trova(const QString& testo);

    QLabel* LabelTrova = nullptr;
    QLineEdit* EditTrova = nullptr;
    QLabel* LabelNumeroCommesse = nullptr;
    QPushButton* ButtonModificaCommessa = nullptr;
    QPushButton* ButtonCancellaCommessa = nullptr;
    QPushButton* ButtonEsci = nullptr;
    QPushButton* ButtonGeneraEInvia = nullptr;

protected:
    // `owner` is the main window, whose store, settings and export the window uses.
    JobOrderResultWindow(TFormTavorno& owner, const QString& caption, const char* listName,
                         QWidget* parent);

    // The window's layout: `topBand` (if any) across the top; below it "Trova:" with the
    // number of lines, then the list under `listHeading` (if any), with "Modifica questa
    // Commessa..." and "Elimina Commessa" on its right; along the bottom "Esci", then
    // `leaveButtons`, and "Genera XML e Invia..." on the right. The tab order follows; the
    // list has the focus when the window opens. The window can be enlarged, and shrunk as
    // long as every column has room.
    void arrange(QWidget* topBand, QLabel* listHeading, const QList<QPushButton*>& leaveButtons);
    // The job orders to show, one line each, none checked or highlighted. `nota` follows the
    // number of lines (what the list leaves out), when given.
    void fill(TListaCommesse commesse, const QString& nota = QString());
    // Every job order loaded, in the order of loading, also those "Trova:" hides.
    const TListaCommesse& commesse() const;
    QTableView* list() const { return list_; }
    TFormTavorno& owner() const { return owner_; }

    virtual void ButtonEsciClick();

private:
    void ButtonModificaCommessaClick();
    void ButtonCancellaCommessaClick();
    void ButtonGeneraEInviaClick();
    void EditTrovaChange();
    // The checked job orders of the lines shown, in line order.
    TListaCommesse checkedJobOrders() const;
    // The question of an action on the checked lines. While "Trova:" hides lines, it first
    // says how many checked lines the action takes and that the hidden ones stay as they are.
    QString domandaSulleSpuntate(const QString& domanda) const;
    void mostraNumeroCommesse();

    TFormTavorno& owner_;
    TCommessa FCommessaDaModificare;
    QTableView* list_ = nullptr;
    CheckableJobOrderModel* model_ = nullptr;
    QString nota_;
};
