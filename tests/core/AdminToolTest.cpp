/*
 * Tests for the admin command-line tool, each running it as a separate process and judging it only
 * by its exit code, its stdout and stderr text, and the files it leaves. A WorkFolder gives each
 * test an empty folder, DbProbe reads or damages a SQLite database directly, and LockHolder keeps
 * a transaction open while the tool runs. Across the tests, exit code 0 means success, 1 a refused
 * or failed command, and 2 a usage error. Many tests also compare the folder listing before and
 * after a run, to prove that a refusal writes nothing.
 */
#include "support/DbProbe.h"
#include "support/LinuxOnly.h"
#include "support/LockHolder.h"
#include "support/ProgramRun.h"
#include "support/WorkFolder.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

// Starts the built tool at TAVORNO_ADMIN_PATH with the given arguments and returns the run's exit
// code, stdout and stderr.
ProgramRun admin(const QStringList& arguments) {
    return runProgram(QStringLiteral(TAVORNO_ADMIN_PATH), arguments);
}

// A database made by init-db must pass check-db and already hold its reference rows: the Mercati
// row for 'Italia' with MarketCode 380, at least one Marche row, and one-character keys in
// TipoIntervento and CodiceACarico.
TEST(AdminTool, InitDbMakesADatabaseThatCheckDbAccepts) {
    WorkFolder folder;
    const QString path = folder.path("KORVADEX.db");
    const ProgramRun init = admin({"init-db", path});
    EXPECT_EQ(init.exitCode, 0) << init.err.toStdString();

    const ProgramRun check = admin({"check-db", path});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    // A successful check writes nothing at all to stderr.
    EXPECT_EQ(check.err, "");

    DbProbe probe(path);
    EXPECT_EQ(probe.scalar("SELECT MarketCode FROM Mercati WHERE Descrizione = 'Italia'"), "380");
    EXPECT_GT(probe.count("Marche"), 0);
    EXPECT_EQ(
        probe.scalar("SELECT count(*) FROM TipoIntervento WHERE length(IdTipoIntervento) <> 1"),
        "0");
    EXPECT_EQ(probe.scalar("SELECT count(*) FROM CodiceACarico WHERE length(IdCodiceACarico) <> 1"),
              "0");
}

// The refusal must come before anything is written: the existing file keeps its exact bytes.
TEST(AdminTool, InitDbRefusesAnExistingFile) {
    WorkFolder folder;
    const QString path = folder.path("KORVADEX.db");
    writeFile(path, "dati del cliente");
    const ProgramRun init = admin({"init-db", path});
    EXPECT_NE(init.exitCode, 0);
    EXPECT_TRUE(init.err.contains("esiste già")) << init.err.toStdString();
    EXPECT_EQ(readFile(path), "dati del cliente");
}

// Names SQLite takes for a database without a file: nothing would be made.
TEST(AdminTool, InitDbRefusesWhatNamesNoFile) {
    WorkFolder folder;
    const QStringList before =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The cases are the empty name, a blank, ":memory:", a URI with mode=memory, and an upper-case
    // "FILE:" prefix. Each must end with exit code 1 rather than just any failure.
    for (const QString path : {"", " ", ":memory:", "file:x.db?mode=memory", "FILE:y.db"}) {
        const ProgramRun init = admin({"init-db", path});
        EXPECT_EQ(init.exitCode, 1) << path.toStdString();
        EXPECT_TRUE(init.err.contains("non è il percorso di un file")) << init.err.toStdString();
        EXPECT_FALSE(init.out.contains("Database creato")) << path.toStdString();
    }
    // The work folder must list exactly what it listed before the loop, so no refused name left a
    // file behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

TEST(AdminTool, CheckDbNamesWhatADamagedDatabaseLacks) {
    // Each case pairs SQL that damages a fresh, complete database with the line check-db must
    // report. The index case expects table and column rather than the index name. The foreign-key
    // case recreates Operazione with its index but without ON DELETE CASCADE, so only the cascade
    // rule is missing. The Marche case swaps the column order so Code comes second.
    const struct {
        const char* damage;
        QString reported;
    } cases[] = {
        {"DROP TABLE Ricambio;", "tabella mancante: Ricambio"},
        {"ALTER TABLE Veicolo DROP COLUMN Telaio;", "colonna mancante: Veicolo.Telaio"},
        {"DROP INDEX IX_Veicolo_Targa;", "indice mancante: Veicolo(Targa)"},
        {"DROP TABLE Operazione;"
         "CREATE TABLE Operazione (IdOperazione INTEGER PRIMARY KEY AUTOINCREMENT, Prezzo TEXT,"
         " CodiceOperazione TEXT, Descrizione TEXT, CodiceACarico TEXT,"
         " IdInconveniente INTEGER REFERENCES Inconveniente (IdInconveniente));"
         "CREATE INDEX IX_Operazione_IdInconveniente ON Operazione (IdInconveniente);",
         "chiave esterna mancante: Operazione.IdInconveniente -> Inconveniente.IdInconveniente "
         "ON DELETE CASCADE"},
        {"DROP TABLE Marche; CREATE TABLE Marche (Descrizione TEXT, Code TEXT PRIMARY KEY);"
         "CREATE INDEX IX_Marche_Descrizione ON Marche (Descrizione);",
         "colonna Code della tabella Marche non in posizione 1"},
    };
    for (const auto& c : cases) {
        WorkFolder folder;
        const QString path = folder.createDatabase();
        DbProbe(path).exec(c.damage);
        const ProgramRun check = admin({"check-db", path});
        EXPECT_EQ(check.exitCode, 1) << c.damage;
        // Two leading spaces and a trailing newline make this match a whole report line. For
        // example, "  tabella mancante: Ricambio\n" would not match a report about "RicambioX".
        EXPECT_TRUE(check.err.contains("  " + c.reported + "\n")) << c.damage << "\n"
                                                                  << check.err.toStdString();
    }
}

// The first case is 4096 bytes of 'x', which is not a SQLite file, and the second is a name that
// does not exist. Both must fail with some message on stderr.
TEST(AdminTool, CheckDbOnAFileThatIsNoDatabase) {
    WorkFolder folder;
    writeFile(folder.path("testo.db"), QByteArray(4096, 'x'));
    for (const QString name : {"testo.db", "manca.db"}) {
        const ProgramRun check = admin({"check-db", folder.path(name)});
        EXPECT_EQ(check.exitCode, 1) << name.toStdString();
        EXPECT_FALSE(check.err.isEmpty()) << name.toStdString();
    }
    // Checking a missing path must not create it, as opening a SQLite database for writing would.
    EXPECT_FALSE(QFile::exists(folder.path("manca.db")));
}

// damageTable leaves the schema whole but damages Veicolo, so a schema comparison alone would
// pass. The tool must fail and must not print the "completo" result.
TEST(AdminTool, CheckDbFindsADamagedPageBehindACompleteSchema) {
    WorkFolder folder;
    const QString path = folder.createDatabase();
    DbProbe(path).damageTable("Veicolo");
    const ProgramRun check = admin({"check-db", path});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(check.err.contains("danneggiato")) << check.err.toStdString();
    EXPECT_FALSE(check.out.contains("completo")) << check.out.toStdString();
}

// --- The database in use ----------------------------------------------------------------

// Tavorno's settings in the folder, its database, and in it a vehicle already saved.
QString databaseInUse(WorkFolder& folder) {
    // Default settings, a database and one saved vehicle ('AB123CD'), so a backup can be checked
    // for content as well as structure.
    folder.writeDefaultSettings();
    const QString path = folder.createDatabase();
    DbProbe(path).exec("INSERT INTO Veicolo (Targa) VALUES ('AB123CD');");
    return path;
}

// Another program holds the database for a moment, as Tavorno does while it commits: the
// tool waits, as the program does, instead of failing at once.
TEST(AdminTool, CheckDbAndBackupWaitForABusyDatabase) {
    // LockHolder is given "BEGIN EXCLUSIVE;" and 1000 ms. Both commands must still exit 0, so they
    // have to wait out the hold instead of failing on the busy database.
    for (const QString command : {"check-db", "backup"}) {
        WorkFolder folder;
        const QString path = databaseInUse(folder);
        const LockHolder otherProgram(path, "BEGIN EXCLUSIVE;", std::chrono::milliseconds(1000));
        const ProgramRun run =
            admin({command, command == "check-db" ? path : folder.path("copia.db")});
        EXPECT_EQ(run.exitCode, 0) << command.toStdString() << ": " << run.err.toStdString();
    }
}

// A database in write-ahead-log mode gets -wal and -shm files from every reader; a reader
// that cannot write leaves them behind.
TEST(AdminTool, CheckDbAndBackupLeaveNoLogFilesOfAWalDatabase) {
    for (const QString command : {"check-db", "backup"}) {
        WorkFolder folder;
        const QString path = databaseInUse(folder);
        DbProbe(path).exec("PRAGMA journal_mode = WAL;");
        // Asserted first so that any -wal file found afterwards can only come from the tool's run.
        ASSERT_FALSE(QFile::exists(path + "-wal"));
        const ProgramRun run =
            admin({command, command == "check-db" ? path : folder.path("copia.db")});
        EXPECT_EQ(run.exitCode, 0) << command.toStdString() << ": " << run.err.toStdString();
        const QStringList leftovers =
            QDir(folder.path()).entryList({"*-wal", "*-shm", "*-journal"}, QDir::Files);
        EXPECT_TRUE(leftovers.isEmpty())
            << command.toStdString() << ": " << leftovers.join(' ').toStdString();
    }
}

TEST(AdminBackup, CopiesTheDatabaseOfTheSettingsWhileTavornoIsSaving) {
    WorkFolder folder;
    const QString path = databaseInUse(folder);
    // Tavorno in the middle of a save: its write transaction is not committed yet.
    DbProbe tavorno(path);
    // BEGIN IMMEDIATE takes the write lock, and the 'NON SALVATO' row stays uncommitted while the
    // backup runs.
    tavorno.exec("BEGIN IMMEDIATE; INSERT INTO Veicolo (Targa) VALUES ('NON SALVATO');");

    const ProgramRun backup = admin({"backup", "copia.db"});
    // Committing only after the tool has exited proves the backup ran while the write was still
    // open.
    tavorno.exec("COMMIT;");

    ASSERT_EQ(backup.exitCode, 0) << backup.err.toStdString();
    EXPECT_TRUE(backup.out.contains("scritta e verificata")) << backup.out.toStdString();
    DbProbe copy(folder.path("copia.db"));
    // Only the committed vehicle may be in the copy.
    EXPECT_EQ(copy.rows("SELECT Targa FROM Veicolo"), QStringList{"AB123CD"});
    EXPECT_EQ(copy.scalar("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(copy.scalar("SELECT Descrizione FROM Mercati WHERE MarketCode = 380"), "Italia");
    // The copy must also pass the tool's own check-db.
    EXPECT_EQ(admin({"check-db", folder.path("copia.db")}).exitCode, 0);
}

TEST(AdminBackup, IntoAFolderTheCopyIsNamedAfterTheDatabaseAndTheTime) {
    WorkFolder folder;
    databaseInUse(folder);
    ASSERT_TRUE(QDir(folder.path()).mkdir("copie"));
    const ProgramRun backup = admin({"backup", folder.path("copie")});
    ASSERT_EQ(backup.exitCode, 0) << backup.err.toStdString();
    const QStringList copies = QDir(folder.path("copie")).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    // A folder destination produces one file named "KORVADEX-", eight digits, '-', six digits and
    // ".db".
    EXPECT_TRUE(QRegularExpression("^KORVADEX-\\d{8}-\\d{6}\\.db$").match(copies[0]).hasMatch())
        << copies[0].toStdString();
}

TEST(AdminBackup, RefusesAndLeavesNothingBehind) {
    // Each case names itself, prepares the folder, gives a destination and the text stderr must
    // contain.
    const struct {
        const char* name;
        std::function<void(WorkFolder&)> prepare;
        QString destination;
        QString message;
    } cases[] = {
        {"an existing copy",
         [](WorkFolder& folder) { writeFile(folder.path("copia.db"), "copia di ieri"); },
         "copia.db", "esiste già"},
        {"no file name", [](WorkFolder&) {}, ":memory:", "non è il percorso di un file"},
        {"a file in a missing folder", [](WorkFolder&) {}, "manca/copia.db", "manca\" non esiste"},
        {"a missing folder", [](WorkFolder&) {}, "copie/", "La cartella \"copie/\" non esiste"},
        {"no settings", [](WorkFolder& folder) { QFile::remove(folder.path("KORVADEX.ini")); },
         "copia.db", "KORVADEX.ini\" non esiste"},
        {"a damaged database",
         [](WorkFolder& folder) { DbProbe(folder.path("KORVADEX.db")).damageTable("Veicolo"); },
         "copia.db", "controllo di integrità"},
    };
    for (const auto& c : cases) {
        WorkFolder folder;
        databaseInUse(folder);
        c.prepare(folder);
        const QStringList before =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // Taken before the run so that the comparison after it covers both the case with an old
        // copy and the cases without one.
        const QByteArray existing = readFile(folder.path("copia.db"));

        const ProgramRun backup = admin({"backup", c.destination});

        EXPECT_EQ(backup.exitCode, 1) << c.name;
        EXPECT_TRUE(backup.err.contains(c.message)) << c.name << ": " << backup.err.toStdString();
        // A refused backup must leave no partial or temporary file in the folder.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before)
            << c.name;
        EXPECT_EQ(readFile(folder.path("copia.db")), existing) << c.name;
    }
}

// The longest line of a text, in characters.
qsizetype widest(const QString& text) {
    // Splitting on '\n' makes a trailing newline give an empty last line of width 0. Empty text
    // returns 0.
    qsizetype width = 0;
    for (const QString& line : text.split(u'\n')) {
        width = std::max(width, line.size());
    }
    return width;
}

const QStringList kComandi = {"init-db", "check-db", "backup", "dms-show", "export"};

// All three help forms exit 0 and list every command's usage within 80 columns. A missing argument
// or an unknown command exits 2, and --version prints one exact line.
TEST(AdminTool, HelpAndUsage) {
    for (const QString ask : {"--help", "-h", "help"}) {
        const ProgramRun help = admin({ask});
        EXPECT_EQ(help.exitCode, 0) << ask.toStdString();
        for (const QString usage : {"init-db PERCORSO", "check-db PERCORSO", "backup DESTINAZIONE",
                                    "dms-show [FILE]", "export --date AAAA-MM-GG [--out FILE]"}) {
            EXPECT_TRUE(help.out.contains("tavorno-admin " + usage)) << help.out.toStdString();
        }
        EXPECT_LE(widest(help.out), 80) << help.out.toStdString();
    }
    EXPECT_EQ(admin({"init-db"}).exitCode, 2);
    EXPECT_EQ(admin({"backup"}).exitCode, 2);
    EXPECT_EQ(admin({"sconosciuto"}).exitCode, 2);
    const ProgramRun version = admin({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "tavorno-admin 1.0.0.5\n");
}

// Every command answers -h and --help, wherever they stand, with its usage and does nothing
// else; no other word that looks like an option is ever taken for a file: "init-db --help"
// made a database called "--help".
TEST(AdminTool, OptionsAreNeverTakenForFiles) {
    WorkFolder folder;
    databaseInUse(folder);
    const QStringList before =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // For each command, "-h", "--help", and a file name followed by "--help" must print that
    // command's usage at the start of stdout and exit 0.
    for (const QString& comando : kComandi) {
        for (const QStringList& parole :
             {QStringList{"-h"}, QStringList{"--help"}, QStringList{"nuovo.db", "--help"}}) {
            const ProgramRun help = admin(QStringList{comando} + parole);
            EXPECT_EQ(help.exitCode, 0) << comando.toStdString();
            EXPECT_TRUE(help.out.startsWith("Uso: tavorno-admin " + comando))
                << help.out.toStdString();
            EXPECT_LE(widest(help.out), 80) << help.out.toStdString();
        }
    }
    // Words that look like options, including a lone "-" and an --out value starting with '-',
    // must end with exit code 2 and the usage on stderr.
    for (const QStringList& parole :
         {QStringList{"init-db", "--force"}, QStringList{"check-db", "-v"},
          QStringList{"backup", "--destinazione"}, QStringList{"dms-show", "-"},
          QStringList{"export", "--date", "2026-12-13", "--out", "-copia.xml"}}) {
        const ProgramRun run = admin(parole);
        EXPECT_EQ(run.exitCode, 2) << parole.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("Uso: tavorno-admin")) << run.err.toStdString();
    }
    // An unchanged listing shows that no help or usage run created a file, such as one named
    // "--help".
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// A folder given to check-db is said to be a folder: the engine's own words would send the
// dealer's IT to DBPath in KORVADEX.ini, which check-db does not read.
TEST(AdminTool, CheckDbOnAFolderSaysSo) {
    WorkFolder folder;
    const ProgramRun check = admin({"check-db", folder.path()});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(check.err.contains("Il percorso è una cartella, non un file."))
        << check.err.toStdString();
    // The folder message must not mention DBPath, which check-db does not read.
    EXPECT_FALSE(check.err.contains("DBPath")) << check.err.toStdString();
}

// The README's daily copy, as the dealer's IT puts it into the crontab, run with this
// machine's folders in place of those it names: it writes its copy.
TEST(AdminBackup, TheReadmesDailyCopyWritesACopy) {
    SKIP_ON_WINDOWS("cron nor /bin/sh for the README's crontab line");
    const QStringList readme = QString::fromUtf8(readFile(TAVORNO_README)).split(u'\n');
    // The README's crontab entry is found as the line that starts "30 13 " and calls
    // "tavorno-admin backup".
    const auto riga = std::find_if(readme.begin(), readme.end(), [](const QString& line) {
        return line.contains("tavorno-admin backup") && line.trimmed().startsWith("30 13 ");
    });
    ASSERT_NE(riga, readme.end()) << "no daily copy in the README's crontab";
    WorkFolder folder;
    databaseInUse(folder);
    QDir(folder.path()).mkdir("copie");
    // section(u' ', 5) drops the five schedule fields and keeps the command. For example, "30 13 *
    // * * /opt/..." gives "/opt/...". Fields separated by more than one space would shift the
    // count.
    QString comando = riga->trimmed().section(u' ', 5).trimmed();
    comando.replace("/srv/copie-tavorno", folder.path("copie"))
        .replace("/srv/tavorno", folder.path())
        .replace("/opt/tavorno", QFileInfo(TAVORNO_ADMIN_PATH).absolutePath())
        .replace("/var/log/tavorno-copie.log", folder.path("copie.log"));

    // Running the command through /bin/sh from the root folder means it cannot depend on the
    // current directory.
    const ProgramRun run = runProgram("/bin/sh", {"-c", comando}, QDir::rootPath());
    EXPECT_EQ(run.exitCode, 0) << comando.toStdString() << "\n"
                               << readFile(folder.path("copie.log")).toStdString();
    // Exactly one KORVADEX-*.db copy must appear, and the command's log is printed if not.
    EXPECT_EQ(QDir(folder.path("copie")).entryList({"KORVADEX-*.db"}, QDir::Files).size(), 1)
        << readFile(folder.path("copie.log")).toStdString();
}

}  // namespace
