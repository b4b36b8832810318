// Several desks on one database at the same moment: each desk is a connection of its own
// (here two in one test), on the file or on the server.

#include "StoreFixture.h"

#include "app/ArchivioEsportazione.h"
#include "db/DatabaseError.h"
#include "db/TransactionGuard.h"
#include "support/ErrorOf.h"

#include <QElapsedTimer>
#include <QProcess>

namespace {

class PostazioniTest : public StoreFixture {
protected:
    PostazioniTest() { database.collega(altra.SQLConnection1); }

    // The other desk as a program of its own (tests/postazione), started on the database.
    void avviaAltroProgramma(QProcess& programma, const QStringList& azione) {
        programma.start(QStringLiteral(TAVORNO_POSTAZIONE_PATH),
                        QStringList{database.bersaglio()} + azione);
        ASSERT_TRUE(programma.waitForStarted()) << programma.errorString().toStdString();
    }
    void attendiFine(QProcess& programma) {
        ASSERT_TRUE(programma.waitForFinished(20000));
        EXPECT_EQ(programma.exitCode(), 0) << programma.readAllStandardOutput().toStdString();
    }

    // Three job orders of cards `prefisso`-0 to -2, as a list read to be exported.
    TListaCommesse treCommesse(const QString& prefisso) {
        TListaCommesse lista;
        for (int i = 0; i < 3; ++i) {
            lista.Add(jobOrders.getCommessaFromIdScheda(
                salvaCommessa(QStringLiteral("%1-%2").arg(prefisso).arg(i)).IdScheda));
        }
        return lista;
    }

    QStringList segnate() {
        return probe.rows(QStringLiteral("SELECT CodiceScheda, StatoInvio FROM Commessa JOIN "
                                         "Scheda ON Scheda.IdScheda = Commessa.IdScheda ORDER BY "
                                         "CodiceScheda"));
    }

    // The other desk.
    TDataModule1 altra;
    ComplaintStore complaintsAltra{altra};
    JobOrderStore jobOrdersAltra{altra, complaintsAltra};
};

// One desk deletes a job order while the other still shows it and saves to it: every save
// is refused with the store's message, and nothing of it is written.
TEST_P(PostazioniTest, SavesToAJobOrderDeletedAtAnotherDeskAreRefusedWhole) {
    const CommessaSalvata salvata = salvaCommessa(QStringLiteral("SCH-1"));
    complaints.SalvaNuovoInconveniente(
        inconveniente(-1, salvata.IDCommessaDMS, QStringLiteral("Rumore"),
                      {operazione(-1, QStringLiteral("Olio"))}));
    const TCommessa mostrata = jobOrders.getCommessaFromIdScheda(salvata.IdScheda);
    TInconveniente cambiato = *mostrata.FListaInconvenienti->Get(0);

    jobOrdersAltra.EliminaCommesse({mostrata});

    EXPECT_EQ(errorOf([&] {
                  complaints.SalvaNuovoInconveniente(inconveniente(
                      -1, salvata.IDCommessaDMS, QStringLiteral("Nuovo"),
                      {operazione(-1, QStringLiteral("Filtri"))}));
              }),
              QStringLiteral("La commessa %1 non è più presente nel database: forse è stata "
                             "eliminata da un'altra postazione. Inconveniente non salvato.")
                  .arg(salvata.IDCommessaDMS));
    cambiato.FDescrizione = QStringLiteral("Rumore ai freni");
    cambiato.FListaOperazioni->Add(operazione(-1, QStringLiteral("Pastiglie")));
    EXPECT_EQ(errorOf([&] { complaints.SalvaInconvenienteModificato(cambiato); }),
              QStringLiteral("L'inconveniente \"Rumore ai freni\" non è più presente nel "
                             "database: forse è stato eliminato da un'altra postazione. "
                             "Inconveniente non salvato."));
    EXPECT_EQ(errorOf([&] {
                  jobOrders.AggiornaDescrizioneCommessa(mostrata, salvata.Cliente);
              }),
              QStringLiteral("La commessa %1 non è presente nel database: dati non aggiornati.")
                  .arg(salvata.IDCommessaDMS));
    // The customer outlives its job orders: its consents are still saved.
    TCliente cliente = salvata.Cliente;
    cliente.FMarketingDealer = true;
    EXPECT_NO_THROW(jobOrders.AggiornaClienteNelDB(cliente));

    for (const char* tabella : {"Scheda", "Commessa", "Inconveniente", "Operazione", "Ricambio"}) {
        EXPECT_EQ(probe.count(QString::fromLatin1(tabella)), 0) << tabella;
    }
}

// While one desk marks its export, the other's marking waits for it and, past its wait,
// marks nothing: the marks of each export are all or nothing.
TEST_P(PostazioniTest, TwoExportsAtOnceMarkAllOrNothingEach) {
    const TListaCommesse primo = treCommesse(QStringLiteral("A"));
    const TListaCommesse secondo = treCommesse(QStringLiteral("B"));
    ArchivioEsportazione archivio(jobOrders);
    ArchivioEsportazione archivioAltra(jobOrdersAltra);
    altra.SQLConnection1.setBusyTimeout(200);
    const auto marca = [](ArchivioEsportazione& desk, const TListaCommesse& lista,
                          const std::function<void()>& intanto) {
        desk.conLockDiScrittura([&] {
            desk.ImpostaCommesseComeInviate(lista);
            intanto();
        });
    };
    QString erroreAltra;
    marca(archivio, primo, [&] {
        erroreAltra = errorOf([&] { marca(archivioAltra, secondo, [] {}); });
    });
    EXPECT_TRUE(erroreAltra.startsWith(consiglioDatabaseInUso())) << erroreAltra.toStdString();
    EXPECT_EQ(segnate(), (QStringList{"A-0|1", "A-1|1", "A-2|1", "B-0|0", "B-1|0", "B-2|0"}));

    // Once the first is done, the second goes through whole.
    marca(archivioAltra, secondo, [] {});
    EXPECT_EQ(probe.scalar(QStringLiteral("SELECT count(*) FROM Commessa WHERE StatoInvio = 1")),
              QStringLiteral("6"));
}

// A desk that holds the database: the other waits its time, then is told that the
// database is in use, in the same words on both engines, and nothing is written.
TEST_P(PostazioniTest, ALockHeldElsewhereIsWaitedForThenReportedAsInUse) {
    const CommessaSalvata salvata = salvaCommessa(QStringLiteral("SCH-1"));
    altra.SQLConnection1.setBusyTimeout(300);
    TransactionGuard tiene(dm.SQLConnection1);
    jobOrders.InserisciVeicoloNelDB(QStringLiteral("XX000XX"), QString(), QString(), QString());

    QElapsedTimer attesa;
    attesa.start();
    const QString errore = errorOf([&] {
        complaintsAltra.SalvaNuovoInconveniente(
            inconveniente(-1, salvata.IDCommessaDMS, QStringLiteral("Rumore")));
    });
    EXPECT_GE(attesa.elapsed(), 250) << "the lock must be waited for first";
    EXPECT_TRUE(errore.startsWith(consiglioDatabaseInUso() + QStringLiteral("\r\n")))
        << errore.toStdString();
    tiene.commit();
    EXPECT_EQ(probe.count(QStringLiteral("Inconveniente")), 0);
    EXPECT_EQ(probe.count(QStringLiteral("Veicolo")), 2);
}

// New ids come from the insert itself: what two desks store one after the other, each
// reads back as its own.
TEST_P(PostazioniTest, EachDeskGetsTheIdsOfWhatItStored) {
    const CommessaSalvata qui = salvaCommessa(QStringLiteral("SCH-1"));
    const CommessaSalvata li = jobOrdersAltra.SalvaNuovaCommessa(
        TCommessa::Create(QString(), QStringLiteral("Gomme"), QString(), QStringLiteral("380"),
                          QStringLiteral("SCH-2"), QString(), QStringLiteral("00043"), -1, -1,
                          nullptr, false),
        TCliente::Create(QStringLiteral("00043"), QStringLiteral("Bianchi"), QString(),
                         QStringLiteral("S"), QString(), false, false, false, false, false,
                         false),
        TVeicolo::Create(-1, QStringLiteral("ZZ999ZZ"), QStringLiteral("50"), QString(),
                         QString()));
    const int inconvenienteQui =
        complaints.SalvaNuovoInconveniente(inconveniente(-1, qui.IDCommessaDMS, "Qui"));
    const int inconvenienteLi =
        complaintsAltra.SalvaNuovoInconveniente(inconveniente(-1, li.IDCommessaDMS, "Lì"));
    EXPECT_EQ(probe.rows(QStringLiteral("SELECT CodiceScheda, IDCommessaDMS, Commessa.IdVeicolo FROM "
                                        "Commessa JOIN Scheda USING (IdScheda) ORDER BY 1")),
              (QStringList{QStringLiteral("SCH-1|%1|%2").arg(qui.IDCommessaDMS).arg(qui.IdVeicolo),
                           QStringLiteral("SCH-2|%1|%2").arg(li.IDCommessaDMS).arg(li.IdVeicolo)}));
    EXPECT_EQ(probe.rows(QStringLiteral("SELECT IdInconveniente, Descrizione FROM Inconveniente "
                                        "ORDER BY 1")),
              (QStringList{QStringLiteral("%1|Qui").arg(inconvenienteQui),
                           QStringLiteral("%1|Lì").arg(inconvenienteLi)}));
}

// The same with the other desk a program of its own: its export holds the write lock while
// this desk's export waits, then is told that the database is in use and marks nothing.
TEST_P(PostazioniTest, AnotherProgramsExportIsWaitedForAndEachExportMarksAllOrNothing) {
    treCommesse(QStringLiteral("A"));
    const TListaCommesse secondo = treCommesse(QStringLiteral("B"));
    ArchivioEsportazione archivio(jobOrders);
    QProcess altroProgramma;
    avviaAltroProgramma(altroProgramma, {"marca", "1500", "A-0", "A-1", "A-2"});
    ASSERT_TRUE(altroProgramma.waitForReadyRead(20000)) << "the other program took no lock";
    dm.SQLConnection1.setBusyTimeout(300);
    const QString errore = errorOf([&] {
        archivio.conLockDiScrittura([&] { archivio.ImpostaCommesseComeInviate(secondo); });
    });
    EXPECT_TRUE(errore.startsWith(consiglioDatabaseInUso() + QStringLiteral("\r\n")))
        << errore.toStdString();
    attendiFine(altroProgramma);
    EXPECT_EQ(segnate(), (QStringList{"A-0|1", "A-1|1", "A-2|1", "B-0|0", "B-1|0", "B-2|0"}));

    archivio.conLockDiScrittura([&] { archivio.ImpostaCommesseComeInviate(secondo); });
    EXPECT_EQ(segnate(), (QStringList{"A-0|1", "A-1|1", "A-2|1", "B-0|1", "B-1|1", "B-2|1"}));
}

// Another program deletes the job order this desk shows: this desk's saves to it are refused
// whole.
TEST_P(PostazioniTest, AJobOrderDeletedByAnotherProgramTakesNoSave) {
    const CommessaSalvata salvata = salvaCommessa(QStringLiteral("SCH-1"));
    complaints.SalvaNuovoInconveniente(
        inconveniente(-1, salvata.IDCommessaDMS, QStringLiteral("Rumore")));
    const TCommessa mostrata = jobOrders.getCommessaFromIdScheda(salvata.IdScheda);
    QProcess altroProgramma;
    avviaAltroProgramma(altroProgramma, {"elimina", "SCH-1"});
    attendiFine(altroProgramma);

    EXPECT_TRUE(errorOf([&] {
                    complaints.SalvaNuovoInconveniente(inconveniente(
                        -1, salvata.IDCommessaDMS, QStringLiteral("Nuovo"),
                        {operazione(-1, QStringLiteral("Filtri"))}));
                }).contains(QStringLiteral("eliminata da un'altra postazione")));
    TInconveniente cambiato = *mostrata.FListaInconvenienti->Get(0);
    cambiato.FDescrizione = QStringLiteral("Rumore ai freni");
    EXPECT_TRUE(errorOf([&] { complaints.SalvaInconvenienteModificato(cambiato); })
                    .contains(QStringLiteral("eliminato da un'altra postazione")));
    EXPECT_FALSE(
        errorOf([&] { jobOrders.AggiornaDescrizioneCommessa(mostrata, salvata.Cliente); })
            .isEmpty());
    for (const char* tabella : {"Commessa", "Inconveniente", "Operazione"}) {
        EXPECT_EQ(probe.count(QString::fromLatin1(tabella)), 0) << tabella;
    }
}

INSTANTIATE_TEST_SUITE_P(Motori, PostazioniTest, kMotori, nomeMotore);

}  // namespace
