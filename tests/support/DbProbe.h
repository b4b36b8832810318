#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class EngineConnection;
struct SqlDialect;

// Looks into a database from outside the program, with a connection of its own, to check
// what the program wrote: a SQLite file, or a database on a server named by a connection
// string.
class DbProbe {
public:
    explicit DbProbe(const QString& target);
    ~DbProbe();
    DbProbe(DbProbe&&) noexcept;
    DbProbe(const DbProbe&) = delete;
    DbProbe& operator=(const DbProbe&) = delete;

    // Runs statements (set-up of a fixture); fails the test on error.
    void exec(const QString& sql);
    // The first column of the first row as text ("" when no row or NULL).
    QString scalar(const QString& sql);
    qint64 count(const QString& table);
    // Every row, each column as text, joined with "|".
    QStringList rows(const QString& sql);
    // The SQLite type name of the first column of the first row ("integer", "text", ...).
    QString typeOf(const QString& sql);

    const SqlDialect& dialect() const;
    // Takes the database's write lock, as a desk saving would, until "ROLLBACK;" or "COMMIT;".
    void lockForWriting();
    // From now on every `event` ("INSERT", "UPDATE") on `table` for which `condition` (a
    // condition on NEW, or empty for every row) holds fails with the engine's error "guasto".
    void failOn(const QString& event, const QString& table, const QString& condition = {});
    void stopFailing(const QString& table);
    // From now on this connection writes rows whose parent is missing, as a database that
    // did not enforce its foreign keys left them.
    void allowOrphans();

    // Overwrites the first page of a table in the file with garbage, as a disk fault would;
    // the table of tables stays readable. SQLite only.
    void damageTable(const QString& table);

private:
    QString target_;
    std::unique_ptr<EngineConnection> db_;
};
