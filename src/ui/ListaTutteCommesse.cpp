/*
 * Fills the shared result window with the stored job orders, without their complaints. The main
 * window's GestisciCommesseInviate flag decides whether job orders already sent are included.
 */
#include "ui/ListaTutteCommesse.h"

#include "ui/Tavorno.h"

#include <QTableView>

TFormListaTutteCommesse::TFormListaTutteCommesse(TFormTavorno& owner, QWidget* parent)
    : JobOrderResultWindow(owner, QStringLiteral("Lista delle Commesse"),
                           "CheckListBoxListaCommesse", parent) {
    setObjectName(QStringLiteral("FormListaTutteCommesse"));
    CheckListBoxListaCommesse = list();
    CheckListBoxListaCommesse->setAccessibleName(QStringLiteral("Commesse"));
    // No top band, heading or extra leave buttons: only the shared layout.
    arrange(nullptr, nullptr, {});
    FormCreate();
}

void TFormListaTutteCommesse::FormCreate() {
    JobOrderStore& store = owner().jobOrders;
    // Unless the setting allows them, sent job orders neither appear nor stay in the list
    // behind the lines.
    if (owner().GestisciCommesseInviate) {
        fill(store.getAllCommesseSenzaInconvenienti());
    } else {
        // The ids of sent job orders go to the query as exclusions, and the note after the count
        // says they are left out.
        fill(store.getAllCommesseSenzaInconvenienti(store.getIdCommesseInviate()),
             QStringLiteral("(le commesse già inviate non sono elencate)"));
    }
}
