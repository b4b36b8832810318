/*
 * Provides the test database for each engine. SQLite uses a file made in the work folder.
 * PostgreSQL gets a new database per test, created from a template through a maintenance
 * connection to the postgres database and dropped in the destructor. collega and impostazioni
 * point a connection or a settings map at it.
 */
#include "support/MotoreDiProva.h"

#include "db/PostgresEngine.h"
#include "db/SQLConnection.h"
#include "support/WorkFolder.h"

#include <QCoreApplication>
#include <atomic>

namespace {

// Holds the server's connection parameters without a database name; the name is appended.
QString serverDiProva() {
    return qEnvironmentVariable("TAVORNO_TEST_PG");
}

// CREATE and DROP DATABASE go through the postgres database, since the test database itself cannot
// be dropped from inside.
std::unique_ptr<PostgresConnection> manutenzione() {
    return PostgresConnection::open(serverDiProva() + QStringLiteral(" dbname=postgres"),
                                    TSQLConnection::kBusyTimeoutMs);
}

}  // namespace

std::string nomeMotore(const testing::TestParamInfo<Motore>& info) {
    return info.param == Motore::SQLite ? "SQLite" : "PostgreSQL";
}

bool DatabaseDiProva::disponibile(Motore motore) {
    return motore == Motore::SQLite || !serverDiProva().isEmpty();
}

QString DatabaseDiProva::nuovoSulServer(Contenuto contenuto) {
    // Process id plus a counter keeps names unique across parallel test processes and repeated
    // calls, e.g. prova_4242_3.
    static std::atomic<int> contatore{0};
    const QString nome = QStringLiteral("prova_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(++contatore);
    manutenzione()->execute(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
            .arg(nome, contenuto == Contenuto::Preparato ? QStringLiteral("tavorno_modello")
                                                         : QStringLiteral("template0")));
    return serverDiProva() + QStringLiteral(" dbname=") + nome;
}

void DatabaseDiProva::eliminaDalServer(const QString& connectionString) {
    const QString nome = PostgresConnection::databaseName(connectionString);
    try {
        // WITH (FORCE) ends sessions still open on it. Errors become a test failure because this
        // runs from the destructor.
        manutenzione()->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome));
    } catch (const std::exception& error) {
        ADD_FAILURE() << "cannot drop " << nome.toStdString() << ": " << error.what();
    }
}

DatabaseDiProva::DatabaseDiProva(Motore motore, WorkFolder& folder) : motore_(motore) {
    if (motore == Motore::SQLite) {
        bersaglio_ = folder.createDatabase();
    } else if (disponibile(motore)) {
        bersaglio_ = nuovoSulServer(Contenuto::Preparato);
    }
}

DatabaseDiProva::~DatabaseDiProva() {
    if (motore_ == Motore::PostgreSQL && !bersaglio_.isEmpty()) {
        eliminaDalServer(bersaglio_);
    }
}

void DatabaseDiProva::collega(TSQLConnection& connection) const {
    if (motore_ == Motore::SQLite) {
        connection.setDatabase(bersaglio_);
    } else {
        connection.setServer(bersaglio_);
    }
}

void DatabaseDiProva::impostazioni(QMap<QString, QString>& params) const {
    // For SQLite the map is left as it was; for PostgreSQL DBPath is removed so only DBServer
    // names the database.
    if (motore_ == Motore::PostgreSQL) {
        params.remove(QStringLiteral("DBPath"));
        params.insert(QStringLiteral("DBServer"), bersaglio_);
    }
}
