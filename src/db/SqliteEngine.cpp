/*
 * Implements the engine interfaces on SQLite's C API. open validates the path, opens the file
 * without creating it, turns on foreign keys and checks that it reads as a writable database.
 * prepare wraps each compiled statement in a SqliteStatement that finalizes it when destroyed. A
 * statement's run resets it, clears old bindings, binds each named parameter and steps once; any
 * step error resets the statement before throwing.
 */
#include "db/SqliteEngine.h"

#include "db/DatabaseError.h"

#include <sqlite3.h>
#include <QDir>
#include <QFileInfo>

namespace {

class SqliteStatement : public EngineStatement {
public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    ~SqliteStatement() override { sqlite3_finalize(statement_); }

    QStringList columnNames() const override {
        QStringList names;
        // Names come from the compiled statement, so they are known before it runs; a statement
        // without result columns gives an empty list.
        for (int i = 0; i < sqlite3_column_count(statement_); ++i) {
            names << QString::fromUtf8(sqlite3_column_name(statement_, i));
        }
        return names;
    }

    bool run(const ParametriNominati& parametri) override {
        // Resetting and clearing first keeps a previous run's cursor and values out of this one; a
        // placeholder missing from parametri is bound as NULL.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        for (const auto& [name, value] : parametri) {
            bind(name, value);
        }
        return step();
    }

    bool next() override { return step(); }
    void reset() override { sqlite3_reset(statement_); }

    QByteArrayView text(int column) const override {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        // A NULL column gives a null pointer, turned into a null view of length zero; the byte
        // count is taken after the text call, so it counts UTF-8 bytes.
        return QByteArrayView(text, text == nullptr ? 0 : sqlite3_column_bytes(statement_, column));
    }
    qint64 integer(int column) const override { return sqlite3_column_int64(statement_, column); }
    bool isNull(int column) const override {
        return sqlite3_column_type(statement_, column) == SQLITE_NULL;
    }

private:
    void bind(const QString& name, const QVariant& value) {
        // Placeholders are written :Name in the SQL, so the colon is added before the lookup;
        // index 0 means the text has no such placeholder.
        const QByteArray placeholder = (u':' + name).toUtf8();
        const int index = sqlite3_bind_parameter_index(statement_, placeholder.constData());
        if (index == 0) {
            throw DatabaseError(
                QStringLiteral("Parametro \"%1\" non presente nell'istruzione: %2")
                    .arg(name, QString::fromUtf8(sqlite3_sql(statement_))));
        }
        int rc = SQLITE_OK;
        // A null QVariant binds NULL, a QString binds UTF-8 text that SQLite copies (utf8 dies
        // with the block), and anything else binds as a 64-bit integer, so a boolean arrives as 1
        // or 0.
        if (value.isNull()) {
            rc = sqlite3_bind_null(statement_, index);
        } else if (value.typeId() == QMetaType::QString) {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text(statement_, index, utf8.constData(),
                                   static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_int64(statement_, index, value.toLongLong());
        }
        if (rc != SQLITE_OK) {
            fail(rc);
        }
    }

    bool step() {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        // SQLITE_DONE is the normal end of rows; any other code is an error.
        if (rc != SQLITE_DONE) {
            fail(rc);
        }
        return false;
    }

    [[noreturn]] void fail(int code) {
        // The message is read before the reset, so that the reset cannot replace what is reported.
        const DatabaseError error = engineError(db_, code);
        sqlite3_reset(statement_);
        throw error;
    }

    sqlite3* db_;
    sqlite3_stmt* statement_;
};

}  // namespace

SqliteConnection::SqliteConnection(DatabaseHandle handle, QString path)
    : handle_(std::move(handle)), path_(std::move(path)) {}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const QString& path, int busyTimeoutMs) {
    if (path.isEmpty()) {
        throw DatabaseError(QStringLiteral("Nessun database indicato (chiave DBPath)."));
    }
    if (QFileInfo(DatabaseFile::sqliteFileName(path)).isDir()) {
        throw openFailure(path, QStringLiteral("Il percorso è una cartella, non un file."));
    }
    // No SQLITE_OPEN_CREATE: a missing file is an error and no file appears.
    DatabaseHandle db(path, SQLITE_OPEN_READWRITE);
    sqlite3_busy_timeout(db.get(), busyTimeoutMs);

    // Foreign keys from the start, so deleting a complaint also removes its operations and
    // parts. Reading the schema proves the file is a database.
    const int check =
        sqlite3_exec(db.get(), "PRAGMA foreign_keys = ON; SELECT count(*) FROM sqlite_master;",
                     nullptr, nullptr, nullptr);
    // A file that is not a database or cannot be read fails here with SQLite's own message.
    if (check != SQLITE_OK) {
        throw openFailure(path, engineError(db.get(), check).message());
    }
    // A value of 1 means the file opened read-only although read-write was asked, as when its
    // permissions forbid writing.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        throw openFailure(
            path, engineFailureText(SQLITE_READONLY, QStringLiteral("il file è in sola lettura")));
    }
    return std::make_unique<SqliteConnection>(std::move(db), path);
}

std::unique_ptr<EngineStatement> SqliteConnection::prepare(const QString& sql) {
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    // The length includes the terminating zero byte, which SQLite allows so it need not copy the
    // text.
    const int rc = sqlite3_prepare_v2(handle(), text.constData(),
                                      static_cast<int>(text.size()) + 1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        const DatabaseError error = engineError(handle(), rc);
        // The error is read before finalizing; finalizing the null statement left by a failure
        // does nothing.
        sqlite3_finalize(statement);
        throw error;
    }
    return std::make_unique<SqliteStatement>(handle(), statement);
}

void SqliteConnection::execute(const QString& sql) {
    const int rc = sqlite3_exec(handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        throw engineError(handle(), rc);
    }
}

int SqliteConnection::changes() const {
    return sqlite3_changes(handle());
}

bool SqliteConnection::inTransaction() const {
    // Autocommit is off exactly while a transaction is open.
    return sqlite3_get_autocommit(handle()) == 0;
}

void SqliteConnection::rollbackQuietly() noexcept {
    // A failed rollback leaves SQLite to discard the open transaction when the connection
    // closes.
    sqlite3_exec(handle(), "ROLLBACK;", nullptr, nullptr, nullptr);
}

void SqliteConnection::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(handle(), milliseconds);
}

QString SqliteConnection::whyNotWritable() const {
    // Without its journal SQLite can read but never save: the first save would fail.
    if (path_.isEmpty() || DatabaseFile::folderTakesNewFiles(path_)) {
        return QString();
    }
    return QStringLiteral(
               "La cartella del database \"%1\" non permette di creare file: il database si "
               "potrebbe leggere ma nessun salvataggio riuscirebbe, perché SQLite vi scrive il "
               "giornale delle modifiche.\r\nDare all'utente di Tavorno il permesso di "
               "scrittura sulla cartella.")
        .arg(QDir::toNativeSeparators(DatabaseFile::folderOf(path_)));
}
