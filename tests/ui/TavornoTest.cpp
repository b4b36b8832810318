/*
 * Tests the main window from the outside, through the fixture's avvia, which builds the window
 * from the settings map and the working folder. Every message box, modal dialog and program end
 * goes through the fixture's script instead of the screen. The script records each one as a Shown
 * entry of kind, title and text, compared in order. It also plays back queued answers, expected
 * errors and dialog callbacks. So settings changes and every answer, expectError or onDialog call
 * must come before the avvia or click that triggers them.
 */
#include "TavornoFixture.h"
#include "ui/Configurazione.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cmath>

namespace {

// Passed to answer as well as compared with what is shown, so a test fails if the question
// answered is a different one.
const QString kDomandaChiusura = QStringLiteral("Vuoi davvero chiudere senza salvare la commessa?");

// With no document to read, each field is blank except those filled from the settings the fixture
// writes.
TEST_F(TavornoTest, WithoutADocumentTheWindowStartsEmptyAndReadyToSave) {
    TFormTavorno& window = avvia();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavorno 1.0.0.5"));
    EXPECT_EQ(window.size(), QSize(621, 502));
    EXPECT_EQ(window.EditCodiceOfficina->text(), QStringLiteral("0123456"));
    EXPECT_EQ(window.ComboBoxCodiceMercato->currentText(), QStringLiteral("Italia"));
    for (QLineEdit* empty :
         {window.EditDescrizioneCommessa, window.EditIDCommessaDMS, window.EditCodiceScheda,
          window.EditRagioneSociale, window.EditCFPIVA, window.EditIDClienteDMS, window.EditTarga,
          window.EditMVS, window.EditTelaio}) {
        EXPECT_TRUE(empty->text().isEmpty()) << empty->objectName().toStdString();
    }
    EXPECT_TRUE(window.ComboBoxMarche->currentText().isEmpty());
    EXPECT_TRUE(window.ButtonSalvaDatiCommessa->isEnabled());
    EXPECT_FALSE(window.ButtonStampa->isEnabled());
    EXPECT_TRUE(window.ButtonValorizzaIDClienteDMS->isEnabled());
    EXPECT_FALSE(window.OperazioneDiModificaCommessa);
    EXPECT_EQ(window.ListBoxInconvenienti->count(), 0);
    EXPECT_EQ(window.PageControlCommessa->currentIndex(), 0);
    EXPECT_EQ(window.PIvaCarr, QStringLiteral("01234567890"));
    EXPECT_EQ(window.ApiKey, QStringLiteral("chiave-di-prova"));
    // Valid settings and no document show no message at start-up.
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(TavornoTest, ControlsHaveTheirLimitsAndInitialStates) {
    TFormTavorno& window = avvia();
    const std::pair<QLineEdit*, int> limits[] = {{window.EditDescrizioneCommessa, 255},
                                                 {window.EditIDCommessaDMS, 9},
                                                 {window.EditCodiceOfficina, 7},
                                                 {window.EditRagioneSociale, 60},
                                                 {window.EditCFPIVA, 16},
                                                 {window.EditIDClienteDMS, 50},
                                                 {window.EditTarga, 10},
                                                 {window.EditMVS, 7},
                                                 {window.EditTelaio, 8}};
    // The limits count characters, as the checks do: one outside the Basic Multilingual Plane
    // is one, and a paste never leaves half of one.
    const QString bold = QString::fromUtf8("\U0001D400");
    // Each field gets an "a" and limit + 100 four-byte characters, and must keep exactly limit
    // characters. For EditIDCommessaDMS, "a" plus 109 bold letters becomes "a" plus 8: nine
    // characters, though seventeen UTF-16 units.
    for (const auto& [edit, limit] : limits) {
        edit->clear();
        edit->insert(QStringLiteral("a") + bold.repeated(limit + 100));
        EXPECT_EQ(edit->text(), QStringLiteral("a") + bold.repeated(limit - 1))
            << edit->objectName().toStdString();
        edit->clear();
    }
    // These fields are filled by the program, not typed, so they stay disabled.
    EXPECT_FALSE(window.EditIDCommessaDMS->isEnabled());
    EXPECT_FALSE(window.EditCodiceScheda->isEnabled());
    EXPECT_TRUE(window.EditCodiceScheda->isReadOnly());
    EXPECT_FALSE(window.EditCodiceOfficina->isEnabled());
    EXPECT_FALSE(window.EditIDClienteDMS->isEnabled());
    EXPECT_EQ(window.ComboBoxTipoCliente->count(), 2);
    EXPECT_EQ(window.ComboBoxTipoCliente->itemText(0), QStringLiteral("Cliente Privato"));
    EXPECT_EQ(window.ComboBoxTipoCliente->itemText(1), QStringLiteral("Azienda"));
    EXPECT_EQ(window.ButtonConfigurazione->toolTip(), QStringLiteral("Configurazione..."));

    // A text pasted far beyond the limit is cut at the limit.
    window.EditTarga->setFocus();
    // 5000 letters into EditTarga, whose limit is 10, leave the first 10.
    window.EditTarga->insert(QString(5000, u'A'));
    EXPECT_EQ(window.EditTarga->text(), QString(10, u'A'));
}

// The label a screen reader announces a field by: the field's buddy, in the same parent.
QString labelOf(const QWidget* control) {
    // Only direct children of the control's own parent are searched, so a label placed elsewhere
    // is not found.
    for (const QLabel* label :
         control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == control) {
            return label->text();
        }
    }
    // An unlabelled control gives an empty string, on which startsWith with any non-empty name
    // fails.
    return QString();
}

// The settings button shows a gear: a wheel with teeth and a hole in its middle, the same
// turned by a quarter.
TEST_F(TavornoTest, TheSettingsButtonShowsAGear) {
    TFormTavorno& window = avvia();
    // The icon is rendered at 32x32 so that fixed radii can be probed; the assertion stops the
    // test before pixel() reads outside the image.
    const QImage picture = window.ButtonConfigurazione->icon().pixmap(32, 32).toImage();
    ASSERT_EQ(picture.size(), QSize(32, 32));
    const auto inked = [&](double x, double y) {
        // Coordinates are taken from the centre of the 32x32 image, and a point counts as drawn
        // when its alpha is above half. At (0,0), qRound(15.5) gives pixel 16.
        return qAlpha(picture.pixel(qRound(16 + x - 0.5), qRound(16 + y - 0.5))) > 128;
    };
    EXPECT_FALSE(inked(0, 0)) << "the hole";
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double angle = quarter * M_PI / 2;
        // The rim of the wheel, a tooth, and the gap beside it.
        EXPECT_TRUE(inked(8 * std::cos(angle), 8 * std::sin(angle))) << quarter;
        EXPECT_TRUE(inked(13 * std::cos(angle), 13 * std::sin(angle))) << quarter;
        EXPECT_FALSE(inked(13 * std::cos(angle + M_PI / 8), 13 * std::sin(angle + M_PI / 8)))
            << quarter;
    }
    // Every pixel must match the one a quarter turn away: (x, y) is compared with (31 − y, x),
    // e.g. (0, 0) with (31, 0).
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            EXPECT_EQ(qAlpha(picture.pixel(x, y)) > 128, qAlpha(picture.pixel(31 - y, x)) > 128)
                << x << "," << y;
        }
    }
    EXPECT_EQ(window.ButtonConfigurazione->toolTip(), QStringLiteral("Configurazione..."));
}

// "Marca:" drops its list while the user types, with the brands that begin with the text.
TEST_F(TavornoTest, TheBrandListDropsDownWhileTyping) {
    TFormTavorno& window = avvia();
    window.show();
    // Focus and key events need the window shown and active, or keyClicks would not reach the
    // completer.
    QApplication::setActiveWindow(&window);
    window.ComboBoxMarche->setFocus();
    QTest::keyClicks(window.ComboBoxMarche->lineEdit(), QStringLiteral("l"));
    QCompleter* completer = window.ComboBoxMarche->completer();
    ASSERT_NE(completer, nullptr);
    ASSERT_EQ(completer->completionMode(), QCompleter::PopupCompletion);
    ASSERT_TRUE(completer->popup()->isVisible());
    QStringList proposte;
    for (int row = 0; row < completer->completionModel()->rowCount(); ++row) {
        proposte << completer->completionModel()->index(row, 0).data().toString();
    }
    // The lower-case "l" proposes the upper-case brands, so matching ignores case and keeps the
    // brands that start with the text.
    EXPECT_EQ(proposte, (QStringList{QStringLiteral("LANCIA"), QStringLiteral("LCV")}));
    // The popup is hidden so that it does not stay open after the window is hidden.
    completer->popup()->hide();
    window.hide();
}

TEST_F(TavornoTest, EveryFieldIsNamedByItsLabel) {
    TFormTavorno& window = avvia();
    const std::pair<QWidget*, const char*> fields[] = {
        {window.EditDescrizioneCommessa, "Descrizione Commessa"},
        {window.EditIDCommessaDMS, "ID Commessa DMS"},
        {window.EditCodiceScheda, "Sk. Lavoro"},
        {window.EditCodiceOfficina, "Codice Officina"},
        {window.ComboBoxCodiceMercato, "Codice Mercato"},
        {window.EditRagioneSociale, "Cognome/Ragione Sociale"},
        {window.ComboBoxTipoCliente, "Tipo Cliente"},
        {window.EditCFPIVA, "Codice Fiscale / P. Iva"},
        {window.EditIDClienteDMS, "Identificativo Cliente DMS"},
        {window.EditTarga, "Targa"},
        {window.ComboBoxMarche, "Marca"},
        {window.EditMVS, "MVS"},
        {window.EditTelaio, "Telaio"}};
    for (const auto& [control, name] : fields) {
        EXPECT_EQ(control->accessibleName(), QString::fromUtf8(name))
            << control->objectName().toStdString();
        EXPECT_TRUE(labelOf(control).startsWith(QString::fromUtf8(name)))
            << control->objectName().toStdString() << " has no label beside it";
    }
    EXPECT_EQ(window.ButtonConfigurazione->accessibleName(), QStringLiteral("Configurazione..."));
}

TEST_F(TavornoTest, EnterPressesOnlyTheFocusedButton) {
    TFormTavorno& window = avvia();
    window.show();
    QApplication::setActiveWindow(&window);
    // Return in a line edit must trigger no button, so nothing is shown.
    QTest::keyClick(window.EditTarga, Qt::Key_Return);
    EXPECT_TRUE(script.shown().empty());

    window.ButtonChiudi->setFocus();
    // The answer "no" keeps the program running, so the window is still there to hide at the end.
    script.answer(false, kDomandaChiusura);
    QTest::keyClick(window.ButtonChiudi, Qt::Key_Return);
    EXPECT_EQ(script.shown(),
              (std::vector<Shown>{{QStringLiteral("question"), QString(), kDomandaChiusura}}));
    window.hide();
}

TEST_F(TavornoTest, ChiudiAndEscAskBeforeEndingTheProgram) {
    TFormTavorno& window = avvia();
    // Refusing the first question must not end the program; Esc then asks the same question again.
    script.answer(false);
    window.ButtonChiudi->click();
    EXPECT_FALSE(script.ended());

    script.answer(true);
    QTest::keyClick(window.EditTarga, Qt::Key_Escape);
    // The "end" entry comes only after the second question, the one answered yes.
    EXPECT_EQ(script.shown(),
              (std::vector<Shown>{{QStringLiteral("question"), QString(), kDomandaChiusura},
                                  {QStringLiteral("question"), QString(), kDomandaChiusura},
                                  {QStringLiteral("end"), QString(), QString()}}));
}

TEST_F(TavornoTest, AFlagThatIsNoBooleanIsReportedAndCreationGoesOn) {
    // The flag is read while the window is built, so the error is queued before avvia.
    settings[QStringLiteral("CommesseGiaInviate")] = QStringLiteral("forse");
    script.expectError(QStringLiteral("'forse' is not a valid boolean value"));
    TFormTavorno& window = avvia();

    EXPECT_EQ(script.shown(),
              (std::vector<Shown>{{QStringLiteral("error"), QString(),
                                   QStringLiteral("'forse' is not a valid boolean value")}}));
    // An unreadable flag counts as false, and the remaining settings are still applied.
    EXPECT_FALSE(window.GestisciCommesseInviate);
    EXPECT_EQ(window.EditCodiceOfficina->text(), QStringLiteral("0123456"));
    EXPECT_EQ(window.ComboBoxCodiceMercato->currentText(), QStringLiteral("Italia"));
}

TEST_F(TavornoTest, TrueInCapitalsCountsAsTrue) {
    settings[QStringLiteral("CommesseGiaInviate")] = QStringLiteral("TRUE");
    // The flag is read without regard to case.
    EXPECT_TRUE(avvia().GestisciCommesseInviate);
}

TEST_F(TavornoTest, SettingsAreReadAgainAfterTheDialogAndTheWindowComesBack) {
    TFormTavorno& window = avvia();
    window.show();
    // The callback runs while the configuration dialog is modal, before click returns.
    script.onDialog<TFormConfigurazione>([&](TFormConfigurazione& configurazione) {
        EXPECT_FALSE(window.isVisible()) << "the main window is hidden while the dialog is open";
        EXPECT_EQ(configurazione.ComboBoxMarcaAutorizzata->currentText(), QStringLiteral("FIAT"));
        configurazione.EditSincom->setText(QStringLiteral("7777777"));
        configurazione.CheckBoxVisualizzaCommesseInviate->setChecked(true);
        configurazione.CheckBoxEnviroment->setChecked(true);
        configurazione.ButtonSalva->click();
    });
    // Clicking ButtonSalva asks this question; answering yes saves what the callback set.
    script.answer(true, QStringLiteral("Vuoi salvare le modifiche applicate?"));
    window.ButtonConfigurazione->click();

    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.EditCodiceOfficina->text(), QStringLiteral("7777777"));
    EXPECT_EQ(window.CodiceOfficina, QStringLiteral("7777777"));
    EXPECT_TRUE(window.GestisciCommesseInviate);
    // CheckBoxEnviroment was checked, yet Enviroment keeps its start-up value: it is not read
    // again after the dialog.
    EXPECT_EQ(window.Enviroment, QStringLiteral("goldmain")) << "read at start-up only";
    window.hide();
}

TEST_F(TavornoTest, CancelledDialogStillRereadsAndABadFlagKeepsThePreviousOne) {
    TFormTavorno& window = avvia();
    script.onDialog<TFormConfigurazione>([&](TFormConfigurazione& dialog) {
        // The settings file is rewritten directly, so any change after the dialog must come from
        // rereading the file, not from the cancelled dialog.
        QMap<QString, QString> changed = settings;
        changed[QStringLiteral("CodiceOfficina")] = QStringLiteral("5555555");
        changed[QStringLiteral("UtenteDMS")] = QStringLiteral("altro.utente");
        changed[QStringLiteral("CommesseGiaInviate")] = QStringLiteral("boh");
        folder.writeSettings(changed);
        dialog.ButtonAnnulla->click();
    });
    script.expectError(QStringLiteral("'boh' is not a valid boolean value"));
    window.ButtonConfigurazione->click();

    // A cancelled dialog asks nothing, so only the modal entry and the flag error are recorded.
    EXPECT_EQ(script.shown(),
              (std::vector<Shown>{
                  {QStringLiteral("modal"), QString(), QStringLiteral("TFormConfigurazione")},
                  {QStringLiteral("error"), QString(),
                   QStringLiteral("'boh' is not a valid boolean value")}}));
    // UtenteDMS takes its new value while the flag and the workshop field do not. So rereading
    // reaches UtenteDMS before the bad flag and stops before the field is refreshed.
    EXPECT_EQ(window.UtenteDMS, QStringLiteral("altro.utente"));
    EXPECT_FALSE(window.GestisciCommesseInviate);
    EXPECT_EQ(window.EditCodiceOfficina->text(), QStringLiteral("0123456"))
        << "not refreshed after the failed flag";
}

}  // namespace
