// Two workstations on one database, a file or a server: each desk has a connection of its
// own, as two programs have. What one stores, changes, deletes and sends must never give the other a
// wrong customer, a job card stored twice, or a job order marked sent whose stored content
// was not delivered.

#include "ExportFixtures.h"
#include "StoreFixture.h"
#include "app/ArchivioEsportazione.h"
#include "export/ExportGeneration.h"
#include "export/GeneraXMLEInvia.h"
#include "support/ErrorOf.h"
#include "support/ScriptedInteraction.h"

#include <signal.h>
#include <QDeadlineTimer>
#include <QFile>
#include <QLockFile>
#include <QThread>

namespace {

const Shown kSendQuestion{QStringLiteral("confirm"), QStringLiteral("Domanda:"),
                          QStringLiteral("Vuoi spedire ora tutte le commesse generate?")};
const Shown kSuccess{QStringLiteral("message"), QStringLiteral("Info"),
                     QStringLiteral("XML generato con successo!")};

UploaderSettings dealerSettings() {
    return {QStringLiteral("production"), QStringLiteral("01234567890"), QStringLiteral("chiave"),
            QStringLiteral("utente"),     QStringLiteral("segreta"),     QStringLiteral("50"),
            QStringLiteral("0123456")};
}

// The fixture's stores are the first desk; `altra` is the second, on the same file.
class TwoWorkstations : public StoreFixture {
protected:
    TwoWorkstations() {
        database.collega(altraDm.SQLConnection1);
        altra.setCodiceOfficina(QStringLiteral("0123456"));
    }

    // A new job order of a new customer whose id the desk only proposed.
    CommessaSalvata salvaConCliente(JobOrderStore& desk, const QString& codiceScheda,
                                    const QString& idCliente, const QString& nome,
                                    OrigineIdCliente origine) {
        const TCommessa commessa = TCommessa::Create(QString(), QStringLiteral("Tagliando"),
                                                     QString(), QStringLiteral("380"), codiceScheda,
                                                     QString(), idCliente, -1, -1, nullptr, false);
        const TCliente cliente =
            TCliente::Create(idCliente, nome, QStringLiteral("RSSMRA80A01H501U"),
                             QStringLiteral("S"), QString(), true, true, false, false, false, true);
        const TVeicolo veicolo =
            TVeicolo::Create(-1, QStringLiteral("GE482LT"), QStringLiteral("50"),
                             QStringLiteral("1234567"), QStringLiteral("ZFA12345"));
        return desk.SalvaNuovaCommessa(commessa, cliente, veicolo, origine);
    }

    TDataModule1 altraDm;
    ComplaintStore altraComplaints{altraDm};
    JobOrderStore altra{altraDm, altraComplaints};
};

// "Valorizza" at both desks proposes the same first free number; the second save finds it
// taken and stores its customer under the next free one instead of pointing its job order
// at the first desk's customer.
TEST_P(TwoWorkstations, AProposedCustomerNumberTakenMeanwhileGivesWayToTheNextFreeOne) {
    salvaCommessa(QStringLiteral("SCH-0"), QStringLiteral("Prima"), QStringLiteral("00001"));
    ASSERT_EQ(jobOrders.PrimoIdClienteLibero(), 2);
    ASSERT_EQ(altra.PrimoIdClienteLibero(), 2);

    const CommessaSalvata qui =
        salvaConCliente(jobOrders, QStringLiteral("SCH-1"), QStringLiteral("00002"),
                        QStringLiteral("Bianchi"), OrigineIdCliente::proposto);
    const CommessaSalvata la =
        salvaConCliente(altra, QStringLiteral("SCH-2"), QStringLiteral("00002"),
                        QStringLiteral("Verdi"), OrigineIdCliente::proposto);

    EXPECT_EQ(qui.Cliente.FIdCliente, QStringLiteral("00002"));
    EXPECT_EQ(la.Cliente.FIdCliente, QStringLiteral("00003"));
    EXPECT_EQ(la.Cliente.FRagioneSociale, QStringLiteral("Verdi"));
    EXPECT_EQ(probe.rows(QStringLiteral("SELECT IdCliente, RagioneSociale FROM Cliente ORDER BY "
                                        "IdCliente")),
              QStringList({"00001|Rossi Mario", "00002|Bianchi", "00003|Verdi"}));
    EXPECT_EQ(probe.rows(QStringLiteral("SELECT Scheda.IdCliente, Commessa.IdCliente FROM Scheda, "
                                        "Commessa WHERE Scheda.IdScheda = Commessa.IdScheda AND "
                                        "CodiceScheda = 'SCH-2'")),
              QStringList({"3|3"}));
    // The consents stored are those of the second desk's customer.
    EXPECT_TRUE(la.Cliente.FMarketingFCA && la.Cliente.FTerzePartiFCA);
}

// A customer id the DMS gave names its customer: a second desk storing it finds that very
// customer and leaves it as it is.
TEST_P(TwoWorkstations, ACustomerIdFromTheDmsNamesTheStoredCustomer) {
    salvaConCliente(jobOrders, QStringLiteral("SCH-1"), QStringLiteral("04217"),
                    QStringLiteral("D'Amico"), OrigineIdCliente::assegnato);
    const CommessaSalvata la =
        salvaConCliente(altra, QStringLiteral("SCH-2"), QStringLiteral("04217"),
                        QStringLiteral("Altro nome"), OrigineIdCliente::assegnato);
    EXPECT_EQ(la.Cliente.FIdCliente, QStringLiteral("04217"));
    EXPECT_EQ(probe.rows(QStringLiteral("SELECT IdCliente, RagioneSociale FROM Cliente")),
              QStringList({"04217|D'Amico"}));
}

// Both desks started on the same new DMS job card: the second save stores nothing and names
// the card already stored. Job orders without a job card never count as the same card.
TEST_P(TwoWorkstations, AJobCardStoredMeanwhileIsNotStoredAgain) {
    const CommessaSalvata prima = salvaCommessa(QStringLiteral("SCH-7"));
    const CommessaSalvata seconda =
        salvaConCliente(altra, QStringLiteral("SCH-7"), QStringLiteral("00099"),
                        QStringLiteral("X"), OrigineIdCliente::assegnato);
    EXPECT_TRUE(seconda.SchedaGiaMemorizzata);
    EXPECT_EQ(seconda.IdScheda, prima.IdScheda);
    EXPECT_TRUE(seconda.IDCommessaDMS.isEmpty());
    for (const char* tabella : {"Scheda", "Commessa", "Cliente", "Veicolo"}) {
        EXPECT_EQ(probe.count(QString::fromLatin1(tabella)), 1) << tabella;
    }

    EXPECT_FALSE(salvaConCliente(jobOrders, QString(), QStringLiteral("00042"), QStringLiteral("A"),
                                 OrigineIdCliente::assegnato)
                     .SchedaGiaMemorizzata);
    EXPECT_FALSE(salvaConCliente(altra, QString(), QStringLiteral("00042"), QStringLiteral("A"),
                                 OrigineIdCliente::assegnato)
                     .SchedaGiaMemorizzata);
    EXPECT_EQ(probe.count(QStringLiteral("Commessa")), 3);
}

// The export and its send on a real database, the stand-in uploader receiving the file.
class SendingFromTwoWorkstations : public TwoWorkstations {
protected:
    ExportPaths percorsi() {
        return {QDir(folder.dmsFolder()).filePath(QStringLiteral("KORVADEX.XML")),
                folder.path(QStringLiteral("Marlquist/Sendavo"))};
    }

    // The job orders of three new cards, each with one complaint of an operation and a part,
    // read as a result list reads them.
    TListaCommesse treCommesseLette() {
        TListaCommesse lette;
        for (const char* codice : {"SCH-1", "SCH-2", "SCH-3"}) {
            const CommessaSalvata salvata = salvaCommessa(QString::fromLatin1(codice));
            complaints.SalvaNuovoInconveniente(
                inconveniente(-1, salvata.IDCommessaDMS, QStringLiteral("Rumore ai freni"),
                              {operazione(-1, QStringLiteral("Pastiglie"))},
                              {ricambio(-1, QStringLiteral("Pastiglia"))}));
            lette.Add(jobOrders.getCommessaFromIdScheda(salvata.IdScheda));
        }
        return lette;
    }

    // The document of the job orders as the database holds them now.
    QByteArray documentoAttuale(const TListaCommesse& lette) {
        ArchivioEsportazione archivio(altra);
        return buildExportXml(altra.ricaricaCommesse(lette), archivio);
    }

    QByteArray consegnato() {
        const QDeadlineTimer deadline(20000);
        const QString log = folder.path(QStringLiteral("Marlquist/Sendavo.log"));
        while (!deadline.hasExpired() && !readFile(log).contains("CONSEGNATO")) {
            QThread::msleep(20);
        }
        const QDir outbox(folder.path(QStringLiteral("Marlquist/outbox/production")));
        const QStringList copie = outbox.entryList({QStringLiteral("*.XML")}, QDir::Files);
        return copie.size() == 1 ? readFile(outbox.filePath(copie[0])) : QByteArray();
    }

    ArchivioEsportazione archivio{jobOrders};
};

// A result list read before other desks changed its job orders: what is exported and sent is
// what the database holds when the job orders are marked, also for a change made while the
// send question waits, and a job order deleted elsewhere is neither sent nor marked.
TEST_P(SendingFromTwoWorkstations, WhatIsSentIsWhatTheDatabaseHoldsWhenItIsMarked) {
    folder.installUploader();
    const TListaCommesse lette = treCommesseLette();
    const TCommessa prima = *lette.Get(0);
    const TCommessa eliminata = *lette.Get(1);
    const TCommessa terza = *lette.Get(2);

    // Before the export: renamed, an operation added, a part deleted, a job order deleted.
    TInconveniente cambiato = *altraComplaints.getListaInconvenientiFromDB(prima)->Get(0);
    cambiato.FDescrizione = QStringLiteral("Rinominato altrove");
    cambiato.FListaOperazioni->Add(operazione(-1, QStringLiteral("Dischi")));
    altraComplaints.SalvaInconvenienteModificato(cambiato);
    altraComplaints.EliminaRicambioDalDB(*cambiato.FListaRicambi->Get(0));
    altra.EliminaCommesse({eliminata});

    ScriptedInteraction user;
    // While the question waits, a complaint is added to the third job order.
    user.answerAfter(
        [&] {
            altraComplaints.SalvaNuovoInconveniente(
                inconveniente(-1, terza.FIDCommessaDMS, QStringLiteral("Aggiunto durante")));
        },
        true, kSendQuestion.text);
    GeneraXMLEInvia(lette, archivio, dealerSettings(), percorsi());

    const Shown assente{QStringLiteral("message"), QStringLiteral("Info"),
                        QStringLiteral("Queste commesse non sono più presenti nel database "
                                       "(eliminate da un'altra postazione) e non saranno "
                                       "esportate: %1.")
                            .arg(eliminata.FIDCommessaDMS)};
    EXPECT_EQ(user.shown(), std::vector<Shown>({assente, kSuccess, kSendQuestion}));
    const QByteArray attuale = documentoAttuale(lette);
    EXPECT_TRUE(attuale.contains("Rinominato altrove"));
    EXPECT_TRUE(attuale.contains("Aggiunto durante"));
    // The part deleted from the first job order; the third keeps its own.
    EXPECT_EQ(attuale.count("DESCRIPTION=\"Pastiglia\""), 1);
    EXPECT_EQ(readFile(percorsi().exportFile), attuale);
    EXPECT_EQ(consegnato(), attuale);
    EXPECT_EQ(probe.rows(QStringLiteral("SELECT IDCommessaDMS, StatoInvio FROM Commessa ORDER BY "
                                        "IDCommessaDMS")),
              QStringList({prima.FIDCommessaDMS + QStringLiteral("|1"),
                           terza.FIDCommessaDMS + QStringLiteral("|1")}));
}

// Deleted while the send question waits: not in the file the uploader receives, not marked,
// and named.
TEST_P(SendingFromTwoWorkstations, AJobOrderDeletedWhileTheQuestionWaitsIsNotSent) {
    folder.installUploader();
    const TListaCommesse lette = treCommesseLette();
    const TCommessa eliminata = *lette.Get(0);
    ScriptedInteraction user;
    user.answerAfter([&] { altra.EliminaCommesse({eliminata}); }, true, kSendQuestion.text);
    GeneraXMLEInvia(lette, archivio, dealerSettings(), percorsi());

    ASSERT_EQ(user.shown().size(), 3U);
    EXPECT_EQ(user.shown()[2].text,
              QStringLiteral("Queste commesse sono state eliminate da un'altra postazione dopo la "
                             "generazione: non sono state inviate né segnate come inviate: "
                             "%1.\r\nLe altre commesse sono state inviate e segnate come inviate.")
                  .arg(eliminata.FIDCommessaDMS));
    const QByteArray inviato = consegnato();
    EXPECT_EQ(inviato, documentoAttuale(lette));
    EXPECT_FALSE(inviato.contains(
        ("IDCOMMESSADMS=\"" + AggiungiZeriIdCommessa(eliminata.FIDCommessaDMS) + "\"").toUtf8()));
    EXPECT_EQ(probe.rows(QStringLiteral("SELECT StatoInvio FROM Commessa ORDER BY IDCommessaDMS")),
              QStringList({"1", "1"}));
}

// An uploader still sending the previous file: a new export writes nothing until it ends.
// Another export holding the folder keeps this one out the same way.
TEST_P(SendingFromTwoWorkstations, NoNewExportWhileTheUploaderOfTheLastOneRuns) {
    QDir(folder.path()).mkpath(QStringLiteral("Marlquist"));
    const QString lento = folder.path(QStringLiteral("Marlquist/Sendavo"));
    // Its own output closed, so that what it leaves running holds no test's pipe.
    writeFile(lento, "#!/bin/sh\nexec >/dev/null 2>&1\nsleep 30\n");
    QFile::setPermissions(lento, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const TListaCommesse lette = treCommesseLette();
    TListaCommesse prima;
    prima.Add(*lette.Get(0));
    {
        ScriptedInteraction user;
        user.answer(true);
        GeneraXMLEInvia(prima, archivio, dealerSettings(), percorsi());
    }
    const QByteArray primoFile = readFile(percorsi().exportFile);
    const qint64 pid =
        readFile(percorsi().exportFile + QStringLiteral(".invio")).split('\n')[0].toLongLong();
    ASSERT_GT(pid, 0);

    TListaCommesse seconda;
    seconda.Add(*lette.Get(1));
    {
        ScriptedInteraction user;
        EXPECT_EQ(
            errorOf([&] { GeneraXMLEInvia(seconda, archivio, dealerSettings(), percorsi()); }),
            QStringLiteral("Il programma di invio avviato dall'esportazione precedente è "
                           "ancora in esecuzione e sta inviando il file XML precedente: "
                           "attendere che abbia finito e riprovare.\r\nNessun file è stato "
                           "scritto."));
        EXPECT_TRUE(user.shown().empty());
    }
    EXPECT_EQ(readFile(percorsi().exportFile), primoFile);
    EXPECT_EQ(probe.rows(QStringLiteral("SELECT StatoInvio FROM Commessa ORDER BY IDCommessaDMS")),
              QStringList({"1", "0", "0"}));

    ::kill(static_cast<pid_t>(pid), SIGKILL);
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && ::kill(static_cast<pid_t>(pid), 0) == 0) {
        QThread::msleep(20);
    }
    {
        QLockFile altraEsportazione(percorsi().exportFile + QStringLiteral(".lock"));
        ASSERT_TRUE(altraEsportazione.tryLock(0));
        ScriptedInteraction user;
        EXPECT_TRUE(errorOf([&] {
                        GeneraXMLEInvia(seconda, archivio, dealerSettings(), percorsi());
                    }).startsWith(QStringLiteral("È già in corso un'altra esportazione")));
    }
    ScriptedInteraction user;
    user.answer(false);
    GeneraXMLEInvia(seconda, archivio, dealerSettings(), percorsi());
    EXPECT_EQ(user.shown(), std::vector<Shown>({kSuccess, kSendQuestion}));
    EXPECT_NE(readFile(percorsi().exportFile), primoFile);
}

// A program killed while it replaced the export leaves the temporary file behind; the next
// export clears it away, and nothing else of the folder.
TEST_P(SendingFromTwoWorkstations, TheNextExportClearsTheTemporaryFileOfAKilledOne) {
    const QDir stampa(folder.dmsFolder());
    writeFile(stampa.filePath(QStringLiteral("KORVADEX.XML.aB3dE9")), "<mezzo");
    writeFile(stampa.filePath(QStringLiteral("KORVADEX.XML.bak")), "copia");
    writeFile(stampa.filePath(QStringLiteral("DOCT.ini")), "[testa]\n");
    ScriptedInteraction user;
    user.answer(false);
    GeneraXMLEInvia(treCommesseLette(), archivio, dealerSettings(), percorsi());
    EXPECT_EQ(stampa.entryList(QDir::Files),
              QStringList({QStringLiteral("DOCT.ini"), QStringLiteral("KORVADEX.XML"),
                           QStringLiteral("KORVADEX.XML.bak")}));
}

INSTANTIATE_TEST_SUITE_P(Motori, TwoWorkstations, kMotori, nomeMotore);
INSTANTIATE_TEST_SUITE_P(Motori, SendingFromTwoWorkstations, kMotori, nomeMotore);

}  // namespace
