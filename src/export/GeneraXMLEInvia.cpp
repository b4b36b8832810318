/*
 * Runs one export while holding the export folder. It reads the list again, names the job orders
 * deleted since (this is not fatal), and writes the fresh list through GeneraXML. If the file was
 * written, it lets sendExport start the uploader and records that uploader's process id for later
 * exports.
 */
#include "export/GeneraXMLEInvia.h"

#include "export/EsportazioneInCorso.h"
#include "export/ExportGeneration.h"
#include "platform/Errors.h"
#include "platform/Interaction.h"

void GeneraXMLEInvia(const TListaCommesse& lista, ExportStore& store,
                     const UploaderSettings& settings, const ExportPaths& paths) {
    // Held until the function returns, so the folder stays reserved through the send as well.
    EsportazioneInCorso esportazione(paths.exportFile, paths.uploaderProgram);
    // A list read some time ago (a result window left open) may hold what another
    // workstation has changed or deleted since.
    const TListaCommesse attuali = store.ricaricaCommesse(lista);
    if (const QStringList assenti = idCommesseAssenti(lista, attuali); !assenti.isEmpty()) {
        interaction().showMessage(
            QStringLiteral("Info"),
            QStringLiteral("Queste commesse non sono più presenti nel database (eliminate da "
                           "un'altra postazione) e non saranno esportate: %1.")
                .arg(assenti.join(QStringLiteral(", "))));
    }
    if (!GeneraXML(attuali, store, paths.exportFile)) {
        return;
    }
    if (const std::optional<qint64> pid =
            sendExport(attuali, store, settings, paths.exportFile, paths.uploaderProgram)) {
        // The send has already happened at this point, so a failure to record the uploader is
        // reported as exactly that, not as a failed export.
        try {
            esportazione.uploaderAvviato(*pid);
        } catch (const TavornoError& error) {
            throw TavornoError(QStringLiteral("Le commesse sono state inviate e segnate come "
                                              "inviate, ma non è stato possibile annotare il "
                                              "programma di invio in corso: %1")
                                   .arg(error.message()));
        }
    }
}
