/*
 * Runs dms-show. It reads a DMS document through leggiDocumentoDMS in a dry run and prints what
 * was taken, as indented JSON on standard output. The reader asks schedaMemorizzata whether the
 * job card is already stored, and each such call opens its own connection to the settings'
 * database. A failure there counts as a new card instead of stopping the command. The status is 2
 * for more than one argument, 1 when the document is missing or cannot be read, and 0 otherwise.
 */
#include "AdminCommand.h"

#include "app/Settings.h"
#include "db/ComplaintRows.h"
#include "db/ComplaintStore.h"
#include "db/JobOrderStore.h"
#include "db/UnitDB.h"
#include "dms/DocumentoDMS.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

// The stored-card check of the dry run, by the job order store on the database
// KORVADEX.ini names. With no usable database the card counts as new, and the reason goes
// to standard error.
bool schedaMemorizzata(const QString& codiceScheda) {
    // Each call builds its own data module and stores, so nothing is kept from one call to the
    // next.
    try {
        TDataModule1 dataModule;
        Settings::impostaDatabase(dataModule.SQLConnection1);
        ComplaintStore complaints(dataModule);
        return JobOrderStore(dataModule, complaints).EsisteScheda(codiceScheda);
    } catch (const std::exception& error) {
        printErr(QStringLiteral("Database non utilizzabile, la scheda è considerata nuova: %1")
                     .arg(errorMessage(error)));
        // false is the same answer as a card that is not stored, so the dry run goes on.
        return false;
    }
}

// The operations or parts the job card offers, with the values the job card fills in.
template <typename Record, typename Lista>
QJsonArray righeJson(const Lista& righe) {
    // Gives one JSON object per row. Only columns with a DMS name become keys, so a column without
    // one is never shown.
    QJsonArray array;
    for (const Record& riga : righe) {
        QJsonObject json;
        for (const ColonnaTesto<Record>& testo : descrizioneRiga<Record>.testi) {
            if (testo.nomeDms != nullptr) {
                // Reads the row's field through the column's pointer to member.
                json.insert(QLatin1String(testo.nomeDms), riga.*testo.campo);
            }
        }
        array.append(json);
    }
    return array;
}

template <typename Value>
void insertIfRead(QJsonObject& json, const char* key, const std::optional<Value>& value) {
    // A value that was not read is left out entirely, not written as null. A missing key therefore
    // means not read, while errore is always present.
    if (value) {
        json.insert(QLatin1String(key), *value);
    }
}

QJsonObject letturaJson(const LetturaDocumentoDMS& lettura) {
    QJsonObject json;
    // Both lists are always present, as empty arrays when the document offers nothing.
    json.insert(QStringLiteral("ListaOperazioniDisponibili"),
                righeJson<TOperazione>(lettura.ListaOperazioniDisponibili));
    json.insert(QStringLiteral("ListaRicambiDisponibili"),
                righeJson<TRicambio>(lettura.ListaRicambiDisponibili));
    insertIfRead(json, "stored", lettura.schedaMemorizzata);
    insertIfRead(json, "PIvaCarr", lettura.PIvaCarr);
    insertIfRead(json, "EditCodiceScheda", lettura.EditCodiceScheda);
    insertIfRead(json, "LabelMarcaModelloVeicolo", lettura.LabelMarcaModelloVeicolo);
    insertIfRead(json, "EditRagioneSociale", lettura.EditRagioneSociale);
    insertIfRead(json, "EditCFPIVA", lettura.EditCFPIVA);
    insertIfRead(json, "EditTarga", lettura.EditTarga);
    insertIfRead(json, "EditTelaio", lettura.EditTelaio);
    insertIfRead(json, "TelaioTroppoLungo", lettura.TelaioTroppoLungo);
    insertIfRead(json, "ComboBoxMarche", lettura.ComboBoxMarche);
    insertIfRead(json, "ComboBoxTipoCliente", lettura.ComboBoxTipoCliente);
    insertIfRead(json, "EditIDClienteDMS", lettura.EditIDClienteDMS);
    insertIfRead(json, "ButtonValorizzaIDClienteDMS", lettura.ButtonValorizzaIDClienteDMS);
    // Always a key: null when the read found no error, so a reader can tell "no error" from "not
    // reported".
    json.insert(QStringLiteral("errore"),
                lettura.errore ? QJsonValue(*lettura.errore) : QJsonValue(QJsonValue::Null));
    return json;
}

}  // namespace

int runDmsShow(const QStringList& arguments) {
    // Zero or one argument; with none, the default document path is used.
    if (arguments.size() > 1) {
        printErr(QStringLiteral("Uso: tavorno-admin dms-show [FILE]"));
        return 2;
    }
    // Without an argument, reads the default DMS document path from Paths::dmsDocument().
    const IniFile documento(arguments.isEmpty() ? Paths::dmsDocument() : arguments.first());
    // Checked before reading, so a missing file gives its own message and status 1.
    if (!documento.fileExists()) {
        printErr(QStringLiteral("Documento DMS non trovato: %1").arg(documento.path()));
        return 1;
    }
    // Passing schedaMemorizzata here means the reader's stored-card question goes to the database.
    const OpzioniLetturaDMS opzioni{
        .esisteScheda = schedaMemorizzata,
        // A dry run asks nothing: the whole chassis number is shown, with TelaioTroppoLungo.
        .troncaTelaio = [] { return false; },
    };
    const LetturaDocumentoDMS lettura = leggiDocumentoDMS(documento, opzioni);
    // Only the document's own read error stops the output. A lettura.errore without one is printed
    // inside the JSON, and when both exist lettura.errore is the message shown.
    if (!documento.readError().isEmpty()) {
        printErr(lettura.errore.value_or(documento.readError()));
        return 1;
    }
    const QByteArray json = QJsonDocument(letturaJson(lettura)).toJson(QJsonDocument::Indented);
    // Writes the raw UTF-8 bytes to stdout directly, so printOut's per-line handling does not
    // apply to the JSON.
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return 0;
}
