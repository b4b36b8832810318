/*
 * Tests of JobOrderStore, which keeps job orders, their cards (Scheda), customers and vehicles in
 * the database. StoreFixture's parameter runs every TEST_P once per engine in kMotori. Job orders
 * are stored through salvaCommessa and read back with the store's loaders. Meanwhile probe runs
 * raw SQL to inspect rows, to change or delete data behind the store, and to make chosen
 * statements fail. The tests check how customer ids are padded and matched, that multi-step writes
 * succeed or fail as a whole, what lookups give for missing rows, and how marking as sent and
 * reloading cope with rows deleted elsewhere.
 */
#include "StoreFixture.h"

#include "db/DatabaseError.h"
#include "platform/Errors.h"
#include "support/ErrorOf.h"

#include <QDate>

namespace {

using JobOrderStoreTest = StoreFixture;

// A static helper that needs no database, so it is a plain TEST outside the engine fixture. It
// pads on the left to five characters and never shortens: a six-digit id stays six long, and an
// empty one becomes five zeros.
TEST(AggiungiZeriIdCliente, PadsToFiveCharactersNeverShortens) {
    const std::pair<const char*, const char*> casi[] = {
        {"7", "00007"}, {"00042", "00042"}, {"123456", "123456"}, {"", "00000"}};
    for (const auto& [id, atteso] : casi) {
        EXPECT_EQ(JobOrderStore::AggiungiZeriIdCliente(QString::fromLatin1(id)),
                  QString::fromLatin1(atteso));
    }
}

// The customer id is stored as the number 42 in Scheda and Commessa, yet the job order reads back
// with it padded to 00042. A new job order starts with StatoInvio 0, today's date and market code
// 380.
TEST_P(JobOrderStoreTest, NewJobOrderIsStoredWholeAndLoadsBackByItsCard) {
    const CommessaSalvata salvata = salvaCommessa(QStringLiteral("SCH-7"));
    EXPECT_EQ(probe.rows(QStringLiteral("SELECT CodiceScheda, IdCliente, IdVeicolo FROM Scheda")),
              QStringList({QStringLiteral("SCH-7|42|%1").arg(salvata.IdVeicolo)}));
    // The server's column holds only numbers; SQLite's must have been given one.
    if (GetParam() == Motore::SQLite) {
        EXPECT_EQ(probe.typeOf(QStringLiteral("SELECT IdCliente FROM Scheda")),
                  QStringLiteral("integer"));
    }
    EXPECT_EQ(probe.rows(QStringLiteral("SELECT IdCliente, MarketCode, IdScheda, StatoInvio, "
                                        "DataCommessa FROM Commessa")),
              QStringList({QStringLiteral("42|380|%1|0|%2")
                               .arg(salvata.IdScheda)
                               .arg(QDate::currentDate().toString(Qt::ISODate))}));

    // Loading by card id rebuilds the whole job order. With no complaints saved, its complaint
    // list exists but is empty rather than null.
    EXPECT_TRUE(jobOrders.EsisteScheda(QStringLiteral("SCH-7")));
    EXPECT_EQ(jobOrders.GetIdSchedaFromScheda(QStringLiteral("SCH-7")), salvata.IdScheda);
    const TCommessa letta = jobOrders.getCommessaFromIdScheda(salvata.IdScheda);
    EXPECT_EQ(letta.FIDCommessaDMS, salvata.IDCommessaDMS);
    EXPECT_EQ(letta.FIdCliente, QStringLiteral("00042"));
    EXPECT_EQ(letta.FCodiceScheda, QStringLiteral("SCH-7"));
    EXPECT_EQ(letta.FCodiceOfficina, QStringLiteral("0123456"));
    EXPECT_EQ(letta.FCodiceMercato, QStringLiteral("380"));
    EXPECT_EQ(letta.FIdVeicolo, salvata.IdVeicolo);
    EXPECT_FALSE(letta.FInviata);
    ASSERT_TRUE(letta.FListaInconvenienti);
    EXPECT_EQ(letta.FListaInconvenienti->Count(), 0);

    // The customer reads back under the padded id with the fixture's name, fiscal code, type and
    // six consent flags.
    EXPECT_EQ(jobOrders.getClienteFromDB(QStringLiteral("00042")),
              TCliente::Create("00042", "Rossi Mario", "RSSMRA80A01H501U", "S", "", true, false,
                               true, false, false, true));
    EXPECT_EQ(jobOrders.getVeicoloFromDB(salvata.IdVeicolo),
              TVeicolo::Create(salvata.IdVeicolo, "AB123CD", "50", "1234567", "ZFA12345"));
}

// The export reads the customers and vehicles of a whole list at once: the same records as
// one by one, by the id asked, and no entry for what is not there.
TEST_P(JobOrderStoreTest, ManyCustomersAndVehiclesAtOnceAreThoseReadOneByOne) {
    const CommessaSalvata prima = salvaCommessa(QStringLiteral("SCH-1"));
    const CommessaSalvata altra = salvaCommessa(QStringLiteral("SCH-2"), QStringLiteral("Gomme"),
                                                QStringLiteral("00043"), QStringLiteral("ZZ999ZZ"));

    // Of the four ids asked for, two are stored, one is absent, and "42" is the unpadded form of a
    // stored id. The map has only the two stored keys, so the batch read takes ids as given,
    // whereas getClienteFromDB pads them.
    const QHash<QString, TCliente> clienti =
        jobOrders.getClientiFromDB({QStringLiteral("00042"), QStringLiteral("00043"),
                                    QStringLiteral("00099"), QStringLiteral("42")});
    EXPECT_EQ(clienti.keys().size(), 2);
    for (const QString& id : {QStringLiteral("00042"), QStringLiteral("00043")}) {
        EXPECT_EQ(clienti.value(id), jobOrders.getClienteFromDB(id)) << id.toStdString();
    }

    // A vehicle id 100 past the second one has no entry in the map, rather than an empty record.
    const QHash<int, TVeicolo> veicoli =
        jobOrders.getVeicoliFromDB({prima.IdVeicolo, altra.IdVeicolo, altra.IdVeicolo + 100});
    EXPECT_EQ(veicoli.keys().size(), 2);
    for (const int id : {prima.IdVeicolo, altra.IdVeicolo}) {
        EXPECT_EQ(veicoli.value(id), jobOrders.getVeicoloFromDB(id)) << id;
    }
    EXPECT_TRUE(jobOrders.getClientiFromDB({}).isEmpty());
}

// What the result lists show beside each job order, read for a whole list at once: the
// vehicle and customer rows as the loaders find them one by one, the sent state as
// IsCommessaSent tells it, and empty texts where a row is missing.
TEST_P(JobOrderStoreTest, DetailsOfAListAreReadForEachJobOrder) {
    // Four job orders are set up. The second is marked 1 with its customer renamed, the third is
    // marked 2, and the fourth then loses its customer and vehicle rows.
    salvaCommessa(QStringLiteral("SCH-1"));
    const CommessaSalvata inviata = salvaCommessa(QStringLiteral("SCH-2"), QStringLiteral("Gomme"),
                                                  QStringLiteral("00043"), QStringLiteral("ZZ999ZZ"));
    const CommessaSalvata stato2 = salvaCommessa(QStringLiteral("SCH-3"));
    salvaCommessa(QStringLiteral("SCH-4"), QStringLiteral("Freni"), QStringLiteral("123456"),
                  QStringLiteral("XY111XY"));
    probe.exec(QStringLiteral("UPDATE Commessa SET StatoInvio = 1 WHERE IDCommessaDMS = %1;"
                              "UPDATE Commessa SET StatoInvio = 2 WHERE IDCommessaDMS = %2;"
                              "UPDATE Cliente SET RagioneSociale = 'Bianchi Srl', CodiceFiscale = "
                              "'01234567890' WHERE IdCliente = '00043';"
                              "DELETE FROM Cliente WHERE IdCliente = '123456';"
                              "DELETE FROM Veicolo WHERE Targa = 'XY111XY';")
                   .arg(inviata.IDCommessaDMS, stato2.IDCommessaDMS));

    const TListaCommesse lista = jobOrders.getAllCommesseSenzaInconvenienti();
    const std::vector<DettagliCommessa> dettagli = jobOrders.getDettagliCommesse(lista);
    // StatoInvio 1 and 2 both count as sent. The renamed customer shows its new name and fiscal
    // code. The fourth job order, with no rows left, gives four empty texts and false.
    EXPECT_EQ(dettagli,
              (std::vector<DettagliCommessa>{
                  {"AB123CD", "ZFA12345", "Rossi Mario", "RSSMRA80A01H501U", false},
                  {"ZZ999ZZ", "ZFA12345", "Bianchi Srl", "01234567890", true},
                  {"AB123CD", "ZFA12345", "Rossi Mario", "RSSMRA80A01H501U", true},
                  {"", "", "", "", false},
              }));
    // Details and list are walked side by side, so the details must come one per job order, in the
    // list's order.
    auto dettaglio = dettagli.begin();
    for (const TCommessa& commessa : lista) {
        EXPECT_EQ(dettaglio++->inviata, jobOrders.IsCommessaSent(commessa.FIDCommessaDMS))
            << commessa.FIDCommessaDMS.toStdString();
    }
    // An empty list gives no details and needs no rows.
    EXPECT_TRUE(jobOrders.getDettagliCommesse(TListaCommesse()).empty());
}

// A long list reads whole tables instead of rows by id: the details are the same.
TEST_P(JobOrderStoreTest, DetailsOfALongListAreThoseOfItsParts) {
    // 1500 job orders of 240 customer ids and 320 vehicle ids, of which 200 customers and
    // 300 vehicles are stored; every third job order is not sent.
    probe.exec(QStringLiteral(
        "CREATE TEMP TABLE Numeri AS WITH RECURSIVE n(value) AS (SELECT 1 UNION ALL SELECT "
        "value + 1 FROM n WHERE value < 1500) SELECT value FROM n;"
        "INSERT INTO Veicolo (IdVeicolo, Targa, Telaio) SELECT value, 'TG' || value, 'T' || "
        "value FROM Numeri WHERE value <= 300;"
        "INSERT INTO Cliente (IdCliente, RagioneSociale, CodiceFiscale) SELECT CASE WHEN value "
        "< 10 THEN '0000' || value WHEN value < 100 THEN '000' || value ELSE '00' || value END, "
        "'Cliente ' || value, 'CF' || value FROM Numeri WHERE value <= 200;"
        "INSERT INTO Scheda (IdScheda, CodiceScheda, IdCliente, IdVeicolo) SELECT value, 'SK' "
        "|| value, value % 240, value % 320 FROM Numeri;"
        "INSERT INTO Commessa (IdScheda, DescrizioneCommessa, MarketCode, IdCliente, "
        "IdVeicolo, StatoInvio) SELECT IdScheda, 'Tagliando', 380, IdCliente, IdVeicolo, "
        "IdScheda % 3 FROM Scheda;"));
    // Job order i has card i, customer id i % 240 and vehicle id i % 320. Only customers up to 200
    // and vehicles up to 300 exist, and the customers are stored padded to five. So SK1 finds
    // vehicle 1 and customer 00001, sent since 1 % 3 is 1. SK942 has customer 222 and vehicle 302,
    // neither stored, and StatoInvio 942 % 3 = 0.
    const TListaCommesse lunga = jobOrders.getAllCommesseSenzaInconvenienti();
    ASSERT_EQ(lunga.Count(), 1500);
    std::vector<DettagliCommessa> aPezzi;
    // Fifteen pieces of 100 job orders each, with their details joined in order, must give exactly
    // the details of the whole list.
    for (int inizio = 0; inizio < lunga.Count(); inizio += 100) {
        TListaCommesse pezzo;
        for (int i = inizio; i < inizio + 100; ++i) {
            pezzo.Add(*(lunga.begin() + i));
        }
        const std::vector<DettagliCommessa> dettagli = jobOrders.getDettagliCommesse(pezzo);
        aPezzi.insert(aPezzi.end(), dettagli.begin(), dettagli.end());
    }
    const std::vector<DettagliCommessa> tutti = jobOrders.getDettagliCommesse(lunga);
    EXPECT_EQ(tutti, aPezzi);
    // A job order with all its rows, and one without vehicle and customer rows.
    const auto dettagliDi = [&](const QString& scheda) {
        const auto commessa =
            std::find_if(lunga.begin(), lunga.end(),
                         [&](const TCommessa& c) { return c.FCodiceScheda == scheda; });
        // A job order's position in lunga is also its position in tutti, since the details follow
        // the list's order.
        return tutti[static_cast<size_t>(commessa - lunga.begin())];
    };
    EXPECT_EQ(dettagliDi(QStringLiteral("SK1")),
              (DettagliCommessa{"TG1", "T1", "Cliente 1", "CF1", true}));
    EXPECT_EQ(dettagliDi(QStringLiteral("SK942")), (DettagliCommessa{"", "", "", "", false}));
}

// The second save with the same customer and plate reuses both rows and leaves the customer's
// changed name alone. Another customer id and plate add a row each.
TEST_P(JobOrderStoreTest, StoredCustomerAndVehicleAreReusedAndLeftAsTheyWere) {
    const CommessaSalvata prima = salvaCommessa(QStringLiteral("SCH-1"));
    probe.exec(QStringLiteral("UPDATE Cliente SET RagioneSociale = 'Rossi S.p.A.'"));
    const CommessaSalvata seconda = salvaCommessa(QStringLiteral("SCH-2"));
    const CommessaSalvata altra = salvaCommessa(QStringLiteral("SCH-3"), QStringLiteral("Gomme"),
                                                QStringLiteral("00043"), QStringLiteral("ZZ999ZZ"));
    EXPECT_EQ(seconda.IdVeicolo, prima.IdVeicolo);
    EXPECT_NE(altra.IdVeicolo, prima.IdVeicolo);
    EXPECT_NE(seconda.IDCommessaDMS, prima.IDCommessaDMS);
    EXPECT_EQ(
        probe.rows(QStringLiteral("SELECT IdCliente, RagioneSociale FROM Cliente ORDER BY 1")),
        QStringList({"00042|Rossi S.p.A.", "00043|Rossi Mario"}));
    EXPECT_EQ(probe.count(QStringLiteral("Veicolo")), 2);
    // getMaxIdCommessa returns the highest IDCommessaDMS as text, which here belongs to the last
    // job order saved.
    EXPECT_EQ(jobOrders.getMaxIdCommessa(), altra.IDCommessaDMS);
}

// "Salva Commessa" stores a plate as typed, a complaint's first save in capitals: either way
// the plate finds its one row, never id 0 and never a second row.
TEST_P(JobOrderStoreTest, APlateFindsItsVehicleWhateverTheLetterCase) {
    // The plate is stored lower case. Every casing finds the same vehicle id through all three
    // lookups. IdVeicoloMemorizzato matches by plate and returns the stored id, even though the
    // record it gets carries -1.
    const CommessaSalvata minuscola =
        salvaCommessa(QStringLiteral("SCH-1"), QStringLiteral("Tagliando"), QStringLiteral("00042"),
                      QStringLiteral("ab123cd"));
    for (const QString& targa :
         {QStringLiteral("AB123CD"), QStringLiteral("ab123cd"), QStringLiteral("Ab123cD")}) {
        SCOPED_TRACE(targa.toStdString());
        EXPECT_TRUE(jobOrders.EsisteVeicolo(targa));
        EXPECT_EQ(jobOrders.GetIdVeicoloFromTarga(targa), minuscola.IdVeicolo);
        EXPECT_EQ(jobOrders.IdVeicoloMemorizzato(TVeicolo::Create(-1, targa, QStringLiteral("50"),
                                                                  QStringLiteral("1234567"),
                                                                  QStringLiteral("ZFA12345"))),
                  minuscola.IdVeicolo);
    }
    const CommessaSalvata maiuscola =
        salvaCommessa(QStringLiteral("SCH-2"), QStringLiteral("Freni"), QStringLiteral("00042"),
                      QStringLiteral("AB123CD"));
    // Saving with the upper-case plate reuses the row, and the row keeps its lower-case spelling.
    EXPECT_EQ(maiuscola.IdVeicolo, minuscola.IdVeicolo);
    EXPECT_EQ(probe.rows(QStringLiteral("SELECT Targa FROM Veicolo")),
              QStringList{QStringLiteral("ab123cd")});
    // A plate one character shorter finds nothing, so the whole plate must match, not a prefix of
    // it.
    EXPECT_FALSE(jobOrders.EsisteVeicolo(QStringLiteral("AB123C")));

    // Older data may hold one plate twice: the first row stored is the vehicle.
    probe.exec(QStringLiteral("INSERT INTO Veicolo (Targa) VALUES ('AB123CD')"));
    EXPECT_EQ(jobOrders.GetIdVeicoloFromTarga(QStringLiteral("AB123CD")), minuscola.IdVeicolo);
}

// Missing rows give false, 0 or an empty string rather than an error. A missing customer comes
// back as a blank customer whose id is padded from the one asked for.
TEST_P(JobOrderStoreTest, LookupsOfWhatIsNotThere) {
    EXPECT_FALSE(jobOrders.EsisteScheda(QStringLiteral("nessuna")));
    EXPECT_EQ(jobOrders.GetIdSchedaFromScheda(QStringLiteral("nessuna")), 0);
    EXPECT_EQ(jobOrders.GetCodiceSchedaFromId(5), QString());
    EXPECT_FALSE(jobOrders.EsisteCliente(QStringLiteral("00001")));
    EXPECT_FALSE(jobOrders.EsisteVeicolo(QStringLiteral("AB123CD")));
    EXPECT_EQ(jobOrders.GetIdVeicoloFromTarga(QStringLiteral("AB123CD")), 0);
    EXPECT_FALSE(jobOrders.IsCommessaSent(QStringLiteral("12")));
    EXPECT_EQ(jobOrders.getMaxIdCommessa(), QString());
    EXPECT_EQ(jobOrders.getClienteFromDB(QStringLiteral("7")),
              TCliente::Create("00007", "", "", "", "", false, false, false, false, false, false));

    // A card without a job order row.
    probe.exec(QStringLiteral("INSERT INTO Scheda (IdScheda, CodiceScheda) VALUES (3, 'VUOTA')"));
    // A card without a job order row still loads. The card code comes from the card; the job order
    // fields are empty, zero or false. The customer id is "00000", the padded empty id.
    const TCommessa vuota = jobOrders.getCommessaFromIdScheda(3);
    EXPECT_EQ(vuota.FIDCommessaDMS, QString());
    EXPECT_EQ(vuota.FCodiceScheda, QStringLiteral("VUOTA"));
    EXPECT_EQ(vuota.FIdCliente, QStringLiteral("00000"));
    EXPECT_EQ(vuota.FIdScheda, 0);
    EXPECT_EQ(vuota.FIdVeicolo, 0);
    EXPECT_FALSE(vuota.FInviata);
    ASSERT_TRUE(vuota.FListaInconvenienti);
    EXPECT_EQ(vuota.FListaInconvenienti->Count(), 0);
}

TEST_P(JobOrderStoreTest, TextsAreStoredAsTyped) {
    // A double quote, an apostrophe and a statement-like text must each come back exactly as
    // typed. Both the description and the card code built from it are checked.
    const QString descrizioni[] = {QStringLiteral("Tagliando \"A\""),
                                   QStringLiteral("Controllo dell'impianto frenante"),
                                   QStringLiteral("'); DROP TABLE Commessa; --")};
    for (const QString& descrizione : descrizioni) {
        SCOPED_TRACE(descrizione.toStdString());
        const CommessaSalvata salvata =
            salvaCommessa(QStringLiteral("SCH-") + descrizione, descrizione);
        TCommessa commessa = jobOrders.getCommessaFromIdScheda(salvata.IdScheda);
        EXPECT_EQ(commessa.FDescrizioneCommessa, descrizione);
        EXPECT_EQ(commessa.FCodiceScheda, QStringLiteral("SCH-") + descrizione);

        // Saved twice: no slash creeps in.
        for (int volta = 0; volta < 2; ++volta) {
            jobOrders.AggiornaDescrizioneCommessa(
                commessa, jobOrders.getClienteFromDB(QStringLiteral("00042")));
        }
        EXPECT_EQ(jobOrders.getCommessaFromIdScheda(salvata.IdScheda).FDescrizioneCommessa,
                  descrizione);
    }
    const QString nome = QStringLiteral("D'Annunzio & Figli \"Auto\"");
    // The same text is given for all four vehicle texts. So the insert, the plate lookup and the
    // vehicle loader are all checked with quotes and an ampersand.
    const int idVeicolo = jobOrders.InserisciVeicoloNelDB(nome, nome, nome, nome);
    EXPECT_TRUE(jobOrders.EsisteVeicolo(nome));
    EXPECT_EQ(jobOrders.GetIdVeicoloFromTarga(nome), idVeicolo);
    EXPECT_EQ(jobOrders.getVeicoloFromDB(idVeicolo),
              TVeicolo::Create(idVeicolo, nome, nome, nome, nome));
}

// The description is written together with the customer. Name, type and the six flags come from
// the given customer and a new consent time is stamped, dated as the current UTC date. The stored
// fiscal code is kept, not replaced.
TEST_P(JobOrderStoreTest, DescriptionUpdateAlsoUpdatesTheCustomerAndStampsTheConsentTime) {
    const CommessaSalvata salvata = salvaCommessa(QStringLiteral("SCH-1"));
    TCommessa commessa = jobOrders.getCommessaFromIdScheda(salvata.IdScheda);
    commessa.FDescrizioneCommessa = QStringLiteral("Nuova descrizione");
    const TCliente cliente = TCliente::Create("00042", "Bianchi", "ALTRO-CF", "N", "", false, true,
                                              false, true, true, false);
    jobOrders.AggiornaDescrizioneCommessa(commessa, cliente);

    const TCliente letto = jobOrders.getClienteFromDB(QStringLiteral("00042"));
    EXPECT_EQ(letto.FRagioneSociale, QStringLiteral("Bianchi"));
    EXPECT_EQ(letto.FTipoCliente, QStringLiteral("N"));
    EXPECT_EQ(letto.FCodiceFiscale, QStringLiteral("RSSMRA80A01H501U"));
    EXPECT_EQ(QDateTime::fromString(letto.FDataOraCessionePrivacy, "yyyy-MM-dd HH:mm:ss").date(),
              QDateTime::currentDateTimeUtc().date());
    EXPECT_EQ(std::vector<bool>({letto.FMarketingFCA, letto.FTerzePartiFCA, letto.FProfilingFCA,
                                 letto.FMarketingDealer, letto.FTerzePartiDealer,
                                 letto.FProfilingDealer}),
              std::vector<bool>({false, true, false, true, true, false}));
    EXPECT_EQ(probe.scalar(QStringLiteral("SELECT DescrizioneCommessa FROM Commessa")),
              QStringLiteral("Nuova descrizione"));

    // A customer update that fails takes the description back with it.
    probe.failOn(QStringLiteral("UPDATE"), QStringLiteral("Cliente"));
    commessa.FDescrizioneCommessa = QStringLiteral("Mai salvata");
    EXPECT_THROW(jobOrders.AggiornaDescrizioneCommessa(commessa, cliente), DatabaseError);
    EXPECT_EQ(probe.scalar(QStringLiteral("SELECT DescrizioneCommessa FROM Commessa")),
              QStringLiteral("Nuova descrizione"));
}

// "Salva Commessa" on a stored job order also writes its vehicle, all or nothing with the
// description, and never under the plate of another stored vehicle in any letter case.
TEST_P(JobOrderStoreTest, AStoredJobOrdersVehicleIsWrittenButNeverUnderAnotherVehiclesPlate) {
    const CommessaSalvata salvata = salvaCommessa(QStringLiteral("SCH-1"));
    salvaCommessa(QStringLiteral("SCH-2"), QStringLiteral("Gomme"), QStringLiteral("00043"),
                  QStringLiteral("ZZ999ZZ"));
    TCommessa commessa = jobOrders.getCommessaFromIdScheda(salvata.IdScheda);
    commessa.FDescrizioneCommessa = QStringLiteral("Freni");
    const TCliente cliente = jobOrders.getClienteFromDB(QStringLiteral("00042"));
    // Every vehicle keeps salvata's id, so each write targets the first vehicle row, and only the
    // plate varies.
    const auto veicolo = [&](const char* targa) {
        return TVeicolo::Create(salvata.IdVeicolo, QString::fromLatin1(targa), QStringLiteral("60"),
                                QStringLiteral("7654321"), QStringLiteral("ZFA99999"));
    };
    const QString veicoli =
        QStringLiteral("SELECT Targa, CodiceMarca, MVS, Telaio FROM Veicolo ORDER BY IdVeicolo");

    // The plate differs from this vehicle's stored one only by case. It is accepted, stored as
    // given, and written with the new brand code, MVS and chassis.
    jobOrders.SovrascriviCommessaNelDB(commessa, cliente, veicolo("ab123cd"));
    EXPECT_EQ(probe.rows(veicoli),
              QStringList({"ab123cd|60|7654321|ZFA99999", "ZZ999ZZ|50|1234567|ZFA12345"}));

    commessa.FDescrizioneCommessa = QStringLiteral("Mai salvata");
    // zz999zz is the other vehicle's plate in another case. The call fails naming it as given, and
    // neither the vehicle nor the new description is written.
    const QString errore =
        errorOf([&] { jobOrders.SovrascriviCommessaNelDB(commessa, cliente, veicolo("zz999zz")); });
    EXPECT_TRUE(errore.contains(QStringLiteral("\"zz999zz\""))) << errore.toStdString();
    EXPECT_EQ(probe.rows(veicoli),
              QStringList({"ab123cd|60|7654321|ZFA99999", "ZZ999ZZ|50|1234567|ZFA12345"}));
    EXPECT_EQ(probe.scalar(QStringLiteral("SELECT DescrizioneCommessa FROM Commessa WHERE "
                                          "IdScheda = %1")
                               .arg(salvata.IdScheda)),
              QStringLiteral("Freni"));
}

// A returning customer keeps its stored consents, unless the user confirmed others for the
// new job order: then they are stored, with their time.
TEST_P(JobOrderStoreTest, ConfirmedConsentsReplaceAReturningCustomersStoredOnes) {
    salvaCommessa(QStringLiteral("SCH-1"));
    // Every new job order comes with the existing id 00042, marked as assigned, and a customer
    // whose flags differ from the stored ones, only the fifth being set. What ends up stored
    // depends only on the ConsensiCliente argument.
    const auto nuova = [&](const char* scheda, ConsensiCliente consensi) {
        const TCommessa commessa =
            TCommessa::Create(QString(), QStringLiteral("Freni"), QString(), QStringLiteral("380"),
                              QString::fromLatin1(scheda), QString(), QStringLiteral("00042"), -1,
                              -1, nullptr, false);
        const TCliente revocati =
            TCliente::Create(QStringLiteral("00042"), QStringLiteral("Rossi Mario"),
                             QStringLiteral("RSSMRA80A01H501U"), QStringLiteral("S"), QString(),
                             false, false, false, false, true, false);
        return jobOrders.SalvaNuovaCommessa(
            commessa, revocati,
            TVeicolo::Create(-1, QStringLiteral("AB123CD"), QStringLiteral("50"),
                             QStringLiteral("1234567"), QStringLiteral("ZFA12345")),
            OrigineIdCliente::assegnato, consensi);
    };
    const QString riga = QStringLiteral(
        "SELECT PrivacyMarketingFCA, Privacy3thFCA, PrivacyProfilingFCA, PrivacyMarketingDealer, "
        "Privacy3thDealer, PrivacyProfilingDealer FROM Cliente");
    const auto oraDeiConsensi = [&] {
        return jobOrders.getClienteFromDB(QStringLiteral("00042")).FDataOraCessionePrivacy;
    };

    // With Memorizzati the fixture's flags stay as stored, and no consent time is set.
    nuova("SCH-2", ConsensiCliente::Memorizzati);
    EXPECT_EQ(probe.rows(riga), QStringList{QStringLiteral("1|0|1|0|0|1")});
    EXPECT_TRUE(oraDeiConsensi().isEmpty());
    // With Confermati the given flags replace the stored ones and the time is stamped. The
    // returned Cliente carries the same flags.
    const CommessaSalvata confermata = nuova("SCH-3", ConsensiCliente::Confermati);
    EXPECT_EQ(probe.rows(riga), QStringList{QStringLiteral("0|0|0|0|1|0")});
    EXPECT_EQ(QDateTime::fromString(oraDeiConsensi(), "yyyy-MM-dd HH:mm:ss").date(),
              QDateTime::currentDateTimeUtc().date());
    EXPECT_FALSE(confermata.Cliente.FMarketingFCA);
    EXPECT_TRUE(confermata.Cliente.FTerzePartiDealer);
}

// A customer id typed without its zeros, or with one too many, names the row the job order
// is read back with: the customer is found again, and a second job order reuses the row.
TEST_P(JobOrderStoreTest, CustomerRowIsKeptUnderThePaddedIdTheJobOrderIsReadWith) {
    // A typed id is stored read as a number and padded to five. "042" gives 00042, "0012345" gives
    // 12345, and "123456" stays six long. Four saves therefore share three rows.
    const std::pair<const char*, const char*> casi[] = {
        {"42", "00042"}, {"042", "00042"}, {"0012345", "12345"}, {"123456", "123456"}};
    int scheda = 0;
    for (const auto& [digitato, riga] : casi) {
        SCOPED_TRACE(digitato);
        const CommessaSalvata salvata =
            salvaCommessa(QStringLiteral("SCH-%1").arg(++scheda), QStringLiteral("Tagliando"),
                          QString::fromLatin1(digitato));
        const TCommessa letta = jobOrders.getCommessaFromIdScheda(salvata.IdScheda);
        EXPECT_EQ(letta.FIdCliente, QString::fromLatin1(riga));
        EXPECT_EQ(jobOrders.getClienteFromDB(letta.FIdCliente).FRagioneSociale,
                  QStringLiteral("Rossi Mario"));
        // Asked for as typed, the customer is found under the row's id too.
        const TCliente comeDigitato = jobOrders.getClienteFromDB(QString::fromLatin1(digitato));
        EXPECT_EQ(comeDigitato.FRagioneSociale, QStringLiteral("Rossi Mario"));
        EXPECT_EQ(comeDigitato.FIdCliente, QString::fromLatin1(riga));
    }
    EXPECT_EQ(
        probe.rows(QStringLiteral("SELECT IdCliente FROM Cliente ORDER BY IdCliente")),
        QStringList({QStringLiteral("00042"), QStringLiteral("12345"), QStringLiteral("123456")}));
}

// An overwrite that finds no row to change is an error, and changes nothing.
TEST_P(JobOrderStoreTest, UpdateOfAJobOrderOrCustomerThatIsGoneIsReportedNotSaved) {
    const CommessaSalvata salvata = salvaCommessa(QStringLiteral("SCH-1"));
    TCommessa commessa = jobOrders.getCommessaFromIdScheda(salvata.IdScheda);
    commessa.FDescrizioneCommessa = QStringLiteral("Mai salvata");
    TCliente altroCliente = jobOrders.getClienteFromDB(QStringLiteral("00042"));
    // Only the id changes, to 77, which has no row. The update fails with a message naming it, and
    // the job order's description is left as it was.
    altroCliente.FIdCliente = QStringLiteral("77");
    try {
        jobOrders.AggiornaDescrizioneCommessa(commessa, altroCliente);
        ADD_FAILURE() << "a missing customer must not count as updated";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Il cliente \"77\" non è presente nel "
                                                  "database: dati non aggiornati."));
    }
    EXPECT_EQ(probe.scalar(QStringLiteral("SELECT DescrizioneCommessa FROM Commessa")),
              QStringLiteral("Tagliando"));

    // With the job order row deleted, the same update fails again, naming the job order's DMS id.
    probe.exec(QStringLiteral("DELETE FROM Commessa"));
    try {
        jobOrders.AggiornaDescrizioneCommessa(commessa,
                                              jobOrders.getClienteFromDB(QStringLiteral("00042")));
        ADD_FAILURE() << "a missing job order must not count as updated";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("La commessa %1 non è presente nel database: dati non "
                                 "aggiornati.")
                      .arg(commessa.FIDCommessaDMS));
    }
}

// Customer id and market code must be whole numbers with nothing around them. Letters, empty text
// and a trailing blank are each refused with ConversionError. SalvaNuovaCommessa refuses them, the
// separate insert calls refuse them too, and no table gets even a vehicle row.
TEST_P(JobOrderStoreTest, CustomerIdOrMarketCodeThatIsNoWholeNumberIsRefusedBeforeWriting) {
    const std::pair<const char*, const char*> casi[] = {
        {"C0042", "380"}, {"", "380"}, {"00042", "Italia"}, {"00042", ""}, {"42 ", "380"}};
    for (const auto& [idCliente, mercato] : casi) {
        SCOPED_TRACE(std::string(idCliente) + " / " + mercato);
        const TCommessa commessa =
            TCommessa::Create("", "Tagliando", "", QString::fromLatin1(mercato), "SCH-1", "",
                              QString::fromLatin1(idCliente), -1, -1, nullptr, false);
        const TCliente cliente =
            TCliente::Create(QString::fromLatin1(idCliente), "Rossi", "CF", "S", "", false, false,
                             false, false, false, false);
        const TVeicolo veicolo = TVeicolo::Create(-1, "AB123CD", "50", "1234567", "ZFA12345");
        try {
            jobOrders.SalvaNuovaCommessa(commessa, cliente, veicolo);
            ADD_FAILURE() << "not refused";
        } catch (const ConversionError& error) {
            EXPECT_TRUE(error.message().contains(u"non è un numero intero"))
                << error.message().toStdString();
        }
        EXPECT_THROW(jobOrders.InserisciCommessaNelDB(commessa), ConversionError);
    }
    EXPECT_THROW(jobOrders.InserisciClienteNelDB("C0042", "Rossi", "S", "CF", false, false, false,
                                                 false, false, false),
                 ConversionError);
    for (const char* tabella : {"Veicolo", "Scheda", "Cliente", "Commessa"}) {
        EXPECT_EQ(probe.count(QString::fromLatin1(tabella)), 0) << tabella;
    }
}

TEST_P(JobOrderStoreTest, NewJobOrderFailingAtAnyStepLeavesNothingBehind) {
    // Each table's INSERT is made to fail in turn. The save throws and every table is empty again,
    // vehicle included. stopFailing then lets the next case, and finally a clean save, go through.
    for (const QString guasto :
         {QStringLiteral("Scheda"), QStringLiteral("Cliente"), QStringLiteral("Commessa")}) {
        SCOPED_TRACE(guasto.toStdString());
        probe.failOn(QStringLiteral("INSERT"), guasto);
        EXPECT_THROW(salvaCommessa(QStringLiteral("SCH-1")), DatabaseError);
        for (const char* tabella : {"Veicolo", "Scheda", "Cliente", "Commessa"}) {
            EXPECT_EQ(probe.count(QString::fromLatin1(tabella)), 0) << tabella;
        }
        probe.stopFailing(guasto);
    }
    salvaCommessa(QStringLiteral("SCH-1"));
    EXPECT_EQ(probe.count(QStringLiteral("Commessa")), 1);
}

// Month and day given without a leading zero are padded to two digits to match the stored date
// text. A month given as a word is refused with ConversionError.
TEST_P(JobOrderStoreTest, DateSearchPadsMonthAndDay) {
    const struct {
        const char* anno;
        const char* mese;
        const char* giorno;
        const char* data;
    } casi[] = {{"2019", "7", "5", "2019-07-05"},
                {"2019", "10", "15", "2019-10-15"},
                {"2019", "07", "05", "2019-07-05"}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.data);
        // The date doubles as the card code. Deleting the cards at the end of a case means the
        // third case, which shares the first case's date, finds only its own job order.
        const CommessaSalvata salvata = salvaCommessa(QString::fromLatin1(caso.data));
        probe.exec(
            QStringLiteral("UPDATE Commessa SET DataCommessa = '%1' WHERE IDCommessaDMS = %2")
                .arg(QString::fromLatin1(caso.data), salvata.IDCommessaDMS));
        const TListaCommesse trovate = jobOrders.getListaCommesseFromDB(
            QString::fromLatin1(caso.anno), QString::fromLatin1(caso.mese),
            QString::fromLatin1(caso.giorno));
        ASSERT_EQ(trovate.Count(), 1);
        EXPECT_EQ(trovate.Get(0)->FIDCommessaDMS, salvata.IDCommessaDMS);
        probe.exec(QStringLiteral("DELETE FROM Scheda"));
    }
    EXPECT_THROW(jobOrders.getListaCommesseFromDB("2019", "luglio", "5"), ConversionError);
}

// The two job orders on the searched date come back in the order they were saved. The next day
// finds none. getAllCommesseFromDB ignores the date and returns all three.
TEST_P(JobOrderStoreTest, DateSearchWithNoMatchThenTwoMatchesInDatabaseOrder) {
    const CommessaSalvata prima = salvaCommessa(QStringLiteral("SCH-1"));
    const CommessaSalvata seconda = salvaCommessa(QStringLiteral("SCH-2"));
    salvaCommessa(QStringLiteral("SCH-3"));
    probe.exec(QStringLiteral("UPDATE Commessa SET DataCommessa = '2020-02-03' WHERE "
                              "IDCommessaDMS IN (%1, %2)")
                   .arg(prima.IDCommessaDMS, seconda.IDCommessaDMS));
    EXPECT_EQ(jobOrders.getListaCommesseFromDB("2020", "2", "4").Count(), 0);
    const TListaCommesse trovate = jobOrders.getListaCommesseFromDB("2020", "2", "3");
    ASSERT_EQ(trovate.Count(), 2);
    EXPECT_EQ(trovate.Get(0)->FIDCommessaDMS, prima.IDCommessaDMS);
    EXPECT_EQ(trovate.Get(1)->FIDCommessaDMS, seconda.IDCommessaDMS);
    EXPECT_EQ(jobOrders.getAllCommesseFromDB().Count(), 3);
}

// Only loading a single job order by card reads its sent state. getAllCommesseFromDB leaves
// FInviata false for every job order, whether marked or not.
TEST_P(JobOrderStoreTest, SentStateIsReadOnlyWhenLoadingOneJobOrder) {
    const CommessaSalvata prima = salvaCommessa(QStringLiteral("SCH-1"));
    const CommessaSalvata seconda = salvaCommessa(QStringLiteral("SCH-2"));
    const CommessaSalvata terza = salvaCommessa(QStringLiteral("SCH-3"));
    EXPECT_FALSE(jobOrders.IsCommessaSent(prima.IDCommessaDMS));

    TListaCommesse daInviare;
    for (const CommessaSalvata& s : {prima, terza}) {
        daInviare.Add(jobOrders.getCommessaFromIdScheda(s.IdScheda));
    }
    jobOrders.ImpostaCommesseComeInviate(daInviare);

    EXPECT_TRUE(jobOrders.IsCommessaSent(prima.IDCommessaDMS));
    EXPECT_FALSE(jobOrders.IsCommessaSent(seconda.IDCommessaDMS));
    EXPECT_TRUE(jobOrders.getCommessaFromIdScheda(terza.IdScheda).FInviata);
    EXPECT_FALSE(jobOrders.getCommessaFromIdScheda(seconda.IdScheda).FInviata);
    for (const TCommessa& c : jobOrders.getAllCommesseFromDB()) {
        EXPECT_FALSE(c.FInviata);
    }
}

TEST_P(JobOrderStoreTest, MarkingAsSentIsAllOrNothing) {
    const CommessaSalvata prima = salvaCommessa(QStringLiteral("SCH-1"));
    const CommessaSalvata seconda = salvaCommessa(QStringLiteral("SCH-2"));
    // The condition makes only the second job order's UPDATE fail. The first, already marked by
    // then, is undone too, so both stay 0.
    probe.failOn(QStringLiteral("UPDATE"), QStringLiteral("Commessa"),
                 QStringLiteral("NEW.IDCommessaDMS = %1").arg(seconda.IDCommessaDMS));
    TListaCommesse daInviare;
    daInviare.Add(jobOrders.getCommessaFromIdScheda(prima.IdScheda));
    daInviare.Add(jobOrders.getCommessaFromIdScheda(seconda.IdScheda));
    EXPECT_THROW(jobOrders.ImpostaCommesseComeInviate(daInviare), DatabaseError);
    EXPECT_EQ(probe.rows(QStringLiteral("SELECT StatoInvio FROM Commessa")),
              QStringList({"0", "0"}));
}

// A job order deleted since the export has no row to mark: it is named, and the others are
// marked all the same, since rolling them back would send them a second time.
TEST_P(JobOrderStoreTest, MarkingNamesTheJobOrdersThatAreGoneAndMarksTheOthers) {
    TListaCommesse daInviare;
    for (const char* codice : {"SCH-1", "SCH-2", "SCH-3"}) {
        daInviare.Add(jobOrders.getCommessaFromIdScheda(salvaCommessa(codice).IdScheda));
    }
    // The middle job order's DMS id is taken before its rows go, since it is the one name the
    // marking must return.
    const QString eliminata = daInviare.Get(1)->FIDCommessaDMS;
    // Deleted at another workstation, as the result lists delete a job order.
    probe.exec(QStringLiteral("DELETE FROM Commessa WHERE IdScheda = %1; DELETE FROM Scheda WHERE "
                              "IdScheda = %1;")
                   .arg(daInviare.Get(1)->FIdScheda));

    // The two remaining job orders are marked 1 despite the missing one.
    EXPECT_EQ(jobOrders.ImpostaCommesseComeInviate(daInviare), QStringList({eliminata}));
    EXPECT_EQ(probe.rows(QStringLiteral("SELECT StatoInvio FROM Commessa")),
              QStringList({"1", "1"}));
}

// The write lock comes first: with the database busy elsewhere nothing runs; what runs under
// the lock and fails leaves nothing of itself, the marks included.
TEST_P(JobOrderStoreTest, WorkUnderTheWriteLockRunsOnceTheLockIsHeldAndIsUndoneOnFailure) {
    TListaCommesse daInviare;
    daInviare.Add(jobOrders.getCommessaFromIdScheda(salvaCommessa("SCH-1").IdScheda));
    // A short busy timeout makes the lock attempt give up quickly while probe holds the database.
    dm.SQLConnection1.setBusyTimeout(50);

    // probe takes the write lock and keeps its transaction open until the ROLLBACK below releases
    // it.
    probe.lockForWriting();
    bool eseguito = false;
    // The lock is taken before the action runs, so when locking fails the action has not run at
    // all.
    EXPECT_THROW(jobOrders.conLockDiScrittura([&] { eseguito = true; }), DatabaseError);
    EXPECT_FALSE(eseguito);
    probe.exec(QStringLiteral("ROLLBACK;"));

    // The action marks the job order and then throws. The thrown error reaches the caller
    // unchanged, and the marking is undone with it, leaving StatoInvio 0.
    EXPECT_THROW(jobOrders.conLockDiScrittura([&] {
        jobOrders.ImpostaCommesseComeInviate(daInviare);
        throw TavornoError(QStringLiteral("programma di invio assente"));
    }),
                 TavornoError);
    EXPECT_EQ(probe.scalar(QStringLiteral("SELECT StatoInvio FROM Commessa")), QStringLiteral("0"));
}

// What another workstation changed or deleted since a list was read: the list read again
// holds the job orders as they are now, complaints included, in the list's order.
TEST_P(JobOrderStoreTest, AListReadAgainIsWhatTheDatabaseHoldsNow) {
    TListaCommesse letta;
    for (const char* codice : {"SCH-3", "SCH-1", "SCH-2"}) {
        // Read in the order SCH-3, SCH-1, SCH-2. The reload keeps that order, drops the deleted
        // middle job order, and picks up changes made since, through the complaint store and
        // through raw SQL.
        letta.Add(jobOrders.getCommessaFromIdScheda(salvaCommessa(codice).IdScheda));
    }
    const TCommessa prima = *letta.Get(0);
    const TCommessa eliminata = *letta.Get(1);
    const TCommessa terza = *letta.Get(2);
    complaints.SalvaNuovoInconveniente(inconveniente(-1, prima.FIDCommessaDMS,
                                                     QStringLiteral("Aggiunto altrove"),
                                                     {operazione(-1, QStringLiteral("Freni"))}));
    probe.exec(QStringLiteral("UPDATE Commessa SET DescrizioneCommessa = 'Cambiata altrove' WHERE "
                              "IDCommessaDMS = %1;"
                              "DELETE FROM Commessa WHERE IdScheda = %2; DELETE FROM Scheda WHERE "
                              "IdScheda = %2;")
                   .arg(terza.FIDCommessaDMS)
                   .arg(eliminata.FIdScheda));

    const TListaCommesse attuale = jobOrders.ricaricaCommesse(letta);

    ASSERT_EQ(attuale.Count(), 2);
    const TCommessa primaOra = *attuale.Get(0);
    EXPECT_EQ(primaOra.FIDCommessaDMS, prima.FIDCommessaDMS);
    // Fields nobody changed, such as the card code, padded customer id and workshop code, come
    // back with the reload as well.
    EXPECT_EQ(primaOra.FCodiceScheda, QStringLiteral("SCH-3"));
    EXPECT_EQ(primaOra.FIdCliente, QStringLiteral("00042"));
    EXPECT_EQ(primaOra.FCodiceOfficina, QStringLiteral("0123456"));
    ASSERT_EQ(primaOra.FListaInconvenienti->Count(), 1);
    EXPECT_EQ(primaOra.FListaInconvenienti->Get(0)->FDescrizione,
              QStringLiteral("Aggiunto altrove"));
    EXPECT_EQ(primaOra.FListaInconvenienti->Get(0)->FListaOperazioni->Count(), 1);
    EXPECT_EQ(attuale.Get(1)->FIDCommessaDMS, terza.FIDCommessaDMS);
    EXPECT_EQ(attuale.Get(1)->FDescrizioneCommessa, QStringLiteral("Cambiata altrove"));
}

// The free id is found in numeric order, not text order. Unpadded "1", "10", "2" give 3. An id
// 00000 does not fill the place of 1. A full run gives one past the highest. No customers at all
// gives no value.
TEST_P(JobOrderStoreTest, FirstFreeCustomerIdWalksTheIdsInNumericOrder) {
    const struct {
        const char* caso;
        QStringList ids;
        std::optional<qint64> libero;
    } casi[] = {
        {"none", {}, std::nullopt},
        {"gap", {"00001", "00002", "00004"}, 3},
        {"full", {"00001", "00002", "00003"}, 4},
        {"unpadded", {"1", "10", "2"}, 3},
        {"not from one", {"00000", "00002"}, 1},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        probe.exec(QStringLiteral("DELETE FROM Cliente"));
        for (const QString& id : caso.ids) {
            probe.exec(QStringLiteral("INSERT INTO Cliente (IdCliente) VALUES ('%1')").arg(id));
        }
        EXPECT_EQ(jobOrders.PrimoIdClienteLibero(), caso.libero);
    }

    // Every id from 1 to 100000 in use: as text 100000 sorts before 10001 and 99999.
    probe.exec(QStringLiteral(
        "DELETE FROM Cliente; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < 99999) INSERT INTO Cliente (IdCliente) SELECT substr(CAST(100000 + i AS TEXT), "
        "2) FROM n; INSERT INTO Cliente (IdCliente) VALUES ('100000');"));
    // The ids 1 to 99999 are cut from 100000 + i without its leading digit, so 42 is stored as
    // 00042. With every id up to 100000 taken, the first free one is 100001.
    EXPECT_EQ(jobOrders.PrimoIdClienteLibero(), 100001);

    // A single id that is not a number makes the whole search fail with ConversionError quoting
    // that id.
    probe.exec(QStringLiteral("INSERT INTO Cliente (IdCliente) VALUES ('ROSSI')"));
    try {
        jobOrders.PrimoIdClienteLibero();
        ADD_FAILURE() << "not refused";
    } catch (const ConversionError& error) {
        EXPECT_TRUE(error.message().contains(u"\"ROSSI\"")) << error.message().toStdString();
    }
}

// Each TEST_P in this file runs once per value in kMotori, with each run named by nomeMotore.
INSTANTIATE_TEST_SUITE_P(Motori, JobOrderStoreTest, kMotori, nomeMotore);

}  // namespace
