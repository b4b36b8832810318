#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Moving a dealer from a SQLite file to a database server (tavorno-admin migra).
namespace Migrazione {

// What was copied of one table, the same on both sides.
struct TabellaCopiata {
    QString nome;
    qint64 righe = 0;
    // A checksum of the table's rows, whatever order the engine reads them in.
    QByteArray impronta;
    // Rows of the file whose job order or complaint is gone (left by deletions made while
    // foreign keys were off): never shown by the program, and not copied.
    qint64 orfane = 0;
};

// Copies every row of every table of the schema from the SQLite database at `sqlitePath`
// into the database that `connectionString` names, in one transaction, ids kept; then sets
// each id sequence past the largest id copied, and compares the row count and the checksum
// of every table on both sides; rows whose parent row is gone are left out and counted. The
// target must hold no table (the schema is written first)
// or the schema's tables without a row. On any failure, a difference included, nothing
// stays in the target and TavornoError says why. Returns the tables, in the order copied.
QList<TabellaCopiata> migra(const QString& sqlitePath, const QString& connectionString);

}  // namespace Migrazione
