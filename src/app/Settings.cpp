/*
 * Reads KORVADEX.ini and turns its Params section into the database to connect to. read opens the
 * file again for each key, while databaseIndicato opens it once and fails with a message that
 * names the file and says what to do. collega and impostaDatabase set the server before the
 * database path. requireFile and parseBoolean serve readers that must not fall back to defaults or
 * must turn text into a flag.
 */
#include "app/Settings.h"

#include "db/SQLConnection.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace Settings {

QString read(const QString& key) {
    return IniFile::read(Paths::settingsFile(), kSection, key);
}

DatabaseIndicato databaseIndicato() {
    const IniFile file(Paths::settingsFile());
    const QString where = QDir::toNativeSeparators(file.path());
    const QString whatToDo = QStringLiteral(
        "Tavorno legge le impostazioni dal file KORVADEX.ini della cartella da cui viene "
        "avviato: avviarlo dalla cartella giusta, o ripristinare il file.");
    // The checks go from the most basic to the most specific: missing, unreadable, blank, then the
    // keys. Each message ends with the same advice.
    if (!file.fileExists()) {
        throw TavornoError(QStringLiteral("Il file di configurazione \"%1\" non esiste.\r\n%2")
                               .arg(where, whatToDo));
    }
    if (!file.readError().isEmpty()) {
        throw TavornoError(
            QStringLiteral("Il file di configurazione \"%1\" non si può leggere (%2).\r\n%3")
                .arg(where, file.readError(), whatToDo));
    }
    if (file.isBlank()) {
        throw TavornoError(
            QStringLiteral("Il file di configurazione \"%1\" è vuoto.\r\n%2").arg(where, whatToDo));
    }
    // Both keys are read. nome prefers the server, so it is empty only when neither key has a
    // value.
    const DatabaseIndicato database{file.readString(kSection, QStringLiteral("DBServer")),
                                    file.readString(kSection, QStringLiteral("DBPath"))};
    if (database.nome().isEmpty()) {
        throw TavornoError(QStringLiteral("Nel file di configurazione \"%1\" manca il percorso "
                                          "del database (chiave DBPath della sezione [Params]; "
                                          "per un server di database, la chiave DBServer).")
                               .arg(where));
    }
    return database;
}

void DatabaseIndicato::collega(TSQLConnection& connection) const {
    connection.setServer(server);
    connection.setDatabase(percorso);
}

void impostaDatabase(TSQLConnection& connection) {
    connection.setServer(read(QStringLiteral("DBServer")));
    connection.setDatabase(read(QStringLiteral("DBPath")));
}

void requireFile() {
    if (!QFileInfo::exists(Paths::settingsFile())) {
        throw TavornoError(QStringLiteral(
            "Il file di configurazione KORVADEX.ini non c'è più nella cartella di lavoro di "
            "Tavorno: forse la cartella è stata eliminata o spostata mentre Tavorno era in uso.\r\n"
            "Nulla è stato scritto. Ripristinare la cartella, oppure chiudere Tavorno e avviarlo "
            "di nuovo dalla cartella di lavoro."));
    }
}

bool parseBoolean(const QString& text) {
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    // A number is accepted as a flag: "0.0" is false and "2" is true. A parsed infinity or NaN
    // falls through to the error.
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    if (isNumber && std::isfinite(number)) {
        return number != 0.0;
    }
    throw ConversionError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
}

}  // namespace Settings
