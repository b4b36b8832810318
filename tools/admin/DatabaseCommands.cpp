/*
 * Runs the four database sub-commands: init-db, check-db, backup and migra. Each one checks its
 * argument count first and answers a wrong count with its usage and status 2. It then makes one
 * call into the db layer inside a try block. Any std::exception becomes its message on standard
 * error with status 1, and success is reported on standard output with status 0. backup takes its
 * database from the settings instead of from its arguments.
 */
#include "AdminCommand.h"

#include "app/Settings.h"
#include "db/DatabaseBackup.h"
#include "db/DatabaseSetup.h"
#include "db/Migrazione.h"
#include "platform/Errors.h"

namespace {

// Writes failure reports, so everything goes to standard error: the heading first, then each item
// on its own line, indented by two blanks.
void printItems(const QString& heading, const QStringList& items) {
    printErr(heading);
    for (const QString& item : items) {
        printErr(QStringLiteral("  ") + item);
    }
}

}  // namespace

int runInitDb(const QStringList& arguments) {
    // Exactly one argument is accepted. None or several gives status 2, which marks misuse and is
    // kept apart from the 1 of a failed operation.
    if (arguments.size() != 1) {
        printErr(QStringLiteral("Uso: tavorno-admin init-db PERCORSO"));
        return 2;
    }
    try {
        // The success line below is printed only after this call returns; if it throws, nothing is
        // printed on standard output.
        DatabaseSetup::createDatabase(arguments.first());
    } catch (const std::exception& error) {
        printErr(errorMessage(error));
        return 1;
    }
    printOut(QStringLiteral("Database creato: %1").arg(arguments.first()));
    return 0;
}

int runCheckDb(const QStringList& arguments) {
    if (arguments.size() != 1) {
        printErr(QStringLiteral("Uso: tavorno-admin check-db PERCORSO"));
        return 2;
    }
    const QString& path = arguments.first();
    // Declared outside the try block because it is read after the block ends.
    DatabaseSetup::DatabaseCheck check;
    try {
        check = DatabaseSetup::checkDatabase(path);
    } catch (const std::exception& error) {
        printErr(errorMessage(error));
        return 1;
    }
    // The database is reported whole only when both lists are empty. Otherwise either list or both
    // are printed, the missing items first, and the status is 1 in every case.
    if (check.missing.isEmpty() && check.damage.isEmpty()) {
        printOut(QStringLiteral("Il database è completo e integro: %1").arg(path));
        return 0;
    }
    if (!check.missing.isEmpty()) {
        printItems(QStringLiteral("Al database %1 manca:").arg(path), check.missing);
    }
    if (!check.damage.isEmpty()) {
        printItems(QStringLiteral("Il database %1 è danneggiato (ripristinarne una copia di "
                                  "sicurezza):")
                       .arg(path),
                   check.damage);
    }
    return 1;
}

int runBackup(const QStringList& arguments) {
    if (arguments.size() != 1) {
        printErr(QStringLiteral("Uso: tavorno-admin backup DESTINAZIONE"));
        return 2;
    }
    try {
        // An empty server picks the file copy of the database's percorso, and any non-empty server
        // picks the server copy. The name printed is the path the backup call returns, not the
        // argument: the argument may be a folder.
        const Settings::DatabaseIndicato database = Settings::databaseIndicato();
        const QString copy =
            database.server.isEmpty()
                ? DatabaseBackup::backupDatabase(database.percorso, arguments.first())
                : DatabaseBackup::backupServerDatabase(database.server, arguments.first());
        printOut(QStringLiteral("Copia del database %1 scritta e verificata: %2")
                     .arg(database.nome(), copy));
        return 0;
    } catch (const std::exception& error) {
        printErr(errorMessage(error));
        return 1;
    }
}

int runMigra(const QStringList& arguments) {
    // The target must be recognised as a server by DatabaseSetup::isServer. Otherwise usage and
    // status 2 are given before either database is opened.
    if (arguments.size() != 2 || !DatabaseSetup::isServer(arguments.at(1))) {
        printErr(QStringLiteral("Uso: tavorno-admin migra KORVADEX.db postgresql://..."));
        return 2;
    }
    try {
        const QList<Migrazione::TabellaCopiata> tabelle =
            Migrazione::migra(arguments.at(0), arguments.at(1));
        for (const Migrazione::TabellaCopiata& tabella : tabelle) {
            // Only the first 16 bytes of the fingerprint are shown, read as Latin-1.
            QString riga = QStringLiteral("%1: %2 righe copiate, uguali su entrambi i database "
                                          "(impronta %3)")
                               .arg(tabella.nome)
                               .arg(tabella.righe)
                               .arg(QString::fromLatin1(tabella.impronta.left(16)));
            // The orphan note is added only when rows were left out, so a table with none gets the
            // plain line.
            if (tabella.orfane > 0) {
                riga += QStringLiteral("; %1 righe orfane (della commessa o dell'inconveniente "
                                       "eliminati, mai mostrate da Tavorno) non copiate")
                            .arg(tabella.orfane);
            }
            printOut(riga);
        }
        // Printed once, after every table line, and only when migra returned without throwing.
        printOut(QStringLiteral("Migrazione completata: %1").arg(arguments.at(1)));
        return 0;
    } catch (const std::exception& error) {
        printErr(errorMessage(error));
        return 1;
    }
}
