#pragma once

#include <QDateTime>
#include <QString>

// A copy of the database for safe keeping (tavorno-admin backup).
namespace DatabaseBackup {

// Writes a consistent copy of the database at `source` with SQLite's online backup, while
// the program may be using it: the copy holds every change committed before it was
// finished and none in progress, and the program's saves wait for it at most a moment at a
// time. `destination` is the file to write, or an existing folder, which receives
// <name of the database>-<yyyyMMdd-HHmmss of `now`>.db. An existing file is never
// overwritten. The copy is written under a temporary name, checked with SQLite's integrity
// check, and only then given its name; on failure nothing is left. Returns the path of the
// copy. Throws TavornoError (DatabaseError for the engine's failures).
QString backupDatabase(const QString& source, const QString& destination,
                       const QDateTime& now = QDateTime::currentDateTime());

// The same for a database on a server, named by a libpq connection string: pg_dump writes
// the copy in its custom format (a consistent snapshot, taken while the desks work on), and
// pg_restore --list must read it whole before it gets its name. A folder as `destination`
// receives <database name>-<yyyyMMdd-HHmmss>.dump. The password comes from libpq's password
// file, as for the program.
QString backupServerDatabase(const QString& connectionString, const QString& destination,
                             const QDateTime& now = QDateTime::currentDateTime());

}  // namespace DatabaseBackup
