/*
 * Maps the program's database paths to the names SQLite opens, and provides DatabaseHandle, which
 * owns one sqlite3 connection and closes it when destroyed. forReading checks the path on disk
 * before opening, so a missing file or a folder fails with an Italian sentence rather than the
 * engine's words. It opens read-write without creating, and proves the file is a database by
 * reading its schema under query_only.
 */
#include "db/DatabaseFile.h"

#include "db/DatabaseError.h"
#include "db/SQLConnection.h"

#include <sqlite3.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <utility>

namespace DatabaseFile {

// A relative path gets a "./" prefix, so a name that begins with "file:" or reads ":memory:" is
// still opened as an ordinary file; "data.db" becomes "./data.db", and an absolute path is
// unchanged.
QString sqliteFileName(const QString& path) {
    if (std::filesystem::path(path.toStdU16String()).is_relative()) {
        return QStringLiteral("./") + path;
    }
    return path;
}

// Rejects a blank path and the two forms that SQLite would not treat as an ordinary file, so a new
// database never ends up in memory or behind a URI.
void requireFileName(const QString& path) {
    if (path.trimmed().isEmpty() || path == QLatin1String(":memory:") ||
        path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        throw TavornoError(QStringLiteral("\"%1\" non è il percorso di un file: indicare il file "
                                          "del database, per esempio KORVADEX.db.")
                               .arg(path));
    }
}

QString folderOf(const QString& path) {
    return QFileInfo(sqliteFileName(path)).absolutePath();
}

// Opens a uniquely named file in the database's folder to learn whether new files can be created
// there. QTemporaryFile removes the probe when it goes out of scope.
bool folderTakesNewFiles(const QString& path) {
    QTemporaryFile probe(QDir(folderOf(path)).filePath(QStringLiteral(".tavorno-prova-XXXXXX")));
    return probe.open();
}

}  // namespace DatabaseFile

DatabaseHandle::DatabaseHandle(const QString& path, int flags)
    : DatabaseHandle(path, DatabaseFile::sqliteFileName(path).toUtf8(), flags) {}

// When the open fails SQLite can still return a handle that holds the error message, so the
// message is read before the handle is closed and nulled.
DatabaseHandle::DatabaseHandle(const QString& path, const QByteArray& sqliteName, int flags) {
    const int rc = sqlite3_open_v2(sqliteName.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = engineError(db_, rc).message();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw openFailure(path, reason);
    }
}

// The moved-from handle is left null, so its destructor closes nothing.
DatabaseHandle::DatabaseHandle(DatabaseHandle&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)) {}

DatabaseHandle::~DatabaseHandle() {
    sqlite3_close_v2(db_);
}

// The name is passed through unchanged, because sqliteFileName would turn ":memory:" into a
// relative file.
DatabaseHandle DatabaseHandle::inMemory() {
    return DatabaseHandle(QStringLiteral(":memory:"), QByteArrayLiteral(":memory:"),
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

DatabaseHandle DatabaseHandle::forReading(const QString& path) {
    const QFileInfo file(DatabaseFile::sqliteFileName(path));
    if (!file.exists()) {
        throw DatabaseError(QStringLiteral("Il file \"%1\" non esiste.").arg(path));
    }
    // Said here: the engine's own words would send the reader to the settings file.
    if (file.isDir()) {
        throw openFailure(path, QStringLiteral("Il percorso è una cartella, non un file."));
    }
    // Read-write without creating: a read-only connection could not remove the log files.
    DatabaseHandle handle(path, SQLITE_OPEN_READWRITE);
    // Waits for locks held by a running program for as long as that program waits itself.
    sqlite3_busy_timeout(handle.db_, TSQLConnection::kBusyTimeoutMs);
    // Reading the schema proves the file is a database.
    const int rc =
        sqlite3_exec(handle.db_, "PRAGMA query_only = ON; SELECT count(*) FROM sqlite_master;",
                     nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        throw openFailure(path, engineError(handle.db_, rc).message());
    }
    return handle;
}
