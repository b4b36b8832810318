/*
 * Opens a connection of its own to the test database, either a PostgreSQL connection string or an
 * existing SQLite file, and reads or changes it from outside the program. Every SQL error is
 * reported with ADD_FAILURE and the test goes on. exec and rows are the two ways in, and scalar,
 * count and typeOf build on rows. The fault helpers write engine-specific SQL, chosen by the same
 * isServer test as the constructor.
 */
#include "support/DbProbe.h"

#include "db/DatabaseFile.h"
#include "db/DatabaseSetup.h"
#include "db/PostgresEngine.h"
#include "db/SQLConnection.h"
#include "db/SqliteEngine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QFile>

// An empty target leaves db_ unset; the test is expected to skip before using the probe.
DbProbe::DbProbe(const QString& target) : target_(target) {
    // No database: a test skipped for want of its engine.
    if (target.isEmpty()) {
        return;
    }
    try {
        if (DatabaseSetup::isServer(target)) {
            db_ = PostgresConnection::open(target, TSQLConnection::kBusyTimeoutMs);
        } else {
            // SQLITE_OPEN_READWRITE without SQLITE_OPEN_CREATE makes a missing file an error
            // instead of a new empty database.
            auto db = std::make_unique<SqliteConnection>(
                DatabaseHandle(target, SQLITE_OPEN_READWRITE));
            // Uses the program's own busy timeout, so the probe waits for the program's locks as
            // long as the program waits for others.
            db->setBusyTimeout(TSQLConnection::kBusyTimeoutMs);
            db_ = std::move(db);
        }
    } catch (const std::exception& error) {
        // A non-fatal failure: the constructor does not throw, and the test keeps running.
        ADD_FAILURE() << "cannot open " << target.toStdString() << ": " << error.what();
    }
}

DbProbe::~DbProbe() = default;
DbProbe::DbProbe(DbProbe&&) noexcept = default;

const SqlDialect& DbProbe::dialect() const {
    return db_->dialect();
}

void DbProbe::exec(const QString& sql) {
    try {
        db_->execute(sql);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "SQL failed: " << error.what() << "\n" << sql.toStdString();
    }
}

QStringList DbProbe::rows(const QString& sql) {
    // A query that stops on an error must not read as "no rows": the checks of what was
    // left behind would pass.
    QStringList result;
    try {
        const std::unique_ptr<EngineStatement> statement = db_->prepare(sql);
        const int columns = static_cast<int>(statement->columnNames().size());
        // run returns whether a row is current; next moves on until no rows are left.
        for (bool onRow = statement->run({}); onRow; onRow = statement->next()) {
            QStringList row;
            for (int i = 0; i < columns; ++i) {
                row << QString::fromUtf8(statement->text(i));
            }
            // Columns are joined with "|", so a value that itself holds "|" cannot be told apart
            // from two columns.
            result << row.join(u'|');
        }
    } catch (const std::exception& error) {
        ADD_FAILURE() << "SQL failed: " << error.what() << "\n" << sql.toStdString();
    }
    return result;
}

QString DbProbe::scalar(const QString& sql) {
    const QStringList all = rows(sql);
    // Takes the text before the first "|": a row "3|abc" gives "3"; no rows gives an empty string.
    return all.isEmpty() ? QString() : all.first().section(u'|', 0, 0);
}

qint64 DbProbe::count(const QString& table) {
    // A failed query gives "", which toLongLong reads as 0.
    return scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
}

QString DbProbe::typeOf(const QString& sql) {
    // The extra parentheses let sql be a whole subquery as well as an expression.
    return scalar(QStringLiteral("SELECT typeof((") + sql + QStringLiteral("))"));
}

void DbProbe::lockForWriting() {
    exec(dialect().inizioScrittura);
}

void DbProbe::failOn(const QString& event, const QString& table, const QString& condition) {
    // PostgreSQL needs a trigger function and a row-level trigger with a parenthesised WHEN;
    // SQLite takes the RAISE in the trigger body. Either way the trigger is named guasto, so
    // stopFailing must run before failOn is used again.
    if (DatabaseSetup::isServer(target_)) {
        exec(QStringLiteral("CREATE OR REPLACE FUNCTION guasto() RETURNS trigger LANGUAGE "
                            "plpgsql AS $$ BEGIN RAISE EXCEPTION 'guasto'; END $$; CREATE "
                            "TRIGGER guasto BEFORE %1 ON %2 FOR EACH ROW %3 EXECUTE FUNCTION "
                            "guasto();")
                 .arg(event, table,
                      condition.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(condition)));
    } else {
        exec(QStringLiteral("CREATE TRIGGER guasto BEFORE %1 ON %2 %3 BEGIN SELECT "
                            "RAISE(ABORT, 'guasto'); END;")
                 .arg(event, table,
                      condition.isEmpty() ? QString() : QStringLiteral("WHEN %1").arg(condition)));
    }
}

void DbProbe::stopFailing(const QString& table) {
    // In PostgreSQL trigger names belong to a table, so DROP needs ON; in SQLite they are unique
    // in the database. The PostgreSQL function stays, and CREATE OR REPLACE redefines it next
    // time.
    exec(DatabaseSetup::isServer(target_) ? QStringLiteral("DROP TRIGGER guasto ON %1").arg(table)
                                          : QStringLiteral("DROP TRIGGER guasto"));
}

void DbProbe::allowOrphans() {
    // Both settings hold only for this probe's session, so the program's own connections still
    // enforce foreign keys.
    exec(DatabaseSetup::isServer(target_) ? QStringLiteral("SET session_replication_role = replica")
                                          : QStringLiteral("PRAGMA foreign_keys = OFF"));
}

// Page 1 holds sqlite_master, so a rootpage of 1 or less fails the test rather than breaking the
// table of tables. Pages are numbered from 1, so page 3 with 4096-byte pages starts at byte 8192.
void DbProbe::damageTable(const QString& table) {
    const qint64 page =
        scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(table))
            .toLongLong();
    const qint64 pageSize = scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    ASSERT_GT(page, 1) << table.toStdString();
    QFile file(target_);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << target_.toStdString();
    ASSERT_TRUE(file.seek((page - 1) * pageSize));
    ASSERT_EQ(file.write(QByteArray(pageSize, '\xFF')), pageSize);
}
