/*
 * Creates and checks Tavorno databases on either engine through EngineConnection. Creation runs
 * the dialect's schema and the reference data in one transaction; on any failure it deletes the
 * new file, or rolls back on the server. Checking builds the expected schema in an in-memory
 * SQLite database and compares each expected table with what the dialect's catalogue queries
 * report for the target: its columns, and for a complete check also the column order of the
 * reference tables, the foreign keys and the indexed columns. Names are compared without regard to
 * letter case.
 */
#include "db/DatabaseSetup.h"

#include "db/DatabaseError.h"
#include "db/DatabaseFile.h"
#include "db/EmbeddedSql.h"
#include "db/PostgresEngine.h"
#include "db/SQLConnection.h"
#include "db/SqliteEngine.h"

#include <sqlite3.h>
#include <QFile>
#include <QSet>
#include <algorithm>

namespace {

// Every row of a query, each as a list of texts.
QList<QStringList> rows(EngineConnection& db, const QString& sql,
                        const ParametriNominati& parametri = {}) {
    // Every column is read as text, and NULL reads as empty text under EngineStatement's contract.
    // The statement is reset after the last row so that its locks are released before it is
    // destroyed.
    const std::unique_ptr<EngineStatement> statement = db.prepare(sql);
    const int columns = static_cast<int>(statement->columnNames().size());
    QList<QStringList> result;
    for (bool onRow = statement->run(parametri); onRow; onRow = statement->next()) {
        QStringList row;
        for (int i = 0; i < columns; ++i) {
            row << QString::fromUtf8(statement->text(i));
        }
        result << row;
    }
    statement->reset();
    return result;
}

// Every catalogue query of the dialect takes the table name as the parameter :Tabella.
QList<QStringList> rowsOfTable(EngineConnection& db, const QString& sql, const QString& table) {
    return rows(db, sql, {{QStringLiteral("Tabella"), QVariant(table)}});
}

struct ForeignKey {
    QString column;
    QString parentTable;
    QString parentColumn;
    QString onDelete;
};

struct TableShape {
    QStringList columns;
    QList<ForeignKey> foreignKeys;
    QSet<QString> indexedColumns;  // lower-case first columns of indexes, keys included
};

// Rows are read by position. The column query gives the column name; the key query gives child
// column, parent table, parent column and delete rule. A TablesAndColumns check runs only the
// column query.
TableShape shapeOf(EngineConnection& db, const QString& table, DatabaseSetup::SchemaCheck check) {
    const SqlDialect& dialect = db.dialect();
    TableShape shape;
    for (const QStringList& row : rowsOfTable(db, dialect.colonne, table)) {
        shape.columns << row.at(0);
    }
    if (check == DatabaseSetup::SchemaCheck::TablesAndColumns) {
        return shape;
    }
    for (const QStringList& row : rowsOfTable(db, dialect.chiaviEsterne, table)) {
        shape.foreignKeys << ForeignKey{row.at(0), row.at(1), row.at(2), row.at(3)};
    }
    for (const QStringList& row : rowsOfTable(db, dialect.colonneIndicizzate, table)) {
        shape.indexedColumns.insert(row.at(0).toLower());
    }
    return shape;
}

bool containsName(const QStringList& names, const QString& name) {
    return names.contains(name, Qt::CaseInsensitive);
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The reference tables are read by column position, so their column order matters.
const QStringList kReferenceTables = {QStringLiteral("Mercati"), QStringLiteral("Marche"),
                                      QStringLiteral("TipoIntervento"),
                                      QStringLiteral("CodiceACarico")};

// What `have` lacks of `want` beyond its columns: column order, foreign keys, indexes.
QStringList missingConstraints(const QString& table, const TableShape& want,
                               const TableShape& have) {
    QStringList missing;
    // Each wanted column is compared with the column at the same position. For example, a wanted
    // A, B, C against an actual A, C, B reports B at position 2 and C at position 3. A shorter
    // table reports every position it lacks.
    if (kReferenceTables.contains(table)) {
        for (int i = 0; i < want.columns.size(); ++i) {
            if (i >= have.columns.size() || !sameName(have.columns.at(i), want.columns.at(i))) {
                missing << QStringLiteral("colonna %1 della tabella %2 non in posizione %3")
                               .arg(want.columns.at(i), table)
                               .arg(i + 1);
            }
        }
    }
    // A key counts as present only when column, parent table, parent column and delete rule all
    // match. A key with a different cascade is therefore reported as missing.
    for (const ForeignKey& key : want.foreignKeys) {
        const bool present =
            std::any_of(have.foreignKeys.begin(), have.foreignKeys.end(), [&](const ForeignKey& k) {
                return sameName(k.column, key.column) && sameName(k.parentTable, key.parentTable) &&
                       sameName(k.parentColumn, key.parentColumn) &&
                       sameName(k.onDelete, key.onDelete);
            });
        if (!present) {
            missing << QStringLiteral("chiave esterna mancante: %1.%2 -> %3.%4 ON DELETE %5")
                           .arg(table, key.column, key.parentTable, key.parentColumn, key.onDelete);
        }
    }
    // Only columns that begin an index in the expected table are checked. Extra indexes in the
    // target are ignored.
    for (const QString& column : want.columns) {
        if (want.indexedColumns.contains(column.toLower()) &&
            !have.indexedColumns.contains(column.toLower())) {
            missing << QStringLiteral("indice mancante: %1(%2)").arg(table, column);
        }
    }
    return missing;
}

// The schema as SQLite holds it, in memory: what every database is compared with.
SqliteConnection expectedSchema() {
    // Built fresh on each call from the same text that creates databases, so the comparison
    // follows any change to the embedded schema.
    SqliteConnection expected(DatabaseHandle::inMemory());
    expected.execute(DatabaseSetup::schemaSql(expected.dialect()));
    return expected;
}

void createFile(const QString& path) {
    DatabaseFile::requireFileName(path);
    // Existence is tested on the name SQLite will open, so "x.db" is tested as "./x.db".
    if (QFile::exists(DatabaseFile::sqliteFileName(path))) {
        throw TavornoError(
            QStringLiteral("Il file \"%1\" esiste già: non lo sovrascrivo.").arg(path));
    }
    // The connection lives inside the try block, so it is already closed when the handler deletes
    // the partly written file and rethrows.
    try {
        SqliteConnection db(DatabaseHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
        db.execute(QStringLiteral("BEGIN;"));
        db.execute(DatabaseSetup::schemaSql(db.dialect()));
        db.execute(DatabaseSetup::referenceDataSql());
        db.execute(QStringLiteral("COMMIT;"));
    } catch (...) {
        QFile::remove(DatabaseFile::sqliteFileName(path));
        throw;
    }
}

void createOnServer(const QString& connectionString) {
    TSQLConnection connection;
    connection.setServer(connectionString);
    EngineConnection& db = connection.engine();
    // The transaction opens before the table check, so both a refusal and a failure end with a
    // rollback.
    db.execute(QStringLiteral("BEGIN;"));
    // Tables of another program, or a half-prepared database, are never added to.
    if (!DatabaseSetup::tablesOf(db).isEmpty()) {
        db.rollbackQuietly();
        throw TavornoError(QStringLiteral("Il database \"%1\" contiene già delle tabelle: non lo "
                                          "preparo. Indicare un database vuoto.")
                               .arg(connectionString));
    }
    try {
        db.execute(DatabaseSetup::schemaSql(db.dialect()));
        db.execute(DatabaseSetup::referenceDataSql());
        db.execute(QStringLiteral("COMMIT;"));
    } catch (...) {
        db.rollbackQuietly();
        throw;
    }
}

}  // namespace

namespace DatabaseSetup {

QString schemaSql(const SqlDialect& dialect) {
    return dialect.schema(QString::fromUtf8(kSchemaSql));
}

QString referenceDataSql() {
    return QString::fromUtf8(kReferenceDataSql);
}

bool isServer(const QString& target) {
    return PostgresConnection::isConnectionString(target);
}

void createDatabase(const QString& target) {
    // Connection strings and URIs go to the server. Anything else is treated as a file path.
    if (isServer(target)) {
        createOnServer(target);
    } else {
        createFile(target);
    }
}

void writeSchema(EngineConnection& db) {
    db.execute(schemaSql(db.dialect()));
}

QStringList tablesOf(EngineConnection& db) {
    QStringList tables;
    // Column 0 of the dialect's table query holds the table name.
    for (const QStringList& row : rows(db, db.dialect().tabelle)) {
        tables << row.at(0);
    }
    return tables;
}

QStringList missingSchemaItems(EngineConnection& db, SchemaCheck check) {
    // The expected schema is built first, so a fault in the embedded schema surfaces before the
    // target is read.
    SqliteConnection expected = expectedSchema();
    const QStringList actualTables = tablesOf(db);
    // An empty file opens as a database without tables; one line says it all.
    if (actualTables.isEmpty()) {
        return {QStringLiteral("tutte le tabelle: il database è vuoto")};
    }

    QStringList missing;
    // Only the expected tables are walked, so tables the target has in addition are not reported.
    // A missing table skips its column and constraint checks.
    for (const QString& table : tablesOf(expected)) {
        if (!containsName(actualTables, table)) {
            missing << QStringLiteral("tabella mancante: %1").arg(table);
            continue;
        }
        const TableShape want = shapeOf(expected, table, check);
        const TableShape have = shapeOf(db, table, check);
        for (const QString& column : want.columns) {
            if (!containsName(have.columns, column)) {
                missing << QStringLiteral("colonna mancante: %1.%2").arg(table, column);
            }
        }
        if (check == SchemaCheck::Complete) {
            missing << missingConstraints(table, want, have);
        }
    }
    return missing;
}

QStringList integrityProblems(EngineConnection& db) {
    QStringList problems;
    // An engine whose dialect has no integrity query reports no problems.
    if (db.dialect().controlloIntegrita.isEmpty()) {
        return problems;
    }
    for (const QStringList& row : rows(db, db.dialect().controlloIntegrita)) {
        // SQLite's integrity_check returns a single row "ok" for a sound file. Every other row
        // text becomes one problem line.
        if (row.value(0) != QLatin1String("ok")) {
            problems << row.value(0);
        }
    }
    return problems;
}

DatabaseCheck checkDatabase(const QString& target) {
    std::unique_ptr<EngineConnection> db;
    if (isServer(target)) {
        // A server is opened with the program's busy timeout. A file goes through forReading,
        // which refuses a missing file or a folder and never creates one.
        db = PostgresConnection::open(target, TSQLConnection::kBusyTimeoutMs);
    } else {
        db = std::make_unique<SqliteConnection>(DatabaseHandle::forReading(target));
    }
    // Braced initialisation evaluates left to right, so the schema comparison runs before the
    // integrity check. A DatabaseError from either one ends the whole check.
    return {missingSchemaItems(*db, SchemaCheck::Complete), integrityProblems(*db)};
}

}  // namespace DatabaseSetup
