/*
 * Runs stampa. It parses the options, connects the stores to the settings' database, loads the
 * print data of one job order and writes the chosen sheets to a PDF. It then reports how many
 * pages were written. The status is 2 for bad usage and 1 for a job order that is not in the
 * database or any thrown failure.
 */
#include "AdminCommand.h"
#include "StoresOfTheSettings.h"

#include "app/Settings.h"
#include "db/ReferenceTables.h"
#include "platform/Errors.h"
#include "platform/WholeNumber.h"
#include "print/DatiStampa.h"
#include "print/StampaDocumenti.h"

#include <optional>

namespace {

// When --solo is not given, both documents are printed.
struct OpzioniStampa {
    QString commessa;
    QString uscita;
    DocumentiDaStampare quali = DocumentiDaStampare::Entrambi;
};

// Any word but the two listed gives nullopt, which the parser treats as bad usage.
std::optional<DocumentiDaStampare> soloDa(const QString& valore) {
    if (valore == QLatin1String("commessa")) {
        return DocumentiDaStampare::SoloCommessa;
    }
    if (valore == QLatin1String("privacy")) {
        return DocumentiDaStampare::SoloPrivacy;
    }
    return std::nullopt;
}

// --commessa N and --out FILE are required, --solo commessa|privacy is not.
std::optional<OpzioniStampa> leggiOpzioni(const QStringList& arguments) {
    OpzioniStampa opzioni;
    // Options come in pairs, and a repeated option keeps its last value: "--commessa 5 --commessa
    // 7" prints 7. An odd count fails: for ["--commessa", "42", "--out"], i = 2 and 3 >= 3.
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size()) {
            return std::nullopt;
        }
        const QString& valore = arguments[i + 1];
        // An option where its value should stand is no value, and no file name.
        if (valore.startsWith(u'-')) {
            return std::nullopt;
        }
        if (arguments[i] == QLatin1String("--commessa")) {
            const std::optional<qint64> numero = wholeNumberFromText(valore);
            // Rejects text that is not a whole number as well as zero and negative numbers.
            if (!numero || *numero <= 0) {
                return std::nullopt;
            }
            // As the database writes it: "042" is job order 42.
            opzioni.commessa = QString::number(*numero);
        } else if (arguments[i] == QLatin1String("--out") && !valore.isEmpty()) {
            opzioni.uscita = valore;
        } else if (arguments[i] == QLatin1String("--solo") && soloDa(valore)) {
            opzioni.quali = *soloDa(valore);
        } else {
            // Also reached by --out with an empty value and by --solo with an unknown word, not
            // only by an unknown option.
            return std::nullopt;
        }
    }
    // Both options are required, and the default value of each is empty.
    if (opzioni.commessa.isEmpty() || opzioni.uscita.isEmpty()) {
        return std::nullopt;
    }
    return opzioni;
}

}  // namespace

int runStampa(const QStringList& arguments) {
    const std::optional<OpzioniStampa> opzioni = leggiOpzioni(arguments);
    if (!opzioni) {
        printErr(
            QStringLiteral("Uso: tavorno-admin stampa --commessa N --out FILE.pdf "
                           "[--solo commessa|privacy]"));
        return 2;
    }
    try {
        // Building the stores connects to the database, so a missing settings file or an unusable
        // database is thrown here and caught below.
        StoresOfTheSettings stores;
        // The workshop code is set before the data is loaded.
        stores.jobOrders.setCodiceOfficina(Settings::read(QStringLiteral("CodiceOfficina")));
        ReferenceTables riferimenti(stores.dataModule);
        const std::optional<DatiStampa> dati =
            caricaDatiStampa(stores.jobOrders, riferimenti, opzioni->commessa);
        // An empty result means the job order is not in the database; no file is written.
        if (!dati) {
            printErr(QStringLiteral("La commessa %1 non è presente nel database: nulla è stato "
                                    "stampato.")
                         .arg(opzioni->commessa));
            return 1;
        }
        // scriviPdf returns the number of pages written, and its third argument is "Commessa N".
        const int pagine = scriviPdf(fogliDellaCommessa(*dati, opzioni->quali), opzioni->uscita,
                                     QStringLiteral("Commessa %1").arg(opzioni->commessa));
        // Uses the singular "pagina" only for exactly one page.
        printOut(QStringLiteral("Commessa %1 stampata in %2 (%3 %4).")
                     .arg(opzioni->commessa, opzioni->uscita, QString::number(pagine),
                          pagine == 1 ? QStringLiteral("pagina") : QStringLiteral("pagine")));
        return 0;
    } catch (const std::exception& error) {
        printErr(errorMessage(error));
        return 1;
    }
}
