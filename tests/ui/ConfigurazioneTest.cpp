/*
 * Drives the configuration dialog against a real settings file in a scratch folder, with every
 * message box answered and recorded by a scripted interaction. Each test writes the settings (the
 * folder's defaults overlaid with its own changes), then builds the dialog, which reads the file
 * while it is constructed. It then works the controls and checks both the widgets and the file on
 * disk. A save asks a yes/no question, then checks that every parameter is filled, and only then
 * writes. The tests check that a refused or declined save leaves the file's bytes as they were.
 */
#include "platform/IniFile.h"
#include "support/ScriptedInteraction.h"
#include "support/WorkFolder.h"
#include "ui/Configurazione.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Brand codes with the names the combo box shows. The file stores the code, so picking index 0 in
// SaveWritesTheSixKeys stores "10".
const MappaCodici kMarche = {{QStringLiteral("10"), QStringLiteral("ALFAROMEO")},
                             {QStringLiteral("50"), QStringLiteral("FIAT")}};
const QString kParametriMancanti = QStringLiteral("È necessario inserire tutti i parametri.");
// The message expected each time the user ticks the environment box; title and text must match
// exactly, CR LF included.
const Shown kInfoInvio{QStringLiteral("message"), QStringLiteral("Info"),
                       QStringLiteral("Abilitando questa funzione, le commesse che verranno "
                                      "inviate\r\npotranno essere analizzate da FCA.")};

// Handed to the dialog to turn the name chosen in the combo back into its code, e.g. "FIAT" into
// "50".
QString codiceDaNome(const QString& nome) {
    return kMarche.key(nome);
}

class ConfigurazioneTest : public ::testing::Test {
protected:
    // Starts from the folder's defaults so every test has a complete file, then replaces only the
    // keys given; an empty map writes the defaults unchanged.
    void writeSettings(const QMap<QString, QString>& changes) {
        QMap<QString, QString> params = WorkFolder::defaultSettings();
        params.insert(changes);
        folder.writeSettings(params);
    }
    // Reads a key of the Params section back from disk, so checks see what the dialog wrote rather
    // than what its widgets hold.
    QString setting(const char* key) const {
        return IniFile::read(folder.path(QStringLiteral("KORVADEX.ini")), QStringLiteral("Params"),
                             QString::fromLatin1(key));
    }

    WorkFolder folder;
    // A fixture member, so it exists before any dialog in the test body and also records messages
    // shown while the dialog is being built, as MissingSettingsFile relies on.
    ScriptedInteraction script;
};

TEST_F(ConfigurazioneTest, OpensOnTheSettingsFile) {
    writeSettings({{QStringLiteral("Enviroment"), QStringLiteral("production")},
                   {QStringLiteral("CommesseGiaInviate"), QStringLiteral("TRUE")}});
    TFormConfigurazione dialog(kMarche, codiceDaNome);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Configurazione"));
    EXPECT_EQ(dialog.EditUserFCA->text(), QStringLiteral("utente.officina"));
    EXPECT_EQ(dialog.EditPasswordFCA->text(), QStringLiteral("segreta"));
    EXPECT_EQ(dialog.EditPasswordFCA->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.EditSincom->text(), QStringLiteral("0123456"));
    // The stored code is shown by its name: FIAT here means the default file holds 50.
    EXPECT_EQ(dialog.ComboBoxMarcaAutorizzata->currentText(), QStringLiteral("FIAT"));
    // Enviroment=production ticks the box; when the box is unticked, a save writes goldmain (see
    // SaveWritesTheSixKeys).
    EXPECT_TRUE(dialog.CheckBoxEnviroment->isChecked());
    // Only the exact "true" ticks the box, although the main window reads TRUE as true.
    EXPECT_FALSE(dialog.CheckBoxVisualizzaCommesseInviate->isChecked());
    EXPECT_TRUE(script.shown().empty()) << "the set-up's own ticking shows no message";
}

TEST_F(ConfigurazioneTest, EveryTickByTheUserShowsTheInfoMessage) {
    writeSettings({{QStringLiteral("Enviroment"), QStringLiteral("production")}});
    TFormConfigurazione dialog(kMarche, codiceDaNome);

    dialog.CheckBoxEnviroment->click();  // unticks: nothing
    EXPECT_TRUE(script.shown().empty());
    dialog.CheckBoxEnviroment->click();  // ticks
    // Starting unticked, the clicks go untick-tick-untick-tick counting from the first, so there
    // are two ticks and two copies of the message.
    dialog.CheckBoxEnviroment->click();
    dialog.CheckBoxEnviroment->click();
    EXPECT_EQ(script.shown(), (std::vector<Shown>{kInfoInvio, kInfoInvio}));
}

TEST_F(ConfigurazioneTest, MissingSettingsFileIsReportedAndTheDialogOpensEmpty) {
    // No writeSettings call, so the folder has no settings file: the dialog reports it and leaves
    // its controls empty, the brand combo with no items.
    TFormConfigurazione dialog(kMarche, codiceDaNome);

    EXPECT_EQ(script.shown(),
              (std::vector<Shown>{{QStringLiteral("message"), QStringLiteral("Errore"),
                                   QStringLiteral("Non ho individuato il file di "
                                                  "configurazione.\r\nNon posso continuare.")}}));
    EXPECT_TRUE(dialog.EditUserFCA->text().isEmpty());
    EXPECT_EQ(dialog.ComboBoxMarcaAutorizzata->count(), 0);
}

TEST_F(ConfigurazioneTest, SaveRefusedUntilEveryParameterAndABrandAreGiven) {
    struct Caso {
        const char* nome;
        QMap<QString, QString> settings;
    };
    // Each case spoils one default. In the second, every field is filled but the stored code is
    // not in kMarche, so no brand is chosen and the save is refused the same way.
    const Caso casi[] = {
        {"empty password", {{QStringLiteral("PasswordDMS"), QString()}}},
        {"brand code not listed", {{QStringLiteral("MarcaAutorizzata"), QStringLiteral("99")}}},
    };
    for (const Caso& caso : casi) {
        // Rewritten for each case on top of the defaults, so only that case's key differs from a
        // valid file.
        writeSettings(caso.settings);
        const QByteArray before = readFile(folder.path(QStringLiteral("KORVADEX.ini")));
        TFormConfigurazione dialog(kMarche, codiceDaNome);
        // Drops anything recorded while the dialog was built, so texts() holds only the save's
        // messages; then queues yes for the save question.
        script.clear();
        script.answer(true);
        dialog.ButtonSalva->click();

        // The question comes first and the refusal after it: the check runs only after a yes. A
        // refusal leaves the dialog Rejected and the file's bytes unchanged.
        EXPECT_EQ(script.texts(), (std::vector<QString>{QStringLiteral("Vuoi salvare le modifiche "
                                                                       "applicate?"),
                                                        kParametriMancanti}))
            << caso.nome;
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << caso.nome;
        EXPECT_EQ(readFile(folder.path(QStringLiteral("KORVADEX.ini"))), before) << caso.nome;
    }
}

TEST_F(ConfigurazioneTest, SaveWritesTheSixKeysAndKeepsTheOthers) {
    writeSettings({{QStringLiteral("CommesseGiaInviate"), QStringLiteral("TRUE")},
                   {QStringLiteral("Enviroment"), QStringLiteral("production")}});
    TFormConfigurazione dialog(kMarche, codiceDaNome);
    dialog.EditUserFCA->setText(QStringLiteral("nuovo.utente"));
    // Quotes in the password check that the value is stored and read back as typed.
    dialog.EditPasswordFCA->setText(QStringLiteral("pa'ss\"word"));
    dialog.EditSincom->setText(QStringLiteral("7654321"));
    dialog.ComboBoxMarcaAutorizzata->setCurrentIndex(0);
    dialog.CheckBoxEnviroment->setChecked(false);
    script.answer(true);
    dialog.ButtonSalva->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(setting("UtenteDMS"), QStringLiteral("nuovo.utente"));
    EXPECT_EQ(setting("PasswordDMS"), QStringLiteral("pa'ss\"word"));
    EXPECT_EQ(setting("CodiceOfficina"), QStringLiteral("7654321"));
    EXPECT_EQ(setting("MarcaAutorizzata"), QStringLiteral("10"));
    EXPECT_EQ(setting("Enviroment"), QStringLiteral("goldmain"));
    // Lowercase false: TRUE did not tick the box, and the save writes the box's state, not the
    // text it read.
    EXPECT_EQ(setting("CommesseGiaInviate"), QStringLiteral("false"));
    // Keys the dialog has no control for keep their default values.
    EXPECT_EQ(setting("api-key"), QStringLiteral("chiave-di-prova"));
    EXPECT_EQ(setting("DBPath"), QStringLiteral("KORVADEX.db"));
}

// A settings file written by hand on Windows, in its code page with CR LF and a comment, comes
// back byte for byte but for the lines of the keys the dialog writes, in the same code page.
TEST_F(ConfigurazioneTest, SaveKeepsTheFileAsItWasBesideTheKeysItWrites) {
    const QByteArray inizio =
        "; Officina Citt\xE0 \x96 configurazione\r\n[Params]\r\nDBPath=C:\\Tavorno\\KORVADEX.db\r\n"
        "CodiceOfficina=0123456\r\nUtenteDMS=utente.officina\r\nPasswordDMS=segreta\r\n";
    // The file has no Enviroment or CommesseGiaInviate line, so the save appends them at the end,
    // after ending the last line, which has no line break, with CR LF.
    const QByteArray fine =
        "MarcaAutorizzata=50\r\nPiva=01234567890\r\n"
        "Intestazione=Autofficina Nicol\xF2 \x80\r\nCartellaDMS=STAMPA";
    writeFile(folder.path(QStringLiteral("KORVADEX.ini")), inizio + fine);
    TFormConfigurazione dialog(kMarche, codiceDaNome);
    // Only CodiceOfficina is changed. The other keys the dialog writes get the values they were
    // read with, so their lines stay byte for byte the same.
    dialog.EditSincom->setText(QStringLiteral("Città01"));
    script.answer(true);
    dialog.ButtonSalva->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(readFile(folder.path(QStringLiteral("KORVADEX.ini"))),
              QByteArray("; Officina Citt\xE0 \x96 configurazione\r\n[Params]\r\n"
                         "DBPath=C:\\Tavorno\\KORVADEX.db\r\nCodiceOfficina=Citt\xE0"
                         "01\r\nUtenteDMS=utente.officina\r\nPasswordDMS=segreta\r\n"
                         "MarcaAutorizzata=50\r\nPiva=01234567890\r\nIntestazione=Autofficina "
                         "Nicol\xF2 \x80\r\nCartellaDMS=STAMPA\r\nEnviroment=goldmain\r\n"
                         "CommesseGiaInviate=false\r\n"));
}

// A value the file's code page has no byte for is refused; the file stays as it was.
TEST_F(ConfigurazioneTest, AValueTheFilesCodePageCannotHoldIsNotWritten) {
    const QByteArray prima =
        "[Params]\r\nCodiceOfficina=Citt\xE0\r\nUtenteDMS=a\r\n"
        "PasswordDMS=b\r\nMarcaAutorizzata=50\r\n";
    writeFile(folder.path(QStringLiteral("KORVADEX.ini")), prima);
    TFormConfigurazione dialog(kMarche, codiceDaNome);
    // This character is what the file's code page cannot hold; the other values are unchanged and
    // could be written.
    dialog.EditUserFCA->setText(QStringLiteral("utente\u0141"));
    script.answer(true).expectError();
    dialog.ButtonSalva->click();

    EXPECT_TRUE(script.shown().back().text.contains(
        QStringLiteral("il carattere \"\u0141\" non si può scrivere nella codifica del file")))
        << script.shown().back().text.toStdString();
    // Nothing is written, not even the lines that could be encoded: the whole save is refused.
    EXPECT_EQ(readFile(folder.path(QStringLiteral("KORVADEX.ini"))), prima);
}

TEST_F(ConfigurazioneTest, NoToTheSaveQuestionWritesNothingAndKeepsTheDialogOpen) {
    // Writes the defaults unchanged, so there is a file whose bytes can be compared afterwards.
    writeSettings({});
    const QByteArray before = readFile(folder.path(QStringLiteral("KORVADEX.ini")));
    TFormConfigurazione dialog(kMarche, codiceDaNome);
    dialog.EditSincom->setText(QStringLiteral("1111111"));
    // No to the question: no other message follows, the dialog stays Rejected and the file keeps
    // its bytes.
    script.answer(false);
    dialog.ButtonSalva->click();

    EXPECT_EQ(script.texts(),
              std::vector<QString>{QStringLiteral("Vuoi salvare le modifiche applicate?")});
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(readFile(folder.path(QStringLiteral("KORVADEX.ini"))), before);
}

}  // namespace
