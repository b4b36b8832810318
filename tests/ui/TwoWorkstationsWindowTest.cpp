// The main window when another workstation writes the same database, when a read fails half
// way, and when its working folder goes away: what it shows and stores is what the database
// holds, and it says so when that differs from what the user expected.

#include "InconvenienteFixture.h"
#include "support/LinuxOnly.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

const QString kDomandaNuova =
    QStringLiteral("Stai per inserire una nuova Commessa.\r\nVuoi continuare?");

class TwoWorkstationsWindowTest : public TavornoTest {
protected:
    // What tells one shown job order from another.
    static QStringList mostrata(const TFormTavorno& window) {
        return {window.EditIDCommessaDMS->text(),
                window.EditCodiceScheda->text(),
                window.EditDescrizioneCommessa->text(),
                window.EditRagioneSociale->text(),
                window.EditIDClienteDMS->text(),
                window.EditTarga->text(),
                window.CommessaSelezionata.FIDCommessaDMS,
                window.ClienteSelezionato.FRagioneSociale,
                itemTexts(window.ListBoxInconvenienti).join(u';')};
    }
};

// Two desks on the same new DMS job card: the second one's first complaint stores nothing,
// says why, and moves the window to the job order the first desk stored.
TEST_F(TwoWorkstationsWindowTest, AJobCardStoredMeanwhileOpensTheStoredJobOrder) {
    scriviDocumento(testaNuovaScheda(), QStringLiteral("004817"));
    TFormTavorno& window = avvia();
    ASSERT_FALSE(window.OperazioneDiModificaCommessa);
    QTest::keyClicks(window.EditDescrizioneCommessa, QStringLiteral("Tagliando"));
    QTest::keyClicks(window.EditMVS, QStringLiteral("3120BXA"));
    const QString id = memorizzaCommessa(QStringLiteral("004817"), false);

    click(window.ButtonAggiungiInconveniente);

    EXPECT_EQ(script.shown(),
              std::vector<Shown>({{QStringLiteral("message"), QStringLiteral("Info"),
                                   QStringLiteral("La scheda di lavoro 004817 è stata memorizzata "
                                                  "nel frattempo da un'altra postazione: non è "
                                                  "stato memorizzato nulla.\r\nViene mostrata la "
                                                  "commessa memorizzata.")}}));
    EXPECT_EQ(mostrata(window),
              QStringList({id, QStringLiteral("004817"), QStringLiteral("Tagliando \"A\""),
                           QStringLiteral("Rossi Mario"), QStringLiteral("00012"),
                           QStringLiteral("AB123CD"), id, QStringLiteral("Rossi Mario"),
                           QStringLiteral("Rumore ai freni")}));
    EXPECT_TRUE(window.OperazioneDiModificaCommessa);
    EXPECT_TRUE(window.ButtonSalvaDatiCommessa->isEnabled());
    EXPECT_FALSE(window.ButtonValorizzaIDClienteDMS->isEnabled());
    DbProbe db = database();
    EXPECT_EQ(db.count(QStringLiteral("Scheda")) + db.count(QStringLiteral("Commessa")), 2);
}

// "Valorizza" proposed a number another desk has given to its own new customer since: the
// save takes the next free one, says so, and the window shows it.
TEST_F(TwoWorkstationsWindowTest, AProposedCustomerNumberTakenMeanwhileIsReplacedAndSaid) {
    TFormTavorno& window = avvia();
    click(window.ButtonValorizzaIDClienteDMS);
    ASSERT_EQ(window.EditIDClienteDMS->text(), QStringLiteral("00001"));
    database().exec(
        QStringLiteral("INSERT INTO Cliente (IdCliente, RagioneSociale) VALUES "
                       "('00001', 'Cliente di un altro banco');"));
    QTest::keyClicks(window.EditDescrizioneCommessa, QStringLiteral("Tagliando"));
    QTest::keyClicks(window.EditRagioneSociale, QStringLiteral("Bianchi Anna"));
    window.ComboBoxTipoCliente->setCurrentIndex(0);
    QTest::keyClicks(window.EditCFPIVA, QStringLiteral("BNCNNA80A41H501X"));
    QTest::keyClicks(window.EditTarga, QStringLiteral("FG123HK"));
    window.ComboBoxMarche->setCurrentText(QStringLiteral("LANCIA"));
    QTest::keyClicks(window.EditMVS, QStringLiteral("3120BXA"));
    QTest::keyClicks(window.EditTelaio, QStringLiteral("87654321"));
    script.answer(true, kDomandaNuova);

    click(window.ButtonSalvaDatiCommessa);

    EXPECT_EQ(script.shown().back(),
              (Shown{QStringLiteral("message"), QStringLiteral("Info"),
                     QStringLiteral("Il codice cliente 00001 è stato assegnato nel frattempo a un "
                                    "altro cliente da un'altra postazione: il cliente è stato "
                                    "memorizzato con il codice 00002.")}));
    EXPECT_EQ(window.EditIDClienteDMS->text(), QStringLiteral("00002"));
    EXPECT_EQ(window.ClienteSelezionato.FIdCliente, QStringLiteral("00002"));
    DbProbe db = database();
    EXPECT_EQ(db.rows(QStringLiteral("SELECT IdCliente, RagioneSociale FROM Cliente ORDER BY 1")),
              QStringList({"00001|Cliente di un altro banco", "00002|Bianchi Anna"}));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT IdCliente FROM Commessa")), QStringList({"2"}));
}

// A read that fails half way through showing another job order (here the vehicle's) leaves the
// window exactly on the job order it showed, so that nothing of one can be saved over the other.
TEST_F(TwoWorkstationsWindowTest, AReadFailingHalfWayLeavesTheWindowAsItWas) {
    memorizzaCommessa(QStringLiteral("004817"), false);
    DbProbe db = database();
    db.exec(QStringLiteral(
        "INSERT INTO Cliente (IdCliente, RagioneSociale) VALUES ('00077', 'Verdi Luca');"
        "INSERT INTO Veicolo (Targa) VALUES ('ZZ999ZZ');"
        "INSERT INTO Scheda (CodiceScheda, IdCliente, IdVeicolo) VALUES ('005000', 77, 2);"
        "INSERT INTO Commessa (IdScheda, DescrizioneCommessa, MarketCode, IdCliente, IdVeicolo) "
        "VALUES (2, 'Cambio gomme', 380, 77, 2);"));
    scriviDocumento(testaNuovaScheda(), QStringLiteral("004817"));
    TFormTavorno& window = avvia();
    const QStringList prima = mostrata(window);
    const TCommessa altra = window.jobOrders.getCommessaFromIdScheda(2);
    ASSERT_EQ(altra.FDescrizioneCommessa, QStringLiteral("Cambio gomme"));

    // The vehicle cannot be read any more; the customer before it still can.
    db.exec(QStringLiteral("ALTER TABLE Veicolo RENAME TO VeicoloAltrove;"));
    EXPECT_THROW(window.MostraCommessa(altra), DatabaseError);

    EXPECT_EQ(mostrata(window), prima);
}

// The working folder deleted while Tavorno runs: a save and an export say so, instead of
// advising rights on the database or naming a DMS folder the user never set.
TEST_F(TwoWorkstationsWindowTest, AWorkingFolderDeletedMeanwhileIsSaid) {
    SKIP_ON_WINDOWS("way to delete a folder whose database another program holds open");
    memorizzaCommessa(QStringLiteral("004817"), false);
    scriviDocumento(testaNuovaScheda(), QStringLiteral("004817"));
    TFormTavorno& window = avvia();
    ASSERT_TRUE(QDir(folder.path()).removeRecursively());

    QString salvataggio;
    script.answer(true).expectError();
    click(window.ButtonSalvaDatiCommessa);
    salvataggio = script.shown().back().text;
    EXPECT_TRUE(salvataggio.startsWith(QStringLiteral(
        "Il file del database non c'è più: forse è stato eliminato o spostato, insieme alla "
        "cartella di lavoro, mentre Tavorno era in uso. Nulla è stato salvato.")))
        << salvataggio.toStdString();

    script.clear();
    script.answer(true).expectError(QStringLiteral(
        "Il file di configurazione KORVADEX.ini non c'è più nella cartella di lavoro di Tavorno: "
        "forse la cartella è stata eliminata o spostata mentre Tavorno era in uso.\r\nNulla è "
        "stato scritto. Ripristinare la cartella, oppure chiudere Tavorno e avviarlo di nuovo "
        "dalla cartella di lavoro."));
    click(window.ButtonGeneraXMLOdierno);
}

}  // namespace
