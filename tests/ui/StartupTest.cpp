/*
 * Runs the program's start-up through avviaTavorno against a temporary working folder and checks
 * what it shows, using a ScriptedInteraction that records every box in order. Startup cases reach
 * the event loop, and their checks are on the title, market, brand list and intervention-type map.
 * The refused cases, the damaged reference table, the read-only folder and the server cases all
 * expect the same three boxes: the reason, kUnusable and an end. They also expect no event loop
 * and a non-zero exit status. Where start-up is expected to write nothing, the folder's files are
 * captured before start-up and compared afterwards.
 */
#include "db/UnitDB.h"
#include "support/DbProbe.h"
#include "support/MotoreDiProva.h"
#include "support/ReadOnlyFolder.h"
#include "support/ScriptedInteraction.h"
#include "support/WorkFolder.h"
#include "ui/AvvioTavorno.h"
#include "ui/Tavorno.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The second box of every refused start-up, shown after the reason; the \r\n is part of the
// expected text.
const QString kUnusable =
    "Impossibile Connettersi al Database KORVADEX.db\r\nL'applicazione verrà terminata.";

// Keeps the display order, so the comparisons check the order of entries as well as their content.
QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        items << box->itemText(i);
    }
    return items;
}

// Every file of the folder with its content.
QMap<QString, QByteArray> filesIn(const WorkFolder& folder) {
    QMap<QString, QByteArray> files;
    // Only regular files are listed. A created, removed or rewritten file makes the two maps
    // differ, because each file's whole content is stored under its name.
    for (const QString& name : QDir(folder.path()).entryList(QDir::Files)) {
        files.insert(name, readFile(folder.path(name)));
    }
    return files;
}

// The baseline for a start-up that works; damage and several cases build on it.
void validDatabase(WorkFolder& folder) {
    folder.writeDefaultSettings();
    folder.createDatabase();
}

// The brand list a valid database gives, in the order the combo box shows it.
const QStringList kAllBrands = {"ALFAROMEO", "ABARTH", "CHRYSLER", "DODGE",
                                "FIAT",      "JEEP",   "LANCIA",   "LCV"};

// --- Start-up that goes on to the event loop ----------------------------------------------

struct StartCase {
    // Printed by PrintTo as the case's label in test output.
    const char* name;
    // Fills the fresh folder before start-up.
    std::function<void(WorkFolder&)> prepare;
    // Every box expected during start-up, in order; empty means nothing is shown.
    std::vector<Shown> shown;
    // The combo box entries expected, in order.
    QStringList brands;
    int tipiIntervento;  // entries of MapTipiIntervento
};

// Without this overload gtest would print the struct's raw bytes as the parameter.
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class Startup : public testing::TestWithParam<StartCase> {};

TEST_P(Startup, ShowsTheOutcome) {
    const StartCase& c = GetParam();
    WorkFolder folder;
    c.prepare(folder);
    // Taken after preparation and before start-up, so only changes made by start-up count.
    const QMap<QString, QByteArray> filesBefore = filesIn(folder);
    ScriptedInteraction ui;

    const ProgrammaTavorno program = avviaTavorno();

    EXPECT_EQ(ui.shown(), c.shown);
    EXPECT_TRUE(program.runEventLoop);
    const TFormTavorno& window = *program.mainWindow;
    // The version appears only after the window's set-up; expectRefused checks for the bare
    // "Tavorno" to show that set-up did not run.
    EXPECT_EQ(window.windowTitle(), "Tavorno 1.0.0.5");
    EXPECT_EQ(window.ComboBoxCodiceMercato->currentText(), "Italia");
    EXPECT_EQ(itemsOf(window.ComboBoxMarche), c.brands);
    // One map entry per listed brand.
    EXPECT_EQ(window.MapMarche.size(), c.brands.size());
    EXPECT_EQ(window.MapTipiIntervento.size(), c.tipiIntervento);
    EXPECT_TRUE(filesIn(folder) == filesBefore) << "start-up creates or changes no file";
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Startup,
    testing::Values(
        StartCase{"valid database", validDatabase, {}, kAllBrands, 6},
        StartCase{"a brand code twice",
                  [](WorkFolder& folder) {
                      validDatabase(folder);
                      DbProbe(folder.path("KORVADEX.db"))
                          .exec(
                              "DROP TABLE Marche; CREATE TABLE Marche (Code TEXT, "
                              "Descrizione TEXT); INSERT INTO Marche VALUES ('10', "
                              "'ALFAROMEO'), ('50', 'FIAT'), ('50', 'ALTRA'), ('60', 'JEEP');");
                  },
                  {{"simple", "", "Exception raised with message: Duplicates not allowed"}},
                  {"ALFAROMEO", "FIAT"},
                  0}));

// --- Start-up that ends -------------------------------------------------------------------

// A database or settings start-up cannot work with: the user is told why, then that the
// program ends, and it ends with a failure status before the window's set-up has read
// anything (no question, no half-filled window).
struct RefusedCase {
    // The case's label in test output.
    const char* name;
    // Fills the fresh folder before start-up.
    std::function<void(WorkFolder&)> prepare;
    QStringList reason;  // what the first message says, in parts; "<cartella>" is the folder
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

// Starts from a valid database, so only the defect in `sql` differs from a working start-up.
void damage(WorkFolder& folder, const char* sql) {
    validDatabase(folder);
    DbProbe(folder.path("KORVADEX.db")).exec(sql);
}

void expectRefused(const WorkFolder& folder, const ScriptedInteraction& ui,
                   const ProgrammaTavorno& program, const QStringList& reason) {
    // An ASSERT guards the at(1) and at(2) calls below; on failure it prints every box shown.
    ASSERT_EQ(ui.shown().size(), 3u) << testing::PrintToString(ui.shown());
    const Shown& why = ui.shown().at(0);
    EXPECT_EQ(why.kind, "message");
    EXPECT_EQ(why.title, "Errore");
    // `part` is taken by value, so the case's own text is not altered. "<cartella>/" is replaced
    // first so its slash also becomes native. For example, "<cartella>/KORVADEX.ini" becomes the
    // folder path, the native separator and KORVADEX.ini. A bare "<cartella>" is then replaced
    // without a separator.
    for (QString part : reason) {
        part.replace("<cartella>/", QDir::toNativeSeparators(folder.path() + u'/'));
        part.replace("<cartella>", QDir::toNativeSeparators(folder.path()));
        // Each part only has to appear somewhere in the text, so the wording around it can change.
        EXPECT_TRUE(why.text.contains(part)) << part.toStdString() << "\n"
                                             << why.text.toStdString();
    }
    EXPECT_EQ(ui.shown().at(1), (Shown{"simple", "", kUnusable}));
    EXPECT_EQ(ui.shown().at(2), (Shown{"end", "", ""}));
    EXPECT_FALSE(program.runEventLoop);
    EXPECT_NE(program.exitStatus, 0);
    const TFormTavorno& window = *program.mainWindow;
    EXPECT_EQ(window.windowTitle(), "Tavorno") << "the window's set-up did not run";
    // The set-up would have filled the plate from the document written below; an empty field shows
    // it did not read it.
    EXPECT_TRUE(window.EditTarga->text().isEmpty());
    EXPECT_EQ(window.ComboBoxMarche->count(), 0);
}

class StartupRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(StartupRefused, SaysWhyAndEndsWithAFailureStatus) {
    const RefusedCase& c = GetParam();
    WorkFolder folder;
    c.prepare(folder);
    // A new job card whose chassis number would ask a question if the set-up ran.
    folder.writeDmsDocument(
        "[testa]\nTarga=AB123CD\nTelaio=ZFA31200003456789\nCodMarcaCobol=125\n"
        "[DatiScheda]\nCodiceScheda=004817\n");
    // Taken after the document is written, so the document belongs to the baseline.
    const QMap<QString, QByteArray> filesBefore = filesIn(folder);
    ScriptedInteraction ui;

    const ProgrammaTavorno program = avviaTavorno();

    expectRefused(folder, ui, program, c.reason);
    EXPECT_TRUE(filesIn(folder) == filesBefore) << "start-up creates or changes no file";
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, StartupRefused,
    testing::Values(
        RefusedCase{"no Mercati table",
                    [](WorkFolder& folder) { damage(folder, "DROP TABLE Mercati;"); },
                    {"\"KORVADEX.db\" non è completo", "tabella mancante: Mercati",
                     "tavorno-admin check-db"}},
        RefusedCase{"no Scheda table",
                    [](WorkFolder& folder) { damage(folder, "DROP TABLE Scheda;"); },
                    {"tabella mancante: Scheda"}},
        RefusedCase{"a column missing",
                    [](WorkFolder& folder) {
                        damage(folder, "ALTER TABLE Commessa DROP COLUMN StatoInvio;");
                    },
                    {"colonna mancante: Commessa.StatoInvio"}},
        RefusedCase{"an empty database file",
                    [](WorkFolder& folder) {
                        folder.writeDefaultSettings();
                        // A zero-byte file where the database should be.
                        writeFile(folder.path("KORVADEX.db"), QByteArray());
                    },
                    {"il database è vuoto"}},
        RefusedCase{"no settings file",
                    [](WorkFolder& folder) { folder.createDatabase(); },
                    {"Il file di configurazione \"<cartella>/KORVADEX.ini\" non esiste",
                     "avviarlo dalla cartella giusta"}},
        RefusedCase{"an empty settings file",
                    [](WorkFolder& folder) {
                        folder.createDatabase();
                        // Only a space and line breaks, which count as empty.
                        writeFile(folder.path("KORVADEX.ini"), " \r\n\r\n");
                    },
                    {"Il file di configurazione \"<cartella>/KORVADEX.ini\" è vuoto"}},
        RefusedCase{"a settings file that cannot be read",
                    [](WorkFolder& folder) {
                        folder.createDatabase();
                        // The settings path exists but is a directory.
                        QDir(folder.path()).mkdir("KORVADEX.ini");
                    },
                    {"Il file di configurazione \"<cartella>/KORVADEX.ini\" non si può leggere",
                     "non è un file regolare"}},
        RefusedCase{"no DBPath key",
                    [](WorkFolder& folder) {
                        folder.createDatabase();
                        // Settings holding only CodiceOfficina, so DBPath is absent.
                        folder.writeSettings({{"CodiceOfficina", "0123456"}});
                    },
                    {"\"<cartella>/KORVADEX.ini\" manca il percorso del database", "DBPath"}},
        RefusedCase{"no database file",
                    [](WorkFolder& folder) { folder.writeDefaultSettings(); },
                    {"Impossibile aprire il database \"KORVADEX.db\"",
                     "non esiste o non si può aprire", "unable to open database file"}},
        RefusedCase{"a file that is no database",
                    [](WorkFolder& folder) {
                        folder.writeDefaultSettings();
                        // Not empty, unlike the empty-file case, so the expected refusal is the
                        // one for a file that is not a database.
                        writeFile(folder.path("KORVADEX.db"), QByteArray(4096, 'x'));
                    },
                    {"Il file non è un database di Tavorno", "file is not a database"}},
        RefusedCase{"a damaged database",
                    [](WorkFolder& folder) {
                        validDatabase(folder);
                        // Page 1 after its 100-byte header holds the table of tables.
                        QByteArray bytes = readFile(folder.path("KORVADEX.db"));
                        // 100 + 3996 = 4096: every byte after the header up to offset 4096 becomes
                        // 0xFF.
                        bytes.replace(100, 3996, QByteArray(3996, '\xFF'));
                        writeFile(folder.path("KORVADEX.db"), bytes);
                    },
                    {"Il database è danneggiato. Ripristinare una copia",
                     "database disk image is malformed"}}));

// A reference table whose pages are damaged passes the schema check and fails when it is
// read: the user is told the same way, after the window's set-up.
TEST(StartupRefusedReferences, ADamagedReferenceTableSaysWhyAndEnds) {
    WorkFolder folder;
    validDatabase(folder);
    // The schema is left intact and only the table's pages are damaged.
    DbProbe(folder.path("KORVADEX.db")).damageTable("Mercati");
    ScriptedInteraction ui;

    const ProgrammaTavorno program = avviaTavorno();

    ASSERT_EQ(ui.shown().size(), 3u) << testing::PrintToString(ui.shown());
    EXPECT_EQ(ui.shown().at(0).title, "Errore");
    EXPECT_TRUE(ui.shown().at(0).text.startsWith("Il database è danneggiato."))
        << ui.shown().at(0).text.toStdString();
    EXPECT_EQ(ui.shown().at(1), (Shown{"simple", "", kUnusable}));
    EXPECT_EQ(ui.shown().at(2), (Shown{"end", "", ""}));
    EXPECT_FALSE(program.runEventLoop);
    EXPECT_NE(program.exitStatus, 0);
    EXPECT_TRUE(program.mainWindow->MapMarche.isEmpty()) << "the loaders after it never run";
}

TEST(StartupRefusedFolder, ADatabaseInAFolderThatTakesNoNewFilesIsFoundAtStartUp) {
    WorkFolder folder;
    validDatabase(folder);
    // When write permission cannot be removed on this platform, the test is skipped rather than
    // failed.
    const ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.active()) {
        GTEST_SKIP() << "cannot make a folder read-only here";
    }
    ScriptedInteraction ui;

    const ProgrammaTavorno program = avviaTavorno();

    expectRefused(folder, ui, program,
                  {"La cartella del database \"<cartella>\" non permette di creare file",
                   "permesso di scrittura sulla cartella"});
}

// With DBServer the desk's database is on the server: what cannot serve says why, in the same
// two boxes and with the same failure status as a file.
TEST(StartupWithAServer, SaysWhyTheServerCannotServeAndEnds) {
    RICHIEDI_MOTORE(Motore::PostgreSQL);
    // Connection keywords for the test server; the cases append their own keys to them.
    const QString server = qEnvironmentVariable("TAVORNO_TEST_PG");
    // An empty database for the last case, dropped after the loop.
    const QString vuoto = DatabaseDiProva::nuovoSulServer(DatabaseDiProva::Contenuto::Vuoto);
    const struct {
        const char* caso;
        QString dbServer;
        QStringList reason;
    } casi[] = {
        {"no server there",
         QStringLiteral("host=/nessuna-cartella user=tavorno dbname=officina"),
         {"Il server del database non risponde", "DBServer"}},
        {"unknown user",
         server + QStringLiteral(" user=nessuno dbname=postgres"),
         {"Il server del database ha rifiutato l'accesso", "pgpass"}},
        {"no such database",
         server + QStringLiteral(" dbname=nessun_database"),
         {"Il database indicato in DBServer (KORVADEX.ini) non esiste sul server",
          "tavorno-admin init-db"}},
        {"a password in the settings",
         server + QStringLiteral(" dbname=postgres password=segreta"),
         {"La password non va scritta in DBServer"}},
        {"a database without tables",
         vuoto,
         {"non è completo", "tutte le tabelle: il database è vuoto"}},
    };
    // Each case gets its own folder and interaction, so one case's boxes are never counted in the
    // next. SCOPED_TRACE labels any failure with the case.
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        WorkFolder folder;
        QMap<QString, QString> settings = WorkFolder::defaultSettings();
        // Removing DBPath leaves DBServer as the only database setting.
        settings.remove(QStringLiteral("DBPath"));
        settings.insert(QStringLiteral("DBServer"), caso.dbServer);
        folder.writeSettings(settings);
        ScriptedInteraction ui;
        const ProgrammaTavorno program = avviaTavorno();
        expectRefused(folder, ui, program, caso.reason);
    }
    // Still reached if a case fails, because an ASSERT inside expectRefused returns only from that
    // helper.
    DatabaseDiProva::eliminaDalServer(vuoto);
}

}  // namespace
