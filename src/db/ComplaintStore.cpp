/*
 * Saves, deletes and loads complaints with their operations and parts through the data module's
 * queries, every value bound as a parameter. A save opens a TransactionGuard, writes the complaint
 * row, then writes each operation and part with salvaRighe, which inserts the rows without an id
 * (or every row, for a new complaint) and updates the others, collecting the ids the inserts
 * return. Only after commit does assegnaNuoviId copy those ids into the complaint's lists. Loading
 * reads the complaints of one job order and, for each, its operations and parts through the row
 * helpers of ComplaintRows. An update that changes no row throws DatabaseError through
 * richiediRigaCambiata.
 */
#include "db/ComplaintStore.h"

#include "db/ComplaintRows.h"
#include "db/DatabaseError.h"
#include "db/RepeatedTexts.h"
#include "db/TransactionGuard.h"
#include "db/UnitDB.h"
#include "platform/WholeNumber.h"

#include <QScopeGuard>

// The job order is checked first, so a vanished one gives a message naming it rather than a
// foreign-key failure. An exception thrown before commit() skips the commit and the id assignment.
int ComplaintStore::SalvaNuovoInconveniente(const TInconveniente& inconveniente) {
    TransactionGuard transaction(dm_.SQLConnection1);
    richiediCommessa(inconveniente.FIdCommessaDMS);
    // A copy, because the rows must be written under the complaint id just returned and
    // `inconveniente` is const.
    TInconveniente salvato = inconveniente;
    salvato.FIdInconveniente = InserisciInconvenienteNelDB(inconveniente);
    const NuoviIdRighe nuovi = InserisciOperazioniERicambiNelDB(salvato);
    transaction.commit();
    // Runs only after commit: if, say, the second part's insert throws, no list entry is given an
    // id of a row that was never committed.
    assegnaNuoviId(inconveniente, salvato.FIdInconveniente, nuovi);
    return salvato.FIdInconveniente;
}

void ComplaintStore::SalvaInconvenienteModificato(const TInconveniente& inconveniente) {
    TransactionGuard transaction(dm_.SQLConnection1);
    // Throws when the complaint's row is gone, before any operation or part is written.
    AggiornaInconvenienteNelDB(inconveniente);
    const NuoviIdRighe nuovi = AggiornaOperazioniERicambiNelDB(inconveniente);
    transaction.commit();
    // The complaint already has its row, so its own id is passed.
    assegnaNuoviId(inconveniente, inconveniente.FIdInconveniente, nuovi);
}

namespace {

template <typename Record>
void assegnaId(ListaRighe<Record>* righe, int idInconveniente,
               const std::vector<std::pair<int, int>>& nuovi) {
    constexpr const auto& tipo = descrizioneRiga<Record>;
    // The list is changed even though the complaint is const, because get() on the shared_ptr
    // yields a non-const pointer. Each pair is (position in the list, new id); the positions are
    // those salvaRighe counted, so the list must keep its order between the save and this step.
    for (const auto& [posizione, id] : nuovi) {
        Record riga = righe->Get(posizione).value();
        riga.*tipo.id = id;
        riga.FIdInconveniente = idInconveniente;
        righe->Replace(posizione, riga);
    }
}

}  // namespace

void ComplaintStore::assegnaNuoviId(const TInconveniente& inconveniente, int idInconveniente,
                                    const NuoviIdRighe& nuovi) {
    // A null list makes salvaRighe return no pairs, so the loop never dereferences it.
    assegnaId<TOperazione>(inconveniente.FListaOperazioni.get(), idInconveniente, nuovi.operazioni);
    assegnaId<TRicambio>(inconveniente.FListaRicambi.get(), idInconveniente, nuovi.ricambi);
}

// The RETURNING clause makes the insert give a one-row result, so it is opened rather than
// executed and the new id is read from column 0.
int ComplaintStore::InserisciInconvenienteNelDB(const TInconveniente& inconveniente) {
    TSQLQuery& query = dm_.SQLQueryGeneric;
    query.setSQL(QStringLiteral(
        "INSERT INTO Inconveniente (IdCommessa, Descrizione, CodiceACarico, TipoIntervento) "
        "VALUES (:IDCOMMESSA, :DESCRIZIONE, :CODICEACARICO, :TIPOINTERVENTO) RETURNING "
        "IdInconveniente;"));
    query.setParamText(QStringLiteral("IDCOMMESSA"), inconveniente.FIdCommessaDMS);
    query.setParamText(QStringLiteral("DESCRIZIONE"), inconveniente.FDescrizione);
    query.setParamText(QStringLiteral("CODICEACARICO"), testoCodice(inconveniente.FCodiceACarico));
    query.setParamText(QStringLiteral("TIPOINTERVENTO"),
                       testoCodice(inconveniente.FTipoIntervento));
    query.open();
    const int id = static_cast<int>(query.fieldInteger(0));
    query.close();
    return id;
}

// Every column is rewritten from the record, IdCommessa included.
void ComplaintStore::AggiornaInconvenienteNelDB(const TInconveniente& inconveniente) {
    TSQLQuery& query = dm_.SQLQueryGeneric;
    query.setSQL(QStringLiteral(
        "UPDATE Inconveniente SET IdCommessa = :IDCOMMESSA, Descrizione = :DESCRIZIONE, "
        "CodiceACarico = :CODICEACARICO, TipoIntervento = :TIPOINTERVENTO WHERE "
        "IdInconveniente = :IDINCONVENIENTE;"));
    query.setParamText(QStringLiteral("IDCOMMESSA"), inconveniente.FIdCommessaDMS);
    query.setParamText(QStringLiteral("DESCRIZIONE"), inconveniente.FDescrizione);
    query.setParamText(QStringLiteral("CODICEACARICO"), testoCodice(inconveniente.FCodiceACarico));
    query.setParamText(QStringLiteral("TIPOINTERVENTO"),
                       testoCodice(inconveniente.FTipoIntervento));
    query.setParamInteger(QStringLiteral("IDINCONVENIENTE"), inconveniente.FIdInconveniente);
    query.execute();
    richiediRigaCambiata(QStringLiteral("L'inconveniente \"%1\" non è più presente nel database: "
                                        "forse è stato eliminato da un'altra postazione. "
                                        "Inconveniente non salvato.")
                             .arg(inconveniente.FDescrizione));
}

// Has its own TransactionGuard so that, called on its own, all the rows are written together;
// inside a save it opens a second guard on the same connection.
NuoviIdRighe ComplaintStore::InserisciOperazioniERicambiNelDB(const TInconveniente& inconveniente) {
    TransactionGuard transaction(dm_.SQLConnection1);
    // Operations are written before parts; an exception from either skips the commit.
    NuoviIdRighe nuovi{salvaRighe<TOperazione>(inconveniente, Salvataggio::inserisciTutte),
                       salvaRighe<TRicambio>(inconveniente, Salvataggio::inserisciTutte)};
    transaction.commit();
    return nuovi;
}

NuoviIdRighe ComplaintStore::AggiornaOperazioniERicambiNelDB(const TInconveniente& inconveniente) {
    TransactionGuard transaction(dm_.SQLConnection1);
    NuoviIdRighe nuovi{salvaRighe<TOperazione>(inconveniente, Salvataggio::secondoId),
                       salvaRighe<TRicambio>(inconveniente, Salvataggio::secondoId)};
    transaction.commit();
    return nuovi;
}

template <typename Record>
std::vector<std::pair<int, int>> ComplaintStore::salvaRighe(const TInconveniente& inconveniente,
                                                            Salvataggio salvataggio) {
    constexpr const auto& tipo = descrizioneRiga<Record>;
    std::vector<std::pair<int, int>> nuovi;
    // The member pointer of the description picks FListaOperazioni or FListaRicambi; a null list
    // writes nothing and returns no ids.
    const std::shared_ptr<ListaRighe<Record>>& righe = inconveniente.*tipo.lista;
    if (!righe) {
        return nuovi;
    }
    const IstruzioniRiga& sql = istruzioni<Record>();
    TSQLQuery& query = dm_.SQLQueryGeneric;
    // Counts every row, inserted or updated, so it stays the record's index in the list: a list of
    // ids [7, -1, -1] in secondoId mode updates row 7 and returns (1, new id) and (2, new id).
    int posizione = 0;
    for (const Record& riga : *righe) {
        // With inserisciTutte even a record that carries an id gets a new row; otherwise only a
        // negative id marks a new one.
        const bool nuova = salvataggio == Salvataggio::inserisciTutte || riga.*tipo.id < 0;
        // Set again for each row because the one shared query switches between insert and update.
        query.setSQL(nuova ? sql.inserimento : sql.aggiornamento);
        impostaRiga(query, riga, inconveniente.FIdInconveniente);
        if (nuova) {
            // The insert gives its row's id back itself.
            query.open();
            nuovi.emplace_back(posizione, static_cast<int>(query.fieldInteger(0)));
            query.close();
        } else {
            // impostaRiga leaves the id unbound, so the update's WHERE parameter is bound here.
            query.setParamInteger(QString::fromLatin1(tipo.parametroId), riga.*tipo.id);
            query.execute();
            // The message names the row by its description, so the user sees which operation or
            // part was lost.
            richiediRigaCambiata(
                QString::fromUtf8(tipo.nonPiuPresente).arg(riga.*tipo.descrizione));
        }
        ++posizione;
    }
    return nuovi;
}

// The engine would refuse the complaint of a missing job order only as a broken foreign key.
void ComplaintStore::richiediCommessa(const QString& idCommessaDMS) {
    // A text that is not a whole number cannot name a row, so it counts as missing without any
    // query.
    const std::optional<qint64> id = wholeNumberFromText(idCommessaDMS);
    bool presente = false;
    if (id) {
        TSQLQuery& query = dm_.SQLQueryGeneric;
        query.setSQL(QStringLiteral(
            "SELECT IDCommessaDMS FROM Commessa WHERE IDCommessaDMS = :IdCommessa"));
        query.setParamInteger(QStringLiteral("IdCommessa"), *id);
        query.open();
        // eof right after open means no row matched.
        presente = !query.eof();
        query.close();
    }
    if (!presente) {
        throw DatabaseError(QStringLiteral("La commessa %1 non è più presente nel database: forse "
                                           "è stata eliminata da un'altra postazione. "
                                           "Inconveniente non salvato.")
                                .arg(idCommessaDMS));
    }
}

// The caller builds the message, with the row's description, before the check.
void ComplaintStore::richiediRigaCambiata(const QString& messaggio) {
    if (dm_.SQLConnection1.changes() == 0) {
        throw DatabaseError(messaggio);
    }
}

// Deletes by id alone and checks no change count, so a row already gone, or a record with id -1,
// is deleted silently.
template <typename Record>
void ComplaintStore::eliminaRiga(const Record& riga) {
    constexpr const auto& tipo = descrizioneRiga<Record>;
    TSQLQuery& query = dm_.SQLQueryGeneric;
    query.setSQL(istruzioni<Record>().eliminazione);
    query.setParamInteger(QString::fromLatin1(tipo.parametroEliminazione), riga.*tipo.id);
    query.execute();
}

void ComplaintStore::EliminaOperazioneDalDB(const TOperazione& operazione) {
    eliminaRiga(operazione);
}

void ComplaintStore::EliminaRicambioDalDB(const TRicambio& ricambio) {
    eliminaRiga(ricambio);
}

// No change count is checked, so a complaint already deleted elsewhere raises no error.
void ComplaintStore::EliminaInconvenienteDalDB(const TInconveniente& inconveniente) {
    TSQLQuery& query = dm_.SQLQueryGeneric;
    query.setSQL(QStringLiteral("DELETE FROM Inconveniente WHERE IdInconveniente = :IDINC;"));
    query.setParamInteger(QStringLiteral("IDINC"), inconveniente.FIdInconveniente);
    query.execute();
}

// Uses the data module's dedicated query, setting only its parameter; the operations and parts of
// each complaint are read through SQLQueryGeneric while this query stays open on its current row.
// The scope guard closes it on return or on an exception.
std::shared_ptr<TListaInconvenienti> ComplaintStore::getListaInconvenientiFromDB(
    const TCommessa& commessa) {
    auto lista = std::make_shared<TListaInconvenienti>();
    // A job order without a row (an empty id) has no complaint.
    const std::optional<qint64> idCommessa = wholeNumberFromText(commessa.FIDCommessaDMS);
    if (!idCommessa) {
        return lista;
    }
    TSQLQuery& query = dm_.SQLQueryGetListaInconvenientiFromIdCommessaDMS;
    query.setParamInteger(QStringLiteral("IDCOMMDMS"), *idCommessa);
    query.open();
    auto closeQuery = qScopeGuard([&] { query.close(); });
    const ColonneInconveniente colonne = ColonneInconveniente::di(query);
    for (; !query.eof(); query.next()) {
        // The job order id is taken from the caller's record as text, not from the row.
        TInconveniente inconveniente = leggiInconveniente(query, colonne, commessa.FIDCommessaDMS);
        inconveniente.FListaOperazioni = getListaOperazioniFromDB(inconveniente.FIdInconveniente);
        inconveniente.FListaRicambi = getListaRicambiFromDB(inconveniente.FIdInconveniente);
        lista->Add(std::move(inconveniente));
    }
    return lista;
}

std::shared_ptr<TListaOperazioni> ComplaintStore::getListaOperazioniFromDB(int idInconveniente) {
    return caricaRighe<TOperazione>(idInconveniente);
}

std::shared_ptr<TListaRicambi> ComplaintStore::getListaRicambiFromDB(int idInconveniente) {
    return caricaRighe<TRicambio>(idInconveniente);
}

// A fresh TestiRipetuti for each load, so texts are shared only within one list; the scope guard
// closes the query even when a read throws.
template <typename Record>
std::shared_ptr<ListaRighe<Record>> ComplaintStore::caricaRighe(int idInconveniente) {
    auto lista = std::make_shared<ListaRighe<Record>>();
    TSQLQuery& query = dm_.SQLQueryGeneric;
    query.setSQL(istruzioni<Record>().perInconveniente);
    query.setParamInteger(QStringLiteral("IDINC"), idInconveniente);
    query.open();
    auto closeQuery = qScopeGuard([&] { query.close(); });
    const ColonneRiga<Record> colonne = ColonneRiga<Record>::di(query);
    TestiRipetuti ripetuti;
    for (; !query.eof(); query.next()) {
        lista->Add(leggiRiga(query, colonne, ripetuti));
    }
    return lista;
}
