/*
 * Turns SQLite result codes into the Italian messages the user is shown, and builds DatabaseError
 * values from them. engineError reads the connection's own message and falls back to the code's
 * generic text when that message is stale or empty. It then either reports a database file that
 * has vanished under the connection, or puts the advice that adviceFor picks for the code above
 * the engine's text, through engineFailureText and testoGuastoMotore. openFailure wraps any reason
 * in the sentence about a file that could not be opened.
 */
#include "db/DatabaseError.h"

#include <sqlite3.h>
#include <QFileInfo>

namespace {

// Masking to the low byte reduces an extended code such as SQLITE_IOERR_WRITE or
// SQLITE_BUSY_SNAPSHOT to its primary code, so each family shares one sentence. Any other code
// returns an empty string, and testoGuastoMotore then shows the engine's text alone.
QString adviceFor(int code) {
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return consiglioDatabaseInUso();
        case SQLITE_NOTADB:
            return QStringLiteral(
                "Il file non è un database di Tavorno. Controllare il percorso del database "
                "(DBPath in KORVADEX.ini).");
        case SQLITE_CORRUPT:
            return QStringLiteral(
                "Il database è danneggiato. Ripristinare una copia di sicurezza del database.");
        case SQLITE_IOERR:
            return QStringLiteral(
                "Errore del disco durante l'accesso al database. Controllare il disco (o la "
                "rete, se il database è su un'altra macchina) e riprovare.");
        case SQLITE_FULL:
            return QStringLiteral(
                "Il disco del database è pieno. Liberare spazio sul disco e riprovare.");
        case SQLITE_READONLY:
            return QStringLiteral(
                "Il database non si può modificare. Dare all'utente di Tavorno il permesso di "
                "scrittura sul file del database e sulla sua cartella.");
        case SQLITE_CANTOPEN:
            return QStringLiteral(
                "Il file del database non esiste o non si può aprire. Controllare il percorso "
                "del database (DBPath in KORVADEX.ini) e i permessi.");
        default:
            return QString();
    }
}

// True only when the connection names a file on disk and that file no longer exists. An in-memory
// or temporary database has an empty name and never counts as gone.
bool databaseFileGone(sqlite3* db) {
    const char* file = sqlite3_db_filename(db, "main");
    return file != nullptr && *file != '\0' && !QFileInfo::exists(QString::fromUtf8(file));
}

}  // namespace

QString consiglioDatabaseInUso() {
    return QStringLiteral(
        "Il database è in uso da un altro programma (per esempio un'altra copia di Tavorno o "
        "una copia di sicurezza in corso). Attendere che abbia finito e riprovare.");
}

// The advice and the engine's text are joined with CRLF, the line break every message here uses;
// advice "A" with text "B" gives "A\r\nB", and empty advice gives "B".
QString testoGuastoMotore(const QString& advice, const QString& engineText) {
    return advice.isEmpty() ? engineText : advice + QStringLiteral("\r\n") + engineText;
}

QString engineFailureText(int code, const QString& engineText) {
    return testoGuastoMotore(adviceFor(code), engineText);
}

DatabaseError engineError(sqlite3* db, int code) {
    // db can be null, as after an open that could not allocate a handle. Only the code's generic
    // text is available then.
    QString text = db != nullptr ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    // The connection's own message can be stale or empty after some calls (backup, close).
    if (text.isEmpty() || text == QLatin1String("not an error")) {
        text = QString::fromUtf8(sqlite3_errstr(code));
    }
    // A file deleted or moved under the open connection (its folder too, as when the working
    // folder goes) fails as unwritable or unopenable; rights are not what to look at then.
    if (db != nullptr && databaseFileGone(db)) {
        return DatabaseError(
            QStringLiteral(
                "Il file del database non c'è più: forse è stato eliminato o spostato, insieme "
                "alla "
                "cartella di lavoro, mentre Tavorno era in uso. Nulla è stato salvato.\r\n"
                "Ripristinare il file, oppure chiudere Tavorno e avviarlo di nuovo dalla cartella "
                "di "
                "lavoro.\r\n") +
            text);
    }
    // In every other case the advice for the code's primary class, if it has one, goes on the line
    // above the engine's text.
    return DatabaseError(engineFailureText(code, text));
}

// DatabaseHandle passes the engine's message here, and forReading passes its own sentence for a
// folder or a non-database.
DatabaseError openFailure(const QString& path, const QString& reason) {
    return DatabaseError(
        QStringLiteral("Impossibile aprire il database \"%1\".\r\n%2").arg(path, reason));
}
