#include "AdminCommand.h"

#include "app/ArchivioEsportazione.h"
#include "app/Settings.h"
#include "db/ComplaintStore.h"
#include "db/JobOrderStore.h"
#include "db/UnitDB.h"
#include "export/EsportazioneInCorso.h"
#include "export/ExportGeneration.h"
#include "platform/Errors.h"
#include "platform/Paths.h"

#include <QDate>

namespace {

struct OpzioniExport {
    QDate data;
    QString uscita;
};

// --date YYYY-MM-DD is required; --out FILE defaults to the DMS folder's KORVADEX.XML.
std::optional<OpzioniExport> leggiOpzioni(const QStringList& arguments) {
    OpzioniExport opzioni;
    opzioni.uscita = Paths::exportDocument();
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size()) {
            return std::nullopt;
        }
        const QString& valore = arguments[i + 1];
        // An option where its value should stand is no value, and no file name.
        if (valore.startsWith(u'-')) {
            return std::nullopt;
        }
        if (arguments[i] == QLatin1String("--date")) {
            opzioni.data = QDate::fromString(valore, Qt::ISODate);
            if (!opzioni.data.isValid()) {
                return std::nullopt;
            }
        } else if (arguments[i] == QLatin1String("--out")) {
            opzioni.uscita = valore;
        } else {
            return std::nullopt;
        }
    }
    if (!opzioni.data.isValid()) {
        return std::nullopt;
    }
    return opzioni;
}

}  // namespace

int runExport(const QStringList& arguments) {
    const std::optional<OpzioniExport> opzioni = leggiOpzioni(arguments);
    if (!opzioni) {
        printErr(QStringLiteral("Uso: tavorno-admin export --date AAAA-MM-GG [--out FILE]"));
        return 2;
    }
    try {
        TDataModule1 dataModule;
        Settings::impostaDatabase(dataModule.SQLConnection1);
        dataModule.SQLConnection1.connect();
        ComplaintStore complaints(dataModule);
        JobOrderStore jobOrders(dataModule, complaints);
        jobOrders.setCodiceOfficina(Settings::read(QStringLiteral("CodiceOfficina")));
        // The store takes the date as the window passes it: numbers without leading zeros.
        const TListaCommesse lista = jobOrders.getListaCommesseFromDB(
            QString::number(opzioni->data.year()), QString::number(opzioni->data.month()),
            QString::number(opzioni->data.day()));
        ArchivioEsportazione archivio(jobOrders);
        // As the program's own export: not over a file an uploader may still be reading.
        const EsportazioneInCorso esportazione(opzioni->uscita, Paths::uploaderProgram());
        if (!GeneraXML(lista, archivio, opzioni->uscita)) {
            return 1;
        }
        printOut(
            QStringLiteral("%1 commesse esportate in %2").arg(lista.Count()).arg(opzioni->uscita));
        return 0;
    } catch (const std::exception& error) {
        printErr(errorMessage(error));
        return 1;
    }
}
