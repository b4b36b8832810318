/*
 * Edits a customer's six privacy consents, one check box each, split into an FCA panel and a
 * Dealer panel. The table `kConsensiPrivacy` drives everything: index i names the box, gives its
 * caption and recipient, and points to the field of `FPrivacy` it mirrors. The boxes are kept in
 * the same index order in `campi` and `caselle()`, so those lists and the table must stay aligned.
 * `FormCreate` copies `FPrivacy` into the boxes; Conferma copies them back and sets the storage
 * flag, while Annulla clears it.
 */
#include "ui/PrivacyCliente.h"

#include "model/ConsensiPrivacy.h"
#include "ui/Controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Puts into the panel, in table order, only the boxes whose table entry has this recipient;
// `caselle` must be indexed like the table.
QFrame* pannello(const QString& titolo, DestinatarioPrivacy destinatario,
                 const std::array<QCheckBox*, 6>& caselle) {
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto* colonna = new QVBoxLayout(frame);
    auto* intestazione = new QLabel(titolo);
    QFont grande = intestazione->font();
    grande.setPointSize(grande.pointSize() + 1);
    intestazione->setFont(grande);
    intestazione->setAlignment(Qt::AlignCenter);
    colonna->addWidget(intestazione);
    for (size_t i = 0; i < kConsensiPrivacy.size(); ++i) {
        if (kConsensiPrivacy[i].destinatario == destinatario) {
            colonna->addWidget(caselle[i]);
        }
    }
    colonna->addStretch();
    return frame;
}

}  // namespace

TFormPrivacyCliente::TFormPrivacyCliente(const TCliente& Cliente, QWidget* parent)
    : ModalDialog(QStringLiteral("Privacy Cliente..."), parent) {
    setObjectName(QStringLiteral("FormPrivacyCliente"));
    // `SetPrivacy` runs before `FormCreate`, which reads `FPrivacy` into the boxes.
    SetPrivacy(Cliente);
    buildControls();
    setClientArea(QSize(520, 168));
    FormCreate();
}

void TFormPrivacyCliente::buildControls() {
    // Pointers to the member pointers, so the loop can create each box in place; their order must
    // match the table.
    QCheckBox** campi[] = {&CheckBoxPrivacyMarketingFCA,    &CheckBoxPrivacy3thFCA,
                           &CheckBoxPrivacyProfilingFCA,    &CheckBoxPrivacyMarketingDealer,
                           &CheckBoxPrivacy3thDealer,       &CheckBoxPrivacyProfilingDealer};
    for (size_t i = 0; i < kConsensiPrivacy.size(); ++i) {
        const ConsensoPrivacy& consenso = kConsensiPrivacy[i];
        *campi[i] = new QCheckBox(consenso.etichetta);
        (*campi[i])->setObjectName(consenso.casella);
        // Two boxes of each caption: the name says which panel a box belongs to.
        (*campi[i])->setAccessibleName(
            consenso.etichetta + (consenso.destinatario == DestinatarioPrivacy::FCA
                                      ? QStringLiteral(" verso FCA")
                                      : QStringLiteral(" verso Dealer")));
    }
    ButtonAnnulla = button("ButtonAnnulla", QStringLiteral("Annulla"));
    ButtonConferma = button("ButtonConferma", QStringLiteral("Conferma"));

    // `caselle()` copies the member pointers, so it is called only after the loop has created the
    // boxes.
    const std::array<QCheckBox*, 6> boxes = caselle();
    auto* pannelli = new QHBoxLayout;
    pannelli->addWidget(pannello(QStringLiteral("Concessione Privacy verso FCA:"),
                                 DestinatarioPrivacy::FCA, boxes));
    pannelli->addWidget(pannello(QStringLiteral("Concessione Privacy verso Dealer:"),
                                 DestinatarioPrivacy::Dealer, boxes));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(ButtonAnnulla);
    pulsanti->addStretch();
    pulsanti->addWidget(ButtonConferma);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(pannelli, 1);
    layout->addLayout(pulsanti);

    // The tab order follows table order across both panels, then the two buttons.
    QList<QWidget*> ordine(boxes.begin(), boxes.end());
    ordine << ButtonAnnulla << ButtonConferma;
    chainTabOrder(ordine);

    onClick(ButtonConferma, &TFormPrivacyCliente::ButtonConfermaClick);
    onClick(ButtonAnnulla, &TFormPrivacyCliente::ButtonAnnullaClick);
    bindEscape(ButtonAnnulla);
}

std::array<QCheckBox*, 6> TFormPrivacyCliente::caselle() const {
    return {CheckBoxPrivacyMarketingFCA,    CheckBoxPrivacy3thFCA,    CheckBoxPrivacyProfilingFCA,
            CheckBoxPrivacyMarketingDealer, CheckBoxPrivacy3thDealer, CheckBoxPrivacyProfilingDealer};
}

void TFormPrivacyCliente::FormCreate() {
    const auto boxes = caselle();
    for (size_t i = 0; i < kConsensiPrivacy.size(); ++i) {
        // Each box takes the value of the `FPrivacy` member that the table entry points to.
        boxes[i]->setChecked(FPrivacy.*kConsensiPrivacy[i].campo);
    }
}

void TFormPrivacyCliente::ButtonConfermaClick() {
    SetMemorizzazionePrivacy(true);
    const auto boxes = caselle();
    for (size_t i = 0; i < kConsensiPrivacy.size(); ++i) {
        FPrivacy.*kConsensiPrivacy[i].campo = boxes[i]->isChecked();
    }
    closeWhenHandlerEnds(Ok);
}

void TFormPrivacyCliente::ButtonAnnullaClick() {
    SetMemorizzazionePrivacy(false);
    closeWhenHandlerEnds(Cancel);
}
