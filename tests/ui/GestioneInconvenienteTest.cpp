// The complaint editor "Gestione Inconveniente" through its real controls, on a stored job
// order of a real database; the operation and part dialogs it opens are driven as a user
// drives them.

#include "InconvenienteFixture.h"
#include "ModalLoop.h"
#include "ui/WidgetInteraction.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

namespace {

// The message of the name-length check. The checks table expects it both for an empty name and for
// one over 50 characters, so an empty name fails this same check.
const QString kLunghezza = QStringLiteral(
    "La lunghezza del campo \"Nome Inconveniente\" dev'essere compresa tra 0 e 50 caratteri.");
// Shown when no type is chosen. When neither box has a choice, this message comes first and the
// charge-code message never appears.
const QString kTipoMancante = QStringLiteral("È necessario selezionare il tipo di Inconveniente.");
const QString kCaricoMancante =
    QStringLiteral("È necessario selezionare a quale entità sarà in carico l'Inconveniente.");
// Paired with 49 or 50 'a's, it tells characters from UTF-16 units: 49 + kAuto is 50 characters in
// 51 units and passes, while 50 + kAuto is 51 characters and fails.
const QString kAuto = QString::fromUtf8("\U0001F697");  // one character, two UTF-16 units

// Collects each item's text in index order, so a combo's contents compare directly with a map's
// values. An empty box gives an empty list.
QStringList comboItems(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        items << box->itemText(i);
    }
    return items;
}

// A stored job order whose complaint "Rumore ai freni" (charge code C, type M) has two
// operations and two parts; the job card offers one more of each.
class GestioneInconvenienteTest : public TavornoTest {
protected:
    // The rows are inserted before avvia, so the complaint the window loads already carries two
    // operations and two parts, as ChangeModeOpensOnTheComplaint checks. The offered operation and
    // part are added to the window's lists only after it has started.
    void SetUp() override {
        TavornoTest::SetUp();
        memorizzaCommessa(QStringLiteral("004817"), false);
        // Both inserts reference IdInconveniente 1, the id the stored complaint gets. The
        // change-mode tests expect FIdInconveniente 1. The price '45,5' is stored with a comma,
        // the form later tests expect for prices typed with a dot.
        database().exec(QStringLiteral(
            "INSERT INTO Operazione (Prezzo, CodiceOperazione, Descrizione, CodiceACarico, "
            "IdInconveniente) VALUES ('45,5', 'OP001', 'Pastiglie', 'C', 1), ('12', 'OP002', "
            "'Dischi', 'G', 1);"
            "INSERT INTO Ricambio (CodiceRicambio, Descrizione, CodiceACarico, IdInconveniente) "
            "VALUES ('71754321', 'Pastiglia', 'G', 1), ('55281', 'Disco', 'C', 1);"));
        // Writes the job card for 004817; the window opened next reads the offered lines from it.
        scriviDocumento(testaNuovaScheda(), QStringLiteral("004817"));
        window = &avvia();
        // Arguments are id, id, price, code, description and charge code. The offered operation
        // has price 96, no code, description "Tagliando" and no charge code yet; the pick dialog
        // supplies the code and the charge code.
        window->ListaOperazioniDisponibili.Add(TOperazione::Create(
            -1, -1, QStringLiteral("96"), QString(), QStringLiteral("Tagliando"), QChar()));
        window->ListaRicambiDisponibili.Add(TRicambio::Create(
            -1, -1, QStringLiteral("55223416"), QStringLiteral("Filtro olio"), QChar()));
    }

    // The window's first complaint. The copy returned shares its operation and part lists with the
    // window's own, which ChangeModeEditsTheCallersListsInPlace and RemovingAnEntry rely on.
    TInconveniente memorizzato() const { return window->ListaInconvenienti->Get(0).value(); }

    // In change mode with no complaint given, the default-constructed complaint has a negative id,
    // so the stored one is loaded instead. The editor gets the window's dictionaries and offered
    // lists; picking from it empties those lists, as later tests check.
    std::unique_ptr<TFormGestioneInconveniente> apri(bool modifica,
                                                     TInconveniente inconveniente = {}) {
        if (modifica && inconveniente.FIdInconveniente < 0) {
            inconveniente = memorizzato();
        }
        auto editor = std::make_unique<TFormGestioneInconveniente>(
            nullptr, window->complaints, window->CommessaSelezionata, modifica,
            window->dizionarioTipiIntervento(), window->dizionarioCodiciACarico(),
            window->ListaOperazioniDisponibili, window->ListaRicambiDisponibili, inconveniente);
        // Shown rather than run modally, so the test keeps control; the dialogs the editor opens
        // are answered by script. Every caller hides the editor before it is destroyed.
        editor->show();
        return editor;
    }

    // Every complaint, operation and part row, to tell whether anything was written.
    QStringList righe() {
        // Each SELECT yields six columns so UNION ALL can join them; the Operazione part folds
        // charge code and complaint id into one column with ||. Ordering by kind letter and id
        // makes two snapshots comparable line for line.
        return database().rows(QStringLiteral(
            "SELECT 'I', IdInconveniente, IdCommessa, Descrizione, CodiceACarico, TipoIntervento "
            "FROM Inconveniente UNION ALL SELECT 'O', IdOperazione, Prezzo, CodiceOperazione, "
            "Descrizione, CodiceACarico || IdInconveniente FROM Operazione UNION ALL SELECT 'R', "
            "IdRicambio, CodiceRicambio, Descrizione, CodiceACarico, IdInconveniente FROM "
            "Ricambio ORDER BY 1, 2"));
    }

    // Set in SetUp from avvia; the fixture keeps only a pointer.
    TFormTavorno* window = nullptr;
};

TEST_F(GestioneInconvenienteTest, OpensAsDescribed) {
    auto editor = apri(false);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Gestione Inconveniente"));
    // A fixed size: minimum equal to maximum means the window cannot be resized.
    EXPECT_EQ(editor->size(), QSize(605, 412));
    EXPECT_EQ(editor->minimumSize(), editor->maximumSize());
    const std::pair<const char*, QString> etichette[] = {
        {"Label1", QStringLiteral("Nome Inconveniente:")},
        {"Label3", QStringLiteral("Tipologia:")},
        {"Label2", QStringLiteral("Codice a Carico:")},
        {"LabelOperazioni", QStringLiteral("OPERAZIONI dell'Inconveniente")},
        {"LabelRicambi", QStringLiteral("RICAMBI dell'Inconveniente")}};
    // A missing label ends the test through ASSERT_NE, since the label is dereferenced next.
    for (const auto& [nome, testo] : etichette) {
        const auto* label = editor->findChild<QLabel*>(QString::fromLatin1(nome));
        ASSERT_NE(label, nullptr) << nome;
        EXPECT_EQ(label->text(), testo);
    }
    const std::pair<QPushButton*, QString> pulsanti[] = {
        {editor->ButtonRimuoviOperazione, QStringLiteral("Rimuovi")},
        {editor->ButtonModificaOperazione, QStringLiteral("Modifica...")},
        {editor->ButtonAggiungiOperazione, QStringLiteral("Aggiungi...")},
        {editor->ButtonRimuoviRicambio, QStringLiteral("Rimuovi")},
        {editor->ButtonModificaRicambio, QStringLiteral("Modifica...")},
        {editor->ButtonAggiungiRicambio, QStringLiteral("Aggiungi...")},
        {editor->ButtonChiudi, QStringLiteral("Chiudi")},
        {editor->ButtonConferma, QStringLiteral("Conferma")}};
    // All eight buttons start enabled, even Rimuovi and Modifica with nothing selected. Those
    // report the missing selection in a message instead (see RemovingAnEntry). None is default or
    // auto-default.
    for (const auto& [pulsante, testo] : pulsanti) {
        EXPECT_EQ(pulsante->text(), testo) << pulsante->objectName().toStdString();
        EXPECT_TRUE(pulsante->isEnabled());
        EXPECT_FALSE(pulsante->autoDefault() || pulsante->isDefault());
    }
    // The down arrows' object names carry an accented letter, and the lookup uses the names
    // exactly as given. All four arrows start disabled because nothing is selected in either list.
    const std::pair<QPushButton*, QString> frecce[] = {
        {editor->ButtonSpostaOperazioneSu, QStringLiteral("ButtonSpostaOperazioneSu")},
        {editor->ButtonSpostaOperazioneGiu, QStringLiteral("ButtonSpostaOperazioneGiù")},
        {editor->ButtonSpostaRicambioSu, QStringLiteral("ButtonSpostaRicambioSu")},
        {editor->ButtonSpostaRicambioGiu, QStringLiteral("ButtonSpostaRicambioGiù")}};
    for (const auto& [freccia, nome] : frecce) {
        EXPECT_EQ(freccia->objectName(), nome);
        EXPECT_FALSE(freccia->isEnabled()) << nome.toStdString();
        EXPECT_EQ(freccia->font().family(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(freccia->font().pixelSize(), 20);
    }
    EXPECT_EQ(editor->ButtonSpostaOperazioneSu->text(), QStringLiteral("↑"));
    EXPECT_EQ(editor->ButtonSpostaRicambioGiu->text(), QStringLiteral("↓"));
    // The rules are one pixel wide; each half is at least 300 pixels high.
    for (const char* nome : {"PanelSeparatorTop", "PanelSeparatorCenter"}) {
        const auto* rule = editor->findChild<QFrame*>(QString::fromLatin1(nome));
        ASSERT_NE(rule, nullptr) << nome;
        EXPECT_EQ(rule->lineWidth(), 1);
    }
    for (const char* nome : {"PanelOperazioni", "PanelRicambi"}) {
        EXPECT_GE(editor->findChild<QWidget*>(QString::fromLatin1(nome))->height(), 300) << nome;
    }

    // The names of the reference tables, in the order of the maps; nothing chosen yet.
    EXPECT_EQ(comboItems(editor->ComboBoxTipoInconveniente), window->MapTipiIntervento.values());
    EXPECT_EQ(comboItems(editor->ComboBoxCodiceACaricoInconveniente),
              window->MapCodiciACarico.values());
    EXPECT_FALSE(editor->ComboBoxTipoInconveniente->hasChoice());
    EXPECT_FALSE(editor->ComboBoxCodiceACaricoInconveniente->hasChoice());
    EXPECT_TRUE(editor->EditNomeInconveniente->text().isEmpty());
    EXPECT_EQ(editor->ListBoxOperazioniInconveniente->count(), 0);
    // False until a Conferma passes the checks; it stays true afterwards even if the save is
    // declined or the window is closed.
    EXPECT_FALSE(editor->InconvenienteValido());

    // Tab starts at the name and goes through the halves to the bottom buttons.
    QApplication::setActiveWindow(editor.get());
    editor->EditNomeInconveniente->setFocus();
    QStringList ordine{QApplication::focusWidget()->objectName()};
    // Twelve Tab presses give thirteen names. The arrow buttons are absent because disabled
    // widgets take no Tab focus.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ordine << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(ordine,
              (QStringList{"EditNomeInconveniente", "ComboBoxTipoInconveniente",
                           "ComboBoxCodiceACaricoInconveniente", "ListBoxOperazioniInconveniente",
                           "ButtonRimuoviOperazione", "ButtonModificaOperazione",
                           "ButtonAggiungiOperazione", "ListBoxRicambiInconveniente",
                           "ButtonRimuoviRicambio", "ButtonModificaRicambio",
                           "ButtonAggiungiRicambio", "ButtonChiudi", "ButtonConferma"}));
    // Hidden before the unique_ptr destroys it at the end of the test.
    editor->hide();
}

TEST_F(GestioneInconvenienteTest, ChangeModeOpensOnTheComplaint) {
    auto editor = apri(true);
    // The boxes show the names mapped from the stored codes M and C, and the lists show the
    // descriptions in row order.
    EXPECT_EQ(editor->EditNomeInconveniente->text(), QStringLiteral("Rumore ai freni"));
    EXPECT_EQ(editor->ComboBoxTipoInconveniente->currentText(), QStringLiteral("Meccanica"));
    EXPECT_EQ(editor->ComboBoxCodiceACaricoInconveniente->currentText(), QStringLiteral("Cliente"));
    EXPECT_EQ(itemTexts(editor->ListBoxOperazioniInconveniente),
              (QStringList{QStringLiteral("Pastiglie"), QStringLiteral("Dischi")}));
    EXPECT_EQ(itemTexts(editor->ListBoxRicambiInconveniente),
              (QStringList{QStringLiteral("Pastiglia"), QStringLiteral("Disco")}));
    editor->hide();

    // A code no pair of the map begins with leaves its box without a choice; an entry
    // without a description is still a line of its own.
    TInconveniente strano = memorizzato();
    // 'Z' is a code no pair of the type map begins with; the charge code C still maps to
    // "Cliente".
    strano.FTipoIntervento = u'Z';
    // A third operation with code "X" and an empty description, only in this copy; it is not
    // written to the database.
    strano.FListaOperazioni->Add(
        TOperazione::Create(-1, -1, QStringLiteral("1"), QStringLiteral("X"), QString(), u'C'));
    // Reassigning destroys the first editor, which was already hidden.
    editor = apri(true, strano);
    EXPECT_FALSE(editor->ComboBoxTipoInconveniente->hasChoice());
    EXPECT_EQ(editor->ComboBoxCodiceACaricoInconveniente->currentText(), QStringLiteral("Cliente"));
    ASSERT_EQ(editor->ListBoxOperazioniInconveniente->count(), 3);
    const QListWidget* lista = editor->ListBoxOperazioniInconveniente;
    // The empty description still gets a full-height row, equal to that of a described one.
    EXPECT_EQ(lista->visualItemRect(lista->item(2)).height(),
              lista->visualItemRect(lista->item(0)).height());
    editor->hide();
}

// One case of the Conferma checks. tipo and carico say whether the type box and the charge-code
// box receive a choice.
struct CasoControllo {
    const char* caso;
    QString nome;
    bool tipo;
    bool carico;
    QString messaggio;  // empty: the checks pass
};

// The checks in their order; each failure keeps the window open as it was.
TEST_F(GestioneInconvenienteTest, ConfermaChecksNameTypeAndChargeCodeInThisOrder) {
    // Worked cases: QString(51, 'a') has 51 characters and fails. 50 'a's with both boxes empty
    // passes the length check, then fails on the type before the charge code. 49 'a's plus kAuto
    // is 50 characters in 51 UTF-16 units and passes, so length is counted in characters.
    const CasoControllo casi[] = {
        {"an empty name", QString(), true, true, kLunghezza},
        {"51 characters", QString(51, u'a'), true, true, kLunghezza},
        {"51 characters, one outside the BMP", QString(50, u'a') + kAuto, true, true, kLunghezza},
        {"neither box: the type first", QString(50, u'a'), false, false, kTipoMancante},
        {"no charge code", QStringLiteral("Freni"), true, false, kCaricoMancante},
        {"50 characters, one outside the BMP", QString(49, u'a') + kAuto, true, true, QString()},
    };
    for (const CasoControllo& caso : casi) {
        SCOPED_TRACE(caso.caso);
        auto editor = apri(false);
        // The name goes in through the field itself, so the editor reads what a user would have
        // left there.
        paste(editor->EditNomeInconveniente, caso.nome);
        if (caso.tipo) {
            choose(editor->ComboBoxTipoInconveniente, QStringLiteral("Carrozzeria"));
        }
        if (caso.carico) {
            choose(editor->ComboBoxCodiceACaricoInconveniente, QStringLiteral("Garanzia"));
        }
        // Cleared so shown() holds only the dialogs of this click. When the checks pass, the save
        // question is answered No, so nothing is written and the window stays open.
        script.clear();
        if (caso.messaggio.isEmpty()) {
            script.answer(false, kDomandaNuovoInconveniente);
        }
        click(editor->ButtonConferma);

        // Exactly one dialog appears per case: the save question titled "Domanda:", or the failed
        // check's message titled "Errore".
        const Shown atteso =
            caso.messaggio.isEmpty()
                ? Shown{QStringLiteral("confirm"), QStringLiteral("Domanda:"),
                        kDomandaNuovoInconveniente}
                : Shown{QStringLiteral("message"), QStringLiteral("Errore"), caso.messaggio};
        EXPECT_EQ(script.shown(), std::vector<Shown>{atteso});
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->InconvenienteValido(), caso.messaggio.isEmpty());
        // A failed check leaves the typed name unchanged, including the non-BMP character.
        EXPECT_EQ(editor->EditNomeInconveniente->text(), caso.nome);
        editor->hide();
    }
}

// A name whose row left the reference table after the program read it has no code: nothing
// is asked or saved.
TEST_F(GestioneInconvenienteTest, ANameNoLongerInTheReferenceTableIsNotSaved) {
    // Removes the row of code C, which backs "Carrozzeria" (the saved complaint in
    // ANewComplaintIsStoredWithItsOperationsAndParts stores C for it). The window read the table
    // at start, so the box still offers the name.
    database().exec(QStringLiteral("DELETE FROM TipoIntervento WHERE IdTipoIntervento = 'C'"));
    const QStringList prima = righe();
    auto editor = apri(false);
    compila(*editor, QStringLiteral("Graffio sulla portiera"), QStringLiteral("Carrozzeria"),
            QStringLiteral("Cliente"));
    const QString rifiuto = QStringLiteral(
        "La tipologia \"Carrozzeria\" non è presente nel database: inconveniente non salvato.");
    // The rejection is the only dialog: script.texts() shows no save question before it.
    script.expectError(rifiuto);
    click(editor->ButtonConferma);
    EXPECT_EQ(script.texts(), std::vector<QString>{rifiuto});
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->HasConfirmedSave());
    // The snapshot taken before opening is unchanged, so no complaint, operation or part row was
    // written.
    EXPECT_EQ(righe(), prima);
    editor->hide();
}

// A complaint with a picked, a new and a changed operation and part, and names with every
// awkward character, is stored whole by one Conferma.
TEST_F(GestioneInconvenienteTest, ANewComplaintIsStoredWithItsOperationsAndParts) {
    // The names mix an apostrophe, double quotes, a backslash and a character outside the BMP. The
    // row checks below expect them stored exactly as typed.
    const QString nome = QStringLiteral("L'auto \"tira\" a destra \\ ") + kAuto;
    const QString nuova = QStringLiteral("Convergenza dell'\"asse\" \\ ant.");
    const QString ricambioNuovo = QStringLiteral("Tubo \\ \"freno\" d'acciaio ") + kAuto;
    auto editor = apri(false);
    // Scripted before the click because the pick dialog is modal: the click returns only after the
    // script has filled it and closed it. The arguments pick offered entry 0, with charge code
    // "Garanzia" and code A0101.
    scegliVoce<TOperazione>(script, 0, QStringLiteral("Garanzia"), QStringLiteral("A0101"));
    click(editor->ButtonAggiungiOperazione);
    // A newly typed operation with the price written "45.5"; it is stored as "45,5".
    nuovaVoce<TOperazione>(script, nuova, QStringLiteral("B3312"), QStringLiteral("Cliente"),
                           QStringLiteral("45.5"));
    click(editor->ButtonAggiungiOperazione);
    // Selects the picked operation, so Modifica changes that line and not the new one.
    clickItem(editor->ListBoxOperazioniInconveniente, 0);
    cambiaNome<TOperazione>(script, QStringLiteral("Tagliando 30.000 km"));
    click(editor->ButtonModificaOperazione);
    scegliVoce<TRicambio>(script, 0, QStringLiteral("Interno"));
    click(editor->ButtonAggiungiRicambio);
    nuovaVoce<TRicambio>(script, ricambioNuovo, QStringLiteral("77368212"),
                         QStringLiteral("Cliente"));
    click(editor->ButtonAggiungiRicambio);
    clickItem(editor->ListBoxRicambiInconveniente, 0);
    cambiaNome<TRicambio>(script, QStringLiteral("Filtro olio motore"));
    click(editor->ButtonModificaRicambio);
    EXPECT_EQ(itemTexts(editor->ListBoxOperazioniInconveniente),
              (QStringList{QStringLiteral("Tagliando 30.000 km"), nuova}));
    EXPECT_EQ(itemTexts(editor->ListBoxRicambiInconveniente),
              (QStringList{QStringLiteral("Filtro olio motore"), ricambioNuovo}));
    // Each pick takes its line out of the window's offered list, which is now empty.
    EXPECT_EQ(window->ListaOperazioniDisponibili.Count(), 0);
    EXPECT_EQ(window->ListaRicambiDisponibili.Count(), 0);

    compila(*editor, nome, QStringLiteral("Carrozzeria"), QStringLiteral("Garanzia"));
    script.clear();
    script.answer(true, kDomandaNuovoInconveniente);
    click(editor->ButtonConferma);

    // A confirmed save closes the window without asking the close question.
    EXPECT_EQ(script.texts(), std::vector<QString>{kDomandaNuovoInconveniente})
        << "no close question after a confirmed save";
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(editor->InconvenienteValido());
    EXPECT_TRUE(editor->HasConfirmedSave());
    DbProbe db = database();
    // The new complaint has the highest id, and the editor reports that same id after the save.
    const QString id = db.scalar(QStringLiteral("SELECT MAX(IdInconveniente) FROM Inconveniente"));
    EXPECT_EQ(QString::number(editor->Inconveniente().FIdInconveniente), id);
    // The complaint row takes the job order's FIDCommessaDMS, the name verbatim, G for "Garanzia"
    // and C for "Carrozzeria".
    EXPECT_EQ(db.rows(QStringLiteral("SELECT IdCommessa, Descrizione, CodiceACarico, "
                                     "TipoIntervento FROM Inconveniente WHERE IdInconveniente = ") +
                      id),
              QStringList{window->CommessaSelezionata.FIDCommessaDMS + u'|' + nome +
                          QStringLiteral("|G|C")});
    // Rows follow list order. The picked operation keeps price 96 and takes code A0101, the
    // changed name and G. The typed one has its price stored as "45,5" and C for "Cliente".
    EXPECT_EQ(db.rows(QStringLiteral("SELECT Prezzo, CodiceOperazione, Descrizione, CodiceACarico "
                                     "FROM Operazione WHERE IdInconveniente = %1 ORDER BY "
                                     "IdOperazione")
                          .arg(id)),
              (QStringList{QStringLiteral("96|A0101|Tagliando 30.000 km|G"),
                           QStringLiteral("45,5|B3312|") + nuova + QStringLiteral("|C")}));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT CodiceRicambio, Descrizione, CodiceACarico FROM "
                                     "Ricambio WHERE IdInconveniente = %1 ORDER BY IdRicambio")
                          .arg(id)),
              (QStringList{QStringLiteral("55223416|Filtro olio motore|I"),
                           QStringLiteral("77368212|") + ricambioNuovo + QStringLiteral("|C")}));
}

// Per mode: the save question Conferma asks, and the close question Chiudi asks.
struct CasoModo {
    bool modifica;
    QString domanda;
    QString uscita;
};
// New mode first, then change mode; each test loop runs both.
const CasoModo kModi[] = {{false, kDomandaNuovoInconveniente, kUscitaNuovo},
                          {true, kDomandaModificaInconveniente, kUscitaModifica}};

// No to the save question keeps the window open with what it holds; closing it then asks
// the close question of its mode, however it is closed.
TEST_F(GestioneInconvenienteTest, NoToTheSaveQuestionThenTheCloseQuestionOfTheMode) {
    const QStringList prima = righe();
    for (const CasoModo& modo : kModi) {
        SCOPED_TRACE(modo.modifica ? "change" : "new");
        auto editor = apri(modo.modifica);
        compila(*editor, QStringLiteral("Freni e dischi"), QStringLiteral("Meccanica"),
                QStringLiteral("Interno"));
        // No to the save question leaves the editor holding what was typed. The id stays -1 for a
        // new complaint and 1 for the stored one.
        script.answer(false, modo.domanda);
        click(editor->ButtonConferma);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->InconvenienteValido());
        EXPECT_FALSE(editor->HasConfirmedSave());
        EXPECT_EQ(editor->Inconveniente().FDescrizione, QStringLiteral("Freni e dischi"));
        EXPECT_EQ(editor->Inconveniente().FIdInconveniente, modo.modifica ? 1 : -1);

        script.clear();
        // Chiudi and close() both go through the close question: No to it keeps the window open,
        // and Yes lets close() hide it.
        script.answer(false, modo.uscita);
        click(editor->ButtonChiudi);
        EXPECT_TRUE(editor->isVisible());
        script.answer(true, modo.uscita);
        editor->close();
        EXPECT_FALSE(editor->isVisible());
        // The close question appears twice and nothing else is shown: no second save question.
        EXPECT_EQ(script.texts(), (std::vector<QString>{modo.uscita, modo.uscita}));
        EXPECT_TRUE(editor->InconvenienteValido());
    }
    // One snapshot serves both modes, so neither mode wrote anything.
    EXPECT_EQ(righe(), prima);
}

// A save that fails half-way leaves the database as it was before Conferma; the window
// then asks the close question, and a later Conferma stores the complaint once.
TEST_F(GestioneInconvenienteTest, AFailedSaveWritesNothingAndAsksTheCloseQuestion) {
    for (const CasoModo& modo : kModi) {
        SCOPED_TRACE(modo.modifica ? "change" : "new");
        auto editor = apri(modo.modifica);
        scegliVoce<TRicambio>(script, 0, QStringLiteral("Cliente"));
        click(editor->ButtonAggiungiRicambio);
        compila(*editor, QStringLiteral("Freni e dischi"), QStringLiteral("Meccanica"),
                QStringLiteral("Interno"));
        const QStringList prima = righe();
        // The trigger aborts every insert into Ricambio, so the save fails when it reaches the
        // picked part. Equal snapshots after the failure show that any row written before it was
        // undone.
        database().exec(
            QStringLiteral("CREATE TRIGGER guasto BEFORE INSERT ON Ricambio BEGIN "
                           "SELECT RAISE(ABORT, 'disco pieno'); END;"));
        script.clear();
        // Three dialogs in this order: Yes to save, the database's error text, then the close
        // question answered No so the window stays open for a retry.
        script.answer(true, modo.domanda)
            .expectError(QStringLiteral("disco pieno"))
            .answer(false, modo.uscita);
        click(editor->ButtonConferma);

        EXPECT_EQ(script.texts(),
                  (std::vector<QString>{modo.domanda, QStringLiteral("disco pieno"), modo.uscita}));
        EXPECT_TRUE(editor->isVisible());
        EXPECT_FALSE(editor->HasConfirmedSave());
        EXPECT_TRUE(editor->InconvenienteValido());
        // After the failure a new complaint still has id -1, so the retry inserts it instead of
        // looking for a row that does not exist.
        EXPECT_EQ(editor->Inconveniente().FIdInconveniente, modo.modifica ? 1 : -1);
        EXPECT_EQ(righe(), prima);

        // With the trigger gone, the same editor saves again and closes; the complaint row and its
        // part each appear once.
        database().exec(QStringLiteral("DROP TRIGGER guasto;"));
        script.answer(true, modo.domanda);
        click(editor->ButtonConferma);
        EXPECT_FALSE(editor->isVisible());
        const QString id = QString::number(editor->Inconveniente().FIdInconveniente);
        EXPECT_EQ(database().rows(QStringLiteral("SELECT Descrizione FROM Inconveniente WHERE "
                                                 "IdInconveniente = ") +
                                  id),
                  QStringList{QStringLiteral("Freni e dischi")});
        EXPECT_EQ(
            database().rows(
                QStringLiteral("SELECT CodiceRicambio FROM Ricambio WHERE IdInconveniente = %1 AND "
                               "Descrizione = 'Filtro olio'")
                    .arg(id)),
            QStringList{QStringLiteral("55223416")});
        // Puts the filter back on offer, since the successful save kept it out of the offered list
        // and the next mode picks it again.
        window->ListaRicambiDisponibili.Add(TRicambio::Create(
            -1, -1, QStringLiteral("55223416"), QStringLiteral("Filtro olio"), QChar()));
    }
}

// Lines picked from the job card into a new complaint that was never stored (its save
// failed, or was declined) go back to the lines the card offers when the editor closes.
TEST_F(GestioneInconvenienteTest, LinesPickedIntoANewComplaintNeverStoredGoBackToTheCard) {
    // Both ways a new complaint can end unstored: a save that fails, and a save the user declines.
    for (const bool fallito : {true, false}) {
        SCOPED_TRACE(fallito ? "failed save" : "declined save");
        // The offered operations before picking, to check that the same one comes back.
        const std::vector<TOperazione> operazioni = contents(window->ListaOperazioniDisponibili);
        auto editor = apri(false);
        scegliVoce<TOperazione>(script, 0, QStringLiteral("Cliente"), QStringLiteral("OP9"));
        click(editor->ButtonAggiungiOperazione);
        scegliVoce<TRicambio>(script, 0, QStringLiteral("Cliente"));
        click(editor->ButtonAggiungiRicambio);
        ASSERT_EQ(window->ListaOperazioniDisponibili.Count(), 0);
        ASSERT_EQ(window->ListaRicambiDisponibili.Count(), 0);
        compila(*editor, QStringLiteral("Tagliando"), QStringLiteral("Meccanica"),
                QStringLiteral("Cliente"));
        script.clear();
        if (fallito) {
            // The trigger aborts the complaint's own insert. After the error, the close question
            // appears on its own, and Yes closes the window without a Chiudi click.
            database().exec(
                QStringLiteral("CREATE TRIGGER guasto BEFORE INSERT ON Inconveniente BEGIN "
                               "SELECT RAISE(ABORT, 'database is locked'); END;"));
            script.answer(true, kDomandaNuovoInconveniente)
                .expectError(QStringLiteral("database is locked"))
                .answer(true, kUscitaNuovo);
            click(editor->ButtonConferma);
            // Dropped at once so the next iteration and the row count below are not affected.
            database().exec(QStringLiteral("DROP TRIGGER guasto;"));
        } else {
            // Declined save, then Chiudi with Yes to the close question.
            script.answer(false, kDomandaNuovoInconveniente).answer(true, kUscitaNuovo);
            click(editor->ButtonConferma);
            click(editor->ButtonChiudi);
        }

        EXPECT_FALSE(editor->isVisible());
        ASSERT_EQ(window->ListaOperazioniDisponibili.Count(), 1);
        EXPECT_EQ(window->ListaOperazioniDisponibili.Get(0)->Fdescrizione,
                  operazioni.front().Fdescrizione);
        ASSERT_EQ(window->ListaRicambiDisponibili.Count(), 1);
        EXPECT_EQ(window->ListaRicambiDisponibili.Get(0)->FCodiceRicambio,
                  QStringLiteral("55223416"));
        // Still only the two operations from SetUp: the returned pick was never stored.
        EXPECT_EQ(database().count(QStringLiteral("Operazione")), 2);
    }
}

// A change saved twice, without the page reloading in between (a reload that failed):
// the rows the first save inserted carry their ids by then, so the second updates them.
TEST_F(GestioneInconvenienteTest, SavingAChangeAgainStoresNothingTwice) {
    // Both passes open on the same copy, whose lists the editor edits in place. The second pass
    // sees the part added by the first, with the id the first save wrote back into it.
    const TInconveniente copiaDellaFinestra = memorizzato();
    for (int volta = 0; volta < 2; ++volta) {
        auto editor = apri(true, copiaDellaFinestra);
        if (volta == 0) {
            scegliVoce<TRicambio>(script, 0, QStringLiteral("Cliente"));
            click(editor->ButtonAggiungiRicambio);
        }
        script.answer(true, kDomandaModificaInconveniente);
        click(editor->ButtonConferma);
        ASSERT_FALSE(editor->isVisible());
    }
    EXPECT_EQ(
        database().rows(QStringLiteral("SELECT Descrizione FROM Ricambio ORDER BY IdRicambio")),
        QStringList({"Pastiglia", "Disco", "Filtro olio"}));
    // The third part in the shared list carries the id of the row the first save inserted, which
    // is why the second save updated it instead of inserting again.
    EXPECT_EQ(copiaDellaFinestra.FListaRicambi->Get(2)->FIdRicambio,
              database().scalar(QStringLiteral("SELECT MAX(IdRicambio) FROM Ricambio")).toInt());
}

// In the change mode the window works on the caller's lists: what it adds is there after a
// close without saving, still without a row.
TEST_F(GestioneInconvenienteTest, ChangeModeEditsTheCallersListsInPlace) {
    // A copy whose lists are shared with the window's complaint, as the last checks show.
    const TInconveniente copiaDelChiamante = memorizzato();
    const QStringList prima = righe();
    auto editor = apri(true, copiaDelChiamante);
    scegliVoce<TOperazione>(script, 0, QStringLiteral("Cliente"), QStringLiteral("A0101"));
    click(editor->ButtonAggiungiOperazione);
    scegliVoce<TRicambio>(script, 0, QStringLiteral("Cliente"));
    click(editor->ButtonAggiungiRicambio);
    script.answer(true, kUscitaModifica);
    click(editor->ButtonChiudi);
    EXPECT_FALSE(editor->isVisible());
    // False: no Conferma ever passed the checks in this window.
    EXPECT_FALSE(editor->InconvenienteValido());

    ASSERT_EQ(copiaDelChiamante.FListaOperazioni->Count(), 3);
    EXPECT_EQ(copiaDelChiamante.FListaOperazioni->Get(2)->Fdescrizione,
              QStringLiteral("Tagliando"));
    // The added operation is in the caller's list with id -1, meaning it has no row.
    EXPECT_EQ(copiaDelChiamante.FListaOperazioni->Get(2)->FIdOperazione, -1);
    EXPECT_EQ(memorizzato().FListaRicambi->Count(), 3) << "the window's own copy shares them";
    EXPECT_EQ(righe(), prima);
}

// The same for operations and parts.
template <typename Record>
class VociInconvenienteTest : public GestioneInconvenienteTest {};
// Runs each typed test once for operations and once for parts; Lato selects the table, lists and
// buttons of that kind.
TYPED_TEST_SUITE(VociInconvenienteTest, EntryKinds, EntryKindNames);

// Without a selection each button says so; an entry with no row goes back to the offered
// entries and is offered again; a stored one is deleted at once after the question, for
// good, and is not offered again.
TYPED_TEST(VociInconvenienteTest, RemovingAnEntry) {
    using L = Lato<TypeParam>;
    // Indexed by kind, operations first: for each, the message of Rimuovi and then of Modifica
    // with no selection. The part-removal message is titled "Errore", and the test expects that
    // title.
    const ForKinds<std::pair<Shown, Shown>> senzaScelta{
        {{QStringLiteral("message"), QStringLiteral("Info"),
          QStringLiteral("Devi selezionare un'Operazione da eliminare.")},
         {QStringLiteral("message"), QStringLiteral("Info"),
          QStringLiteral("Devi selezionare un'Operazione da modificare.")}},
        {{QStringLiteral("message"), QStringLiteral("Errore"),
          QStringLiteral("Devi selezionare un Ricambio da eliminare.")},
         {QStringLiteral("message"), QStringLiteral("Info"),
          QStringLiteral("Devi selezionare un Ricambio da modificare.")}}};
    const ForKinds<QString> domanda{
        QStringLiteral("Quest'Operazione verrà eliminata dal Database e non sarà possibile "
                       "recuperarla.\r\nVuoi continuare?"),
        QStringLiteral("Questo Ricambio verrà eliminato dal Database e non sarà possibile "
                       "recuperarlo.\r\nVuoi continuare?")};
    const EntryKind kind = entryKindOf<TypeParam>;
    const QString conta = QStringLiteral("SELECT count(*) FROM ") + L::tabella();
    // The window's offered list for this kind, which the editor empties and refills as entries are
    // picked and returned.
    auto& offerti = L::disponibili(*this->window);
    // The one offered entry's description, expected back in the pick dialog after the entry is
    // removed.
    const QString offerto = entryOf(offerti.Get(0).value()).description;
    auto editor = this->apri(true);
    QListWidget* lista = L::lista(*editor);

    // Nothing is selected yet, so each button only shows its message.
    click(L::rimuovi(*editor));
    click(L::modifica(*editor));
    EXPECT_EQ(this->script.shown(),
              (std::vector<Shown>{senzaScelta(kind).first, senzaScelta(kind).second}));

    scegliVoce<TypeParam>(this->script, 0, QStringLiteral("Cliente"), QStringLiteral("A0101"));
    click(L::aggiungi(*editor));
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(offerti.Count(), 0);
    // Index 2 is the entry just picked, which has no row. Removing it asks nothing, clears the
    // selection and returns it to the offered list.
    clickItem(lista, 2);
    this->script.clear();
    click(L::rimuovi(*editor));
    EXPECT_TRUE(this->script.shown().empty()) << "no question for an entry without a row";
    EXPECT_EQ(itemTexts(lista).size(), 2);
    EXPECT_TRUE(lista->selectedItems().isEmpty());
    ASSERT_EQ(offerti.Count(), 1);
    // The next pick dialog must offer exactly the returned entry. Cancel adds nothing, so the list
    // stays at two.
    this->script.template onDialog<typename L::Pick>([&](PickDialog& dialog) {
        EXPECT_EQ(itemTexts(dialog.offeredList), QStringList{offerto});
        click(dialog.cancelButton);
    });
    click(L::aggiungi(*editor));
    EXPECT_EQ(lista->count(), 2);

    // Index 0 is a stored entry. No to the question keeps both the line and its row; Yes deletes
    // the row at once.
    clickItem(lista, 0);
    this->script.answer(false, domanda(kind));
    click(L::rimuovi(*editor));
    EXPECT_EQ(lista->count(), 2);
    EXPECT_EQ(this->database().scalar(conta), QStringLiteral("2"));
    this->script.answer(true, domanda(kind));
    click(L::rimuovi(*editor));
    EXPECT_EQ(this->database().scalar(conta), QStringLiteral("1"));
    EXPECT_EQ(lista->count(), 1);
    EXPECT_EQ(offerti.Count(), 1) << "a deleted entry is not offered again";
    // The stored complaint's list also has one entry left, because it shares the list the editor
    // edits.
    EXPECT_EQ(L::scelte(this->memorizzato())->Count(), 1);

    // The deletion stands although the complaint is not saved.
    this->script.answer(true, kUscitaModifica);
    // Closing without saving leaves the deleted row gone.
    click(editor->ButtonChiudi);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(this->database().scalar(conta), QStringLiteral("1"));
}

// The changed entry takes the place of the selected one, also when it was selected with the
// keys, under the same id; after a change of an operation each operation's description
// follows in a message box of its own, in list order.
TYPED_TEST(VociInconvenienteTest, ChangingAnEntryKeepsItsPlaceAndItsId) {
    using L = Lato<TypeParam>;
    auto editor = this->apri(true);
    QListWidget* lista = L::lista(*editor);
    scegliVoce<TypeParam>(this->script, 0, QStringLiteral("Cliente"), QStringLiteral("A0101"));
    click(L::aggiungi(*editor));
    const QStringList descrizioni = itemTexts(lista);
    ASSERT_EQ(descrizioni.size(), 3);
    // Id of the stored entry at index 1, which the change must keep.
    const int idMemorizzato = entryOf(L::scelte(this->memorizzato())->Get(1).value()).id;

    clickItem(lista, 0);
    QTest::keyClick(lista, Qt::Key_Down);
    this->script.clear();
    cambiaNome<TypeParam>(this->script, QStringLiteral("Dischi ventilati"));
    click(L::modifica(*editor));
    const QStringList dopo{descrizioni[0], QStringLiteral("Dischi ventilati"), descrizioni[2]};
    EXPECT_EQ(itemTexts(lista), dopo);
    EXPECT_TRUE(lista->selectedItems().isEmpty());
    // The script records the change dialog by its class name, then the change question. For
    // operations, one message per description follows, in the list order after the change.
    std::vector<QString> attesi{QString::fromLatin1(L::Change::staticMetaObject.className()),
                                kDomandaModificaVoce};
    if (L::operazione) {
        attesi.insert(attesi.end(), dopo.begin(), dopo.end());
    }
    EXPECT_EQ(this->script.texts(), attesi);
    const auto scelte = L::scelte(this->memorizzato());
    EXPECT_EQ(entryOf(scelte->Get(1).value()).id, idMemorizzato);

    clickItem(lista, 2);
    cambiaNome<TypeParam>(this->script, QStringLiteral("Nuova voce"));
    click(L::modifica(*editor));
    // The picked entry at index 2 still has no row, so a change keeps its id at -1.
    EXPECT_EQ(entryOf(scelte->Get(2).value()).id, -1) << "an entry without a row stays new";

    this->script.clear();
    this->script.answer(true, kDomandaModificaInconveniente);
    click(editor->ButtonConferma);
    EXPECT_FALSE(editor->isVisible());
    // Ordered by rowid: the changed row keeps its place, and the picked entry is inserted once,
    // after the two stored ones.
    EXPECT_EQ(this->database().rows(QStringLiteral("SELECT Descrizione FROM ") + L::tabella() +
                                    QStringLiteral(" ORDER BY rowid")),
              (QStringList{descrizioni[0], QStringLiteral("Dischi ventilati"),
                           QStringLiteral("Nuova voce")}))
        << "updated in place, the new one inserted once";
}

// The editor and the dialogs it opens in Qt's own modal loops, as the running program
// shows them: from "Aggiungi Inconveniente..." to the new line of the main window.
TEST_F(GestioneInconvenienteTest, AddingAComplaintInTheRealModalLoops) {
    // The real widget interaction replaces the script while scope lives, so the dialogs run in
    // Qt's own modal loops.
    WidgetInteraction real;
    InteractionScope scope(real);
    ModalLoop loop;
    window->show();
    // Each then step handles the next window of its type, in order: the editor, the add-operation
    // dialog, the editor again, and the save question.
    loop.then<TFormGestioneInconveniente>([](TFormGestioneInconveniente& editor) {
            compila(editor, QStringLiteral("Spia motore"), QStringLiteral("Elettrico/Elettronico"),
                    QStringLiteral("Garanzia"));
            click(editor.ButtonAggiungiOperazione);
        })
        .then<TFormAggiungiOperazione>([](TFormAggiungiOperazione& dialog) {
            // Picks the one offered operation ("Tagliando"), sets Garanzia and replaces the code
            // with C5504 before confirming.
            clickItem(dialog.offeredList, 0);
            choose(dialog.fields.chargeCode, QStringLiteral("Garanzia"));
            typeOver(dialog.fields.code, QStringLiteral("C5504"));
            click(dialog.selectButton);
        })
        .then<TFormGestioneInconveniente>([](TFormGestioneInconveniente& editor) {
            EXPECT_EQ(itemTexts(editor.ListBoxOperazioniInconveniente),
                      QStringList{QStringLiteral("Tagliando")});
            click(editor.ButtonConferma);
        })
        .then<QMessageBox>([](QMessageBox& box) {
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Domanda:"));
            EXPECT_EQ(box.text(), QStringLiteral("Vuoi davvero aggiungere questo Inconveniente?"));
            box.button(QMessageBox::Yes)->click();
        });
    // Clicking the main window's button opens the editor, and run returns once that click does.
    loop.run([&] { click(window->ButtonAggiungiInconveniente); });

    // Every step ran: finished() confirms that the four windows appeared in this order.
    EXPECT_TRUE(loop.finished());
    // The main window's list now shows the stored complaint followed by the new one.
    EXPECT_EQ(itemTexts(window->ListBoxInconvenienti),
              (QStringList{QStringLiteral("Rumore ai freni"), QStringLiteral("Spia motore")}));
    // The operation was stored under the new complaint with the code typed over the offered one.
    EXPECT_EQ(database().rows(QStringLiteral(
                  "SELECT Operazione.CodiceOperazione FROM Operazione JOIN Inconveniente USING "
                  "(IdInconveniente) WHERE Inconveniente.Descrizione = 'Spia motore'")),
              QStringList{QStringLiteral("C5504")});
    // Hidden so the window is not left on screen after the test.
    window->hide();
}

}  // namespace
