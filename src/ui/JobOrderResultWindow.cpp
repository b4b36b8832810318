/*
 * Builds the shared body of the job order result windows. The constructor makes the controls and
 * wires each one to its handler through ModalDialog, `arrange` lays them out, and `fill` hands the
 * job orders and their details to a CheckableJobOrderModel behind the table. `fill` must run
 * before any handler or count, because every one of them reads `model_`, which is null until then.
 * Typing in "Trova:" filters the model and refreshes the count. Delete and export act on the
 * checked rows the model reports, while edit takes the highlighted row and closes the window with
 * Ok.
 */
#include "ui/JobOrderResultWindow.h"

#include "platform/Interaction.h"
#include "ui/CheckableJobOrderModel.h"
#include "ui/Controls.h"
#include "ui/Tavorno.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kInfo = QStringLiteral("Info");

// A number as an Italian reads it: 100.000.
QString numero(qsizetype n) {
    // Italian groups thousands with a dot, so 100000 becomes "100.000".
    return QLocale(QLocale::Italian, QLocale::Italy).toString(n);
}

}  // namespace

JobOrderResultWindow::JobOrderResultWindow(TFormTavorno& owner, const QString& caption,
                                           const char* listName, QWidget* parent)
    : ModalDialog(caption, parent), owner_(owner), list_(jobOrderTable(listName)) {
    EditTrova = searchField("EditTrova");
    LabelTrova = named(fieldLabel(QStringLiteral("Trova:"), EditTrova), "LabelTrova");
    LabelNumeroCommesse = named(new QLabel, "LabelNumeroCommesse");
    // Each keystroke filters again through connectHandler, so an error from the model goes to the
    // general error report instead of escaping the signal.
    connectHandler(EditTrova, &QLineEdit::textChanged, &JobOrderResultWindow::EditTrovaChange);
    // Ctrl+F goes to "Trova:" from anywhere in the window.
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        EditTrova->setFocus(Qt::ShortcutFocusReason);
        EditTrova->selectAll();
    });
    ButtonModificaCommessa =
        button("ButtonModificaCommessa", QStringLiteral("Modifica questa Commessa..."));
    ButtonCancellaCommessa = button("ButtonCancellaCommessa", QStringLiteral("Elimina Commessa"));
    ButtonEsci = button("ButtonEsci", QStringLiteral("Esci"));
    ButtonGeneraEInvia = button("ButtonGeneraEInvia", QStringLiteral("Genera XML e Invia..."));
    onClick(ButtonModificaCommessa, &JobOrderResultWindow::ButtonModificaCommessaClick);
    onClick(ButtonCancellaCommessa, &JobOrderResultWindow::ButtonCancellaCommessaClick);
    onClick(ButtonGeneraEInvia, &JobOrderResultWindow::ButtonGeneraEInviaClick);
    onClick(ButtonEsci, &JobOrderResultWindow::ButtonEsciClick);
    // Escape clicks Esci, so it takes the same Cancel path and close query as the button.
    bindEscape(ButtonEsci);
}

void JobOrderResultWindow::arrange(QWidget* topBand, QLabel* listHeading,
                                   const QList<QPushButton*>& leaveButtons) {
    auto* layout = new QVBoxLayout(this);
    if (topBand != nullptr) {
        layout->addWidget(topBand);
    }
    auto* listColumn = new QVBoxLayout;
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(LabelTrova);
    findRow->addWidget(EditTrova, 1);
    findRow->addSpacing(12);
    findRow->addWidget(LabelNumeroCommesse, 1);
    listColumn->addLayout(findRow);
    if (listHeading != nullptr) {
        listColumn->addWidget(listHeading);
    }
    listColumn->addWidget(list_, 1);
    auto* actions = new QVBoxLayout;
    actions->addWidget(ButtonModificaCommessa);
    actions->addStretch();
    actions->addWidget(ButtonCancellaCommessa);
    auto* middle = new QHBoxLayout;
    middle->addLayout(listColumn, 1);
    middle->addLayout(actions);
    layout->addLayout(middle, 1);

    layout->addWidget(horizontalRule());
    auto* bottomBand = new QHBoxLayout;
    // The tab order follows the layout: the find field, the list, the side buttons, then the
    // bottom band from left to right, with the caller's leave buttons between Esci and the export
    // button.
    QList<QWidget*> tabOrder{EditTrova, list_, ButtonModificaCommessa, ButtonCancellaCommessa,
                             ButtonEsci};
    bottomBand->addWidget(ButtonEsci);
    for (QPushButton* leave : leaveButtons) {
        bottomBand->addWidget(leave);
        tabOrder << leave;
    }
    bottomBand->addStretch();
    bottomBand->addWidget(ButtonGeneraEInvia);
    tabOrder << ButtonGeneraEInvia;
    layout->addLayout(bottomBand);
    chainTabOrder(tabOrder);
    list_->setFocus();
    setResizableClientArea(QSize(1040, 520), QSize(880, 400));
}

void JobOrderResultWindow::fill(TListaCommesse commesse, const QString& nota) {
    // The details are read before `commesse` is moved into the model; after the move the local
    // list may no longer hold its job orders.
    std::vector<DettagliCommessa> dettagli = owner_.jobOrders.getDettagliCommesse(commesse);
    model_ = new CheckableJobOrderModel(std::move(commesse), std::move(dettagli), this);
    list_->setModel(model_);
    nota_ = nota;
    mostraNumeroCommesse();
}

const TListaCommesse& JobOrderResultWindow::commesse() const {
    return model_->commesse();
}

const TCommessa& JobOrderResultWindow::commessaDellaRiga(int row) const {
    return model_->commessaDellaRiga(row);
}

void JobOrderResultWindow::trova(const QString& testo) {
    EditTrova->setText(testo);
}

void JobOrderResultWindow::EditTrovaChange() {
    model_->trova(EditTrova->text());
    mostraNumeroCommesse();
}

void JobOrderResultWindow::mostraNumeroCommesse() {
    const int righe = model_->rowCount();
    // For example, 3 lines shown out of 1200 loaded gives "3 di 1.200 commesse". Unfiltered, one
    // line gives the singular "1 commessa", and any other count, zero included, gives "%1
    // commesse".
    QString testo = model_->isFiltered()
                        ? QStringLiteral("%1 di %2 commesse")
                              .arg(numero(righe), numero(model_->commesse().Count()))
                        : righe == 1 ? QStringLiteral("1 commessa")
                                     : QStringLiteral("%1 commesse").arg(numero(righe));
    // The note follows the count after a single space.
    if (!nota_.isEmpty()) {
        testo += u' ' + nota_;
    }
    LabelNumeroCommesse->setText(testo);
}

QString JobOrderResultWindow::domandaSulleSpuntate(const QString& domanda) const {
    // Unfiltered, the question goes out unchanged. Filtered, it is preceded by a line counting the
    // checked visible rows and, when some checked rows are hidden, how many of those there are.
    if (!model_->isFiltered()) {
        return domanda;
    }
    QString conteggio = QStringLiteral("Commesse spuntate fra quelle mostrate: %1.")
                            .arg(numero(static_cast<qsizetype>(model_->checkedRows().size())));
    if (const int nascoste = model_->checkedHidden(); nascoste > 0) {
        conteggio += QStringLiteral(
                         " Spuntate ma nascoste da \"Trova:\", e lasciate come sono: %1.")
                         .arg(numero(nascoste));
    }
    return conteggio + QStringLiteral("\r\n") + domanda;
}

int JobOrderResultWindow::highlightedRow() const {
    const QModelIndexList highlighted = list_->selectionModel()->selectedIndexes();
    // The selection can hold several cells of one row; the row of the first cell is used.
    return highlighted.isEmpty() ? -1 : highlighted.first().row();
}

void JobOrderResultWindow::ButtonModificaCommessaClick() {
    const int row = highlightedRow();
    if (row < 0) {
        interaction().showMessage(
            kInfo, QStringLiteral("Non è stata selezionata alcuna commessa da modificare."));
        return;
    }
    // A copy is kept, so the caller can still read it through CommessaDaModificare after the
    // window and its model are gone.
    FCommessaDaModificare = commessaDellaRiga(row);
    // The close with Ok is held until this handler returns, then passes through the close query.
    closeWhenHandlerEnds(Ok);
}

void JobOrderResultWindow::ButtonCancellaCommessaClick() {
    if (!interaction().confirm(domandaSulleSpuntate(
            QStringLiteral("Verranno eliminate le commesse selezionate e TUTTI gli "
                           "inconvenienti ad esse associate.\r\nVuoi continuare?")))) {
        return;
    }
    // rowCount counts the lines shown, not the checked ones, and this check runs only after the
    // user has answered the question.
    if (model_->rowCount() == 0) {
        interaction().showMessage(kInfo, QStringLiteral("Non è selezionata alcuna commessa."));
        return;
    }
    // All or none: the lines go only once every job order behind them is gone.
    const std::vector<int> checked = model_->checkedRows();
    // The rows are turned into job orders before removeLines changes which job order each row
    // number refers to.
    std::vector<TCommessa> daEliminare;
    daEliminare.reserve(checked.size());
    for (const int row : checked) {
        daEliminare.push_back(commessaDellaRiga(row));
    }
    owner_.jobOrders.EliminaCommesse(daEliminare);
    model_->removeLines(checked);
    mostraNumeroCommesse();
    interaction().showMessage(kInfo, QStringLiteral("Commesse eliminate con successo!"));
}

void JobOrderResultWindow::ButtonGeneraEInviaClick() {
    if (!interaction().confirm(domandaSulleSpuntate(QStringLiteral(
            "Verranno generate e spedite TUTTE le Commesse selezionate.\r\nVuoi continuare?")))) {
        return;
    }
    // The window stays open after the export.
    owner_.GeneraXMLEInvia(checkedJobOrders());
}

// The export reads each job order again, with its complaints, as the database holds it.
TListaCommesse JobOrderResultWindow::checkedJobOrders() const {
    TListaCommesse daGenerare;
    // checkedRows gives only the rows shown, in line order, so checked job orders hidden by
    // "Trova:" are left out.
    for (const int row : model_->checkedRows()) {
        daGenerare.Add(commessaDellaRiga(row));
    }
    return daGenerare;
}

void JobOrderResultWindow::ButtonEsciClick() {
    // A window left this way keeps a default FCommessaDaModificare, whose id is empty.
    closeWhenHandlerEnds(Cancel);
}
