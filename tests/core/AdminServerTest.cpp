// tavorno-admin on a database server: preparing and checking its database, moving a
// dealer's SQLite file there, and copies of it.

#include "StoreFixture.h"

#include "app/ArchivioEsportazione.h"
#include "db/DatabaseSetup.h"
#include "db/PostgresEngine.h"
#include "export/ExportGeneration.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// Runs tavorno-admin with the given arguments; an empty workFolder is passed on to runProgram
// unchanged.
ProgramRun admin(const QStringList& arguments, const QString& workFolder = QString()) {
    return runProgram(QStringLiteral(TAVORNO_ADMIN_PATH), arguments, workFolder);
}

// An empty database of its own on the test server (when there is one), dropped at the end.
class DatabaseVuoto {
public:
    // conn stays empty where no PostgreSQL test server is available, and the destructor then drops
    // nothing.
    DatabaseVuoto()
        : conn(DatabaseDiProva::disponibile(Motore::PostgreSQL)
                   ? DatabaseDiProva::nuovoSulServer(DatabaseDiProva::Contenuto::Vuoto)
                   : QString()) {}
    ~DatabaseVuoto() {
        if (!conn.isEmpty()) {
            DatabaseDiProva::eliminaDalServer(conn);
        }
    }
    const QString conn;
};

// A fresh database goes through init-db and then check-db, and must then hold the market row that
// the shared setup seeds.
TEST(AdminServer, InitDbPreparesAnEmptyDatabaseOnceAndCheckDbComparesIt) {
    RICHIEDI_MOTORE(Motore::PostgreSQL);
    const DatabaseVuoto database;
    const ProgramRun init = admin({"init-db", database.conn});
    EXPECT_EQ(init.exitCode, 0) << init.err.toStdString();
    const ProgramRun check = admin({"check-db", database.conn});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_TRUE(check.out.startsWith("Il database è completo e integro")) << check.out.toStdString();
    EXPECT_EQ(DbProbe(database.conn).scalar("SELECT MarketCode FROM Mercati WHERE Descrizione = "
                                            "'Italia'"),
              "380");

    // A second init-db on the same database is refused with exit code 1 because tables already
    // exist.
    const ProgramRun again = admin({"init-db", database.conn});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("contiene già delle tabelle")) << again.err.toStdString();

    // One column, one index and one foreign key are removed, so check-db must report each of them.
    // The foreign key must be reported together with its ON DELETE CASCADE rule.
    DbProbe(database.conn)
        .exec("ALTER TABLE Commessa DROP COLUMN StatoInvio; DROP INDEX IX_Veicolo_Targa; "
              "ALTER TABLE Ricambio DROP CONSTRAINT ricambio_idinconveniente_fkey;");
    const ProgramRun incomplete = admin({"check-db", database.conn});
    EXPECT_EQ(incomplete.exitCode, 1);
    for (const char* mancante :
         {"colonna mancante: Commessa.StatoInvio", "indice mancante: Veicolo(Targa)",
          "chiave esterna mancante: Ricambio.IdInconveniente -> Inconveniente.IdInconveniente "
          "ON DELETE CASCADE"}) {
        EXPECT_TRUE(incomplete.err.contains(QString::fromUtf8(mancante)))
            << mancante << "\n" << incomplete.err.toStdString();
    }
}

// A dealer's file with job orders, complaints, consents and the gaps deletions leave.
class MigraTest : public StoreFixture {
protected:
    // Three job orders are saved, each with one complaint holding two operations and one part. Job
    // order and sheet 2 are then deleted straight through SQL, which leaves their complaint
    // behind.
    void SetUp() override {
        RICHIEDI_MOTORE(Motore::PostgreSQL);
        for (const char* codice : {"SCH-1", "SCH-2", "SCH-3"}) {
            const CommessaSalvata salvata = salvaCommessa(QString::fromLatin1(codice),
                                                          QStringLiteral("Tagliando dell'auto"));
            complaints.SalvaNuovoInconveniente(inconveniente(
                -1, salvata.IDCommessaDMS, QStringLiteral("Rumore"),
                {operazione(-1, QStringLiteral("Olio")), operazione(-1, QStringLiteral("Filtri"))},
                {ricambio(-1, QStringLiteral("Filtro olio"))}));
        }
        probe.exec("DELETE FROM Commessa WHERE IdScheda = 2; DELETE FROM Scheda WHERE IdScheda = 2");
        jobOrders.AggiornaClienteNelDB(jobOrders.getClienteFromDB(QStringLiteral("00042")));
    }

    // The XML the program exports for every job order of the given store, used to compare the
    // SQLite file with the server.
    QByteArray esportazione(JobOrderStore& store) {
        ArchivioEsportazione archivio(store);
        return buildExportXml(store.getAllCommesseFromDB(), archivio);
    }

    // This is built anew for each test and dropped when the test ends, so every migration starts
    // on an empty database.
    DatabaseVuoto destinazione;
};

TEST_P(MigraTest, CopiesEveryRowSoThatTheServerExportsTheSameDocument) {
    // bersaglio() names the fixture's SQLite file, which is the source of the copy.
    const ProgramRun migra = admin({"migra", database.bersaglio(), destinazione.conn});
    ASSERT_EQ(migra.exitCode, 0) << migra.err.toStdString();
    // Three job orders were stored and one was deleted, so 2 are copied; their 2 complaints with 2
    // operations each give the 4 operations checked next.
    EXPECT_TRUE(migra.out.contains("Commessa: 2 righe copiate, uguali su entrambi i database"))
        << migra.out.toStdString();
    EXPECT_TRUE(migra.out.contains("Operazione: 4 righe copiate")) << migra.out.toStdString();
    // The complaint of the deleted job order, left behind without foreign keys, stays behind.
    EXPECT_TRUE(migra.out.contains(QRegularExpression(
        "Inconveniente: 2 righe copiate[^\n]*; 1 righe orfane")))
        << migra.out.toStdString();

    // A store on the server side with the same workshop code, so the two exports must match byte
    // for byte.
    TDataModule1 server;
    server.SQLConnection1.setServer(destinazione.conn);
    ComplaintStore complaintsServer(server);
    JobOrderStore jobOrdersServer(server, complaintsServer);
    jobOrdersServer.setCodiceOfficina(QStringLiteral("0123456"));
    EXPECT_EQ(esportazione(jobOrdersServer), esportazione(jobOrders));

    // The server's next ids come after the ones copied.
    const CommessaSalvata nuova = jobOrdersServer.SalvaNuovaCommessa(
        TCommessa::Create("", "Nuova", "", "380", "SCH-4", "", "00042", -1, -1, nullptr, false),
        jobOrdersServer.getClienteFromDB(QStringLiteral("00042")),
        TVeicolo::Create(-1, "ZZ999ZZ", "50", "", ""));
    // Ids 1 and 3 were copied and 2 was deleted, so the server's next job order and sheet both get
    // 4.
    EXPECT_EQ(nuova.IDCommessaDMS, QStringLiteral("4"));
    EXPECT_EQ(nuova.IdScheda, 4);

    // A second migration into a database that already holds data is refused. The count stays at 3,
    // which is the 2 copied rows plus the one just saved.
    const ProgramRun ancora = admin({"migra", database.bersaglio(), destinazione.conn});
    EXPECT_EQ(ancora.exitCode, 1);
    EXPECT_TRUE(ancora.err.contains("contiene già dei dati")) << ancora.err.toStdString();
    EXPECT_EQ(DbProbe(destinazione.conn).count("Commessa"), 3);
}

TEST_P(MigraTest, AFailureLeavesTheServerDatabaseAsItWas) {
    // A value the server cannot take in a number column, as an old file may hold.
    probe.exec("UPDATE Commessa SET MarketCode = 'Italia' WHERE IDCommessaDMS = 3");
    const ProgramRun migra = admin({"migra", database.bersaglio(), destinazione.conn});
    EXPECT_EQ(migra.exitCode, 1);
    EXPECT_TRUE(migra.err.contains("il database di destinazione è rimasto com'era"))
        << migra.err.toStdString();
    DbProbe server(destinazione.conn);
    // Zero tables in the public schema shows that even the tables created before the failure were
    // undone.
    EXPECT_EQ(server.scalar("SELECT count(*) FROM information_schema.tables WHERE table_schema = "
                            "'public'"),
              "0");
}

// Only the file goes to the server: the fixture's database is SQLite's.
INSTANTIATE_TEST_SUITE_P(DaSQLite, MigraTest, testing::Values(Motore::SQLite), nomeMotore);

// The settings written into the work folder tell tavorno-admin which server database to dump, and
// the destination folder must exist beforehand.
TEST(AdminServer, BackupWritesADumpCheckedBeforeItGetsItsName) {
    RICHIEDI_MOTORE(Motore::PostgreSQL);
    WorkFolder folder;
    DatabaseDiProva database(Motore::PostgreSQL, folder);
    QMap<QString, QString> settings = WorkFolder::defaultSettings();
    database.impostazioni(settings);
    folder.writeSettings(settings);
    ASSERT_TRUE(QDir(folder.path()).mkpath("copie"));

    const ProgramRun backup = admin({"backup", folder.path("copie")}, folder.path());
    ASSERT_EQ(backup.exitCode, 0) << backup.err.toStdString();
    const QStringList copie = QDir(folder.path("copie")).entryList(QDir::Files);
    // Exactly one file must be present, so nothing written under a temporary name is left next to
    // the dump.
    ASSERT_EQ(copie.size(), 1) << copie.join(' ').toStdString();
    // The dump's name starts with the database name followed by a dash.
    EXPECT_TRUE(copie.first().startsWith(PostgresConnection::databaseName(database.bersaglio()) +
                                         "-"));
    EXPECT_TRUE(copie.first().endsWith(".dump"));
    EXPECT_TRUE(backup.out.contains(copie.first())) << backup.out.toStdString();
}

}  // namespace
