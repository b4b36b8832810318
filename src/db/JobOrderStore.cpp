/*
 * Reads and writes job orders (Commessa), their job cards (Scheda), customers and vehicles through
 * the queries of TDataModule1. Most methods use the single shared SQLQueryGeneric, which each one
 * sets, opens and closes before the next method uses it. Writes that touch several rows run under
 * a TransactionGuard on SQLConnection1 and commit only at their end. Customer rows keep their id
 * padded to five digits, while Scheda and Commessa hold the bare number; idRigaCliente and
 * numeroCliente convert between the two forms. Long lists of ids travel as one JSON text parameter
 * that the dialect's SQL unpacks, and complaints come from ComplaintStore or BulkComplaintLoader.
 */
#include "db/JobOrderStore.h"

#include "db/BareValue.h"
#include "db/BulkComplaintLoader.h"
#include "db/ComplaintStore.h"
#include "db/DatabaseError.h"
#include "db/RepeatedTexts.h"
#include "db/TransactionGuard.h"
#include "db/UnitDB.h"
#include "model/ConsensiPrivacy.h"
#include "platform/Errors.h"
#include "platform/WholeNumber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <vector>

namespace {

// Passed to requireWholeNumber to name the value it checks.
const QString kCodiceCliente = QStringLiteral("Il codice cliente");
const QString kCodiceMercato = QStringLiteral("Il codice mercato");

// A month or day as two digits, as DataCommessa holds it (7 becomes 07).
QString dueCifre(const QString& numero, const QString& cosa) {
    // Text that is not a number, and any negative value, is refused. Anything else is padded to at
    // least two digits: "7" gives "07", "12" stays "12", and "123" keeps all three digits.
    bool ok = false;
    const int valore = numero.toInt(&ok);
    if (!ok || valore < 0) {
        throw ConversionError(
            QStringLiteral("Data non valida: %1 \"%2\" non è un numero.").arg(cosa, numero));
    }
    return QStringLiteral("%1").arg(valore, 2, 10, QLatin1Char('0'));
}

// The six consent columns, each written in `forma` ("%1" stands for the column), joined by
// commas: the customer statements name them in this order.
QString colonneConsensi(const QString& forma) {
    // kConsensiPrivacy fixes the order, so a column list and a placeholder list built from it line
    // up position by position.
    QStringList parti;
    for (const ConsensoPrivacy& consenso : kConsensiPrivacy) {
        parti.append(forma.arg(consenso.colonna));
    }
    return parti.join(QStringLiteral(", "));
}

// The columns the customer and vehicle readers below take.
const QString kColonneCliente =
    QStringLiteral("RagioneSociale, TipoCliente, CodiceFiscale, DataOraCessionePrivacy, ") +
    colonneConsensi(QStringLiteral("%1"));
// Both column lists are read by name through ColonneCliente and ColonneVeicolo, so their order in
// a SELECT does not matter.
const QString kColonneVeicolo = QStringLiteral("Targa, CodiceMarca, MVS, Telaio");

// Column positions of the customer and vehicle readers, looked up by name once per opened
// statement: a lookup of a thousand customers would otherwise search ten names per row.
struct ColonneCliente {
    int ragioneSociale;
    int codiceFiscale;
    int tipoCliente;
    int dataOraCessionePrivacy;
    // One position per consent, in kConsensiPrivacy order.
    std::array<int, kConsensiPrivacy.size()> consensi;

    // Each name is resolved once; the positions stay valid for every row of the same opened
    // statement. A column that is missing throws through requireColumn.
    static ColonneCliente di(const TSQLQuery& query) {
        ColonneCliente colonne{query.requireColumn(QStringLiteral("RagioneSociale")),
                               query.requireColumn(QStringLiteral("CodiceFiscale")),
                               query.requireColumn(QStringLiteral("TipoCliente")),
                               query.requireColumn(QStringLiteral("DataOraCessionePrivacy")),
                               {}};
        for (size_t i = 0; i < kConsensiPrivacy.size(); ++i) {
            colonne.consensi[i] = query.requireColumn(kConsensiPrivacy[i].colonna);
        }
        return colonne;
    }
};

struct ColonneVeicolo {
    int targa;
    int codiceMarca;
    int mvs;
    int telaio;

    static ColonneVeicolo di(const TSQLQuery& query) {
        return {query.requireColumn(QStringLiteral("Targa")),
                query.requireColumn(QStringLiteral("CodiceMarca")),
                query.requireColumn(QStringLiteral("MVS")),
                query.requireColumn(QStringLiteral("Telaio"))};
    }
};

// The columns the job order lists read, with their join on Scheda.
struct ColonneCommessa {
    int idCommessa;
    int descrizione;
    int codiceScheda;
    int idScheda;
    int dataCommessa;
    int marketCode;
    int idCliente;
    int idVeicolo;

    // The SELECT must name all eight columns, including CodiceScheda from the join on Scheda.
    static ColonneCommessa di(const TSQLQuery& query) {
        return {query.requireColumn(QStringLiteral("IDCommessaDMS")),
                query.requireColumn(QStringLiteral("DescrizioneCommessa")),
                query.requireColumn(QStringLiteral("CodiceScheda")),
                query.requireColumn(QStringLiteral("IdScheda")),
                query.requireColumn(QStringLiteral("DataCommessa")),
                query.requireColumn(QStringLiteral("MarketCode")),
                query.requireColumn(QStringLiteral("IdCliente")),
                query.requireColumn(QStringLiteral("IdVeicolo"))};
    }

    // The job order of the current row, without complaints and not sent.
    TCommessa leggi(const TSQLQuery& query, TestiRipetuti& ripetuti,
                    const QString& codiceOfficina) const {
        // The job order is created empty and filled field by field, so that the date and market
        // texts repeated across rows can be shared through TestiRipetuti.
        TCommessa commessa =
            TCommessa::Create(QString(), QString(), QString(), QString(), QString(), QString(),
                              QString(), -1, -1, nullptr, false);
        commessa.FIDCommessaDMS = query.fieldText(idCommessa);
        commessa.FDescrizioneCommessa = query.fieldText(descrizione);
        commessa.FCodiceOfficina = codiceOfficina;
        commessa.FCodiceMercato = ripetuti.testo(query, marketCode);
        commessa.FDataCommessa = ripetuti.testo(query, dataCommessa);
        // The customer id is padded as in every other reader. The two integer ids are narrowed to
        // int.
        commessa.FIdCliente = JobOrderStore::AggiungiZeriIdCliente(query.fieldText(idCliente));
        commessa.FCodiceScheda = query.fieldText(codiceScheda);
        commessa.FIdScheda = static_cast<int>(query.fieldInteger(idScheda));
        commessa.FIdVeicolo = static_cast<int>(query.fieldInteger(idVeicolo));
        return commessa;
    }
};

TCliente clienteDallaRiga(const TSQLQuery& query, const ColonneCliente& colonne,
                          const QString& idCliente) {
    // The id given back is the one the caller passes, padded, not re-read from the row.
    TCliente cliente = TCliente::Create(
        JobOrderStore::AggiungiZeriIdCliente(idCliente), query.fieldText(colonne.ragioneSociale),
        query.fieldText(colonne.codiceFiscale), query.fieldText(colonne.tipoCliente),
        query.fieldText(colonne.dataOraCessionePrivacy), false, false, false, false, false, false);
    for (size_t i = 0; i < kConsensiPrivacy.size(); ++i) {
        // Each consent is set through its member pointer; any nonzero integer reads as given.
        cliente.*kConsensiPrivacy[i].campo = query.fieldInteger(colonne.consensi[i]) != 0;
    }
    return cliente;
}

// Each consent of the customer to the parameter named like its column.
void impostaConsensi(TSQLQuery& query, const TCliente& cliente) {
    for (const ConsensoPrivacy& consenso : kConsensiPrivacy) {
        // The parameter names equal the column names, which matches the ":%1" placeholders that
        // colonneConsensi builds.
        query.setParamBoolean(consenso.colonna, cliente.*consenso.campo);
    }
}

TVeicolo veicoloDallaRiga(const TSQLQuery& query, const ColonneVeicolo& colonne, int idVeicolo) {
    return TVeicolo::Create(idVeicolo, query.fieldText(colonne.targa),
                            query.fieldText(colonne.codiceMarca), query.fieldText(colonne.mvs),
                            query.fieldText(colonne.telaio));
}

// Up to this many job orders, getDettagliCommesse reads the rows of their vehicles,
// customers and job orders by id; a longer list reads the whole tables, which on ten years
// of job orders takes about a third of the time of finding most of their rows by id.
constexpr int kCommesseLettePerId = 1000;

// The number a customer id stands for; nothing for an id that is no number.
std::optional<qint64> numeroCliente(const QString& idCliente) {
    // "00042" gives 42, "42" gives 42, and "A1" gives nothing.
    bool ok = false;
    const qint64 numero = idCliente.toLongLong(&ok);
    return ok ? std::optional(numero) : std::nullopt;
}

// Many ids as one parameter, for the dialect's query of the elements of a JSON list.
QString listaJson(const QJsonArray& ids) {
    // Compact JSON, for example [3,7,12] for numbers or ["00042"] for texts.
    return QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact));
}

// The form a customer row's id is kept in: the number padded as every reader pads the
// bare id of Scheda and Commessa, so that "42", "042" and "00042" all name the row "00042"
// and the job order finds its customer again.
QString idRigaCliente(const QString& idCliente) {
    // A non-numeric id throws. Otherwise the number is printed without leading zeros and padded
    // back, so "042" becomes "00042"; an id longer than five digits is kept whole.
    return JobOrderStore::AggiungiZeriIdCliente(
        QString::number(requireWholeNumber(idCliente, kCodiceCliente)));
}

}  // namespace

JobOrderStore::JobOrderStore(TDataModule1& dataModule, ComplaintStore& complaints)
    : dm_(dataModule), complaints_(complaints) {}

// Uses the shared SQLQueryGeneric and closes it before returning. True when the query yields at
// least one row.
bool JobOrderStore::haRighe(const QString& sql, const QString& parametro, const QString& valore) {
    TSQLQuery& query = dm_.SQLQueryGeneric;
    query.setSQL(sql);
    query.setParamText(parametro, valore);
    query.open();
    const bool trovata = !query.eof();
    query.close();
    return trovata;
}

// Reads column 0 of the first row and closes the query. SalvaNuovaCommessa takes a 0 from
// GetIdSchedaFromScheda to mean no job card.
qint64 JobOrderStore::leggiIntero(const QString& sql, const QString& parametro,
                                  const QString& valore) {
    TSQLQuery& query = dm_.SQLQueryGeneric;
    query.setSQL(sql);
    query.setParamText(parametro, valore);
    query.open();
    const qint64 risultato = query.fieldInteger(0);
    query.close();
    return risultato;
}

bool JobOrderStore::EsisteScheda(const QString& codiceScheda) {
    return haRighe(
        QStringLiteral("SELECT IdScheda FROM Scheda WHERE CodiceScheda = :CodiceScheda;"),
        QStringLiteral("CodiceScheda"), codiceScheda);
}

int JobOrderStore::GetIdSchedaFromScheda(const QString& codiceScheda) {
    return static_cast<int>(leggiIntero(
        QStringLiteral("SELECT IdScheda FROM Scheda WHERE CodiceScheda = :CodiceScheda;"),
        QStringLiteral("CodiceScheda"), codiceScheda));
}

QString JobOrderStore::GetCodiceSchedaFromId(int idScheda) {
    TSQLQuery& query = dm_.SQLQueryGeneric;
    query.setSQL(QStringLiteral("SELECT CodiceScheda FROM Scheda WHERE IdScheda = :IdScheda;"));
    query.setParamInteger(QStringLiteral("IdScheda"), idScheda);
    query.open();
    // The field is read by name from the first row.
    const QString codice = query.fieldText(QStringLiteral("CodiceScheda"));
    query.close();
    return codice;
}

int JobOrderStore::GetIdSchedaFromIdCommessa(const QString& idCommessaDMS) {
    return static_cast<int>(leggiIntero(
        QStringLiteral("SELECT IdScheda FROM Commessa WHERE IDCommessaDMS = :IdCommessa;"),
        QStringLiteral("IdCommessa"), idCommessaDMS));
}

TCommessa JobOrderStore::getCommessaFromIdScheda(int idScheda) {
    // The job card code is read first because both queries use SQLQueryGeneric, and the second
    // setSQL replaces the first.
    const QString codiceScheda = GetCodiceSchedaFromId(idScheda);
    TSQLQuery& query = dm_.SQLQueryGeneric;
    query.setSQL(QStringLiteral(
        "SELECT IDCommessaDMS, Commessa.IdScheda, DescrizioneCommessa, DataCommessa, "
        "MarketCode, Commessa.IdCliente, Commessa.IdVeicolo, StatoInvio FROM Commessa INNER "
        "JOIN Scheda ON Scheda.IdScheda = Commessa.IdScheda WHERE Scheda.IdScheda = "
        ":IdScheda"));
    query.setParamInteger(QStringLiteral("IdScheda"), idScheda);
    query.open();
    // Any nonzero StatoInvio marks the job order as sent.
    TCommessa commessa =
        TCommessa::Create(query.fieldText(QStringLiteral("IDCommessaDMS")),
                          query.fieldText(QStringLiteral("DescrizioneCommessa")), codiceOfficina_,
                          query.fieldText(QStringLiteral("MarketCode")), codiceScheda,
                          query.fieldText(QStringLiteral("DataCommessa")),
                          AggiungiZeriIdCliente(query.fieldText(QStringLiteral("IdCliente"))),
                          static_cast<int>(query.fieldInteger(QStringLiteral("IdScheda"))),
                          static_cast<int>(query.fieldInteger(QStringLiteral("IdVeicolo"))),
                          nullptr, query.fieldInteger(QStringLiteral("StatoInvio")) != 0);
    query.close();
    // Complaints are attached only after the job order query has been closed.
    commessa.FListaInconvenienti = complaints_.getListaInconvenientiFromDB(commessa);
    return commessa;
}

TListaCommesse JobOrderStore::getAllCommesseFromDB() {
    // Every job order, each with its complaints.
    return caricaCommesse(dm_.SQLQueryGetListaTutteCommesse, std::nullopt);
}

TListaCommesse JobOrderStore::getAllCommesseSenzaInconvenienti(const QSet<qint64>& escluse) {
    // No complaints are read, and the job orders whose ids are in escluse are skipped.
    return caricaCommesse(dm_.SQLQueryGetListaTutteCommesse, std::nullopt, false, escluse);
}

TListaCommesse JobOrderStore::getListaCommesseFromDB(const QString& anno, const QString& mese,
                                                     const QString& giorno) {
    // The year goes in as given, followed by the month and day padded by dueCifre; month "3" and
    // day "9" end the text in "-03-09".
    const QString data = anno + u'-' + dueCifre(mese, QStringLiteral("il mese")) + u'-' +
                         dueCifre(giorno, QStringLiteral("il giorno"));
    dm_.SQLQueryGetListaCommessePerData.setParamText(QStringLiteral("DATECOMM"), data);
    // The same date is passed on, so the count and the complaint loader use the same filter.
    return caricaCommesse(dm_.SQLQueryGetListaCommessePerData, data);
}

int JobOrderStore::contaCommesse(const std::optional<QString>& data) {
    TSQLQuery& query = dm_.SQLQueryGeneric;
    // Counts the job orders of one date, or all of them, on SQLQueryGeneric rather than on the
    // list query.
    query.setSQL(
        data ? QStringLiteral("SELECT count(*) FROM Commessa WHERE DataCommessa = :DATECOMM")
             : QStringLiteral("SELECT count(*) FROM Commessa"));
    if (data) {
        query.setParamText(QStringLiteral("DATECOMM"), *data);
    }
    query.open();
    const int righe = static_cast<int>(query.fieldInteger(0));
    query.close();
    return righe;
}

TListaCommesse JobOrderStore::caricaCommesse(TSQLQuery& query, const std::optional<QString>& data,
                                             bool conInconvenienti, const QSet<qint64>& escluse) {
    TListaCommesse commesse;
    // Room for every job order at once: a list of a hundred thousand grown step by step
    // would take its memory from the system several times over.
    commesse.Reserve(std::max(0, contaCommesse(data) - static_cast<int>(escluse.size())));
    // Complaints are requested for each job order inside the loop and loaded by a single carica
    // after the job order query is closed, with the same date filter.
    BulkComplaintLoader inconvenienti(dm_);
    {
        query.open();
        // The guard closes the query even when reading a row throws.
        auto closeQuery = qScopeGuard([&] { query.close(); });
        const ColonneCommessa colonne = ColonneCommessa::di(query);
        // Many job orders share a date and a market.
        TestiRipetuti ripetuti;
        for (; !query.eof(); query.next()) {
            // The exclusion compares the numeric value of IDCommessaDMS.
            if (escluse.contains(query.fieldInteger(colonne.idCommessa))) {
                continue;
            }
            TCommessa commessa = colonne.leggi(query, ripetuti, codiceOfficina_);
            if (conInconvenienti) {
                commessa.FListaInconvenienti = inconvenienti.listaPer(
                    query.fieldInteger(colonne.idCommessa), commessa.FIDCommessaDMS);
            }
            commesse.Add(std::move(commessa));
        }
    }
    if (conInconvenienti) {
        inconvenienti.carica(data);
    }
    return commesse;
}

bool JobOrderStore::IsCommessaSent(const QString& idCommessaDMS) {
    // A text that is no number names no job order.
    const std::optional<qint64> id = wholeNumberFromText(idCommessaDMS);
    if (!id) {
        return false;
    }
    TSQLQuery& query = dm_.SQLQueryGeneric;
    query.setSQL(
        QStringLiteral("SELECT StatoInvio FROM Commessa WHERE IDCommessaDMS = :IdCommessa"));
    // The id is bound as an integer, so "0042" finds job order 42.
    query.setParamInteger(QStringLiteral("IdCommessa"), *id);
    query.open();
    // Any nonzero value counts as sent.
    const bool inviata = query.fieldInteger(0) != 0;
    query.close();
    return inviata;
}

QSet<qint64> JobOrderStore::getIdCommesseInviate() {
    return idInviate(std::nullopt);
}

// Rows holding the integer 0 are not sent; every other value is read as IsCommessaSent
// reads it.
QSet<qint64> JobOrderStore::idInviate(const std::optional<QJsonArray>& fra) {
    // With no list, every job order is considered; with a list, only those ids. The SQL leaves out
    // only the integer 0, and the loop keeps the ids whose value reads as nonzero, the same test
    // IsCommessaSent applies.
    TSQLQuery& query = dm_.SQLQueryGeneric;
    impostaConIdFra(QStringLiteral("SELECT IDCommessaDMS, StatoInvio FROM Commessa WHERE "
                                   "StatoInvio IS DISTINCT FROM 0 AND IDCommessaDMS"),
                    dm_.SQLConnection1.dialect().interiDiListaJson, fra);
    query.open();
    auto closeQuery = qScopeGuard([&] { query.close(); });
    QSet<qint64> inviate;
    for (; !query.eof(); query.next()) {
        if (query.fieldInteger(1) != 0) {
            inviate.insert(query.fieldInteger(0));
        }
    }
    return inviate;
}

std::vector<DettagliCommessa> JobOrderStore::getDettagliCommesse(const TListaCommesse& commesse) {
    // A short list reads its own rows; a long one whole tables, which is quicker than
    // finding most of their rows one by one.
    std::optional<QJsonArray> idVeicoli;
    std::optional<QJsonArray> idClienti;
    std::optional<QJsonArray> idCommesse;
    // A list of exactly 1000 job orders still goes by id, while 1001 read whole tables. With the
    // lists left as nullopt, impostaConIdFra asks for every non-null id.
    if (commesse.Count() <= kCommesseLettePerId) {
        idVeicoli.emplace();
        idClienti.emplace();
        idCommesse.emplace();
        for (const TCommessa& commessa : commesse) {
            idVeicoli->append(commessa.FIdVeicolo);
            idClienti->append(commessa.FIdCliente);
            // toLongLong gives 0 for a job order number that is not a number.
            idCommesse->append(commessa.FIDCommessaDMS.toLongLong());
        }
    }
    TSQLQuery& query = dm_.SQLQueryGeneric;
    QHash<int, DettagliCommessa> veicoli;
    impostaConIdFra(QStringLiteral("SELECT IdVeicolo, Targa, Telaio FROM Veicolo WHERE IdVeicolo"),
                    dm_.SQLConnection1.dialect().interiDiListaJson, idVeicoli);
    query.open();
    for (; !query.eof(); query.next()) {
        // The vehicle fills the first two fields; the customer's name and tax code are added
        // below.
        veicoli[static_cast<int>(query.fieldInteger(0))] = {query.fieldText(1), query.fieldText(2)};
    }
    query.close();
    // By the number of the id, quicker to look up than its text: a row is the customer of a
    // job order when its id is the padded form of the job order's customer number, as for
    // getClienteFromDB.
    QHash<qint64, DettagliCommessa> clienti;
    impostaConIdFra(QStringLiteral("SELECT IdCliente, RagioneSociale, CodiceFiscale FROM Cliente "
                                   "WHERE IdCliente"),
                    dm_.SQLConnection1.dialect().testiDiListaJson, idClienti);
    query.open();
    for (; !query.eof(); query.next()) {
        const QString id = query.fieldText(0);
        // A row is kept, keyed by number, only when its id already has the padded form. "00042" is
        // kept under 42, while a row "042" is skipped because padding 42 gives "00042".
        if (const std::optional<qint64> numero = numeroCliente(id);
            numero && AggiungiZeriIdCliente(QString::number(*numero)) == id) {
            clienti[*numero] = {{}, {}, query.fieldText(1), query.fieldText(2)};
        }
    }
    query.close();
    // The sent state is read only for these job orders, or for all of them when no list was built.
    const QSet<qint64> inviate = idInviate(idCommesse);

    std::vector<DettagliCommessa> dettagli;
    dettagli.reserve(static_cast<size_t>(commesse.Count()));
    for (const TCommessa& commessa : commesse) {
        // A vehicle that was not read gives a default DettagliCommessa.
        DettagliCommessa d = veicoli.value(commessa.FIdVeicolo);
        // The job order's customer id is looked up by number whether or not it is padded, so "42"
        // finds the row "00042".
        if (const std::optional<qint64> numero = numeroCliente(commessa.FIdCliente)) {
            if (const auto cliente = clienti.constFind(*numero); cliente != clienti.cend()) {
                d.ragioneSociale = cliente->ragioneSociale;
                d.codiceFiscale = cliente->codiceFiscale;
            }
        }
        d.inviata = inviate.contains(commessa.FIDCommessaDMS.toLongLong());
        dettagli.push_back(std::move(d));
    }
    return dettagli;
}

// Completes a SELECT that ends in a column name. Without a list it appends "IS NOT NULL", which
// matches every row. With a list it appends "IN (...)", using the dialect's fragment with :Ids in
// place of %1, and binds the JSON text. An empty list matches no row.
void JobOrderStore::impostaConIdFra(const QString& sqlFinoAllaColonna,
                                    const QString& listaDelDialetto,
                                    const std::optional<QJsonArray>& ids) {
    TSQLQuery& query = dm_.SQLQueryGeneric;
    if (!ids) {
        query.setSQL(sqlFinoAllaColonna + QStringLiteral(" IS NOT NULL"));
        return;
    }
    query.setSQL(sqlFinoAllaColonna + QStringLiteral(" IN (") +
                 listaDelDialetto.arg(QStringLiteral(":Ids")) + u')');
    query.setParamText(QStringLiteral("Ids"), listaJson(*ids));
}

QString JobOrderStore::getMaxIdCommessa() {
    TSQLQuery& query = dm_.SQLQueryGeneric;
    query.setSQL(QStringLiteral("SELECT MAX(IDCommessaDMS) FROM Commessa"));
    query.open();
    // The highest job order number, read as text.
    const QString id = query.fieldText(0);
    query.close();
    return id;
}

// The market code and the customer id are checked before anything is bound, then bound as
// integers, so "00042" is stored as 42. Column 0 of the statement's result is returned as the new
// job order's id.
QString JobOrderStore::InserisciCommessaNelDB(const TCommessa& commessa) {
    const qint64 codiceMercato = requireWholeNumber(commessa.FCodiceMercato, kCodiceMercato);
    const qint64 idCliente = requireWholeNumber(commessa.FIdCliente, kCodiceCliente);
    TSQLQuery& query = dm_.SQLQueryInsertCommessa;
    query.setParamInteger(QStringLiteral("IdScheda"), commessa.FIdScheda);
    query.setParamText(QStringLiteral("DescrizioneCommessa"), commessa.FDescrizioneCommessa);
    query.setParamInteger(QStringLiteral("MarketCode"), codiceMercato);
    query.setParamInteger(QStringLiteral("IdCliente"), idCliente);
    query.setParamInteger(QStringLiteral("IdVeicolo"), commessa.FIdVeicolo);
    query.open();
    const QString id = query.fieldText(0);
    query.close();
    return id;
}

void JobOrderStore::AggiornaDescrizioneCommessa(const TCommessa& commessa,
                                                const TCliente& cliente) {
    // The number is checked before the transaction opens, so a bad number writes nothing.
    const qint64 idCommessa =
        requireWholeNumber(commessa.FIDCommessaDMS, QStringLiteral("Il numero della commessa"));
    TransactionGuard transaction(dm_.SQLConnection1);
    TSQLQuery& query = dm_.SQLQueryGeneric;
    query.setSQL(
        QStringLiteral("UPDATE Commessa SET DescrizioneCommessa = :Descrizione WHERE "
                       "IDCommessaDMS = :IdCommessa;"));
    query.setParamText(QStringLiteral("Descrizione"), commessa.FDescrizioneCommessa);
    query.setParamInteger(QStringLiteral("IdCommessa"), idCommessa);
    query.execute();
    // An update that finds no row would otherwise be reported as saved.
    if (dm_.SQLConnection1.changes() == 0) {
        throw DatabaseError(
            QStringLiteral("La commessa %1 non è presente nel database: dati non aggiornati.")
                .arg(commessa.FIDCommessaDMS));
    }
    // Throws if the customer row is missing, so the commit below is never reached.
    AggiornaClienteNelDB(cliente);
    transaction.commit();
}

bool JobOrderStore::EsisteCliente(const QString& idCliente) {
    // The id is brought to its padded form before the lookup; a non-numeric id throws.
    return haRighe(QStringLiteral("SELECT IdCliente FROM Cliente WHERE IdCliente = :IdCliente"),
                   QStringLiteral("IdCliente"), idRigaCliente(idCliente));
}

TCliente JobOrderStore::getClienteFromDB(const QString& idCliente) {
    const QString idRiga = idRigaCliente(idCliente);
    TSQLQuery& query = dm_.SQLQueryGeneric;
    query.setSQL(QStringLiteral("SELECT ") + kColonneCliente +
                 QStringLiteral(" FROM Cliente WHERE IdCliente = :IdCliente"));
    query.setParamText(QStringLiteral("IdCliente"), idRiga);
    query.open();
    // The column positions are resolved on the open query.
    TCliente cliente = clienteDallaRiga(query, ColonneCliente::di(query), idRiga);
    query.close();
    return cliente;
}

// Ids are matched exactly as passed, with no padding. The result is keyed by the row's own id
// text, and an id with no row is simply absent.
QHash<QString, TCliente> JobOrderStore::getClientiFromDB(const QStringList& idClienti) {
    TSQLQuery& query = dm_.SQLQueryGeneric;
    query.setSQL(QStringLiteral("SELECT IdCliente, ") + kColonneCliente +
                 QStringLiteral(" FROM Cliente WHERE IdCliente IN (") +
                 dm_.SQLConnection1.dialect().testiDiListaJson.arg(QStringLiteral(":IdClienti")) +
                 u')');
    query.setParamText(QStringLiteral("IdClienti"),
                       listaJson(QJsonArray::fromStringList(idClienti)));
    QHash<QString, TCliente> clienti;
    clienti.reserve(idClienti.size());
    query.open();
    auto closeQuery = qScopeGuard([&] { query.close(); });
    // The position of IdCliente is looked up once, alongside the other customer columns.
    const int idCliente = query.requireColumn(QStringLiteral("IdCliente"));
    const ColonneCliente colonne = ColonneCliente::di(query);
    for (; !query.eof(); query.next()) {
        const QString id = query.fieldText(idCliente);
        clienti.insert(id, clienteDallaRiga(query, colonne, id));
    }
    return clienti;
}

void JobOrderStore::InserisciClienteNelDB(const QString& IdCliente, const QString& RagioneSociale,
                                          const QString& TipoCliente, const QString& CodiceFiscale,
                                          bool MarketingFCA, bool TerzePartiFCA, bool ProfilingFCA,
                                          bool MarketingDealer, bool TerzePartiDealer,
                                          bool ProfilingDealer) {
    // The id goes bare into Scheda and Commessa, and "Valorizza" counts on numbers.
    const QString idRiga = idRigaCliente(IdCliente);
    // The TCliente only carries the values to the binders. DataOraCessionePrivacy is not part of
    // the insert.
    const TCliente cliente = TCliente::Create(idRiga, RagioneSociale, CodiceFiscale, TipoCliente,
                                              QString(), MarketingFCA, TerzePartiFCA, ProfilingFCA,
                                              MarketingDealer, TerzePartiDealer, ProfilingDealer);
    // Built once per process. The consent columns and their placeholders come from the same list,
    // so they line up.
    static const QString inserimento =
        QStringLiteral(
            "INSERT INTO Cliente (IdCliente, RagioneSociale, TipoCliente, "
            "CodiceFiscale, ") +
        colonneConsensi(QStringLiteral("%1")) +
        QStringLiteral(") VALUES (:IdCliente, :RagioneSociale, :TipoCliente, :CodiceFiscale, ") +
        colonneConsensi(QStringLiteral(":%1")) + QStringLiteral(");");
    TSQLQuery& query = dm_.SQLQueryGeneric;
    query.setSQL(inserimento);
    query.setParamText(QStringLiteral("IdCliente"), idRiga);
    query.setParamText(QStringLiteral("RagioneSociale"), cliente.FRagioneSociale);
    query.setParamText(QStringLiteral("TipoCliente"), cliente.FTipoCliente);
    query.setParamText(QStringLiteral("CodiceFiscale"), cliente.FCodiceFiscale);
    impostaConsensi(query, cliente);
    query.execute();
}

void JobOrderStore::AggiornaClienteNelDB(const TCliente& cliente) {
    const QString idRiga = idRigaCliente(cliente.FIdCliente);
    // Built once; each consent becomes "column = :column".
    static const QString consensi = colonneConsensi(QStringLiteral("%1 = :%1"));
    TSQLQuery& query = dm_.SQLQueryGeneric;
    // Every update sets DataOraCessionePrivacy to the dialect's current-time expression.
    // CodiceFiscale is not changed.
    query.setSQL(QStringLiteral("UPDATE Cliente SET RagioneSociale = :RagioneSociale, "
                                "TipoCliente = :TipoCliente, DataOraCessionePrivacy = ") +
                 dm_.SQLConnection1.dialect().adesso + QStringLiteral(", ") + consensi +
                 QStringLiteral(" WHERE IdCliente = :IdCliente ;"));
    query.setParamText(QStringLiteral("RagioneSociale"), cliente.FRagioneSociale);
    query.setParamText(QStringLiteral("TipoCliente"), cliente.FTipoCliente);
    impostaConsensi(query, cliente);
    query.setParamText(QStringLiteral("IdCliente"), idRiga);
    query.execute();
    // A missing customer throws. Inside AggiornaDescrizioneCommessa the throw comes before that
    // method's commit.
    if (dm_.SQLConnection1.changes() == 0) {
        throw DatabaseError(
            QStringLiteral("Il cliente \"%1\" non è presente nel database: dati non aggiornati.")
                .arg(cliente.FIdCliente));
    }
}

QString JobOrderStore::AggiungiZeriIdCliente(const QString& idCliente) {
    // Left-pads with zeros to five characters and never truncates: "42" becomes "00042", and
    // "123456" stays as it is.
    return idCliente.rightJustified(5, QLatin1Char('0'));
}

// A plate names its vehicle whatever the letter case it was typed or stored in, so that a
// plate stored as typed by "Salva Commessa" and one stored in capitals are the same
// vehicle. Where older data holds one plate in two rows, the first row stored counts.
bool JobOrderStore::EsisteVeicolo(const QString& targa) {
    // The dialect's stessaTarga condition takes the :Targa parameter.
    return haRighe(QStringLiteral("SELECT IdVeicolo FROM Veicolo WHERE %1 LIMIT 1")
                       .arg(dm_.SQLConnection1.dialect().stessaTarga),
                   QStringLiteral("Targa"), targa);
}

int JobOrderStore::GetIdVeicoloFromTarga(const QString& targa) {
    // When older data holds the same plate in two rows, ORDER BY IdVeicolo returns the lower id.
    return static_cast<int>(
        leggiIntero(QStringLiteral("SELECT IdVeicolo FROM Veicolo WHERE %1 ORDER BY IdVeicolo "
                                   "LIMIT 1;")
                        .arg(dm_.SQLConnection1.dialect().stessaTarga),
                    QStringLiteral("Targa"), targa));
}

int JobOrderStore::IdVeicoloMemorizzato(const TVeicolo& veicolo) {
    // An existing plate costs two queries and a new one is inserted; SalvaNuovaCommessa calls this
    // inside its own transaction.
    return EsisteVeicolo(veicolo.FTarga)
               ? GetIdVeicoloFromTarga(veicolo.FTarga)
               : InserisciVeicoloNelDB(veicolo.FTarga, veicolo.FCodiceMarca, veicolo.FMVS,
                                       veicolo.FTelaio);
}

TVeicolo JobOrderStore::getVeicoloFromDB(int idVeicolo) {
    TSQLQuery& query = dm_.SQLQueryGeneric;
    query.setSQL(QStringLiteral("SELECT ") + kColonneVeicolo +
                 QStringLiteral(" FROM Veicolo WHERE IdVeicolo = :IdVeicolo"));
    query.setParamInteger(QStringLiteral("IdVeicolo"), idVeicolo);
    query.open();
    TVeicolo veicolo = veicoloDallaRiga(query, ColonneVeicolo::di(query), idVeicolo);
    query.close();
    return veicolo;
}

// A duplicate id in the list gives one entry, and an id with no row gives none.
QHash<int, TVeicolo> JobOrderStore::getVeicoliFromDB(const QList<int>& idVeicoli) {
    TSQLQuery& query = dm_.SQLQueryGeneric;
    query.setSQL(QStringLiteral("SELECT IdVeicolo, ") + kColonneVeicolo +
                 QStringLiteral(" FROM Veicolo WHERE IdVeicolo IN (") +
                 dm_.SQLConnection1.dialect().interiDiListaJson.arg(QStringLiteral(":IdVeicoli")) +
                 u')');
    QJsonArray ids;
    for (const int id : idVeicoli) {
        ids.append(id);
    }
    query.setParamText(QStringLiteral("IdVeicoli"), listaJson(ids));
    QHash<int, TVeicolo> veicoli;
    veicoli.reserve(idVeicoli.size());
    query.open();
    auto closeQuery = qScopeGuard([&] { query.close(); });
    const int idVeicolo = query.requireColumn(QStringLiteral("IdVeicolo"));
    const ColonneVeicolo colonne = ColonneVeicolo::di(query);
    for (; !query.eof(); query.next()) {
        // The id read from the row becomes the key of the result.
        const int id = static_cast<int>(query.fieldInteger(idVeicolo));
        veicoli.insert(id, veicoloDallaRiga(query, colonne, id));
    }
    return veicoli;
}

int JobOrderStore::InserisciVeicoloNelDB(const QString& Targa, const QString& CodiceMarca,
                                         const QString& MVS, const QString& Telaio) {
    TSQLQuery& query = dm_.SQLQueryGeneric;
    // RETURNING hands back the new id in column 0, which is why the query is opened rather than
    // executed.
    query.setSQL(
        QStringLiteral("INSERT INTO Veicolo (Targa, CodiceMarca, MVS, Telaio) VALUES "
                       "(:Targa, :CodiceMarca, :MVS, :Telaio) RETURNING IdVeicolo;"));
    query.setParamText(QStringLiteral("Targa"), Targa);
    query.setParamText(QStringLiteral("CodiceMarca"), CodiceMarca);
    query.setParamText(QStringLiteral("MVS"), MVS);
    query.setParamText(QStringLiteral("Telaio"), Telaio);
    query.open();
    const int id = static_cast<int>(query.fieldInteger(0));
    query.close();
    return id;
}

CommessaSalvata JobOrderStore::SalvaNuovaCommessa(const TCommessa& commessa,
                                                  const TCliente& cliente, const TVeicolo& veicolo,
                                                  OrigineIdCliente origineIdCliente,
                                                  ConsensiCliente consensi) {
    // Refused before anything is written.
    qint64 idCliente = requireWholeNumber(commessa.FIdCliente, kCodiceCliente);
    // The customer id of the job order and that of the customer are checked separately, as both
    // must be numbers.
    requireWholeNumber(commessa.FCodiceMercato, kCodiceMercato);
    requireWholeNumber(cliente.FIdCliente, kCodiceCliente);

    // The write lock first: what is checked below cannot change until the commit.
    TransactionGuard transaction(dm_.SQLConnection1);
    // When the job card already exists, nothing is written: IdScheda is filled,
    // SchedaGiaMemorizzata is true, and the guard is left without commit.
    CommessaSalvata salvata{};
    // A job order without a job card (started without the DMS document) has no code to
    // share with another.
    if (!commessa.FCodiceScheda.isEmpty()) {
        // A 0 from GetIdSchedaFromScheda means that no job card has this code.
        if (const int idScheda = GetIdSchedaFromScheda(commessa.FCodiceScheda); idScheda != 0) {
            salvata.IdScheda = idScheda;
            salvata.SchedaGiaMemorizzata = true;
            return salvata;
        }
    }
    TCliente nuovoCliente = cliente;
    // Only a proposed id is replaced when it is already taken. With rows 00001 and 00002, a
    // proposed 00001 becomes 3, stored in the row as "00003" and in idCliente as the bare 3 for
    // Scheda and Commessa.
    if (origineIdCliente == OrigineIdCliente::proposto && EsisteCliente(cliente.FIdCliente)) {
        idCliente = PrimoIdClienteLibero().value_or(1);
        nuovoCliente.FIdCliente = AggiungiZeriIdCliente(QString::number(idCliente));
    }
    // The vehicle is found by plate, or inserted, before the job card is written, because the job
    // card needs its id.
    salvata.IdVeicolo = IdVeicoloMemorizzato(veicolo);

    TSQLQuery& scheda = dm_.SQLQueryInsertScheda;
    scheda.setParamText(QStringLiteral("CodiceScheda"), commessa.FCodiceScheda);
    scheda.setParamInteger(QStringLiteral("IdCliente"), idCliente);
    scheda.setParamInteger(QStringLiteral("IdVeicolo"), salvata.IdVeicolo);
    scheda.open();
    // Column 0 of the insert's result is the new IdScheda.
    salvata.IdScheda = static_cast<int>(scheda.fieldInteger(0));
    scheda.close();

    // An existing customer row is kept as it is; its consents change only when they are confirmed
    // below.
    if (!EsisteCliente(nuovoCliente.FIdCliente)) {
        InserisciClienteNelDB(nuovoCliente.FIdCliente, nuovoCliente.FRagioneSociale,
                              nuovoCliente.FTipoCliente, nuovoCliente.FCodiceFiscale,
                              nuovoCliente.FMarketingFCA, nuovoCliente.FTerzePartiFCA,
                              nuovoCliente.FProfilingFCA, nuovoCliente.FMarketingDealer,
                              nuovoCliente.FTerzePartiDealer, nuovoCliente.FProfilingDealer);
    }
    if (consensi == ConsensiCliente::Confermati) {
        AggiornaConsensiNelDB(nuovoCliente);
    }
    // Read back from the row, so the caller sees the stored values, the privacy timestamp
    // included.
    salvata.Cliente = getClienteFromDB(nuovoCliente.FIdCliente);

    TCommessa nuova = commessa;
    nuova.FIdScheda = salvata.IdScheda;
    nuova.FIdVeicolo = salvata.IdVeicolo;
    // The bare number, which InserisciCommessaNelDB checks and binds again.
    nuova.FIdCliente = QString::number(idCliente);
    salvata.IDCommessaDMS = InserisciCommessaNelDB(nuova);
    // Every insert above commits here together.
    transaction.commit();
    return salvata;
}

void JobOrderStore::AggiornaConsensiNelDB(const TCliente& cliente) {
    static const QString consensi = colonneConsensi(QStringLiteral("%1 = :%1"));
    TSQLQuery& query = dm_.SQLQueryGeneric;
    // The consents and the privacy timestamp are written together. Unlike AggiornaClienteNelDB,
    // this does not check that a row was changed.
    query.setSQL(QStringLiteral("UPDATE Cliente SET DataOraCessionePrivacy = ") +
                 dm_.SQLConnection1.dialect().adesso + QStringLiteral(", ") + consensi +
                 QStringLiteral(" WHERE IdCliente = :IdCliente;"));
    impostaConsensi(query, cliente);
    query.setParamText(QStringLiteral("IdCliente"), idRigaCliente(cliente.FIdCliente));
    query.execute();
}

void JobOrderStore::AggiornaVeicoloNelDB(const TVeicolo& veicolo) {
    // The plate check and the update run in one transaction.
    TransactionGuard transaction(dm_.SQLConnection1);
    TSQLQuery& query = dm_.SQLQueryGeneric;
    // Looks for another row whose plate matches under the dialect's letter-case rule, leaving this
    // vehicle's own row out.
    query.setSQL(QStringLiteral("SELECT IdVeicolo FROM Veicolo WHERE %1 AND IdVeicolo <> "
                                ":IdVeicolo LIMIT 1;")
                     .arg(dm_.SQLConnection1.dialect().stessaTarga));
    query.setParamText(QStringLiteral("Targa"), veicolo.FTarga);
    query.setParamInteger(QStringLiteral("IdVeicolo"), veicolo.FIDVeicolo);
    query.open();
    const bool altroVeicolo = !query.eof();
    query.close();
    // One plate names one vehicle: the job orders of the other vehicle would become this one's.
    if (altroVeicolo) {
        throw TavornoError(QStringLiteral("La targa \"%1\" è già di un altro veicolo registrato: "
                                          "dati non aggiornati.")
                               .arg(veicolo.FTarga));
    }
    query.setSQL(
        QStringLiteral("UPDATE Veicolo SET Targa = :Targa, CodiceMarca = :CodiceMarca, MVS = :MVS, "
                       "Telaio = :Telaio WHERE IdVeicolo = :IdVeicolo;"));
    query.setParamText(QStringLiteral("Targa"), veicolo.FTarga);
    query.setParamText(QStringLiteral("CodiceMarca"), veicolo.FCodiceMarca);
    query.setParamText(QStringLiteral("MVS"), veicolo.FMVS);
    query.setParamText(QStringLiteral("Telaio"), veicolo.FTelaio);
    query.setParamInteger(QStringLiteral("IdVeicolo"), veicolo.FIDVeicolo);
    query.execute();
    // An id that has no row throws before the commit.
    if (dm_.SQLConnection1.changes() == 0) {
        throw DatabaseError(QStringLiteral(
            "Il veicolo della commessa non è presente nel database: dati non aggiornati."));
    }
    transaction.commit();
}

void JobOrderStore::SovrascriviCommessaNelDB(const TCommessa& commessa, const TCliente& cliente,
                                             const TVeicolo& veicolo) {
    // The outer guard wraps both calls, each of which opens its own guard on the same connection.
    TransactionGuard transaction(dm_.SQLConnection1);
    AggiornaDescrizioneCommessa(commessa, cliente);
    AggiornaVeicoloNelDB(veicolo);
    transaction.commit();
}

// Returns the smallest positive number not in use, or nullopt for an empty table. Ids 1, 2, 4 give
// 3; ids 2, 3 give 1; ids 1, 2, 3 give 4.
std::optional<qint64> JobOrderStore::PrimoIdClienteLibero() {
    std::vector<qint64> usati;
    {
        TSQLQuery& query = dm_.SQLQueryGeneric;
        query.setSQL(QStringLiteral("SELECT IdCliente FROM Cliente ORDER BY IdCliente;"));
        query.open();
        auto closeQuery = qScopeGuard([&] { query.close(); });
        for (; !query.eof(); query.next()) {
            const QString id = query.fieldText(QStringLiteral("IdCliente"));
            bool ok = false;
            usati.push_back(id.toLongLong(&ok));
            // A single non-numeric id throws, so no id is proposed.
            if (!ok) {
                throw ConversionError(
                    QStringLiteral("Il codice cliente \"%1\" presente nel database non è un "
                                   "numero intero: impossibile proporre un nuovo codice.")
                        .arg(id));
            }
        }
    }
    if (usati.empty()) {
        return std::nullopt;
    }
    // By number, not by text: as text 100000 comes before 99999.
    std::sort(usati.begin(), usati.end());
    qint64 libero = 1;
    for (const qint64 id : usati) {
        // A number that repeats, as with "01" and "001", or any value below libero, falls through
        // both tests and is passed over.
        if (id == libero) {
            ++libero;
        } else if (id > libero) {
            break;
        }
    }
    return libero;
}

void JobOrderStore::EliminaCommesse(const std::vector<TCommessa>& commesse) {
    try {
        // The cascade holds on every connection: foreign keys are on from the moment it opens.
        TransactionGuard transaction(dm_.SQLConnection1);
        TSQLQuery& elimina = dm_.SQLQueryEliminaScheda;
        for (const TCommessa& commessa : commesse) {
            // Deletes by job card id; everything beneath the job card goes through the foreign-key
            // cascade.
            elimina.setParamInteger(QStringLiteral("IDSCHE"), commessa.FIdScheda);
            elimina.execute();
        }
        transaction.commit();
    } catch (const DatabaseError& error) {
        throw DatabaseError(QStringLiteral("Impossibile eliminare le commesse selezionate.\r\n%1"
                                           "\r\nNessuna commessa è stata eliminata.")
                                .arg(error.message()));
    }
}

TListaCommesse JobOrderStore::ricaricaCommesse(const TListaCommesse& commesse) {
    QJsonArray ids;
    for (const TCommessa& commessa : commesse) {
        // Job order numbers that are not numbers are dropped before the query.
        if (const std::optional<qint64> id = wholeNumberFromText(commessa.FIDCommessaDMS)) {
            ids.append(*id);
        }
    }
    TSQLQuery& query = dm_.SQLQueryGeneric;
    query.setSQL(QStringLiteral(
                     "SELECT IDCommessaDMS, DescrizioneCommessa, CodiceScheda, Commessa.IdScheda, "
                     "DataCommessa, MarketCode, Commessa.IdCliente, Commessa.IdVeicolo FROM "
                     "Commessa, Scheda WHERE Commessa.IdScheda = Scheda.IdScheda AND "
                     "IDCommessaDMS IN (") +
                 dm_.SQLConnection1.dialect().interiDiListaJson.arg(QStringLiteral(":IdCommesse")) +
                 u')');
    query.setParamText(QStringLiteral("IdCommesse"), listaJson(ids));
    QHash<QString, TCommessa> memorizzate;
    {
        query.open();
        auto closeQuery = qScopeGuard([&] { query.close(); });
        const ColonneCommessa colonne = ColonneCommessa::di(query);
        TestiRipetuti ripetuti;
        for (; !query.eof(); query.next()) {
            TCommessa commessa = colonne.leggi(query, ripetuti, codiceOfficina_);
            // Stored by the row's id text, so a requested id must read exactly as the row's to be
            // found.
            memorizzate.insert(commessa.FIDCommessaDMS, std::move(commessa));
        }
    }
    TListaCommesse attuali;
    // The result keeps the order of the request and leaves out job orders no longer in the
    // database. Each one found reloads its complaints separately.
    for (const TCommessa& richiesta : commesse) {
        const auto trovata = memorizzate.constFind(richiesta.FIDCommessaDMS);
        if (trovata == memorizzate.constEnd()) {
            continue;
        }
        TCommessa commessa = *trovata;
        commessa.FListaInconvenienti = complaints_.getListaInconvenientiFromDB(commessa);
        attuali.Add(std::move(commessa));
    }
    return attuali;
}

void JobOrderStore::conLockDiScrittura(const std::function<void()>& azione) {
    // azione runs under a write transaction, which commits only if azione returns without
    // throwing.
    TransactionGuard transaction(dm_.SQLConnection1);
    azione();
    transaction.commit();
}

QStringList JobOrderStore::ImpostaCommesseComeInviate(const TListaCommesse& commesse) {
    // All the marks commit together. Job orders that are missing are returned rather than failing
    // the batch.
    TransactionGuard transaction(dm_.SQLConnection1);
    QStringList assenti;
    TSQLQuery& query = dm_.SQLQueryImpostaCommessaComeInviata;
    for (const TCommessa& commessa : commesse) {
        const std::optional<qint64> id = wholeNumberFromText(commessa.FIDCommessaDMS);
        // For a non-numeric id no update runs, and the || below short-circuits before changes()
        // would read the previous statement's count.
        if (id) {
            // A Stato of 1 marks a job order as sent.
            query.setParamInteger(QStringLiteral("Stato"), 1);
            query.setParamInteger(QStringLiteral("IDCOMM"), *id);
            query.execute();
            query.close();
        }
        // Deleted since it was exported: there is nothing to mark, and the others must be
        // marked all the same, or they would be sent a second time.
        if (!id || dm_.SQLConnection1.changes() == 0) {
            assenti.append(commessa.FIDCommessaDMS);
        }
    }
    transaction.commit();
    return assenti;
}
