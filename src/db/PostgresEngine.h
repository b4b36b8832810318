#pragma once

#include "db/Engine.h"

#include <QString>
#include <memory>

struct pg_conn;

// The engine of a database server: PostgreSQL through libpq's C API, wrapped as thinly as the
// SQLite one. This file and its .cpp are the only ones that know libpq.
class PostgresConnection : public EngineConnection {
public:
    // Connects with a libpq connection string or URI ("postgresql://tavorno@server/officina").
    // The password comes from libpq's password file, never from the string: one that holds a
    // password is refused. Throws DatabaseError saying, in Italian, whether the server could
    // not be reached, refused the login or has no such database.
    static std::unique_ptr<PostgresConnection> open(const QString& connectionString,
                                                    int busyTimeoutMs);
    ~PostgresConnection() override;

    const SqlDialect& dialect() const override { return dialettoPostgreSQL(); }
    std::unique_ptr<EngineStatement> prepare(const QString& sql) override;
    void execute(const QString& sql) override;
    int changes() const override { return session_->changes; }
    bool inTransaction() const override;
    void rollbackQuietly() noexcept override;
    void setBusyTimeout(int milliseconds) override;
    QString whyNotWritable() const override;

    // The session shared with the statements prepared on it, which must be able to
    // deallocate themselves whatever goes first.
    struct Session {
        pg_conn* conn = nullptr;
        int changes = 0;
        int nextStatement = 0;
        ~Session();
    };

    // Whether `text` names a server rather than a file: a URI "postgresql://" or
    // "postgres://", or a connection string of keyword=value pairs.
    static bool isConnectionString(const QString& text);
    // The database's name in a connection string (for the name of a backup); empty when the
    // string gives none.
    static QString databaseName(const QString& connectionString);

private:
    explicit PostgresConnection(std::shared_ptr<Session> session);

    std::shared_ptr<Session> session_;
};
