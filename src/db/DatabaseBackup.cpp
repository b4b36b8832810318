#include "db/DatabaseBackup.h"

#include "db/DatabaseError.h"
#include "db/DatabaseFile.h"
#include "db/DatabaseSetup.h"
#include "db/PostgresEngine.h"
#include "db/SqliteEngine.h"
#include "platform/AtomicFile.h"

#include <sqlite3.h>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryFile>

namespace {

// Pages copied while the source is held for reading; between two steps the program can
// take its write lock. 256 pages of 4 KB take a few milliseconds.
constexpr int kPagesPerStep = 256;

// The file to write: `destination`, or in a folder the database's name with the time.
QString copyPath(const QString& baseName, const QString& suffix, const QString& destination,
                 const QDateTime& now) {
    if (!QFileInfo(destination).isDir()) {
        return destination;
    }
    return QDir(destination)
        .filePath(baseName + u'-' + now.toString(QStringLiteral("yyyyMMdd-HHmmss")) + u'.' +
                  suffix);
}

void refuseExisting(const QString& target) {
    if (QFileInfo::exists(DatabaseFile::sqliteFileName(target))) {
        throw TavornoError(
            QStringLiteral("Il file \"%1\" esiste già: non lo sovrascrivo.").arg(target));
    }
}

// A name reserved beside the copy, for writing it before it is checked.
QString reservePartial(QTemporaryFile& partial, const QString& target) {
    partial.setFileTemplate(DatabaseFile::sqliteFileName(target) +
                            QStringLiteral(".parziale-XXXXXX"));
    if (!partial.open()) {
        throw TavornoError(QStringLiteral("Impossibile scrivere la copia \"%1\": %2")
                               .arg(target, partial.errorString()));
    }
    partial.close();
    return partial.fileName();
}

// A rename never replaces an existing file: one made meanwhile is not overwritten. The
// temporary file renames itself, since on Windows it keeps its file open until it goes.
void giveName(QTemporaryFile& partial, const QString& target) {
    if (!partial.rename(DatabaseFile::sqliteFileName(target))) {
        throw TavornoError(QStringLiteral("Impossibile dare alla copia il nome \"%1\" (il file "
                                          "esiste già o la cartella non si può scrivere): %2")
                               .arg(target, partial.errorString()));
    }
    partial.setAutoRemove(false);
}

// Runs one of PostgreSQL's tools to its end; its error output says why it failed.
QByteArray runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        throw TavornoError(QStringLiteral("Impossibile avviare %1: %2. Installare i programmi "
                                          "client di PostgreSQL (pacchetto postgresql-client).")
                               .arg(program, process.errorString()));
    }
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw TavornoError(
            QStringLiteral("%1 non è riuscito:\r\n%2")
                .arg(program, QString::fromLocal8Bit(process.readAllStandardError()).trimmed()));
    }
    return process.readAllStandardOutput();
}

void copyPages(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) {
        throw engineError(to, sqlite3_errcode(to));
    }
    // A busy source is waited for by its busy handler within each step; a change committed
    // by another connection makes the next step start the copy again.
    int rc = SQLITE_OK;
    while (rc == SQLITE_OK) {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        throw engineError(to, rc);
    }
}

// A copy that fails the check is a copy of a damaged database: the pages are copied as
// they are.
void requireSound(const QString& path) {
    QStringList problems;
    try {
        SqliteConnection copy(DatabaseHandle::forReading(path));
        problems = DatabaseSetup::integrityProblems(copy);
    } catch (const DatabaseError& error) {
        problems << error.message();
    }
    if (!problems.isEmpty()) {
        throw TavornoError(QStringLiteral("La copia non ha superato il controllo di integrità, "
                                          "quindi il database stesso è danneggiato (controllarlo "
                                          "con tavorno-admin check-db): %1")
                               .arg(problems.join(QStringLiteral("; "))));
    }
}

// A destination that names a folder (it ends with a separator), or a file in a folder, that
// does not exist: SQLite would otherwise make a file of the folder's name, or fail in its
// own words.
void requireFolder(const QString& destination) {
    if (!destination.endsWith(u'/') && !destination.endsWith(QDir::separator())) {
        requireFolderOf(DatabaseFile::sqliteFileName(destination));
    } else if (!QFileInfo(destination).isDir()) {
        throw TavornoError(QStringLiteral("La cartella \"%1\" non esiste: la copia non è stata "
                                          "scritta.")
                               .arg(destination));
    }
}

}  // namespace

namespace DatabaseBackup {

QString backupDatabase(const QString& source, const QString& destination, const QDateTime& now) {
    DatabaseFile::requireFileName(destination);
    requireFolder(destination);
    const QFileInfo database(source);
    const QString target =
        copyPath(database.completeBaseName(), database.suffix(), destination, now);
    refuseExisting(target);
    const DatabaseHandle from = DatabaseHandle::forReading(source);

    // SQLite writes into the empty file reserved.
    QTemporaryFile partial;
    const QString partialPath = reservePartial(partial, target);
    const auto removeJournal =
        qScopeGuard([&] { QFile::remove(partialPath + QStringLiteral("-journal")); });
    {
        const DatabaseHandle to(partialPath, SQLITE_OPEN_READWRITE);
        copyPages(from.get(), to.get());
    }
    requireSound(partialPath);
    giveName(partial, target);
    return target;
}

QString backupServerDatabase(const QString& connectionString, const QString& destination,
                             const QDateTime& now) {
    DatabaseFile::requireFileName(destination);
    requireFolder(destination);
    QString name = PostgresConnection::databaseName(connectionString);
    if (name.isEmpty()) {
        name = QStringLiteral("tavorno");
    }
    const QString target = copyPath(name, QStringLiteral("dump"), destination, now);
    refuseExisting(target);
    QTemporaryFile partial;
    const QString partialPath = reservePartial(partial, target);
    runTool(QStringLiteral("pg_dump"),
            {QStringLiteral("--format=custom"), QStringLiteral("--file=") + partialPath,
             QStringLiteral("--dbname=") + connectionString});
    // The table of contents of a copy cut short cannot be read.
    if (runTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), partialPath}).isEmpty()) {
        throw TavornoError(QStringLiteral("La copia \"%1\" è vuota.").arg(target));
    }
    giveName(partial, target);
    return target;
}

}  // namespace DatabaseBackup
