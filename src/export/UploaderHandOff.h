#pragma once

#include "export/ExportStore.h"
#include "model/ClassListaCommesse.h"

#include <QString>
#include <QStringList>
#include <optional>

// The values the uploader receives, as the main window holds them (settings file and DMS
// document).
struct UploaderSettings {
    QString Enviroment;  // "production" or "goldmain"
    QString PIvaCarr;    // the dealer's VAT number
    QString ApiKey;
    QString UtenteDMS;
    QString PasswordDMS;
    QString MarcaAutorizzata;
    QString CodiceOfficina;
};

// The uploader's parameter string. The values go in as they are, without quotes or
// escaping: an empty value leaves its option followed by nothing, and a value with a blank
// reaches the uploader as two words. The export file's path closes the string, in double
// quotes and with the system's separators.
QString uploaderParameters(const UploaderSettings& settings, const QString& exportFile);

// Throws TavornoError, naming the setting to correct, when a value would not reach the
// uploader as the one word it must be: an empty value (the next option would take its
// place), or one with a blank or a double quote (the words would split or merge).
void requireDeliverableValues(const UploaderSettings& settings);

// Starts `program` with the parameter string and does not wait for it. On Windows the
// string is the program's command line; elsewhere the program receives the words a
// Windows program would make of it. Returns the process id. Throws TavornoError when the
// program cannot be started.
qint64 startUploader(const QString& program, const QString& parameters);

// The send step after a successful generation: asks "Vuoi spedire ora tutte le commesse
// generate?"; on Si checks the values (requireDeliverableValues) and takes the database's
// write lock. Under the lock, what is sent is what the database holds: the job orders of
// the list are read again and the export file written again from them, so that a change
// made elsewhere since the generation goes with them; then the uploader is started on
// `exportFile`, the job orders marked as sent and the marks committed. A job order deleted
// since the generation is neither sent nor marked, and a message names it. Nothing is
// started or marked when the user says No, a value would not reach the uploader, the lock
// cannot be had, or no job order of the list is left (each of these but No throws a
// TavornoError that says so); nothing is marked when the uploader cannot be started.
// Returns the uploader's process id when it was started.
std::optional<qint64> sendExport(const TListaCommesse& lista, ExportStore& store,
                                 const UploaderSettings& settings, const QString& exportFile,
                                 const QString& uploaderProgram);

// The ids of the job orders of `richieste` that `attuali` no longer holds, in list order.
QStringList idCommesseAssenti(const TListaCommesse& richieste, const TListaCommesse& attuali);
