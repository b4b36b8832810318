// Finding job orders as an advisor does while a customer is on the phone: "Trova:" typed
// into a result window, the columns of the lines and their sorting, the checks that stay
// with their job orders, and the search dialog's "Trova:" opened with Ctrl+F.

#include "RicercaFixture.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// Empties "Trova:" and types `testo` into it, key by key; a letter beyond ASCII comes as a
// key without a code of its own, as from an Italian keyboard.
void digita(JobOrderResultWindow& w, const QString& testo) {
    w.EditTrova->clear();
    for (const QChar c : testo) {
        QTest::sendKeyEvent(QTest::Click, w.EditTrova, Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    }
}

// Four job orders of two customers and two vehicles over two dates; the first is sent.
class TrovaCommesseTest : public RicercaTest {
protected:
    void SetUp() override {
        RicercaTest::SetUp();
        database().exec(QStringLiteral(
            "INSERT INTO Veicolo (Targa, CodiceMarca, MVS, Telaio) VALUES ('GE482LT', '50', "
            "'3120BXA', 'ZFA31200000123456');"
            "INSERT INTO Cliente (IdCliente, RagioneSociale, TipoCliente, CodiceFiscale) "
            "VALUES ('04217', 'FERRÈ NICOLÒ', 'S', 'FRRNCL80A01D969K');"));
        ids = {memorizza(QStringLiteral("Tagliando 30.000 km"), kGiorno, 1, 4217, 2),
               memorizza(QStringLiteral("Freni anteriori"), kAltroGiorno, 0, 12, 1),
               memorizza(QStringLiteral("Panda bianca, rumore al volante"), kGiorno, 0, 4217, 2),
               memorizza(QStringLiteral("Tagliando 15.000 km"), kAltroGiorno, 0, 12, 1)};
        settings[QStringLiteral("CommesseGiaInviate")] = QStringLiteral("true");
    }

    // The ids of the job orders in the export file, in document order.
    QStringList idEsportati() const {
        QStringList esportati;
        static const QRegularExpression id(QStringLiteral("IDCOMMESSADMS=\"0*(\\d+)\""));
        const QString xml =
            QString::fromUtf8(readFile(folder.dmsFolder() + QStringLiteral("/KORVADEX.XML")));
        for (auto match = id.globalMatch(xml); match.hasNext();) {
            esportati << match.next().captured(1);
        }
        return esportati;
    }

    QStringList ids;
};

TEST_F(TrovaCommesseTest, EachLineShowsWhatTellsItsJobOrderApart) {
    window = &avvia();
    cercaTutte([&](TFormListaTutteCommesse& w) {
        QAbstractItemModel* lines = w.CheckListBoxListaCommesse->model();
        QStringList intestazioni;
        for (int c = 0; c < lines->columnCount(); ++c) {
            intestazioni << lines->headerData(c, Qt::Horizontal).toString();
        }
        EXPECT_EQ(intestazioni, (QStringList{"Data", "N. Commessa", "Scheda", "Targa", "Cliente",
                                             "Codice Cliente", "Inviata", "Descrizione"}));
        QStringList prima;
        for (int c = 0; c < lines->columnCount(); ++c) {
            prima << lines->index(0, c).data().toString();
        }
        EXPECT_EQ(prima, (QStringList{"05/07/2019", ids[0], "SK1", "GE482LT", "FERRÈ NICOLÒ",
                                      "04217", "Sì", "Tagliando 30.000 km"}));
        EXPECT_EQ(colonna(w.CheckListBoxListaCommesse, CheckableJobOrderModel::Inviata),
                  (QStringList{"Sì", "No", "No", "No"}));
        EXPECT_EQ(w.LabelNumeroCommesse->text(), QStringLiteral("4 commesse"));
        w.ButtonEsci->click();
    });
}

TEST_F(TrovaCommesseTest, TypingNarrowsTheLinesToTheJobOrdersFound) {
    window = &avvia();
    const struct {
        const char* testo;
        QStringList descrizioni;
        const char* numero;
    } casi[] = {
        {"ge482lt", {"Tagliando 30.000 km", "Panda bianca, rumore al volante"}, "2 di 4 commesse"},
        {"ferre", {"Tagliando 30.000 km", "Panda bianca, rumore al volante"}, "2 di 4 commesse"},
        {"sk2", {"Freni anteriori"}, "1 di 4 commesse"},
        {"tagliando rossi", {"Tagliando 15.000 km"}, "1 di 4 commesse"},
        {"TAGLIANDO  Nicolò", {"Tagliando 30.000 km"}, "1 di 4 commesse"},
        {"nessuno", {}, "0 di 4 commesse"},
        {"'%_*\\\"", {}, "0 di 4 commesse"},
        {"", {"Tagliando 30.000 km", "Freni anteriori", "Panda bianca, rumore al volante",
              "Tagliando 15.000 km"},
         "4 commesse"},
    };
    cercaTutte([&](TFormListaTutteCommesse& w) {
        for (const auto& c : casi) {
            digita(w, QString::fromUtf8(c.testo));
            EXPECT_EQ(righe(w.CheckListBoxListaCommesse), c.descrizioni) << c.testo;
            EXPECT_EQ(w.LabelNumeroCommesse->text(), QString::fromUtf8(c.numero)) << c.testo;
        }
        // A thousand characters are taken whole, and find nothing here.
        digita(w, QString(1000, u'g'));
        EXPECT_EQ(w.EditTrova->text().size(), 1000);
        EXPECT_EQ(w.CheckListBoxListaCommesse->model()->rowCount(), 0);
        w.ButtonEsci->click();
    });
}

// A check belongs to its job order: it stays while "Trova:" hides the line, and shows again
// when Esc empties the field, which keeps the window open; Esc in the empty field leaves it.
// Ctrl+F reaches the field.
TEST_F(TrovaCommesseTest, ACheckStaysThroughFilterAndClear) {
    window = &avvia();
    cercaPerData(kGiorno, [&](TFormTabellaCommessePerData& w) {
        QTableView* list = w.CheckListBoxCommessePerData;
        spuntaConSpazio(list, 1);
        // Ctrl+F goes to "Trova:" from the list.
        QApplication::setActiveWindow(&w);
        QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), w.EditTrova);
        digita(w, QStringLiteral("tagliando"));
        EXPECT_EQ(righe(list), QStringList{"Tagliando 30.000 km"});
        EXPECT_EQ(righeSpuntate(list), QStringList());
        spuntaConClic(list, 0);
        QTest::keyClick(w.EditTrova, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.EditTrova->text(), QString());
        EXPECT_EQ(righeSpuntate(list),
                  (QStringList{"Tagliando 30.000 km", "Panda bianca, rumore al volante"}));
        EXPECT_EQ(w.LabelNumeroCommesse->text(), QStringLiteral("2 commesse"));
        // Esc in the empty field leaves the window, as anywhere else in it.
        QTest::keyClick(w.EditTrova, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(script.shown(), (std::vector<Shown>{modal("TFormCercaCommesse"),
                                                  modal("TFormTabellaCommessePerData")}));
}

// The actions take the checked lines that are shown, say how many, and leave the checked
// job orders "Trova:" hides as they are.
TEST_F(TrovaCommesseTest, DeleteAndExportActOnTheCheckedLinesShownOnly) {
    window = &avvia();
    const QString conteggio = QStringLiteral(
        "Commesse spuntate fra quelle mostrate: 2. Spuntate ma nascoste da \"Trova:\", e "
        "lasciate come sono: 1.\r\n");
    script.answer(true, conteggio + kDomandaGenera)
        .answer(false, kDomandaInvio)
        .answer(true, conteggio + kDomandaElimina);
    cercaTutte([&](TFormListaTutteCommesse& w) {
        QTableView* list = w.CheckListBoxListaCommesse;
        for (const int row : {1, 2, 3}) {
            spuntaConSpazio(list, row);
        }
        digita(w, QStringLiteral("rossi"));
        EXPECT_EQ(righe(list), (QStringList{"Freni anteriori", "Tagliando 15.000 km"}));

        w.ButtonGeneraEInvia->click();
        EXPECT_EQ(idEsportati(), (QStringList{ids[1], ids[3]}));

        w.ButtonCancellaCommessa->click();
        EXPECT_EQ(righe(list), QStringList());
        EXPECT_EQ(w.LabelNumeroCommesse->text(), QStringLiteral("0 di 2 commesse"));
        QTest::keyClick(w.EditTrova, Qt::Key_Escape);
        EXPECT_EQ(righe(list),
                  (QStringList{"Tagliando 30.000 km", "Panda bianca, rumore al volante"}));
        EXPECT_EQ(righeSpuntate(list), QStringList{"Panda bianca, rumore al volante"});
        EXPECT_EQ(idDietroLeRighe(w.ListaCommesse()), (QStringList{ids[0], ids[2]}));
        w.ButtonEsci->click();
    });
    EXPECT_EQ(idMemorizzati(), (QStringList{ids[0], ids[2]}));
    EXPECT_EQ(script.shown().back(), info(QStringLiteral("Commesse eliminate con successo!")));
}

// A search that finds nothing leaves nothing to act on, whatever is checked out of sight.
TEST_F(TrovaCommesseTest, NothingFoundLeavesNothingToActOn) {
    window = &avvia();
    const QString nessuna = QStringLiteral(
        "Commesse spuntate fra quelle mostrate: 0. Spuntate ma nascoste da \"Trova:\", e "
        "lasciate come sono: 1.\r\n");
    script.answer(true, nessuna + kDomandaElimina).answer(true, nessuna + kDomandaGenera);
    cercaTutte([&](TFormListaTutteCommesse& w) {
        spuntaConSpazio(w.CheckListBoxListaCommesse, 0);
        digita(w, QStringLiteral("zzz"));
        EXPECT_EQ(w.LabelNumeroCommesse->text(), QStringLiteral("0 di 4 commesse"));
        w.ButtonCancellaCommessa->click();
        w.ButtonGeneraEInvia->click();
        w.ButtonEsci->click();
    });
    EXPECT_EQ(script.shown(),
              (std::vector<Shown>{modal("TFormCercaCommesse"), modal("TFormListaTutteCommesse"),
                                  domanda(nessuna + kDomandaElimina),
                                  info(QStringLiteral("Non è selezionata alcuna commessa.")),
                                  domanda(nessuna + kDomandaGenera),
                                  {QStringLiteral("message"), QStringLiteral("Errore"),
                                   QStringLiteral("Non c'è alcuna Commessa da generare!")}}));
    EXPECT_EQ(idMemorizzati(), ids);
}

// A click on a heading sorts by that column, a second the other way round, a third goes back
// to the order of loading; every line stays on its job order, and so does the highlight.
TEST_F(TrovaCommesseTest, SortingByAColumnKeepsEachLineOnItsJobOrder) {
    window = &avvia();
    cercaTutte([&](TFormListaTutteCommesse& w) {
        QTableView* list = w.CheckListBoxListaCommesse;
        const auto numeri = [&] { return colonna(list, CheckableJobOrderModel::NumeroCommessa); };
        spuntaConSpazio(list, 2);
        evidenzia(list, 1);

        ordinaPer(list, CheckableJobOrderModel::Data);
        EXPECT_EQ(colonna(list, CheckableJobOrderModel::Data),
                  (QStringList{"05/07/2019", "05/07/2019", "15/10/2019", "15/10/2019"}));
        EXPECT_EQ(numeri(), (QStringList{ids[0], ids[2], ids[1], ids[3]}));
        ordinaPer(list, CheckableJobOrderModel::Data);
        EXPECT_EQ(numeri(), (QStringList{ids[1], ids[3], ids[0], ids[2]}));
        ordinaPer(list, CheckableJobOrderModel::Data);
        EXPECT_EQ(numeri(), ids);

        ordinaPer(list, CheckableJobOrderModel::Cliente);
        EXPECT_EQ(colonna(list, CheckableJobOrderModel::Cliente),
                  (QStringList{"FERRÈ NICOLÒ", "FERRÈ NICOLÒ", "Rossi Mario", "Rossi Mario"}));
        EXPECT_EQ(righeSpuntate(list), QStringList{"Panda bianca, rumore al volante"});
        ASSERT_EQ(w.highlightedRow(), 2);
        EXPECT_EQ(w.commessaDellaRiga(w.highlightedRow()).FIDCommessaDMS, ids[1]);

        ordinaPer(list, CheckableJobOrderModel::NumeroCommessa);
        ordinaPer(list, CheckableJobOrderModel::NumeroCommessa);
        EXPECT_EQ(numeri(), (QStringList{ids[3], ids[2], ids[1], ids[0]}));
        evidenzia(list, 0);
        w.ButtonModificaCommessa->click();
    });
    EXPECT_EQ(window->EditIDCommessaDMS->text(), ids[3]);
    EXPECT_EQ(window->EditDescrizioneCommessa->text(), QStringLiteral("Tagliando 15.000 km"));
}

// The export takes the checked lines in the order they are shown.
TEST_F(TrovaCommesseTest, TheExportFollowsTheOrderOfTheLines) {
    window = &avvia();
    script.answer(true, kDomandaGenera).answer(false, kDomandaInvio);
    cercaTutte([&](TFormListaTutteCommesse& w) {
        QTableView* list = w.CheckListBoxListaCommesse;
        ordinaPer(list, CheckableJobOrderModel::Descrizione);
        EXPECT_EQ(righe(list), (QStringList{"Freni anteriori", "Panda bianca, rumore al volante",
                                            "Tagliando 15.000 km", "Tagliando 30.000 km"}));
        spuntaConClic(list, 3);
        spuntaConClic(list, 0);
        w.ButtonGeneraEInvia->click();
        w.ButtonEsci->click();
    });
    EXPECT_EQ(idEsportati(), (QStringList{ids[1], ids[0]}));
}

// "Trova:" in the search dialog opens the list of all job orders already narrowed, by
// "Ricerca" or by Enter in its field; Ctrl+F in the main window opens the dialog with the
// field ready for typing.
TEST_F(TrovaCommesseTest, TheSearchDialogFindsThroughItsTrovaOption) {
    window = &avvia();
    const std::function<void(TFormCercaCommesse&)> avvii[] = {
        [](TFormCercaCommesse& dialog) {
            EXPECT_FALSE(dialog.EditTrova->isEnabled());
            dialog.RadioButtonPerDataCreazione->click();
            dialog.RadioButtonTrova->click();
            EXPECT_TRUE(dialog.EditTrova->isEnabled());
            EXPECT_FALSE(dialog.DatePickerRicercaCommesse->isEnabled());
            QTest::keyClicks(dialog.EditTrova, QStringLiteral("ge482lt"));
            dialog.ButtonRicercaCommesse->click();
        },
        [](TFormCercaCommesse& dialog) {
            dialog.RadioButtonTrova->click();
            QTest::keyClicks(dialog.EditTrova, QStringLiteral("ge482lt"));
            QTest::keyClick(dialog.EditTrova, Qt::Key_Return);
        },
    };
    for (const auto& avvio : avvii) {
        script.clear();
        script.onDialog<TFormCercaCommesse>(avvio).onDialog<TFormListaTutteCommesse>(
            [&](TFormListaTutteCommesse& w) {
                EXPECT_EQ(w.EditTrova->text(), QStringLiteral("ge482lt"));
                EXPECT_EQ(righe(w.CheckListBoxListaCommesse),
                          (QStringList{"Tagliando 30.000 km", "Panda bianca, rumore al volante"}));
                evidenzia(w.CheckListBoxListaCommesse, 1);
                w.ButtonModificaCommessa->click();
            });
        window->ButtonCercaCommessePerData->click();
        EXPECT_EQ(window->EditIDCommessaDMS->text(), ids[2]);
        EXPECT_EQ(window->EditTarga->text(), QStringLiteral("GE482LT"));
    }

    script.clear();
    script.onDialog<TFormCercaCommesse>([](TFormCercaCommesse& dialog) {
        EXPECT_TRUE(dialog.RadioButtonTrova->isChecked());
        EXPECT_TRUE(dialog.EditTrova->isEnabled());
        EXPECT_EQ(dialog.focusWidget(), dialog.EditTrova);
        dialog.ButtonAnnulla->click();
    });
    window->show();
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(script.shown(), std::vector<Shown>{modal("TFormCercaCommesse")});
}

}  // namespace
