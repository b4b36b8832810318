// The customer's six privacy consents: the dialog, and "Privacy Cliente..." on a stored and
// on a new job order.

#include "TavornoFixture.h"
#include "ui/PrivacyCliente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The boxes of the dialog and the consents they show, in the dialog's tab order.
struct Casella {
    // Object name used to find the box through findChild; a name with no matching box gives
    // nullptr, which the first test asserts against.
    const char* nome;
    // Pointer to the TCliente member the box mirrors, so one loop can set or clear any consent
    // through cliente.*consenso.
    bool TCliente::*consenso;
    const char* colonna;
};
// The order matters twice: CaptionSizeAndTabOrder expects the tab chain to visit the boxes in this
// order, and the first test pairs each entry with the next one, wrapping from the last to the
// first.
const Casella kCaselle[] = {
    {"CheckBoxPrivacyMarketingFCA", &TCliente::FMarketingFCA, "PrivacyMarketingFCA"},
    {"CheckBoxPrivacy3thFCA", &TCliente::FTerzePartiFCA, "Privacy3thFCA"},
    {"CheckBoxPrivacyProfilingFCA", &TCliente::FProfilingFCA, "PrivacyProfilingFCA"},
    {"CheckBoxPrivacyMarketingDealer", &TCliente::FMarketingDealer, "PrivacyMarketingDealer"},
    {"CheckBoxPrivacy3thDealer", &TCliente::FTerzePartiDealer, "Privacy3thDealer"},
    {"CheckBoxPrivacyProfilingDealer", &TCliente::FProfilingDealer, "PrivacyProfilingDealer"}};

QCheckBox* casella(const QWidget& dialog, const char* nome) {
    return dialog.findChild<QCheckBox*>(QString::fromLatin1(nome));
}

// Runs once per consent. A customer with only that consent given must open with only its box
// ticked. After that box is unticked and the next one ticked, Conferma must hand back the customer
// with just those two consents changed.
TEST(PrivacyClienteDialogTest, EachBoxShowsAndSetsItsOwnConsent) {
    ScriptedInteraction script;
    for (const Casella& sola : kCaselle) {
        TCliente cliente;
        // A non-empty id, carried into atteso by the copy below, so the final equality also shows
        // that Privacy() keeps the customer's fields other than the consents.
        cliente.FIdCliente = QStringLiteral("00012");
        cliente.*sola.consenso = true;
        TFormPrivacyCliente dialog(cliente);
        for (const Casella& c : kCaselle) {
            ASSERT_NE(casella(dialog, c.nome), nullptr) << c.nome;
            // Addresses, not names, pick the entry under test: &c == &sola holds only for the
            // element being looped over.
            EXPECT_EQ(casella(dialog, c.nome)->isChecked(), &c == &sola) << sola.nome;
        }

        // Conferma hands back exactly the ticked boxes: here the one of the next consent.
        const Casella& altra = kCaselle[(&sola - kCaselle + 1) % std::size(kCaselle)];
        // Clicking toggles, so sola goes from ticked to unticked and altra the other way. For the
        // last entry, PrivacyProfilingDealer at index 5, altra is (5 + 1) % 6 = 0, which is
        // PrivacyMarketingFCA.
        casella(dialog, sola.nome)->click();
        casella(dialog, altra.nome)->click();
        // Shown before Conferma so that isVisible() being false afterwards comes from the button
        // closing the dialog; a dialog never shown would be invisible anyway.
        dialog.show();
        dialog.ButtonConferma->click();

        TCliente atteso = cliente;
        atteso.*sola.consenso = false;
        atteso.*altra.consenso = true;
        EXPECT_TRUE(dialog.MemorizzazionePrivacy()) << sola.nome;
        EXPECT_EQ(dialog.Privacy(), atteso) << sola.nome;
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(PrivacyClienteDialogTest, CaptionSizeAndTabOrder) {
    // Braces, not parentheses: TFormPrivacyCliente dialog(TCliente()) would declare a function
    // instead of building a dialog.
    TFormPrivacyCliente dialog{TCliente()};
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Privacy Cliente..."));
    EXPECT_EQ(dialog.size(), QSize(520, 168));
    QList<QWidget*> ordine;
    for (const Casella& c : kCaselle) {
        ordine << casella(dialog, c.nome);
    }
    ordine << dialog.ButtonAnnulla << dialog.ButtonConferma;
    for (qsizetype i = 1; i < ordine.size(); ++i) {
        // Follows the focus chain from the previous widget and skips widgets that take no Tab
        // focus, so each step lands where the Tab key would.
        QWidget* next = ordine[i - 1]->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus)) {
            next = next->nextInFocusChain();
        }
        EXPECT_EQ(next, ordine[i]) << "after " << ordine[i - 1]->objectName().toStdString();
    }
}

class PrivacyTest : public TavornoTest {
protected:
    // Ticks the marketing boxes and leaves the dialog with `chiudi`.
    void cambiaConsensi(const std::function<void(TFormPrivacyCliente&)>& chiudi) {
        // chiudi is copied into the handler because the handler runs later, when the button that
        // opens the dialog is clicked, and the std::function the caller passed may be a temporary
        // that is gone by then.
        script.onDialog<TFormPrivacyCliente>([chiudi](TFormPrivacyCliente& dialog) {
            // Each click toggles a box. A customer with no consents gets both marketing consents,
            // giving 1|0|0|1|0|0|1 in rigaCliente; a customer that already has them loses them.
            dialog.CheckBoxPrivacyMarketingFCA->click();
            dialog.CheckBoxPrivacyMarketingDealer->click();
            chiudi(dialog);
        });
    }
    QString rigaCliente() {
        // One row per customer, with columns in kCaselle order. The last column is 1 when a
        // consent time is stored and 0 when it is NULL or empty, so one customer reads like
        // 1|0|0|1|0|0|1.
        return database().rows(QStringLiteral(
                                   "SELECT PrivacyMarketingFCA, Privacy3thFCA, "
                                   "PrivacyProfilingFCA, PrivacyMarketingDealer, "
                                   "Privacy3thDealer, PrivacyProfilingDealer, "
                                   "DataOraCessionePrivacy IS NOT NULL AND "
                                   "DataOraCessionePrivacy <> '' FROM Cliente"))
            .join(u';');
    }
};

TEST_F(PrivacyTest, ConfermaOnAStoredJobOrderStoresTheConsentsAtOnceWithTheirTime) {
    memorizzaCommessa(QStringLiteral("004817"), false);
    scriviDocumento(testaNuovaScheda(), QStringLiteral("004817"));
    TFormTavorno& window = avvia();
    // Without edit mode the test would go through the new job order path instead of storing at
    // once.
    ASSERT_TRUE(window.OperazioneDiModificaCommessa);
    cambiaConsensi([](TFormPrivacyCliente& dialog) { dialog.ButtonConferma->click(); });
    window.ButtonPrivacyCliente->click();

    EXPECT_TRUE(window.ClienteSelezionato.FMarketingFCA);
    EXPECT_TRUE(window.ClienteSelezionato.FMarketingDealer);
    EXPECT_FALSE(window.ClienteSelezionato.FTerzePartiFCA);
    EXPECT_EQ(window.ClienteSelezionato.FRagioneSociale, QStringLiteral("Rossi Mario"));
    // Both marketing consents are stored as 1, the rest as 0, and a consent time is written.
    EXPECT_EQ(rigaCliente(), QStringLiteral("1|0|0|1|0|0|1"));
}

TEST_F(PrivacyTest, AnnullaOrTheFrameChangeNothing) {
    memorizzaCommessa(QStringLiteral("004817"), false);
    scriviDocumento(testaNuovaScheda(), QStringLiteral("004817"));
    TFormTavorno& window = avvia();
    const TCliente prima = window.ClienteSelezionato;
    const QString rigaPrima = rigaCliente();
    cambiaConsensi([](TFormPrivacyCliente& dialog) { dialog.ButtonAnnulla->click(); });
    window.ButtonPrivacyCliente->click();
    cambiaConsensi([](TFormPrivacyCliente& dialog) { dialog.close(); });
    window.ButtonPrivacyCliente->click();

    EXPECT_EQ(window.ClienteSelezionato, prima);
    EXPECT_EQ(rigaCliente(), rigaPrima);
    // Reopened, the dialog shows the consents as they were.
    script.onDialog<TFormPrivacyCliente>([](TFormPrivacyCliente& dialog) {
        EXPECT_FALSE(dialog.CheckBoxPrivacyMarketingFCA->isChecked());
        dialog.ButtonAnnulla->click();
    });
    window.ButtonPrivacyCliente->click();
}

// Consents that could not be stored do not look given: the window keeps the stored ones,
// and the message says that nothing was stored.
TEST_F(PrivacyTest, ConsentsThatFailToBeStoredAreNotShownAsGiven) {
    memorizzaCommessa(QStringLiteral("004817"), false);
    scriviDocumento(testaNuovaScheda(), QStringLiteral("004817"));
    TFormTavorno& window = avvia();
    const TCliente prima = window.ClienteSelezionato;
    const QString rigaPrima = rigaCliente();
    // The trigger aborts every update of Cliente with the text 'database is locked', so storing
    // the consents fails and that text ends the expected message after its \r\n.
    database().exec(
        QStringLiteral("CREATE TRIGGER guasto BEFORE UPDATE ON Cliente BEGIN SELECT "
                       "RAISE(ABORT, 'database is locked'); END;"));
    cambiaConsensi([](TFormPrivacyCliente& dialog) { dialog.ButtonConferma->click(); });
    script.expectError(
        QStringLiteral("I consensi non sono stati memorizzati: restano quelli "
                       "memorizzati in precedenza.\r\ndatabase is locked"));
    window.ButtonPrivacyCliente->click();

    // Although the dialog was confirmed, the window's customer keeps the stored consents, not the
    // rejected ones.
    EXPECT_EQ(window.ClienteSelezionato, prima);
    EXPECT_EQ(rigaCliente(), rigaPrima);
    script.onDialog<TFormPrivacyCliente>([](TFormPrivacyCliente& dialog) {
        EXPECT_FALSE(dialog.CheckBoxPrivacyMarketingFCA->isChecked());
        dialog.ButtonAnnulla->click();
    });
    window.ButtonPrivacyCliente->click();
}

// On a new job order the consents wait in the window's customer and are stored with the new
// customer row, confirmed as they were, with their consent time.
TEST_F(PrivacyTest, OnANewJobOrderTheConsentsAreStoredWithTheNewCustomer) {
    // No stored job order is set up, so the window starts on a new one and there is no customer
    // row to write to yet.
    TFormTavorno& window = avvia();
    cambiaConsensi([](TFormPrivacyCliente& dialog) { dialog.ButtonConferma->click(); });
    window.ButtonPrivacyCliente->click();
    // Confirming writes nothing here: the consents wait in the window's customer until the job
    // order is saved.
    EXPECT_EQ(database().count(QStringLiteral("Cliente")), 0);

    QTest::keyClicks(window.EditDescrizioneCommessa, QStringLiteral("Tagliando"));
    QTest::keyClicks(window.EditRagioneSociale, QStringLiteral("Bianchi Anna"));
    window.ComboBoxTipoCliente->setCurrentIndex(0);
    QTest::keyClicks(window.EditCFPIVA, QStringLiteral("BNCNNA80A41H501X"));
    window.ButtonValorizzaIDClienteDMS->click();
    QTest::keyClicks(window.EditTarga, QStringLiteral("FG123HK"));
    window.ComboBoxMarche->setCurrentText(QStringLiteral("FIAT"));
    QTest::keyClicks(window.EditMVS, QStringLiteral("3120BXA"));
    QTest::keyClicks(window.EditTelaio, QStringLiteral("87654321"));
    script.answer(true, QStringLiteral("Stai per inserire una nuova Commessa.\r\nVuoi continuare?"));
    window.ButtonSalvaDatiCommessa->click();
    // The new customer row carries the consents confirmed earlier, with a consent time.
    EXPECT_EQ(rigaCliente(), QStringLiteral("1|0|0|1|0|0|1"));

    // The job order is now stored, so the same two clicks withdraw both marketing consents at
    // once; the consent time stays, giving 0|0|0|0|0|0|1.
    cambiaConsensi([](TFormPrivacyCliente& dialog) { dialog.ButtonConferma->click(); });
    window.ButtonPrivacyCliente->click();
    EXPECT_EQ(rigaCliente(), QStringLiteral("0|0|0|0|0|0|1"));
}

}  // namespace
