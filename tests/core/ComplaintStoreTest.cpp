/*
 * Tests the complaint store on each engine in kMotori: new and changed complaints with their
 * operations and parts are saved, loaded, deleted and checked against the rows probe reads. SetUp
 * saves one job order, and every test files its complaints under that job order's id. commessa()
 * and ricaricato() give a test the store's own view of that job order's last complaint, so an edit
 * always starts from what was stored. Failures are injected through probe.failOn and removed with
 * probe.stopFailing. The tests then check what stays in the tables after an error: both a refused
 * save and one stopped half-way must leave nothing of the save behind.
 */
#include "StoreFixture.h"

#include "db/DatabaseError.h"

namespace {

class ComplaintStoreTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // A skipped base SetUp means the test will be skipped, so no job order is saved and
        // idCommessa stays empty.
        if (!IsSkipped()) {
            idCommessa = salvaCommessa(QStringLiteral("SCH-1")).IDCommessaDMS;
        }
    }

    TCommessa commessa() {
        // Only the id is set, and that is all getListaInconvenientiFromDB is given here to find
        // the job order's complaints.
        TCommessa c;
        c.FIDCommessaDMS = idCommessa;
        return c;
    }

    // The job order's last complaint as the store gives it back.
    TInconveniente ricaricato() {
        // The last item is taken because tests add complaints one after another, so the last one
        // is the complaint saved most recently.
        auto lista = complaints.getListaInconvenientiFromDB(commessa());
        // value_or turns a missing item into a default complaint rather than dereferencing
        // nothing.
        return lista->Get(lista->Count() - 1).value_or(TInconveniente{});
    }

    // IDCommessaDMS of the job order saved in SetUp.
    QString idCommessa;
};

TEST_P(ComplaintStoreTest, TextsComeBackExactlyThroughInsertsAndUpdates) {
    // Apostrophes, double quotes, a fragment that would change a statement built by pasting
    // strings, and the empty string; each is put into every text field of the complaint, its
    // operation and its part.
    const QString testi[] = {
        QStringLiteral("Rumore all'avantreno dell'auto"),
        QStringLiteral("Tagliando \"A\" e 'B'"),
        QStringLiteral("Spia ABS accesa; perché? ' OR '1'='1"),
        QStringLiteral(""),
    };
    // Complaints pile up across iterations under the same job order, and ricaricato reads back the
    // one just saved.
    for (const QString& testo : testi) {
        SCOPED_TRACE(testo.toStdString());
        TInconveniente nuovo =
            inconveniente(-1, idCommessa, testo, {operazione(-1, testo, testo, testo)},
                          {ricambio(-1, testo, testo)});
        nuovo.FIdInconveniente = complaints.SalvaNuovoInconveniente(nuovo);
        TInconveniente letto = ricaricato();
        EXPECT_EQ(letto.FDescrizione, testo);
        EXPECT_EQ(letto.FListaOperazioni->Get(0)->Fdescrizione, testo);
        EXPECT_EQ(letto.FListaOperazioni->Get(0)->Fprezzo, testo);
        EXPECT_EQ(letto.FListaOperazioni->Get(0)->Fcodice, testo);
        EXPECT_EQ(letto.FListaRicambi->Get(0)->FDescrizione, testo);
        EXPECT_EQ(letto.FListaRicambi->Get(0)->FCodiceRicambio, testo);

        // The updates write what the reloaded records hold, changed.
        const QString cambiato = testo + QStringLiteral(" l'ultima");
        letto.FDescrizione = cambiato;
        TOperazione o = *letto.FListaOperazioni->Get(0);
        o.Fdescrizione = cambiato;
        // Remove and Add replace the operation with its edited copy, which keeps its stored id, so
        // the save must update that row rather than insert a new one.
        letto.FListaOperazioni->Remove(0);
        letto.FListaOperazioni->Add(o);
        TRicambio r = *letto.FListaRicambi->Get(0);
        r.FDescrizione = cambiato;
        letto.FListaRicambi->Remove(0);
        letto.FListaRicambi->Add(r);
        complaints.SalvaInconvenienteModificato(letto);
        const TInconveniente riletto = ricaricato();
        EXPECT_EQ(riletto.FDescrizione, cambiato);
        EXPECT_EQ(riletto.FListaOperazioni->Get(0)->Fdescrizione, cambiato);
        EXPECT_EQ(riletto.FListaRicambi->Get(0)->FDescrizione, cambiato);
    }
}

TEST_P(ComplaintStoreTest, CodesRoundTripIncludingNoCode) {
    TInconveniente senzaCodici = inconveniente(-1, idCommessa, QStringLiteral("Senza codici"),
                                               {TOperazione::Create(-1, -1, "", "", "", QChar())},
                                               {TRicambio::Create(-1, -1, "", "", QChar())});
    senzaCodici.FCodiceACarico = QChar();
    senzaCodici.FTipoIntervento = QChar();
    const int id = complaints.SalvaNuovoInconveniente(senzaCodici);
    // Each column is shown quoted, or as NULL when it is null; "'',''" therefore means a null
    // QChar was stored as an empty string in both columns, not as NULL.
    EXPECT_EQ(probe.scalar(QStringLiteral("SELECT COALESCE('''' || CodiceACarico || '''', "
                                          "'NULL') || ',' || COALESCE('''' || TipoIntervento || "
                                          "'''', 'NULL') FROM Inconveniente WHERE "
                                          "IdInconveniente = %1")
                               .arg(id)),
              QStringLiteral("'',''"));
    // Reading the empty strings back must give null QChars again, for the complaint and for its
    // operation and part alike.
    const TInconveniente letto = ricaricato();
    EXPECT_TRUE(letto.FCodiceACarico.isNull());
    EXPECT_TRUE(letto.FTipoIntervento.isNull());
    EXPECT_TRUE(letto.FListaOperazioni->Get(0)->FcodiceACarico.isNull());
    EXPECT_TRUE(letto.FListaRicambi->Get(0)->FCodiceACarico.isNull());
}

TEST_P(ComplaintStoreTest, ComplaintWithoutOperationsOrPartsAndJobOrderWithoutComplaints) {
    // A job order with no complaints gives an empty list, not a failure.
    EXPECT_EQ(complaints.getListaInconvenientiFromDB(commessa())->Count(), 0);
    complaints.SalvaNuovoInconveniente(inconveniente(-1, idCommessa, QStringLiteral("Solo")));
    // A complaint with no operations or parts writes exactly one row.
    EXPECT_EQ(probe.count(QStringLiteral("Inconveniente")), 1);
    EXPECT_EQ(probe.count(QStringLiteral("Operazione")), 0);
    EXPECT_EQ(probe.count(QStringLiteral("Ricambio")), 0);
    const TInconveniente letto = ricaricato();
    EXPECT_EQ(letto.FIdCommessaDMS, idCommessa);
    EXPECT_EQ(letto.FListaOperazioni->Count(), 0);
    EXPECT_EQ(letto.FListaRicambi->Count(), 0);
}

TEST_P(ComplaintStoreTest, OfferedRecordsAreStoredUnderTheSavedComplaint) {
    // Offered from the job card: their own complaint id is -1, or another complaint's.
    TOperazione offerta = operazione(-1, QStringLiteral("Sostituzione olio"));
    TRicambio altrove = ricambio(-1, QStringLiteral("Filtro olio"));
    altrove.FIdInconveniente = 999;
    const int id = complaints.SalvaNuovoInconveniente(
        inconveniente(-1, idCommessa, QStringLiteral("Tagliando"), {offerta}, {altrove}));
    // Both rows carry the new id, so the 999 given to the part is ignored.
    EXPECT_EQ(probe.rows(QStringLiteral("SELECT IdInconveniente FROM Operazione UNION ALL "
                                        "SELECT IdInconveniente FROM Ricambio")),
              QStringList({QString::number(id), QString::number(id)}));
    EXPECT_EQ(ricaricato().FListaOperazioni->Get(0)->FIdInconveniente, id);
}

TEST_P(ComplaintStoreTest, ChangedComplaintInsertsNewAndUpdatesStoredInListOrder) {
    complaints.SalvaNuovoInconveniente(inconveniente(-1, idCommessa, QStringLiteral("Freni"),
                                                     {operazione(-1, QStringLiteral("Pastiglie"))},
                                                     {ricambio(-1, QStringLiteral("Disco"))}));
    TInconveniente letto = ricaricato();
    const TOperazione memorizzata = *letto.FListaOperazioni->Get(0);
    const TRicambio ricambioMemorizzato = *letto.FListaRicambi->Get(0);
    TOperazione cambiata = memorizzata;
    cambiata.Fdescrizione = QStringLiteral("Pastiglie anteriori");
    // The stored operation goes second in the list, between two new ones.
    letto.FListaOperazioni->Remove(0);
    letto.FListaOperazioni->Add(operazione(-1, QStringLiteral("Prima nuova")));
    letto.FListaOperazioni->Add(cambiata);
    letto.FListaOperazioni->Add(operazione(-1, QStringLiteral("Seconda nuova")));
    letto.FListaRicambi->Add(ricambio(-1, QStringLiteral("Pinza")));
    letto.FDescrizione = QStringLiteral("Freni rumorosi");

    complaints.SalvaInconvenienteModificato(letto);

    const TInconveniente riletto = ricaricato();
    EXPECT_EQ(riletto.FDescrizione, QStringLiteral("Freni rumorosi"));
    QStringList operazioni;
    for (const TOperazione& o : *riletto.FListaOperazioni) {
        operazioni << o.Fdescrizione;
    }
    // The reload puts the stored operation first although the list had it second; the two new ones
    // follow in list order.
    EXPECT_EQ(operazioni, QStringList({"Pastiglie anteriori", "Prima nuova", "Seconda nuova"}));
    // Same id: the stored row was updated in place, not deleted and inserted again.
    EXPECT_EQ(riletto.FListaOperazioni->Get(0)->FIdOperazione, memorizzata.FIdOperazione);
    // The new operations get increasing ids in the order they stand in the list.
    EXPECT_LT(riletto.FListaOperazioni->Get(1)->FIdOperazione,
              riletto.FListaOperazioni->Get(2)->FIdOperazione);
    EXPECT_EQ(riletto.FListaRicambi->Count(), 2);
    // The part nobody touched comes back equal in every field.
    EXPECT_EQ(*riletto.FListaRicambi->Get(0), ricambioMemorizzato);
}

TEST_P(ComplaintStoreTest, DeletingRowsOneByOneAndTheComplaintWithItsRows) {
    const int id = complaints.SalvaNuovoInconveniente(inconveniente(
        -1, idCommessa, QStringLiteral("Clima"),
        {operazione(-1, QStringLiteral("Ricarica")), operazione(-1, QStringLiteral("Controllo"))},
        {ricambio(-1, QStringLiteral("Gas")), ricambio(-1, QStringLiteral("Filtro"))}));
    TInconveniente letto = ricaricato();
    // Removes "Ricarica" and "Filtro", so only "Controllo" and "Gas" remain.
    complaints.EliminaOperazioneDalDB(*letto.FListaOperazioni->Get(0));
    complaints.EliminaRicambioDalDB(*letto.FListaRicambi->Get(1));
    EXPECT_EQ(probe.rows(QStringLiteral("SELECT Descrizione FROM Operazione UNION ALL SELECT "
                                        "Descrizione FROM Ricambio")),
              QStringList({"Controllo", "Gas"}));

    // Deleting the complaint also takes its remaining operation and part.
    complaints.EliminaInconvenienteDalDB(letto);
    EXPECT_EQ(probe.count(QStringLiteral("Inconveniente")), 0);
    EXPECT_EQ(probe.count(QStringLiteral("Operazione")), 0);
    EXPECT_EQ(probe.count(QStringLiteral("Ricambio")), 0);
    EXPECT_EQ(complaints.getListaOperazioniFromDB(id)->Count(), 0);
}

TEST_P(ComplaintStoreTest, LoadersIgnoreRowsWhoseComplaintOrJobOrderIsGone) {
    complaints.SalvaNuovoInconveniente(inconveniente(-1, idCommessa, QStringLiteral("Vero"),
                                                     {operazione(-1, QStringLiteral("Vera"))}));
    // Left behind by a database that did not enforce its foreign keys.
    probe.allowOrphans();
    probe.exec(QStringLiteral(
        "INSERT INTO Inconveniente (IdInconveniente, IdCommessa, Descrizione) VALUES (500, 999, "
        "'Orfano');"
        "INSERT INTO Operazione (Prezzo, Descrizione, IdInconveniente) VALUES ('1', 'Di nessuno', "
        "777);"
        "INSERT INTO Ricambio (Descrizione, IdInconveniente) VALUES ('Di nessuno', 777);"));
    TCommessa assente;
    assente.FIDCommessaDMS = QStringLiteral("999");
    // A complaint row names job order 999, but with no such job order the loader gives nothing.
    EXPECT_EQ(complaints.getListaInconvenientiFromDB(assente)->Count(), 0);
    EXPECT_EQ(complaints.getListaOperazioniFromDB(777)->Count(), 0);
    EXPECT_EQ(complaints.getListaRicambiFromDB(777)->Count(), 0);
    // The real complaint still shows its one operation and none of the orphans.
    EXPECT_EQ(ricaricato().FListaOperazioni->Count(), 1);
}

// Another workstation deleted a row the editor still shows: saving into it is an error that
// names it, and nothing of the save is written.
TEST_P(ComplaintStoreTest, SavingIntoRowsDeletedElsewhereFailsAndWritesNothing) {
    // Each case deletes one table's rows after the reload; the message names the row by the text
    // the editor holds, so the complaint and the operation carry their edited descriptions and the
    // part keeps "Disco".
    const struct {
        const char* eliminazione;
        const char* messaggio;
    } casi[] = {
        {"DELETE FROM Inconveniente",
         "L'inconveniente \"Freni rumorosi\" non è più presente nel database: forse è stato "
         "eliminato da un'altra postazione. Inconveniente non salvato."},
        {"DELETE FROM Operazione",
         "L'operazione \"Pastiglie anteriori\" non è più presente nel database: forse è stata "
         "eliminata da un'altra postazione. Inconveniente non salvato."},
        {"DELETE FROM Ricambio",
         "Il ricambio \"Disco\" non è più presente nel database: forse è stato eliminato da "
         "un'altra postazione. Inconveniente non salvato."},
    };
    const QString righe = QStringLiteral(
        "SELECT IdInconveniente, Descrizione FROM Inconveniente UNION ALL SELECT IdOperazione, "
        "Descrizione FROM Operazione UNION ALL SELECT IdRicambio, Descrizione FROM Ricambio");
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.eliminazione);
        // Each case starts from a fresh complaint; this clears the one the previous case left.
        probe.exec(QStringLiteral("DELETE FROM Inconveniente"));
        complaints.SalvaNuovoInconveniente(inconveniente(
            -1, idCommessa, QStringLiteral("Freni"), {operazione(-1, QStringLiteral("Pastiglie"))},
            {ricambio(-1, QStringLiteral("Disco"))}));
        TInconveniente letto = ricaricato();
        // The deletion comes after the reload, so the editor still holds the ids of rows that are
        // gone.
        probe.exec(QString::fromLatin1(caso.eliminazione));
        // Snapshot taken after the deletion: the failed save must leave exactly this.
        const QStringList prima = probe.rows(righe);

        letto.FDescrizione = QStringLiteral("Freni rumorosi");
        TOperazione cambiata = *letto.FListaOperazioni->Get(0);
        cambiata.Fdescrizione = QStringLiteral("Pastiglie anteriori");
        letto.FListaOperazioni->Remove(0);
        // The edit also holds new rows to insert, so the check covers inserts that must not be
        // written either.
        letto.FListaOperazioni->Add(operazione(-1, QStringLiteral("Nuova")));
        letto.FListaOperazioni->Add(cambiata);
        letto.FListaRicambi->Add(ricambio(-1, QStringLiteral("Pinza")));
        try {
            complaints.SalvaInconvenienteModificato(letto);
            // Reached only if the save returned without throwing.
            ADD_FAILURE() << "a deleted row must not count as saved";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(caso.messaggio));
        }
        EXPECT_EQ(probe.rows(righe), prima);
    }
}

TEST_P(ComplaintStoreTest, ANewComplaintOfAJobOrderDeletedElsewhereFailsAndWritesNothing) {
    probe.exec(QStringLiteral("DELETE FROM Commessa"));
    try {
        complaints.SalvaNuovoInconveniente(inconveniente(
            -1, idCommessa, QStringLiteral("Freni"), {operazione(-1, QStringLiteral("Pastiglie"))},
            {ricambio(-1, QStringLiteral("Disco"))}));
        ADD_FAILURE() << "a complaint of no job order must not count as saved";
    } catch (const DatabaseError& error) {
        // The message names the job order by its id.
        EXPECT_EQ(error.message(),
                  QStringLiteral("La commessa %1 non è più presente nel database: forse è stata "
                                 "eliminata da un'altra postazione. Inconveniente non salvato.")
                      .arg(idCommessa));
    }
    for (const char* tabella : {"Inconveniente", "Operazione", "Ricambio"}) {
        EXPECT_EQ(probe.count(QString::fromLatin1(tabella)), 0) << tabella;
    }
}

// A statement that fails half-way through a save, injected from outside the program.
struct Guasto {
    const char* nome;
    const char* tabella;
    const char* condizione;
};
// Each case fails only after earlier rows of the same save have been written: the second
// operation, or the last part.
const Guasto kGuasti[] = {{"seconda operazione", "Operazione", "NEW.Descrizione = 'Filtri'"},
                          {"ultimo ricambio", "Ricambio", "NEW.Descrizione = 'Guarnizione'"}};

TEST_P(ComplaintStoreTest, ANewComplaintThatFailsHalfWayLeavesNothingBehind) {
    for (const Guasto& guasto : kGuasti) {
        SCOPED_TRACE(guasto.nome);
        probe.failOn(QStringLiteral("INSERT"), QString::fromLatin1(guasto.tabella),
                     QString::fromLatin1(guasto.condizione));
        EXPECT_THROW(
            complaints.SalvaNuovoInconveniente(inconveniente(
                -1, idCommessa, QStringLiteral("Tagliando"),
                {operazione(-1, QStringLiteral("Olio")), operazione(-1, QStringLiteral("Filtri"))},
                {ricambio(-1, QStringLiteral("Filtro olio")),
                 ricambio(-1, QStringLiteral("Guarnizione"))})),
            DatabaseError);
        // Without this, the "Filtri" failure would stay active and stop the second case at its
        // operations, before its parts.
        probe.stopFailing(QString::fromLatin1(guasto.tabella));
        EXPECT_EQ(probe.count(QStringLiteral("Inconveniente")), 0);
        EXPECT_EQ(probe.count(QStringLiteral("Operazione")), 0);
        EXPECT_EQ(probe.count(QStringLiteral("Ricambio")), 0);
    }
}

TEST_P(ComplaintStoreTest, AChangedComplaintThatFailsHalfWayStaysAsStored) {
    complaints.SalvaNuovoInconveniente(inconveniente(-1, idCommessa, QStringLiteral("Prima"),
                                                     {operazione(-1, QStringLiteral("Olio"))}));
    // Operations are fitted to the complaint's five columns, with 0 in place of a job order and
    // price and code joined, so one list compares both tables.
    const QString righe = QStringLiteral(
        "SELECT IdInconveniente, IdCommessa, Descrizione, CodiceACarico, TipoIntervento FROM "
        "Inconveniente UNION ALL SELECT IdOperazione, 0, Prezzo || CodiceOperazione, "
        "Descrizione, CAST(IdInconveniente AS TEXT) FROM Operazione");
    // Taken once: after each failed case the rows must still be exactly those of the first save.
    const QStringList prima = probe.rows(righe);
    for (const Guasto& guasto : kGuasti) {
        SCOPED_TRACE(guasto.nome);
        probe.failOn(QStringLiteral("INSERT"), QString::fromLatin1(guasto.tabella),
                     QString::fromLatin1(guasto.condizione));
        // Each case edits a fresh reload, so the stored state is the only thing carried between
        // cases.
        TInconveniente letto = ricaricato();
        letto.FDescrizione = QStringLiteral("Dopo");
        TOperazione o = *letto.FListaOperazioni->Get(0);
        o.Fdescrizione = QStringLiteral("Olio sintetico");
        letto.FListaOperazioni->Remove(0);
        letto.FListaOperazioni->Add(o);
        // A new operation and a new part make the save reach the statement each case fails on.
        letto.FListaOperazioni->Add(operazione(-1, QStringLiteral("Filtri")));
        letto.FListaRicambi->Add(ricambio(-1, QStringLiteral("Guarnizione")));
        EXPECT_THROW(complaints.SalvaInconvenienteModificato(letto), DatabaseError);
        probe.stopFailing(QString::fromLatin1(guasto.tabella));
        EXPECT_EQ(probe.rows(righe), prima);
        // No part is ever stored, whichever statement failed.
        EXPECT_EQ(probe.count(QStringLiteral("Ricambio")), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Motori, ComplaintStoreTest, kMotori, nomeMotore);

// A save hands the new ids back into the complaint's lists, which every copy of the
// complaint shares: saving again updates those rows instead of storing them twice. A save
// that fails leaves the lists as they were.
TEST_P(ComplaintStoreTest, SavesHandTheNewIdsBackAndASecondSaveStoresNothingTwice) {
    TInconveniente nuovo = inconveniente(-1, idCommessa, QStringLiteral("Freni"),
                                         {operazione(-1, QStringLiteral("Pastiglie"))},
                                         {ricambio(-1, QStringLiteral("Pastiglia"))});
    // copia shares its lists with nuovo, so it shows whatever the saves hand back.
    const TInconveniente copia = nuovo;
    nuovo.FIdInconveniente = complaints.SalvaNuovoInconveniente(nuovo);
    // The new operation id reached the copy, so the ids were written into the shared list itself.
    EXPECT_EQ(copia.FListaOperazioni->Get(0)->FIdOperazione,
              probe.scalar(QStringLiteral("SELECT IdOperazione FROM Operazione")).toInt());
    EXPECT_EQ(copia.FListaOperazioni->Get(0)->FIdInconveniente, nuovo.FIdInconveniente);
    EXPECT_EQ(copia.FListaRicambi->Get(0)->FIdRicambio,
              probe.scalar(QStringLiteral("SELECT IdRicambio FROM Ricambio")).toInt());

    nuovo.FListaOperazioni->Add(operazione(-1, QStringLiteral("Dischi")));
    nuovo.FListaRicambi->Add(ricambio(-1, QStringLiteral("Disco")));
    // With no condition given, every part insert fails.
    probe.failOn(QStringLiteral("INSERT"), QStringLiteral("Ricambio"));
    EXPECT_THROW(complaints.SalvaInconvenienteModificato(nuovo), DatabaseError);
    // The failed save handed no ids back, so both new items still read -1.
    EXPECT_EQ(copia.FListaOperazioni->Get(1)->FIdOperazione, -1);
    EXPECT_EQ(copia.FListaRicambi->Get(1)->FIdRicambio, -1);

    probe.stopFailing(QStringLiteral("Ricambio"));
    // The first save stores "Dischi" and "Disco" and hands their ids back; the second only
    // updates, so each row appears once.
    complaints.SalvaInconvenienteModificato(nuovo);
    complaints.SalvaInconvenienteModificato(nuovo);
    EXPECT_EQ(probe.rows(QStringLiteral("SELECT Descrizione FROM Operazione ORDER BY 1")),
              QStringList({"Dischi", "Pastiglie"}));
    EXPECT_EQ(probe.rows(QStringLiteral("SELECT Descrizione FROM Ricambio ORDER BY 1")),
              QStringList({"Disco", "Pastiglia"}));
    // copia's lists already hold the stored ids; only the complaint's own id has to be copied.
    TInconveniente atteso = copia;
    atteso.FIdInconveniente = nuovo.FIdInconveniente;
    expectSameComplaint(ricaricato(), atteso);
}

}  // namespace
