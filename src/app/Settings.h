#pragma once

#include <QString>

class TSQLConnection;

// The settings file KORVADEX.ini in the working folder, section Params. Each reader opens
// the file itself: no settings object is shared between windows.
namespace Settings {

inline const QString kSection = QStringLiteral("Params");

// The value of a key of Params; empty text when the file or the key is missing.
QString read(const QString& key);

// The database the settings name: the server of DBServer (a libpq connection string or
// URI) when that key is set, otherwise the file of DBPath.
struct DatabaseIndicato {
    QString server;
    QString percorso;
    // What names it in a message: the connection string or the path.
    const QString& nome() const { return server.isEmpty() ? percorso : server; }
    // Points the connection at it.
    void collega(TSQLConnection& connection) const;
};

// The database of the settings. Throws TavornoError, naming the settings file and saying what
// to do, when the file gives none: it is missing, cannot be read or is empty, or it has
// neither DBServer nor DBPath.
DatabaseIndicato databaseIndicato();

// Points the connection at the database of the settings (DBServer, otherwise DBPath), as
// far as the settings name one; the connect says what is wrong.
void impostaDatabase(TSQLConnection& connection);

// Throws TavornoError when the settings file is no longer there (its working folder deleted
// or moved while the program runs), saying so, instead of letting a value read from it
// fall back to a default the user never set.
void requireFile();

// "true" and "false" in any letter case, or a number (0 false, any other true). Anything
// else, the empty text included, throws ConversionError "'%s' is not a valid boolean value".
bool parseBoolean(const QString& text);

}  // namespace Settings
