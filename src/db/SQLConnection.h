#pragma once

#include "db/Engine.h"

#include <QString>
#include <memory>

// The one connection of the run: to the SQLite file named by DBPath or, when DBServer is
// set, to the PostgreSQL database it names. A file is opened for reading and writing and
// never created. The connection opens on the explicit connect or on the first statement,
// whichever comes first, and stays open for the run.
class TSQLConnection {
public:
    TSQLConnection();
    ~TSQLConnection();
    TSQLConnection(const TSQLConnection&) = delete;
    TSQLConnection& operator=(const TSQLConnection&) = delete;

    // The `Database` setting: the file to open. Has no effect once connected.
    void setDatabase(const QString& path) { database_ = path; }
    // A libpq connection string or URI; when set, it is used instead of the file.
    void setServer(const QString& connectionString) { server_ = connectionString; }

    // Opens the database unless already open. Throws DatabaseError when it cannot be opened
    // or written; the message says what to do.
    void connect();
    bool connected() const { return engine_ != nullptr; }

    // The open engine, connecting first if needed.
    EngineConnection& engine();
    const SqlDialect& dialect() { return engine().dialect(); }

    // Runs statements that return no rows (transaction control, the schema).
    void executeDirect(const QString& sql);

    // How many rows the last INSERT, UPDATE or DELETE changed.
    int changes();

    // How long a statement waits for a lock another desk holds before it fails.
    static constexpr int kBusyTimeoutMs = 5000;
    // Changes that wait, also on an open connection (tests shorten it).
    void setBusyTimeout(int milliseconds);

private:
    QString database_;
    QString server_;
    int busyTimeoutMs_ = kBusyTimeoutMs;
    std::unique_ptr<EngineConnection> engine_;
};
