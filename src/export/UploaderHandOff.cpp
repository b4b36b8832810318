/*
 * Checks the send settings, starts the uploader on the export file and marks the sent job orders.
 * After the user confirms, sendExport validates every value the parameter string carries. Then,
 * under the store's write lock, it reloads the list, rewrites the file from it, starts the
 * uploader detached and marks the reloaded job orders, so the file handed over and the marks cover
 * the same job orders. A phase variable records which step failed and chooses a message that says
 * whether anything went out.
 */
#include "export/UploaderHandOff.h"

#include "export/ExportGeneration.h"
#include "export/WindowsCommandLine.h"
#include "platform/Errors.h"
#include "platform/Interaction.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <algorithm>

QString uploaderParameters(const UploaderSettings& settings, const QString& exportFile) {
    // The values go in unquoted and only the path is wrapped in quotes. That is why
    // requireDeliverableValues refuses blanks and quotes: a blank would split one value into two
    // arguments.
    return QStringLiteral("-e ") + settings.Enviroment + QStringLiteral(" -u ") +
           settings.PIvaCarr + QStringLiteral(" -c ") + settings.ApiKey + QStringLiteral(" -d ") +
           settings.UtenteDMS + QStringLiteral(" -w ") + settings.PasswordDMS +
           QStringLiteral(" -r 1000 -a QIRTA -b ") + settings.MarcaAutorizzata +
           QStringLiteral(" -s ") + settings.CodiceOfficina +
           QStringLiteral(" -t VORNEX --path \"") + QDir::toNativeSeparators(exportFile) +
           QLatin1Char('"');
}

namespace {

// A value of the parameter string and how the user finds the setting it comes from.
struct ValoreInvio {
    QString UploaderSettings::*valore;
    const char* impostazione;
};

// Settings are checked in this order, and only the first faulty one is reported, because
// refuseSend throws.
const ValoreInvio kValoriInvio[] = {
    {&UploaderSettings::Enviroment,
     "l'ambiente di invio (Enviroment in KORVADEX.ini, scritto salvando la Configurazione)"},
    {&UploaderSettings::PIvaCarr,
     "la partita IVA del dealer (Piva nel documento della scheda DMS o in KORVADEX.ini)"},
    {&UploaderSettings::ApiKey, "la chiave di accesso (api-key in KORVADEX.ini)"},
    {&UploaderSettings::UtenteDMS, "il nome utente (\"Nome Utente FCA:\" nella Configurazione)"},
    {&UploaderSettings::PasswordDMS, "la password (\"Password FCA:\" nella Configurazione)"},
    {&UploaderSettings::MarcaAutorizzata,
     "la marca autorizzata (\"Marca Autorizzata:\" nella Configurazione)"},
    {&UploaderSettings::CodiceOfficina, "il codice officina (\"Sincom:\" nella Configurazione)"},
};

bool hasBlankOrQuote(const QString& value) {
    return std::any_of(value.begin(), value.end(),
                       [](QChar c) { return c.isSpace() || c == QLatin1Char('"'); });
}

const QString kNienteInviato = QStringLiteral(
    "\r\nL'invio non è stato avviato e nessuna commessa è stata segnata come inviata; il file "
    "XML resta generato.");

[[noreturn]] void refuseSend(const QString& reason) {
    throw TavornoError(QStringLiteral("Impossibile inviare: ") + reason + kNienteInviato);
}

}  // namespace

void requireDeliverableValues(const UploaderSettings& settings) {
    for (const ValoreInvio& valore : kValoriInvio) {
        const QString& testo = settings.*valore.valore;
        const QString impostazione = QString::fromUtf8(valore.impostazione);
        if (testo.isEmpty()) {
            refuseSend(QStringLiteral("manca %1.").arg(impostazione));
        }
        if (hasBlankOrQuote(testo)) {
            refuseSend(QStringLiteral("%1 contiene spazi o virgolette, che il programma di invio "
                                      "non riceverebbe intatti: correggere l'impostazione.")
                           .arg(impostazione));
        }
    }
}

qint64 startUploader(const QString& program, const QString& parameters) {
    QProcess process;
    process.setProgram(program);
#ifdef Q_OS_WIN
    // On Windows the string reaches the program exactly as built; elsewhere
    // splitWindowsCommandLine cuts it into separate arguments.
    process.setNativeArguments(parameters);
#else
    process.setArguments(splitWindowsCommandLine(parameters));
#endif
    qint64 pid = 0;
    // startDetached lets the uploader outlive this process and fills pid on success; a failure
    // throws with the process's error text.
    if (!process.startDetached(&pid)) {
        throw TavornoError(QStringLiteral("Impossibile avviare il programma di invio \"%1\": %2")
                               .arg(QDir::toNativeSeparators(program), process.errorString()));
    }
    return pid;
}

// Ids are compared as text. The result follows the order of richieste and repeats an id that
// occurs twice there.
QStringList idCommesseAssenti(const TListaCommesse& richieste, const TListaCommesse& attuali) {
    QSet<QString> presenti;
    for (const TCommessa& commessa : attuali) {
        presenti.insert(commessa.FIDCommessaDMS);
    }
    QStringList assenti;
    for (const TCommessa& commessa : richieste) {
        if (!presenti.contains(commessa.FIDCommessaDMS)) {
            assenti.append(commessa.FIDCommessaDMS);
        }
    }
    return assenti;
}

std::optional<qint64> sendExport(const TListaCommesse& lista, ExportStore& store,
                                 const UploaderSettings& settings, const QString& exportFile,
                                 const QString& uploaderProgram) {
    if (!interaction().confirm(QStringLiteral("Vuoi spedire ora tutte le commesse generate?"))) {
        return std::nullopt;
    }
    requireDeliverableValues(settings);
    // Where a failure stops the send: until the start nothing has gone, after it the file
    // has.
    enum class Fase { lock, verifica, avvio, marcatura } fase = Fase::lock;
    QStringList assenti;
    qint64 pid = 0;
    try {
        // fase is set inside the lambda just before each step, so the catch sees the step that
        // threw. It stays lock when conLockDiScrittura fails before running the lambda.
        store.conLockDiScrittura([&] {
            fase = Fase::verifica;
            const TListaCommesse attuali = store.ricaricaCommesse(lista);
            assenti = idCommesseAssenti(lista, attuali);
            if (attuali.Count() == 0) {
                throw TavornoError(QStringLiteral(
                    "Nessuna delle commesse generate è più presente nel database: sono state "
                    "eliminate da un'altra postazione."));
            }
            // The file is rewritten from the list reloaded under the lock, so a job order deleted
            // since generation is not in the file that is sent.
            writeExportXml(attuali, store, exportFile);
            fase = Fase::avvio;
            pid = startUploader(uploaderProgram, uploaderParameters(settings, exportFile));
            fase = Fase::marcatura;
            // Marking is the last step inside the transaction: if it throws, everything is rolled
            // back and no job order is marked, although the uploader is already running.
            store.ImpostaCommesseComeInviate(attuali);
        });
    } catch (const TavornoError& error) {
        // Only TavornoError is translated here. In the start phase it is rethrown unchanged,
        // carrying startUploader's own message.
        switch (fase) {
            case Fase::lock:
                throw TavornoError(
                    QStringLiteral("Il database non può essere riservato per segnare le commesse "
                                   "come inviate (forse lo sta usando un altro programma): %1")
                        .arg(error.message()) +
                    kNienteInviato);
            case Fase::verifica:
                throw TavornoError(QStringLiteral("Impossibile inviare: ") + error.message() +
                                   kNienteInviato);
            case Fase::avvio:
                throw;
            case Fase::marcatura:
                throw TavornoError(
                    QStringLiteral("Il file XML è stato consegnato al programma di invio, ma "
                                   "segnare le commesse come inviate non è riuscito: %1\r\nLe "
                                   "commesse risultano ancora da inviare.")
                        .arg(error.message()));
        }
    }
    if (!assenti.isEmpty()) {
        interaction().showMessage(
            QStringLiteral("Errore"),
            QStringLiteral("Queste commesse sono state eliminate da un'altra postazione dopo la "
                           "generazione: non sono state inviate né segnate come inviate: %1.\r\n"
                           "Le altre commesse sono state inviate e segnate come inviate.")
                .arg(assenti.join(QStringLiteral(", "))));
    }
    // A pid comes back only when the user confirmed and every step succeeded.
    return pid;
}
