#pragma once

#include <QMap>
#include <QString>
#include <gtest/gtest.h>
#include <string>

class TSQLConnection;
class WorkFolder;

// The engines the tests of the stores, the export and the advisor's day run on: each such
// test is a TEST_P over kMotori, so one text of the test serves both.
enum class Motore { SQLite, PostgreSQL };

inline const auto kMotori = testing::Values(Motore::SQLite, Motore::PostgreSQL);
std::string nomeMotore(const testing::TestParamInfo<Motore>& info);

// A database prepared as tavorno-admin init-db prepares one, for one test: the file
// KORVADEX.db in the work folder, or a database of its own on the test server (a copy of
// the template scripts/test prepares), dropped at the end. Without a test server
// (TAVORNO_TEST_PG unset) the PostgreSQL side is not available and its tests are skipped.
class DatabaseDiProva {
public:
    DatabaseDiProva(Motore motore, WorkFolder& folder);
    ~DatabaseDiProva();
    DatabaseDiProva(const DatabaseDiProva&) = delete;
    DatabaseDiProva& operator=(const DatabaseDiProva&) = delete;

    // Whether the engine is there to test on.
    static bool disponibile(Motore motore);
    // A database on the test server: a copy of the prepared template, or one without tables.
    enum class Contenuto { Preparato, Vuoto };
    static QString nuovoSulServer(Contenuto contenuto);
    static void eliminaDalServer(const QString& connectionString);

    Motore motore() const { return motore_; }
    // The file path or the connection string.
    const QString& bersaglio() const { return bersaglio_; }
    void collega(TSQLConnection& connection) const;
    // The settings line that names it: DBPath or DBServer.
    void impostazioni(QMap<QString, QString>& params) const;

private:
    Motore motore_;
    QString bersaglio_;
};

// Skips the test when its engine is not available.
#define RICHIEDI_MOTORE(motore)                                                      \
    if (!DatabaseDiProva::disponibile(motore)) {                                     \
        GTEST_SKIP() << "nessun server PostgreSQL di prova (TAVORNO_TEST_PG)";      \
    }
