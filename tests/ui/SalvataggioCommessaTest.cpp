// "Salva Commessa" and "Valorizza" through the real window.

#include "TavornoFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Tests compare these texts with what the script records, so each must match what the window
// shows, down to the "\r\n" between the sentences.
const QString kDomandaNuova =
    QStringLiteral("Stai per inserire una nuova Commessa.\r\nVuoi continuare?");
// Asked on a save when the window already holds a stored job order. A yes is followed by
// kAggiornati, while a first save shows only kDomandaNuova.
const QString kDomandaSovrascrivi = QStringLiteral(
    "Verranno sovrascritti tutti i dati della Commessa, del Cliente e del Veicolo "
    "corrente.\r\nVuoi davvero continuare?");
// Asked before kDomandaSovrascrivi on a save of a job order already sent, when the
// "CommesseGiaInviate" setting is "true". Two yes answers are then needed to write.
const QString kDomandaInviata = QStringLiteral(
    "Questa Commessa risulta già spedita.\r\nVuoi comunque modificare i dati al suo interno?");
// Shown as an error instead of any question when the "CommesseGiaInviate" setting is "false".
// Nothing is then written.
const QString kModificaDisabilitata = QStringLiteral(
    "La modifica delle commesse inviate è disabilitata.\r\nPer abilitarla, "
    "recarsi nelle impostazioni del programma.");
// The Info message after a successful overwrite.
const QString kAggiornati = QStringLiteral("Dati aggiornati con successo!");

// Adds to TavornoTest a window filled as by hand, and a row count per table. Each test reads the
// window, the script of shown messages and the database.
class SalvataggioTest : public TavornoTest {
protected:
    // The window without a document, filled as the user would fill it.
    TFormTavorno& avviaECompila(const QString& idCliente = QStringLiteral("00012"),
                                const QString& targa = QStringLiteral("FG123HK")) {
        // Most fields get typed keys so their edit handlers run as on a keystroke. The customer id
        // goes in with setText, and the combos are set directly.
        TFormTavorno& window = avvia();
        QTest::keyClicks(window.EditDescrizioneCommessa, QStringLiteral("Tagliando dell'auto"));
        QTest::keyClicks(window.EditRagioneSociale, QStringLiteral("Bianchi Anna"));
        // Index 1 of the customer type is stored as "N", as the check of the Cliente row below
        // shows.
        window.ComboBoxTipoCliente->setCurrentIndex(1);
        QTest::keyClicks(window.EditCFPIVA, QStringLiteral("01234567890"));
        window.EditIDClienteDMS->setText(idCliente);
        QTest::keyClicks(window.EditTarga, targa);
        // "LANCIA" is stored as brand code 70 in the Veicolo row.
        window.ComboBoxMarche->setCurrentText(QStringLiteral("LANCIA"));
        QTest::keyClicks(window.EditMVS, QStringLiteral("3120BXA"));
        QTest::keyClicks(window.EditTelaio, QStringLiteral("87654321"));
        return window;
    }
    // Tests sum this over Veicolo, Scheda, Commessa and Cliente: a sum of 0 means none of the four
    // tables got a row.
    qint64 righe(const char* tabella) { return database().count(QString::fromLatin1(tabella)); }
};

TEST_F(SalvataggioTest, ANewJobOrderStoresCardVehicleCustomerAndJobOrder) {
    TFormTavorno& window = avviaECompila();
    // Printing is enabled only once something is stored, as checked again after the save.
    EXPECT_FALSE(window.ButtonStampa->isEnabled()) << "nothing stored to print yet";
    // Queues a yes for the next confirmation the window asks.
    script.answer(true);
    window.ButtonSalvaDatiCommessa->click();

    EXPECT_EQ(script.texts(), std::vector<QString>{kDomandaNuova});
    DbProbe db = database();
    EXPECT_EQ(db.rows(QStringLiteral("SELECT Targa, CodiceMarca, MVS, Telaio FROM Veicolo")),
              QStringList{QStringLiteral("FG123HK|70|3120BXA|87654321")});
    EXPECT_EQ(db.rows(QStringLiteral("SELECT IdCliente, RagioneSociale, TipoCliente, "
                                     "CodiceFiscale FROM Cliente")),
              QStringList{QStringLiteral("00012|Bianchi Anna|N|01234567890")});
    // The card and the job order keep the customer id as the number it spells.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT CodiceScheda, IdCliente FROM Scheda")),
              QStringList{QStringLiteral("|12")});
    // The type check proves the id went in as a number. So "00012" is kept as 12, its leading
    // zeros gone.
    EXPECT_EQ(db.typeOf(QStringLiteral("SELECT IdCliente FROM Scheda")), QStringLiteral("integer"));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT DescrizioneCommessa, MarketCode, IdCliente, "
                                     "StatoInvio FROM Commessa")),
              QStringList{QStringLiteral("Tagliando dell'auto|380|12|0")});
    // The window shows the id the database gave the new job order, read back from the stored row.
    EXPECT_EQ(window.EditIDCommessaDMS->text(),
              db.scalar(QStringLiteral("SELECT IDCommessaDMS FROM Commessa")));
    // After a first save the window is in edit mode. Save and print stay enabled, and Valorizza is
    // off because the customer now has a stored number.
    EXPECT_TRUE(window.OperazioneDiModificaCommessa);
    EXPECT_TRUE(window.ButtonSalvaDatiCommessa->isEnabled());
    EXPECT_TRUE(window.ButtonStampa->isEnabled());
    EXPECT_FALSE(window.ButtonValorizzaIDClienteDMS->isEnabled());
    EXPECT_EQ(window.CommessaSelezionata.FIDCommessaDMS, window.EditIDCommessaDMS->text());
    EXPECT_EQ(window.ClienteSelezionato.FRagioneSociale, QStringLiteral("Bianchi Anna"));

    // Saving again overwrites the stored job order instead of adding one.
    script.clear();
    // script.clear() above empties the record, so the second save's messages are checked on their
    // own.
    script.answer(true);
    window.EditDescrizioneCommessa->setText(QStringLiteral("Tagliando e freni"));
    window.ButtonSalvaDatiCommessa->click();
    EXPECT_EQ(script.texts(), (std::vector<QString>{kDomandaSovrascrivi, kAggiornati}));
    // One row only: the second save rewrote the job order stored by the first instead of adding
    // one.
    EXPECT_EQ(righe("Commessa"), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DescrizioneCommessa FROM Commessa")),
              QStringLiteral("Tagliando e freni"));
}

// The checks run in the order vehicle, job order, customer. Each failed group gives its own
// message, and none stops the next.
TEST_F(SalvataggioTest, EmptyDataGivesThreeMessagesInOrderAndStoresNothing) {
    TFormTavorno& window = avvia();
    window.ComboBoxCodiceMercato->setEditText(QString());
    window.ButtonSalvaDatiCommessa->click();

    EXPECT_EQ(script.texts(),
              (std::vector<QString>{
                  QStringLiteral("Controllare che tutti i dati del Veicolo obbligatori siano "
                                 "inseriti."),
                  QStringLiteral("Controllare che tutti i dati della Commessa obbligatori siano "
                                 "inseriti."),
                  QStringLiteral("Controllare che tutti i dati del Cliente obbligatori siano "
                                 "inseriti.")}));
    // Every refusal is titled "Errore", unlike the Info and Domanda windows.
    for (const Shown& messaggio : script.shown()) {
        EXPECT_EQ(messaggio.title, QStringLiteral("Errore"));
    }
    EXPECT_EQ(righe("Veicolo") + righe("Scheda") + righe("Commessa") + righe("Cliente"), 0);
}

// A market the list does not hold has no code: refused with the other checks, before the
// question, instead of failing once the user has agreed.
TEST_F(SalvataggioTest, AMarketNotInTheListIsRefusedBeforeTheQuestion) {
    TFormTavorno& window = avviaECompila();
    // A text typed into the market combo that is not one of its entries.
    window.ComboBoxCodiceMercato->setEditText(QStringLiteral("Italie"));
    window.ButtonSalvaDatiCommessa->click();

    EXPECT_EQ(script.shown(),
              (std::vector<Shown>{{QStringLiteral("message"), QStringLiteral("Errore"),
                                   QStringLiteral("Il mercato \"Italie\" non è nell'elenco dei "
                                                  "mercati: sceglierne uno dall'elenco \"Codice "
                                                  "Mercato:\".")}}));
    EXPECT_EQ(righe("Veicolo") + righe("Scheda") + righe("Commessa") + righe("Cliente"), 0);
    // The focus lands on the field to correct, as the next test checks for other fields.
    EXPECT_EQ(window.focusWidget(), window.ComboBoxCodiceMercato);
}

// After a refusal the window shows the page of the field the first message is about, with
// the focus in it, wherever the user was.
TEST_F(SalvataggioTest, ARefusalPutsTheFocusInTheFieldToCorrect) {
    // Each case names the change that makes the save fail and, as pointers to members, the field
    // that must get the focus and the page that must be shown. One loop checks them all.
    const struct {
        const char* nome;
        void (*cambia)(TFormTavorno&);
        QLineEdit* TFormTavorno::*campo;
        QWidget* TFormTavorno::*pagina;
    } casi[] = {
        {"mvs of 6", [](TFormTavorno& w) { w.EditMVS->setText(QStringLiteral("3120BX")); },
         &TFormTavorno::EditMVS, &TFormTavorno::Veicolo},
        {"no description", [](TFormTavorno& w) { w.EditDescrizioneCommessa->clear(); },
         &TFormTavorno::EditDescrizioneCommessa, &TFormTavorno::Inconvenienti},
        {"no chassis number before no name",
         [](TFormTavorno& w) {
             // Two fields are emptied, and the expected focus is the chassis field. So the first
             // message, from the vehicle check, decides the focus, and the customer's name is left
             // for later.
             w.EditTelaio->clear();
             w.EditRagioneSociale->clear();
         },
         &TFormTavorno::EditTelaio, &TFormTavorno::Veicolo},
        {"no name", [](TFormTavorno& w) { w.EditRagioneSociale->clear(); },
         &TFormTavorno::EditRagioneSociale, &TFormTavorno::Veicolo},
    };
    // Each case starts a fresh, filled window, so no case inherits the focus or page of the one
    // before.
    for (const auto& caso : casi) {
        TFormTavorno& window = avviaECompila();
        caso.cambia(window);
        // The window is put on another page with the focus on the button, so the checks prove the
        // refusal moved both.
        window.PageControlCommessa->setCurrentWidget(window.Inconvenienti);
        window.ButtonSalvaDatiCommessa->setFocus();
        window.ButtonSalvaDatiCommessa->click();
        // Drops the refusal messages so the next case's record starts empty. No answers are
        // needed, since a refusal asks nothing.
        script.clear();

        EXPECT_EQ(window.focusWidget(), window.*caso.campo) << caso.nome;
        EXPECT_EQ(window.PageControlCommessa->currentWidget(), window.*caso.pagina) << caso.nome;
        EXPECT_EQ(righe("Commessa"), 0) << caso.nome;
    }
}

// A no to the first question leaves the database and the window's mode as they were.
TEST_F(SalvataggioTest, NoToTheQuestionWritesNothing) {
    TFormTavorno& window = avviaECompila();
    script.answer(false);
    window.ButtonSalvaDatiCommessa->click();

    EXPECT_EQ(righe("Veicolo") + righe("Scheda") + righe("Commessa") + righe("Cliente"), 0);
    EXPECT_FALSE(window.OperazioneDiModificaCommessa);
    // Unlike after a save, Valorizza stays usable because no customer number was taken.
    EXPECT_TRUE(window.ButtonValorizzaIDClienteDMS->isEnabled());
}

// The typed customer "Bianchi Anna" of type N is not written over the stored "Rossi Mario|S". The
// single Veicolo row shows the plate AB123CD was matched, not added again.
TEST_F(SalvataggioTest, AStoredPlateAndAStoredCustomerAreReusedUnchanged) {
    memorizzaCommessa(QStringLiteral("000001"), false);
    TFormTavorno& window = avviaECompila(QStringLiteral("00012"), QStringLiteral("AB123CD"));
    script.answer(true);
    window.ButtonSalvaDatiCommessa->click();

    DbProbe db = database();
    EXPECT_EQ(righe("Veicolo"), 1);
    // The newest job order points at the one stored vehicle.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT IdVeicolo FROM Commessa ORDER BY IDCommessaDMS "
                                       "DESC LIMIT 1")),
              db.scalar(QStringLiteral("SELECT IdVeicolo FROM Veicolo")));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT RagioneSociale, TipoCliente FROM Cliente")),
              QStringList{QStringLiteral("Rossi Mario|S")});
}

TEST_F(SalvataggioTest, AFailureInTheMiddleLeavesNoRowBehind) {
    TFormTavorno& window = avviaECompila();
    // The trigger aborts every insert into Commessa with the text "disco pieno". That text is the
    // error message the test expects.
    database().exec(QStringLiteral(
        "CREATE TRIGGER NoCommesse BEFORE INSERT ON Commessa BEGIN SELECT RAISE(ABORT, "
        "'disco pieno'); END;"));
    // The yes is tied to kDomandaNuova, and the failure's message is declared as expected, so the
    // script does not treat it as unplanned.
    script.answer(true, kDomandaNuova).expectError(QStringLiteral("disco pieno"));
    window.ButtonSalvaDatiCommessa->click();

    EXPECT_EQ(script.texts(), (std::vector<QString>{kDomandaNuova, QStringLiteral("disco pieno")}));
    // No vehicle, card or customer row survives, so the writes made before the failing insert were
    // undone with it.
    EXPECT_EQ(righe("Veicolo") + righe("Scheda") + righe("Commessa") + righe("Cliente"), 0);
    // The window stays in new mode with no id, so a later save again counts as a first one.
    EXPECT_FALSE(window.OperazioneDiModificaCommessa);
    EXPECT_TRUE(window.EditIDCommessaDMS->text().isEmpty());
}

TEST_F(SalvataggioTest, AwkwardTextsAreStoredExactly) {
    // Double quotes, a semicolon, a single quote, a backslash and a character outside the Basic
    // Multilingual Plane must all come back unchanged.
    const QString descrizione =
        QStringLiteral("Freni \"anteriori\"; l'auto \\ sbanda ") + QString::fromUtf8("\U0001F697");
    const QString nome = QStringLiteral("L'Officina \"Dell'Angelo\" \\ S.r.l.");
    TFormTavorno& window = avviaECompila();
    window.EditDescrizioneCommessa->setText(descrizione);
    window.EditRagioneSociale->setText(nome);
    // The plate is stored as typed, small letters and quotes included, without being turned to
    // capitals.
    window.EditTarga->setText(QStringLiteral("fg'12\"3h"));
    script.answer(true);
    window.ButtonSalvaDatiCommessa->click();

    DbProbe db = database();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DescrizioneCommessa FROM Commessa")), descrizione);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RagioneSociale FROM Cliente")), nome);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Targa FROM Veicolo")), QStringLiteral("fg'12\"3h"));
}

TEST_F(SalvataggioTest, ACustomerIdThatIsNoNumberIsRefusedBeforeAnythingIsWritten) {
    // This id is not an integer, so it cannot become the numeric IdCliente of Scheda and Commessa.
    TFormTavorno& window = avviaECompila(QStringLiteral("12; DROP TABLE Cliente"));
    const QString rifiuto = QStringLiteral(
        "Il codice cliente \"12; DROP TABLE Cliente\" non è un numero intero: non posso salvarlo.");
    // The refusal comes after the yes but before any write, so all four tables stay empty.
    script.answer(true, kDomandaNuova).expectError(rifiuto);
    window.ButtonSalvaDatiCommessa->click();

    EXPECT_EQ(script.texts(), (std::vector<QString>{kDomandaNuova, rifiuto}));
    EXPECT_EQ(righe("Veicolo") + righe("Scheda") + righe("Commessa") + righe("Cliente"), 0);
}

// One Valorizza case: the customer ids stored first, the id the field must then show, and whether
// the button stays enabled afterwards.
struct CasoValorizza {
    const char* nome;
    QStringList memorizzati;
    QString atteso;
    bool restaAbilitato;
};

// The proposal is the lowest unused number, written with five digits. The first gap is filled
// before the number after the highest stored one. The button stays enabled only when no customer
// was stored.
TEST_F(SalvataggioTest, ValorizzaProposesTheLowestFreeCustomerNumber) {
    const CasoValorizza casi[] = {
        {"none stored", {}, QStringLiteral("00001"), true},
        {"a gap",
         {QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00004")},
         QStringLiteral("00003"),
         false},
        {"no gap",
         {QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003")},
         QStringLiteral("00004"),
         false},
    };
    TFormTavorno& window = avvia();
    for (const CasoValorizza& caso : casi) {
        DbProbe db = database();
        // Each case starts from an empty Cliente table, so the ids of the case before do not
        // count.
        db.exec(QStringLiteral("DELETE FROM Cliente"));
        for (const QString& id : caso.memorizzati) {
            db.exec(QStringLiteral("INSERT INTO Cliente (IdCliente) VALUES ('%1')").arg(id));
        }
        // Re-enabled because a previous click can leave it disabled, as the cases with stored ids
        // expect.
        window.ButtonValorizzaIDClienteDMS->setEnabled(true);
        window.ButtonValorizzaIDClienteDMS->click();
        EXPECT_EQ(window.EditIDClienteDMS->text(), caso.atteso) << caso.nome;
        EXPECT_EQ(window.ButtonValorizzaIDClienteDMS->isEnabled(), caso.restaAbilitato)
            << caso.nome;
    }
}

// Opens the window on stored job order 004817, as when the program starts on a saved document.
class CommessaMemorizzataTest : public SalvataggioTest {
protected:
    // "inviata" marks the stored job order as sent, and "commesseGiaInviate" is the setting's
    // text, "true" or "false". All of it is written before avvia() so the window finds it when it
    // starts.
    TFormTavorno& avviaSuCommessa(bool inviata, const QString& commesseGiaInviate) {
        memorizzaCommessa(QStringLiteral("004817"), inviata);
        scriviDocumento(testaNuovaScheda(), QStringLiteral("004817"));
        settings[QStringLiteral("CommesseGiaInviate")] = commesseGiaInviate;
        return avvia();
    }
};

// What the question announces is what is stored: the description, the customer's name, type
// and consents, and the vehicle; the fiscal code stays as stored.
TEST_F(CommessaMemorizzataTest, OverwriteStoresDescriptionCustomerAndVehicle) {
    TFormTavorno& window = avviaSuCommessa(false, QStringLiteral("false"));
    window.EditDescrizioneCommessa->setText(QStringLiteral("Freni e \"tagliando\""));
    window.EditRagioneSociale->setText(QStringLiteral("Rossi Mario S.p.A."));
    window.ComboBoxTipoCliente->setCurrentIndex(1);
    window.EditCFPIVA->setText(QStringLiteral("09876543210"));
    window.EditTarga->setText(QStringLiteral("zz999zz"));
    // "FIAT" is stored as brand code 50 in the vehicle row below.
    window.ComboBoxMarche->setEditText(QStringLiteral("FIAT"));
    window.EditMVS->setText(QStringLiteral("3120BXA"));
    window.EditTelaio->setText(QStringLiteral("87654321"));
    script.answer(true);
    window.ButtonSalvaDatiCommessa->click();

    EXPECT_EQ(script.shown(),
              (std::vector<Shown>{
                  {QStringLiteral("confirm"), QStringLiteral("Domanda:"), kDomandaSovrascrivi},
                  {QStringLiteral("message"), QStringLiteral("Info"), kAggiornati}}));
    DbProbe db = database();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DescrizioneCommessa FROM Commessa")),
              QStringLiteral("Freni e \"tagliando\""));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT RagioneSociale, TipoCliente, CodiceFiscale FROM "
                                     "Cliente")),
              QStringList{QStringLiteral("Rossi Mario S.p.A.|N|RSSMRA80A01H501U")});
    // Overwriting also fills the customer's consent time.
    EXPECT_FALSE(db.scalar(QStringLiteral("SELECT DataOraCessionePrivacy FROM Cliente")).isEmpty());
    // The job order's own vehicle, the plate as typed.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT Targa, CodiceMarca, MVS, Telaio FROM Veicolo JOIN "
                                     "Commessa USING (IdVeicolo)")),
              QStringList{QStringLiteral("zz999zz|50|3120BXA|87654321")});
    // Still one vehicle: the job order's own row was rewritten, not joined by a new one.
    EXPECT_EQ(righe("Veicolo"), 1);
    EXPECT_EQ(window.VeicoloSelezionato.FTarga, QStringLiteral("zz999zz"));
}

// A vehicle is stored again only as a new one would be, and never under the plate of
// another stored vehicle: refused, nothing of the job order is written.
TEST_F(CommessaMemorizzataTest, AVehicleThatCannotBeStoredIsRefusedAndNothingIsWritten) {
    // Cases whose first expected message is this question need a yes and an expected error queued
    // before the click. The other cases are refused before any question is asked.
    const Shown domanda{QStringLiteral("confirm"), QStringLiteral("Domanda:"), kDomandaSovrascrivi};
    const struct {
        const char* nome;
        void (*cambia)(TFormTavorno&);
        std::vector<Shown> mostrati;
    } casi[] = {
        {"the plate of another vehicle, in small letters",
         [](TFormTavorno& w) { w.EditTarga->setText(QStringLiteral("gh777jk")); },
         {domanda,
          {QStringLiteral("error"), QString(),
           QStringLiteral("La targa \"gh777jk\" è già di un altro veicolo registrato: dati non "
                          "aggiornati.")}}},
        {"an mvs of 6",
         [](TFormTavorno& w) { w.EditMVS->setText(QStringLiteral("1690AX")); },
         {{QStringLiteral("message"), QStringLiteral("Errore"),
           QStringLiteral("Il campo \"MVS\" dev'essere di 7 caratteri.")}}},
        {"a brand not in the list",
         [](TFormTavorno& w) { w.ComboBoxMarche->setEditText(QStringLiteral("Fiatt")); },
         {{QStringLiteral("message"), QStringLiteral("Errore"),
           QStringLiteral("La marca \"Fiatt\" non è nell'elenco delle marche: sceglierne una "
                          "dall'elenco \"Marca:\".")}}},
    };
    // A second vehicle with plate GH777JK. The plate "gh777jk" typed in the first case collides
    // with it although the letter case differs.
    database().exec(
        QStringLiteral("INSERT INTO Veicolo (Targa, CodiceMarca, MVS, Telaio) VALUES "
                       "('GH777JK', '50', '3120BXA', '87654321');"));
    memorizzaCommessa(QStringLiteral("004817"), false);
    scriviDocumento(testaNuovaScheda(), QStringLiteral("004817"));
    // Snapshots taken before the cases. Comparing the full rows after each case shows that no
    // refused save changed a job order or a vehicle.
    const QStringList commesse = database().rows(QStringLiteral("SELECT * FROM Commessa"));
    const QStringList veicoli = database().rows(QStringLiteral("SELECT * FROM Veicolo"));
    for (const auto& caso : casi) {
        TFormTavorno& window = avvia();
        window.EditDescrizioneCommessa->setText(QStringLiteral("Cambiata"));
        caso.cambia(window);
        // Only the plate case gets past the field checks to the question. There the yes is given
        // and the refusal expected as an error.
        if (caso.mostrati.front() == domanda) {
            script.answer(true).expectError();
        }
        window.ButtonSalvaDatiCommessa->click();

        EXPECT_EQ(script.shown(), caso.mostrati) << caso.nome;
        EXPECT_EQ(database().rows(QStringLiteral("SELECT * FROM Commessa")), commesse) << caso.nome;
        EXPECT_EQ(database().rows(QStringLiteral("SELECT * FROM Veicolo")), veicoli) << caso.nome;
        script.clear();
    }
}

TEST_F(CommessaMemorizzataTest, ASentJobOrderIsRefusedWhenChangesAreDisabled) {
    script.answer(true);  // the warning at creation
    TFormTavorno& window = avviaSuCommessa(true, QStringLiteral("false"));
    script.clear();
    window.EditDescrizioneCommessa->setText(QStringLiteral("Cambiata"));
    window.ButtonSalvaDatiCommessa->click();

    // A single error and no question: the setting stops the save before the overwrite is asked.
    EXPECT_EQ(script.shown(),
              (std::vector<Shown>{
                  {QStringLiteral("message"), QStringLiteral("Errore"), kModificaDisabilitata}}));
    // The description stored by memorizzaCommessa is still there, unchanged.
    EXPECT_EQ(database().scalar(QStringLiteral("SELECT DescrizioneCommessa FROM Commessa")),
              QStringLiteral("Tagliando \"A\""));
}

TEST_F(CommessaMemorizzataTest, ASentJobOrderAsksTwiceWhenChangesAreAllowed) {
    TFormTavorno& window = avviaSuCommessa(true, QStringLiteral("true"));
    window.EditDescrizioneCommessa->setText(QStringLiteral("Cambiata"));
    // The first yes answers the question about a sent job order, the second the overwrite
    // question.
    script.answer(true).answer(true);
    window.ButtonSalvaDatiCommessa->click();

    EXPECT_EQ(script.texts(),
              (std::vector<QString>{kDomandaInviata, kDomandaSovrascrivi, kAggiornati}));
    EXPECT_EQ(database().scalar(QStringLiteral("SELECT DescrizioneCommessa FROM Commessa")),
              QStringLiteral("Cambiata"));
}

}  // namespace
