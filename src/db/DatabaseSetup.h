#pragma once

#include <QString>
#include <QStringList>

class EngineConnection;
struct SqlDialect;

// Preparing and checking databases for the dealer's IT (tavorno-admin) and for start-up:
// a SQLite file, or a database on a PostgreSQL server named by a libpq connection string.
// The program itself never creates a table.
namespace DatabaseSetup {

// The schema and the reference data as this engine writes them.
QString schemaSql(const SqlDialect& dialect);
QString referenceDataSql();

// Whether a target of tavorno-admin names a server (a connection string or URI) rather than
// a file.
bool isServer(const QString& target);

// Writes a new database at `target` from the schema and our reference data. A file: refuses
// an existing file and a path that names no file; on failure no file is left behind. A
// server: refuses a database that holds tables; on failure nothing is left in it. Throws
// TavornoError.
void createDatabase(const QString& target);

// Writes the schema alone into the empty database of `db` (migra fills the tables).
void writeSchema(EngineConnection& db);

// How far a database is compared with the schema.
enum class SchemaCheck {
    // Tables and columns: what the program cannot work without; cheap enough for every start.
    TablesAndColumns,
    // Also the column order of the reference tables, the foreign keys with their cascade,
    // and the indexes.
    Complete,
};

// The tables of the open database, by name.
QStringList tablesOf(EngineConnection& db);

// What the open database lacks compared with the schema, one Italian line each (for
// example "tabella mancante: Scheda"). Empty when nothing is missing. Throws DatabaseError.
QStringList missingSchemaItems(EngineConnection& db, SchemaCheck check);

// What the engine's integrity check finds wrong, one line each; empty when the database is
// sound or the engine has no such check. Throws DatabaseError when the check cannot run.
QStringList integrityProblems(EngineConnection& db);

// The whole check of tavorno-admin check-db on the database at `target` (a file or a
// server), read while the program may be using it.
struct DatabaseCheck {
    QStringList missing;  // missingSchemaItems, Complete
    QStringList damage;   // integrityProblems
};
DatabaseCheck checkDatabase(const QString& target);

}  // namespace DatabaseSetup
