// "Cerca Commesse...", the window of one date and the list of all job orders, driven as a
// user drives them: options and dates in the search dialog, lines highlighted and checked
// with the mouse and the keyboard, the boxes answered.

#include "RicercaFixture.h"
#include "db/UnitDB.h"
#include "platform/LinguaItaliana.h"
#include "support/ExportSchema.h"
#include "support/LinuxOnly.h"

#include <gtest/gtest.h>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTranslator>
#include <functional>

namespace {

// What the main window shows of the job order it edits, and its state.
QStringList statoFinestra(const TFormTavorno& window) {
    // Snapshot of what the user sees of the job order, the window's mode and two button states.
    // Tests compare it before and after a search to show that a search which opens nothing changes
    // nothing.
    QStringList stato{window.EditDescrizioneCommessa->text(),
                      window.EditIDCommessaDMS->text(),
                      window.EditCodiceScheda->text(),
                      window.EditRagioneSociale->text(),
                      window.EditTarga->text(),
                      window.OperazioneDiModificaCommessa ? "in modifica" : "nuova",
                      window.ButtonSalvaDatiCommessa->isEnabled() ? "Salva" : "-",
                      window.ButtonValorizzaIDClienteDMS->isEnabled() ? "Valorizza" : "-"};
    // Complaint lines are appended in list order, so a reordered or lost line also makes two
    // snapshots differ.
    for (int row = 0; row < window.ListBoxInconvenienti->count(); ++row) {
        stato << window.ListBoxInconvenienti->item(row)->text();
    }
    return stato;
}

// The "IDCOMMESSADMS" of the exported job orders, in document order.
QStringList idEsportati(const QByteArray& xml) {
    QStringList ids;
    // Static, so the pattern is compiled once. The 0* drops leading zeros before the capture:
    // IDCOMMESSADMS="000123" yields "123".
    static const QRegularExpression id(QStringLiteral("IDCOMMESSADMS=\"0*(\\d+)\""));
    // globalMatch walks the whole document, so the ids come out in the order the export wrote
    // them.
    for (auto match = id.globalMatch(QString::fromUtf8(xml)); match.hasNext();) {
        ids << match.next().captured(1);
    }
    return ids;
}

class RicercaCommesseTest : public RicercaTest {
protected:
    QByteArray esportazione() const {
        // The exported document, read back from the DMS folder after Genera e Invia.
        return readFile(folder.dmsFolder() + QStringLiteral("/KORVADEX.XML"));
    }
};

TEST_F(RicercaCommesseTest, TheDialogOpensWithNoOptionAndRicercaAloneDoesNothing) {
    window = &avvia();
    const QStringList prima = statoFinestra(*window);
    const QDate oggi = QDate::currentDate();
    // Start-up makes one dialog of its own, never shown.
    ASSERT_TRUE(program.searchDialog);
    EXPECT_FALSE(program.searchDialog->isVisible());
    EXPECT_EQ(program.searchDialog->DatePickerRicercaCommesse->date(), oggi);

    script.onDialog<TFormCercaCommesse>([&](TFormCercaCommesse& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Cerca Commesse..."));
        // No option is preselected. The date-range option is disabled, while the other two can be
        // chosen.
        for (QRadioButton* opzione :
             {dialog.RadioButtonPerDataCreazione, dialog.RadioButtonPerRangeDate,
              dialog.RadioButtonListaCompleta}) {
            EXPECT_FALSE(opzione->isChecked()) << opzione->objectName().toStdString();
        }
        EXPECT_TRUE(dialog.RadioButtonPerDataCreazione->isEnabled());
        EXPECT_FALSE(dialog.RadioButtonPerRangeDate->isEnabled());
        EXPECT_TRUE(dialog.RadioButtonListaCompleta->isEnabled());
        EXPECT_EQ(dialog.Label1->text(), QStringLiteral("-"));
        // All three pickers start disabled on today's date, with the same limits and the
        // day/month/year format.
        for (QDateEdit* picker :
             {dialog.DatePickerRicercaCommesse, dialog.DatePickerRicercaCommesseDown,
              dialog.DatePickerRicercaCommesseUp}) {
            SCOPED_TRACE(picker->objectName().toStdString());
            EXPECT_FALSE(picker->isEnabled());
            EXPECT_EQ(picker->date(), oggi);
            EXPECT_EQ(picker->minimumDate(), QDate(2000, 1, 1));
            EXPECT_EQ(picker->maximumDate(), QDate(2200, 12, 31));
            EXPECT_EQ(picker->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        }
        // QDateEdit clamps a date below minimumDate to the minimum, so 31/12/1999 becomes
        // 01/01/2000 in both the date and the shown text.
        dialog.DatePickerRicercaCommesse->setDate(QDate(1999, 12, 31));
        EXPECT_EQ(dialog.DatePickerRicercaCommesse->date(), QDate(2000, 1, 1));
        EXPECT_EQ(dialog.DatePickerRicercaCommesse->text(), QStringLiteral("01/01/2000"));

        // With no option chosen, Ricerca opens nothing and the dialog stays open.
        dialog.ButtonRicercaCommesse->click();
        EXPECT_TRUE(dialog.isVisible());

        // What each option enables, whether it is clicked on its caption or selected by a
        // screen reader's toggle action, which selects it without a click.
        const auto clic = [](QRadioButton* opzione) {
            // Presses 10 pixels from the left edge at mid-height, on the caption side, instead of
            // at the widget's centre where QTest clicks by default.
            QTest::mouseClick(opzione, Qt::LeftButton, Qt::NoModifier,
                              QPoint(10, opzione->height() / 2));
        };
        // setChecked(true) emits toggled but not clicked, so pickers that followed only clicks
        // would stay as they were in the last two rows below.
        const auto azioneDelLettore = [](QRadioButton* opzione) { opzione->setChecked(true); };
        const struct {
            QRadioButton* opzione;
            std::function<void(QRadioButton*)> seleziona;
            bool dataCreazione;
        } scelte[] = {{dialog.RadioButtonPerDataCreazione, clic, true},
                      {dialog.RadioButtonListaCompleta, clic, false},
                      {dialog.RadioButtonPerDataCreazione, clic, true},
                      {dialog.RadioButtonListaCompleta, azioneDelLettore, false},
                      {dialog.RadioButtonPerDataCreazione, azioneDelLettore, true}};
        for (const auto& c : scelte) {
            c.seleziona(c.opzione);
            ASSERT_TRUE(c.opzione->isChecked());
            EXPECT_EQ(dialog.DatePickerRicercaCommesse->isEnabled(), c.dataCreazione);
            // The range pickers stay disabled throughout, since their option cannot be chosen.
            EXPECT_FALSE(dialog.DatePickerRicercaCommesseDown->isEnabled());
            EXPECT_FALSE(dialog.DatePickerRicercaCommesseUp->isEnabled());
        }
        dialog.ButtonAnnulla->click();
    });
    window->ButtonCercaCommessePerData->click();

    // Only the search dialog was shown, and Annulla left the main window as it was.
    EXPECT_EQ(script.shown(), std::vector<Shown>{modal("TFormCercaCommesse")});
    EXPECT_EQ(statoFinestra(*window), prima);
}

// On a machine whose language is not Italian, as a standard Debian installation's, the
// program's dates, calendars and the toolkit's own texts are Italian all the same.
TEST_F(RicercaCommesseTest, DatesAndCalendarsAreItalianWhateverTheSystemLanguage) {
    // Default-constructed, this copies the current default locale so that the guard can restore
    // it.
    const QLocale prima;
    // A US English default stands for a system whose language is not Italian.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    usaLinguaItaliana();
    // Runs even when an assertion fails. It restores the locale and removes and deletes each
    // translator parented to the application, so no Italian setting reaches later tests.
    const auto ripristina = qScopeGuard([&] {
        QLocale::setDefault(prima);
        for (QTranslator* traduzioni : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(traduzioni);
            delete traduzioni;
        }
    });
    memorizza(QStringLiteral("Tagliando"), kAltroGiorno);
    window = &avvia();
    script
        .onDialog<TFormCercaCommesse>([](TFormCercaCommesse& dialog) {
            dialog.RadioButtonPerDataCreazione->click();
            dialog.DatePickerRicercaCommesse->setDate(kAltroGiorno);
            EXPECT_EQ(dialog.DatePickerRicercaCommesse->text(), QStringLiteral("15/10/2019"));
            const QCalendarWidget* calendario = dialog.DatePickerRicercaCommesse->calendarWidget();
            // The calendar follows the Italian locale: the tenth month is 'ottobre' and weeks
            // begin on Monday.
            EXPECT_EQ(calendario->locale().monthName(10), QStringLiteral("ottobre"));
            EXPECT_EQ(calendario->firstDayOfWeek(), Qt::Monday);
            dialog.ButtonRicercaCommesse->click();
        })
        .onDialog<TFormTabellaCommessePerData>([](TFormTabellaCommessePerData& w) {
            EXPECT_EQ(w.LabelDataCercata->text(), QStringLiteral("15/10/2019"));
            w.ButtonEsci->click();
        });
    window->ButtonCercaCommessePerData->click();
    // A fresh message box takes its button texts from the installed translations; the '&' of the
    // mnemonic is stripped before comparing with 'Sì'.
    QMessageBox domanda;
    domanda.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(domanda.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Sì"));
}

TEST_F(RicercaCommesseTest, ADateWithoutJobOrdersGivesAnEmptyWindowThatClosesBoth) {
    memorizza(QStringLiteral("Tagliando"), kGiorno);
    window = &avvia();
    const QStringList prima = statoFinestra(*window);
    // Both ways out of the result window: its Esci button and the frame's close.
    const std::pair<const char*, std::function<void(TFormTabellaCommessePerData&)>> uscite[] = {
        {"Esci", [](TFormTabellaCommessePerData& w) { w.ButtonEsci->click(); }},
        {"cornice", [](TFormTabellaCommessePerData& w) { w.close(); }},
    };
    for (const auto& [uscita, esci] : uscite) {
        SCOPED_TRACE(uscita);
        // Clears what the previous pass recorded, so each pass is checked on its own.
        script.clear();
        cercaPerData(kAltroGiorno, [&](TFormTabellaCommessePerData& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Risultati Ricerca Commesse"));
            EXPECT_EQ(w.Label1->text(), QStringLiteral("Data:"));
            EXPECT_EQ(w.LabelDataCercata->text(), QStringLiteral("15/10/2019"));
            EXPECT_EQ(w.Label2->text(), QStringLiteral("Commesse Trovate:"));
            // The date has no job orders, so there are no rows, the list behind them is empty and
            // there is no job order to open.
            EXPECT_EQ(w.CheckListBoxCommessePerData->model()->rowCount(), 0);
            EXPECT_EQ(w.ListaCommessePerData().Count(), 0);
            EXPECT_TRUE(w.CommessaDaModificare().FIDCommessaDMS.isEmpty());
            esci(w);
            // Leaving this way does not ask for another date, which is why only two windows are
            // recorded.
            EXPECT_FALSE(w.ChangeDate());
        });
        EXPECT_EQ(script.shown(), (std::vector<Shown>{modal("TFormCercaCommesse"),
                                                      modal("TFormTabellaCommessePerData")}));
        EXPECT_EQ(statoFinestra(*window), prima);
    }
}

TEST_F(RicercaCommesseTest, CambiaDataBringsTheDialogBackAndASecondSearchOpensTheNewDate) {
    memorizza(QStringLiteral("Tagliando di luglio"), kGiorno);
    memorizza(QStringLiteral("Freni di ottobre"), kAltroGiorno);
    const QString scelta = memorizza(QStringLiteral("Frizione di ottobre"), kAltroGiorno);
    // The last argument 1 stores this job order as sent; the window of one date still lists it.
    memorizza(QStringLiteral("Tagliando di ottobre, già inviata"), kAltroGiorno, 1);
    window = &avvia();

    // Kept so that the result window's handler can check that the search dialog is hidden while it
    // is open.
    TFormCercaCommesse* ricerca = nullptr;
    script
        .onDialog<TFormCercaCommesse>([&](TFormCercaCommesse& dialog) {
            ricerca = &dialog;
            dialog.RadioButtonPerDataCreazione->click();
            dialog.DatePickerRicercaCommesse->setDate(kGiorno);
            // This search opens the result window for kGiorno inside this click. Cambia data there
            // returns control here with the dialog shown again, and the second Ricerca below opens
            // the third handler for kAltroGiorno.
            dialog.ButtonRicercaCommesse->click();
            // Back as the user left it.
            ASSERT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialog.RadioButtonPerDataCreazione->isChecked());
            EXPECT_TRUE(dialog.DatePickerRicercaCommesse->isEnabled());
            EXPECT_EQ(dialog.DatePickerRicercaCommesse->date(), kGiorno);
            dialog.DatePickerRicercaCommesse->setDate(kAltroGiorno);
            dialog.ButtonRicercaCommesse->click();
        })
        .onDialog<TFormTabellaCommessePerData>([&](TFormTabellaCommessePerData& w) {
            EXPECT_FALSE(ricerca->isVisible());
            EXPECT_EQ(w.DataSelezionata, kGiorno);
            EXPECT_EQ(righe(w.CheckListBoxCommessePerData),
                      QStringList{QStringLiteral("Tagliando di luglio")});
            w.ButtonAltraData->click();
            // ChangeDate() reports the request for another date, which brings the search dialog
            // back.
            EXPECT_TRUE(w.ChangeDate());
        })
        .onDialog<TFormTabellaCommessePerData>([&](TFormTabellaCommessePerData& w) {
            // Every job order of the date, sent or not.
            EXPECT_EQ(righe(w.CheckListBoxCommessePerData),
                      (QStringList{QStringLiteral("Freni di ottobre"),
                                   QStringLiteral("Frizione di ottobre"),
                                   QStringLiteral("Tagliando di ottobre, già inviata")}));
            spuntaConSpazio(w.CheckListBoxCommessePerData, 0);
            evidenzia(w.CheckListBoxCommessePerData, 1);
            w.ButtonModificaCommessa->click();
        });
    window->ButtonCercaCommessePerData->click();

    // The search dialog is recorded once although it came back; each search opened its own result
    // window.
    EXPECT_EQ(script.shown(),
              (std::vector<Shown>{modal("TFormCercaCommesse"), modal("TFormTabellaCommessePerData"),
                                  modal("TFormTabellaCommessePerData")}));
    // The main window now edits the chosen job order: its fields, edit mode, Salva enabled,
    // Valorizza disabled and its complaint line.
    EXPECT_EQ(statoFinestra(*window),
              (QStringList{QStringLiteral("Frizione di ottobre"), scelta, QStringLiteral("SK3"),
                           QStringLiteral("Rossi Mario"), QStringLiteral("AB123CD"),
                           QStringLiteral("in modifica"), QStringLiteral("Salva"),
                           QStringLiteral("-"), QStringLiteral("Rumore n. 3")}));
    EXPECT_EQ(window->CommessaSelezionata.FIDCommessaDMS, scelta);
}

TEST_F(RicercaCommesseTest, TheHighlightedLineIsOpenedWhateverIsChecked) {
    const QStringList ids = {memorizza(QStringLiteral("Prima"), kGiorno),
                             memorizza(QStringLiteral("Seconda"), kGiorno),
                             memorizza(QStringLiteral("Terza"), kAltroGiorno)};
    window = &avvia();
    cercaTutte([&](TFormListaTutteCommesse& w) {
        QTableView* list = w.CheckListBoxListaCommesse;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Lista delle Commesse"));
        EXPECT_EQ(righe(list), (QStringList{"Prima", "Seconda", "Terza"}));
        EXPECT_EQ(idDietroLeRighe(w.ListaCommesse()), ids);
        // No line is highlighted or checked at opening, also once the list has the focus.
        list->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(w.highlightedRow(), -1);
        EXPECT_EQ(righeSpuntate(list), QStringList());
        // With nothing highlighted, Modifica shows a message and the list stays open.
        w.ButtonModificaCommessa->click();
        ASSERT_TRUE(w.isVisible());

        // Rows 0, 2 and 1 are checked by mouse and keyboard. The extra Space then unchecks row 1,
        // the current line after the last check, leaving Prima and Terza.
        spuntaConClic(list, 0);
        spuntaConSpazio(list, 2);
        spuntaConSpazio(list, 1);
        QTest::keyClick(list, Qt::Key_Space);  // and off again
        EXPECT_EQ(righeSpuntate(list), (QStringList{"Prima", "Terza"}));
        // Up then Down moves the highlight from row 1 to row 0 and back, so Seconda is highlighted
        // although it is unchecked.
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(w.highlightedRow(), 1);
        w.ButtonModificaCommessa->click();
    });

    // The message comes from the first Modifica, made with nothing highlighted.
    EXPECT_EQ(script.shown(),
              (std::vector<Shown>{
                  modal("TFormCercaCommesse"), modal("TFormListaTutteCommesse"),
                  info(QStringLiteral("Non è stata selezionata alcuna commessa da modificare."))}));
    // The main window opens Seconda in edit mode, not one of the checked lines.
    EXPECT_EQ(window->EditIDCommessaDMS->text(), ids[1]);
    EXPECT_EQ(window->EditDescrizioneCommessa->text(), QStringLiteral("Seconda"));
    EXPECT_TRUE(window->OperazioneDiModificaCommessa);
    EXPECT_TRUE(window->ButtonSalvaDatiCommessa->isEnabled());
    EXPECT_TRUE(window->ButtonStampa->isEnabled());
    EXPECT_FALSE(window->ButtonValorizzaIDClienteDMS->isEnabled());
}

TEST_F(RicercaCommesseTest, TwoAdjacentCheckedLinesGoWithEverythingTheyHold) {
    const QStringList ids = {memorizza(QStringLiteral("Prima"), kGiorno),
                             memorizza(QStringLiteral("Dell'Orto \"B\""), kGiorno),
                             memorizza(QStringLiteral("Terza"), kGiorno),
                             memorizza(QStringLiteral("Quarta"), kGiorno)};
    window = &avvia();
    // Answers yes to the deletion question before the button is clicked.
    script.answer(true, kDomandaElimina);
    cercaPerData(kGiorno, [&](TFormTabellaCommessePerData& w) {
        // Rows 1 and 2, next to each other, are checked in two different ways; row 1 holds both
        // quote characters.
        spuntaConSpazio(w.CheckListBoxCommessePerData, 1);
        spuntaConClic(w.CheckListBoxCommessePerData, 2);
        w.ButtonCancellaCommessa->click();
        // Only the checked lines go, the list behind the rows loses the same job orders, and no
        // check is left on the remaining lines.
        EXPECT_EQ(righe(w.CheckListBoxCommessePerData), (QStringList{"Prima", "Quarta"}));
        EXPECT_EQ(idDietroLeRighe(w.ListaCommessePerData()), (QStringList{ids[0], ids[3]}));
        EXPECT_EQ(righeSpuntate(w.CheckListBoxCommessePerData), QStringList());
        w.ButtonEsci->click();
    });

    EXPECT_EQ(script.shown(),
              (std::vector<Shown>{modal("TFormCercaCommesse"), modal("TFormTabellaCommessePerData"),
                                  domanda(kDomandaElimina), info(kEliminate)}));
    EXPECT_EQ(idMemorizzati(), (QStringList{ids[0], ids[3]}));
    DbProbe db = database();
    // Each related table holds 2 rows afterwards, the count left for the two remaining job orders.
    for (const char* tabella : {"Scheda", "Inconveniente", "Operazione", "Ricambio"}) {
        EXPECT_EQ(db.count(QString::fromLatin1(tabella)), 2) << tabella;
    }
}

// Three ways of pressing Cancella that delete nothing: answering no, answering yes with no line
// checked, and a date with no lines.
TEST_F(RicercaCommesseTest, DeletingNothing) {
    const QString id = memorizza(QStringLiteral("Tagliando"), kGiorno);
    window = &avvia();
    const struct {
        const char* caso;
        QDate data;
        bool si;
        // The messages expected after the deletion question; the three shown first are the same in
        // every case.
        std::vector<Shown> dopoLaDomanda;
    } casi[] = {
        {"No alla domanda", kGiorno, false, {}},
        {"nessuna riga spuntata", kGiorno, true, {info(kEliminate)}},
        {"nessuna riga",
         kAltroGiorno,
         true,
         {info(QStringLiteral("Non è selezionata alcuna commessa."))}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        script.clear();
        script.answer(c.si, kDomandaElimina);
        cercaPerData(c.data, [&](TFormTabellaCommessePerData& w) {
            const QStringList prima = righe(w.CheckListBoxCommessePerData);
            w.ButtonCancellaCommessa->click();
            EXPECT_EQ(righe(w.CheckListBoxCommessePerData), prima);
            w.ButtonEsci->click();
        });
        std::vector<Shown> attesi{modal("TFormCercaCommesse"), modal("TFormTabellaCommessePerData"),
                                  domanda(kDomandaElimina)};
        attesi.insert(attesi.end(), c.dopoLaDomanda.begin(), c.dopoLaDomanda.end());
        EXPECT_EQ(script.shown(), attesi);
        // The one stored job order survives every case.
        EXPECT_EQ(idMemorizzati(), QStringList{id});
    }
}

// A failure on the way leaves every line and every job order where it was.
TEST_F(RicercaCommesseTest, AFailedDeletionDeletesNothingAndRemovesNoLine) {
    const QStringList ids = {memorizza(QStringLiteral("Prima"), kGiorno),
                             memorizza(QStringLiteral("Seconda"), kGiorno),
                             memorizza(QStringLiteral("Terza"), kGiorno)};
    // The trigger aborts the deletion of one Scheda row with 'disco guasto', which must appear
    // between the two fixed sentences of the error.
    database().exec(
        QStringLiteral("CREATE TRIGGER Guasto BEFORE DELETE ON Scheda WHEN "
                       "OLD.CodiceScheda = 'SK1' BEGIN SELECT RAISE(ABORT, 'disco "
                       "guasto'); END;"));
    window = &avvia();
    script.answer(true, kDomandaElimina)
        .expectError(QStringLiteral("Impossibile eliminare le commesse selezionate.\r\ndisco "
                                    "guasto\r\nNessuna commessa è stata eliminata."));
    cercaPerData(kGiorno, [&](TFormTabellaCommessePerData& w) {
        // All three lines are checked, so the row the trigger guards is among those being deleted.
        for (int row : {0, 1, 2}) {
            spuntaConSpazio(w.CheckListBoxCommessePerData, row);
        }
        w.ButtonCancellaCommessa->click();
        // After the failure, the lines, their job orders and their checks are all as before, ready
        // for another try.
        EXPECT_EQ(righe(w.CheckListBoxCommessePerData), (QStringList{"Prima", "Seconda", "Terza"}));
        EXPECT_EQ(idDietroLeRighe(w.ListaCommessePerData()), ids);
        EXPECT_EQ(righeSpuntate(w.CheckListBoxCommessePerData).size(), 3);
        w.ButtonEsci->click();
    });
    EXPECT_EQ(idMemorizzati(), ids);
    EXPECT_EQ(database().count(QStringLiteral("Operazione")), 3);
}

// Another program holds the database: the deletion waits, then says so and deletes nothing;
// once the database is free it goes through.
TEST_F(RicercaCommesseTest, ALockedDatabaseDeletesNothingUntilItIsFree) {
    const QStringList ids = {memorizza(QStringLiteral("Prima"), kGiorno),
                             memorizza(QStringLiteral("Seconda"), kGiorno)};
    window = &avvia();
    // A short busy timeout keeps the wait brief before the deletion gives up.
    program.dataModule->SQLConnection1.setBusyTimeout(200);
    DbProbe altroProgramma = database();
    // A second connection takes SQLite's write lock with BEGIN IMMEDIATE and holds it, so the
    // program's deletion cannot write.
    altroProgramma.exec(QStringLiteral("BEGIN IMMEDIATE;"));
    // Answers in order: yes to the first question, the error box, then yes to the second question.
    script.answer(true, kDomandaElimina).expectError().answer(true, kDomandaElimina);
    cercaPerData(kGiorno, [&](TFormTabellaCommessePerData& w) {
        spuntaConSpazio(w.CheckListBoxCommessePerData, 0);
        spuntaConSpazio(w.CheckListBoxCommessePerData, 1);
        w.ButtonCancellaCommessa->click();
        EXPECT_EQ(righe(w.CheckListBoxCommessePerData), (QStringList{"Prima", "Seconda"}));
        // Releases the lock between the two attempts, from inside the window.
        altroProgramma.exec(QStringLiteral("ROLLBACK;"));
        EXPECT_EQ(idMemorizzati(), ids);

        w.ButtonCancellaCommessa->click();
        EXPECT_EQ(righe(w.CheckListBoxCommessePerData), QStringList());
        w.ButtonEsci->click();
    });
    // Index 3 is the error box, after the search dialog, the result window and the deletion
    // question.
    const QString errore = script.shown().at(3).text;
    EXPECT_TRUE(errore.startsWith(QStringLiteral("Impossibile eliminare le commesse selezionate.")))
        << errore.toStdString();
    EXPECT_TRUE(errore.contains(QStringLiteral("database is locked"))) << errore.toStdString();
    // The error is checked in three parts because the database's own message in the middle is not
    // fixed.
    EXPECT_TRUE(errore.endsWith(QStringLiteral("\r\nNessuna commessa è stata eliminata.")));
    EXPECT_EQ(script.shown().back(), info(kEliminate));
    EXPECT_EQ(idMemorizzati(), QStringList());
}

TEST_F(RicercaCommesseTest, TheListOfAllJobOrdersLeavesOutSentOnesByDefault) {
    const QString nonInviata = memorizza(QStringLiteral("Da inviare"), kGiorno);
    const QString inviata = memorizza(QStringLiteral("Già inviata"), kGiorno, 1);
    window = &avvia();
    cercaTutte([&](TFormListaTutteCommesse& w) {
        EXPECT_EQ(righe(w.CheckListBoxListaCommesse), QStringList{"Da inviare"});
        EXPECT_EQ(idDietroLeRighe(w.ListaCommesse()), QStringList{nonInviata});
        // The label counts the listed job orders and says that sent ones are left out.
        EXPECT_EQ(w.LabelNumeroCommesse->text(),
                  QStringLiteral("1 commessa (le commesse già inviate non sono elencate)"));
        w.ButtonEsci->click();
    });
    cercaPerData(kGiorno, [&](TFormTabellaCommessePerData& w) {
        // The window of one date lists the sent job order as well.
        EXPECT_EQ(idDietroLeRighe(w.ListaCommessePerData()), (QStringList{nonInviata, inviata}));
        w.ButtonEsci->click();
    });
}

TEST_F(RicercaCommesseTest, TheListOfAllJobOrdersShowsSentOnesWhenTheSettingAllows) {
    const QStringList ids = {memorizza(QStringLiteral("Da inviare"), kGiorno),
                             memorizza(QStringLiteral("Già inviata"), kAltroGiorno, 1)};
    // Set before start-up, the setting makes the full list include sent job orders.
    settings[QStringLiteral("CommesseGiaInviate")] = QStringLiteral("true");
    window = &avvia();
    cercaTutte([&](TFormListaTutteCommesse& w) {
        EXPECT_EQ(righe(w.CheckListBoxListaCommesse), (QStringList{"Da inviare", "Già inviata"}));
        EXPECT_EQ(idDietroLeRighe(w.ListaCommesse()), ids);
        w.ButtonEsci->click();
    });
}

// The sent marks are read with one statement; what stays is what asking IsCommessaSent for
// each job order and removing the sent ones keeps, whatever StatoInvio holds.
TEST_F(RicercaCommesseTest, TheSentFilterKeepsWhatTheWalkOverEveryJobOrderKeeps) {
    // Ten StatoInvio values spliced into the SQL as written: bare ones are stored as numbers and
    // quoted ones as text, so the filter meets integers, a real, a negative and strings.
    const QStringList stati = {"0", "1", "2", "-1", "'1'", "'sì'", "'0'", "0.0", "'3 volte'", "0"};
    for (int i = 0; i < stati.size(); ++i) {
        const QString id = memorizza(QStringLiteral("Commessa %1").arg(i), kGiorno);
        database().exec(QStringLiteral("UPDATE Commessa SET StatoInvio = %1 WHERE IDCommessaDMS "
                                       "= %2;")
                            .arg(stati[i], id));
    }
    window = &avvia();
    // The expected list is built the slow way: every job order is loaded, IsCommessaSent is asked
    // for each, and the sent ones are dropped.
    TListaCommesse attese = window->jobOrders.getAllCommesseFromDB();
    // i advances only when nothing is removed, since Remove shifts the following job orders down
    // one place.
    for (int i = 0; i < attese.Count();) {
        if (window->jobOrders.IsCommessaSent(attese.Get(i)->FIDCommessaDMS)) {
            attese.Remove(i);
        } else {
            ++i;
        }
    }
    // Pins the walk to 5 kept job orders, so the comparison below is neither over an empty list
    // nor over every job order.
    ASSERT_EQ(idDietroLeRighe(attese).size(), 5);

    cercaTutte([&](TFormListaTutteCommesse& w) {
        ASSERT_EQ(w.ListaCommesse().Count(), attese.Count());
        auto atteso = attese.begin();
        int row = 0;
        for (const TCommessa& c : w.ListaCommesse()) {
            SCOPED_TRACE(c.FIDCommessaDMS.toStdString());
            // Every field of each listed job order, the sent mark included, must match the walk's
            // job order at the same place.
            const auto campi = [](const TCommessa& x) {
                return QStringList{x.FIDCommessaDMS,
                                   x.FDescrizioneCommessa,
                                   x.FCodiceOfficina,
                                   x.FCodiceMercato,
                                   x.FCodiceScheda,
                                   x.FDataCommessa,
                                   x.FIdCliente,
                                   QString::number(x.FIdScheda),
                                   QString::number(x.FIdVeicolo),
                                   x.FInviata ? "1" : "0"};
            };
            EXPECT_EQ(campi(c), campi(*atteso));
            EXPECT_EQ(righe(w.CheckListBoxListaCommesse)[row++], atteso->FDescrizioneCommessa);
            ++atteso;
        }
        w.ButtonEsci->click();
    });
}

TEST_F(RicercaCommesseTest, TwoCheckedLinesAreExportedInLineOrderAndTheWindowStaysAsItWas) {
    const QStringList ids = {memorizza(QStringLiteral("Prima"), kGiorno),
                             memorizza(QStringLiteral("Seconda"), kGiorno),
                             memorizza(QStringLiteral("Terza"), kGiorno)};
    folder.installUploader();
    window = &avvia();
    script.answer(true, kDomandaGenera).answer(true, kDomandaGenera).answer(true, kDomandaInvio);
    cercaPerData(kGiorno, [&](TFormTabellaCommessePerData& w) {
        QTableView* list = w.CheckListBoxCommessePerData;
        // With nothing checked, generating answers the question with the error 'Non c'è alcuna
        // Commessa da generare!'.
        w.ButtonGeneraEInvia->click();
        // Row 2 is checked before row 0, yet the export follows line order.
        spuntaConSpazio(list, 2);
        spuntaConClic(list, 0);
        w.ButtonGeneraEInvia->click();
        // Generating neither closes the window nor changes its lines, checks or job orders.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(righe(list), (QStringList{"Prima", "Seconda", "Terza"}));
        EXPECT_EQ(righeSpuntate(list), (QStringList{"Prima", "Terza"}));
        EXPECT_EQ(idDietroLeRighe(w.ListaCommessePerData()), ids);
        w.ButtonEsci->click();
    });

    EXPECT_EQ(script.shown(),
              (std::vector<Shown>{modal("TFormCercaCommesse"),
                                  modal("TFormTabellaCommessePerData"),
                                  domanda(kDomandaGenera),
                                  {QStringLiteral("message"), QStringLiteral("Errore"),
                                   QStringLiteral("Non c'è alcuna Commessa da generare!")},
                                  domanda(kDomandaGenera),
                                  info(kGenerato),
                                  domanda(kDomandaInvio)}));
    // Only the checked job orders, first and third, in line order.
    EXPECT_EQ(idEsportati(esportazione()), (QStringList{ids[0], ids[2]}));
    // The two exported job orders are now marked sent (1) and the unchecked one is not.
    EXPECT_EQ(
        database().rows(QStringLiteral("SELECT StatoInvio FROM Commessa ORDER BY IDCommessaDMS")),
        (QStringList{"1", "0", "1"}));
}

// The list of all job orders loads no complaints; those it exports are loaded then, and the
// document is the one the full load gives.
TEST_F(RicercaCommesseTest, TheListOfAllJobOrdersExportsWhatTheFullLoadExports) {
    const QStringList ids = {memorizza(QStringLiteral("Prima"), kGiorno),
                             memorizza(QStringLiteral("Seconda"), kAltroGiorno),
                             memorizza(QStringLiteral("Terza"), kGiorno)};
    // Adds a complaint with the spare part 'Sensore' to the third job order, so the export holds
    // something that the list itself never loaded.
    database().exec(
        QStringLiteral(
            "INSERT INTO Inconveniente (IdCommessa, Descrizione, CodiceACarico, TipoIntervento) "
            "VALUES (%1, 'Spia accesa', 'G', 'E');"
            "INSERT INTO Ricambio (CodiceRicambio, Descrizione, CodiceACarico, IdInconveniente) "
            "VALUES ('55281', 'Sensore', 'G', (SELECT MAX(IdInconveniente) FROM Inconveniente));")
            .arg(ids[2]));
    window = &avvia();
    // Yes to generating and no to sending, so the file stays as written.
    script.answer(true, kDomandaGenera).answer(false, kDomandaInvio);
    cercaTutte([&](TFormListaTutteCommesse& w) {
        // The listed job orders carry no complaints list when the window opens.
        EXPECT_FALSE(w.ListaCommesse().begin()->FListaInconvenienti);
        spuntaConSpazio(w.CheckListBoxListaCommesse, 2);
        spuntaConSpazio(w.CheckListBoxListaCommesse, 0);
        w.ButtonGeneraEInvia->click();
        w.ButtonEsci->click();
    });
    const QByteArray dallaLista = esportazione();
    // The export passes the schema check and holds the spare part loaded at export time.
    EXPECT_EQ(exportSchemaErrors(dallaLista), QString());
    EXPECT_TRUE(dallaLista.contains("Sensore"));

    // The reference is the full load of every job order except Seconda, exported through the main
    // window's GeneraXMLEInvia.
    TListaCommesse caricateTutte;
    for (const TCommessa& commessa : window->jobOrders.getAllCommesseFromDB()) {
        if (commessa.FIDCommessaDMS != ids[1]) {
            caricateTutte.Add(commessa);
        }
    }
    script.answer(false, kDomandaInvio);
    window->GeneraXMLEInvia(caricateTutte);
    // Byte for byte the same file as the export from the list.
    EXPECT_EQ(esportazione(), dallaLista);
}

// Another workstation deleted the job order after the list was read: the main window says
// so and keeps what it showed, instead of showing an empty job order as stored.
TEST_F(RicercaCommesseTest, AJobOrderDeletedElsewhereIsNotOpened) {
    memorizza(QStringLiteral("Prima"), kGiorno);
    const QString eliminata = memorizza(QStringLiteral("Seconda"), kGiorno);
    window = &avvia();
    const QStringList prima = statoFinestra(*window);
    cercaTutte([&](TFormListaTutteCommesse& w) {
        // Removes the second job order's Scheda after the list was read.
        database().exec(QStringLiteral("DELETE FROM Scheda WHERE CodiceScheda = 'SK2';"));
        // Opening the second line then finds its job order gone, and the error names its id.
        evidenzia(w.CheckListBoxListaCommesse, 1);
        w.ButtonModificaCommessa->click();
    });
    EXPECT_EQ(script.shown(),
              (std::vector<Shown>{modal("TFormCercaCommesse"),
                                  modal("TFormListaTutteCommesse"),
                                  {QStringLiteral("message"), QStringLiteral("Errore"),
                                   QStringLiteral("La commessa %1 non è più presente nel "
                                                  "database: è stata eliminata dopo la ricerca.")
                                       .arg(eliminata)}}));
    EXPECT_EQ(statoFinestra(*window), prima);
}

// Whatever a description holds, its line is one line of text as tall as any other, and the
// list and the window keep their size.
TEST_F(RicercaCommesseTest, EveryDescriptionShowsOnOneLine) {
    // The widths depend on the desktop's fonts, which the offscreen windows of the tests have
    // only on Linux.
    SKIP_ON_WINDOWS("desktop fonts for the offscreen windows the tests draw");
    // Descriptions with quotes, four kinds of line break (\r\n, \n, \r and U+2028), characters
    // outside the Basic Multilingual Plane, and 1000 characters.
    const QStringList descrizioni = {
        QStringLiteral("Tagliando"),
        QStringLiteral("Dell'Orto \"Special\" 'A'"),
        QStringLiteral("Prima riga\r\nseconda\nterza\rquarta\u2028quinta"),
        QStringLiteral("Fuori dal piano di base: \U0001F697 \U0001D53D"),
        QString(1000, u'M'),
    };
    for (const QString& descrizione : descrizioni) {
        memorizza(descrizione, kGiorno);
    }
    window = &avvia();
    cercaPerData(kGiorno, [&](TFormTabellaCommessePerData& w) {
        const QSize finestra = w.size();
        QTableView* list = w.CheckListBoxCommessePerData;
        const QSize vista = list->size();
        // Line breaks show as single spaces, with \r\n counting as one break, so the third line
        // reads 'Prima riga seconda terza quarta quinta'; the others show unchanged.
        EXPECT_EQ(righe(list),
                  (QStringList{descrizioni[0], descrizioni[1],
                               QStringLiteral("Prima riga seconda terza quarta quinta"),
                               descrizioni[3], descrizioni[4]}));
        // The first line's height is the reference that every line must match.
        const int altezza = list->visualRect(list->model()->index(0, 0)).height();
        for (int row = 0; row < descrizioni.size(); ++row) {
            SCOPED_TRACE(row);
            const QModelIndex index = list->model()->index(row, 0);
            EXPECT_EQ(list->visualRect(index).height(), altezza);
            // No line is wider than the visible area, even with 1000 characters, and no horizontal
            // scroll bar appears.
            EXPECT_LE(list->visualRect(index).width(), list->viewport()->width());
            // Only the display is flattened: the job order behind each row keeps its description
            // as stored.
            EXPECT_EQ((w.ListaCommessePerData().begin() + row)->FDescrizioneCommessa,
                      descrizioni[row]);
        }
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        // Neither the list nor the window grew to fit a long description.
        EXPECT_EQ(list->size(), vista);
        EXPECT_EQ(w.size(), finestra);
        w.ButtonEsci->click();
    });
}

}  // namespace
