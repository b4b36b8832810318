#pragma once

#include "db/DatabaseFile.h"
#include "db/Engine.h"

// The engine of a database file: SQLite's C API, wrapped as thinly as the interface allows.
class SqliteConnection : public EngineConnection {
public:
    // Opens an existing file for reading and writing and never creates one; foreign keys are
    // on from the start. Throws DatabaseError when the file is missing, is a folder, is not a
    // SQLite database or cannot be written; the message says what to do.
    static std::unique_ptr<SqliteConnection> open(const QString& path, int busyTimeoutMs);
    // A connection to a database handle already open (an empty database in memory).
    explicit SqliteConnection(DatabaseHandle handle, QString path = QString());

    const SqlDialect& dialect() const override { return dialettoSQLite(); }
    std::unique_ptr<EngineStatement> prepare(const QString& sql) override;
    void execute(const QString& sql) override;
    int changes() const override;
    bool inTransaction() const override;
    void rollbackQuietly() noexcept override;
    void setBusyTimeout(int milliseconds) override;
    QString whyNotWritable() const override;

    sqlite3* handle() const { return handle_.get(); }

private:
    DatabaseHandle handle_;
    QString path_;
};
