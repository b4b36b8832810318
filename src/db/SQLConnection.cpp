/*
 * Opens the run's single engine lazily; connect picks SQLite or PostgreSQL once, and every other
 * call goes through engine(), which connects first.
 */
#include "db/SQLConnection.h"

#include "db/PostgresEngine.h"
#include "db/SqliteEngine.h"

TSQLConnection::TSQLConnection() = default;
TSQLConnection::~TSQLConnection() = default;

void TSQLConnection::connect() {
    if (engine_) {
        return;
    }
    // An empty server string selects the file; the stored busy timeout carries into either engine.
    if (server_.isEmpty()) {
        engine_ = SqliteConnection::open(database_, busyTimeoutMs_);
    } else {
        engine_ = PostgresConnection::open(server_, busyTimeoutMs_);
    }
}

void TSQLConnection::setBusyTimeout(int milliseconds) {
    busyTimeoutMs_ = milliseconds;
    if (engine_) {
        engine_->setBusyTimeout(busyTimeoutMs_);
    }
}

EngineConnection& TSQLConnection::engine() {
    connect();
    return *engine_;
}

void TSQLConnection::executeDirect(const QString& sql) {
    engine().execute(sql);
}

int TSQLConnection::changes() {
    return engine().changes();
}
