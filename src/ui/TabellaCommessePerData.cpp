/*
 * Result window listing the job orders of one date, built on the shared job-order result window.
 * The constructor creates the date band and the "Cambia Data..." button and hands them to
 * `arrange`, then `FormCreate` shows the date and fills the list from the job-order store. The two
 * exits set `FChangeDate` differently, and that flag is what the caller reads afterwards.
 */
#include "ui/TabellaCommessePerData.h"

#include "ui/Controls.h"
#include "ui/Tavorno.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

QLabel* boldLabel(const char* name, const QString& text) {
    auto* label = named(new QLabel(text), name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

}  // namespace

TFormTabellaCommessePerData::TFormTabellaCommessePerData(TFormTavorno& owner,
                                                         const QDate& SelectedDate, QWidget* parent)
    : JobOrderResultWindow(owner, QStringLiteral("Risultati Ricerca Commesse"),
                           "CheckListBoxCommessePerData", parent),
      DataSelezionata(SelectedDate) {
    setObjectName(QStringLiteral("FormTabellaCommessePerData"));
    // The table is the one the base created under the name passed to its constructor.
    CheckListBoxCommessePerData = list();
    Label1 = boldLabel("Label1", QStringLiteral("Data:"));
    LabelDataCercata = boldLabel("LabelDataCercata", QString());
    Label2 = named(fieldLabel(QStringLiteral("Commesse Trovate:"), CheckListBoxCommessePerData),
                   "Label2");
    ButtonAltraData = button("ButtonAltraData", QStringLiteral("Cambia Data..."));
    onClick(ButtonAltraData, &TFormTabellaCommessePerData::ButtonAltraDataClick);

    auto* topBand = named(new QFrame, "PanelData");
    topBand->setFrameShape(QFrame::StyledPanel);
    auto* dateRow = new QHBoxLayout(topBand);
    dateRow->addWidget(Label1);
    dateRow->addWidget(LabelDataCercata);
    dateRow->addStretch();
    arrange(topBand, Label2, {ButtonAltraData});
    FormCreate();
}

void TFormTabellaCommessePerData::FormCreate() {
    LabelDataCercata->setText(DataSelezionata.toString(QStringLiteral("dd/MM/yyyy")));
    // The store gets year, month and day as unpadded numbers: month 3 is passed as "3", not "03".
    fill(owner().jobOrders.getListaCommesseFromDB(QString::number(DataSelezionata.year()),
                                                  QString::number(DataSelezionata.month()),
                                                  QString::number(DataSelezionata.day())));
}

void TFormTabellaCommessePerData::ButtonEsciClick() {
    // Esci clears the flag before the base behaviour runs, so `ChangeDate()` reports false after
    // it.
    FChangeDate = false;
    JobOrderResultWindow::ButtonEsciClick();
}

void TFormTabellaCommessePerData::ButtonAltraDataClick() {
    // Only this flag tells this exit apart from Esci.
    FChangeDate = true;
    closeWhenHandlerEnds(Cancel);
}
