// "Stampa...": the print preview of the stored job order's sheets, and what stops it.

#include "ModalLoop.h"
#include "TavornoFixture.h"
#include "ui/WidgetInteraction.h"

#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Finds the preview widget inside the dialog and counts its rendered pages. A missing widget is
// recorded as a failure and counted as zero, so the caller's page check also fails instead of
// dereferencing null.
int pagineInAnteprima(QPrintPreviewDialog& anteprima) {
    auto* pagine = anteprima.findChild<QPrintPreviewWidget*>();
    EXPECT_NE(pagine, nullptr);
    return pagine != nullptr ? pagine->pageCount() : 0;
}

class StampaTest : public TavornoTest {
protected:
    // The program opened on a stored job card; returns the job order's id.
    QString avviaSuCommessaMemorizzata() {
        // Stores an unsent order for card 004817 and writes a document for the same card, so the
        // window opens on the stored order, the state in which printing is enabled.
        const QString id = memorizzaCommessa(QStringLiteral("004817"), false);
        scriviDocumento(testaNuovaScheda(), QStringLiteral("004817"));
        avvia();
        return id;
    }
};

TEST_F(StampaTest, TheStoredJobOrderOpensInAPreviewOfBothSheets) {
    const QString id = avviaSuCommessaMemorizzata();
    int pagine = 0;
    QString titolo;
    // Runs while the preview exists: title and page count are read before reject(), which closes
    // it so the click can return.
    script.onDialog<QPrintPreviewDialog>([&](QPrintPreviewDialog& anteprima) {
        titolo = anteprima.windowTitle();
        pagine = pagineInAnteprima(anteprima);
        anteprima.reject();
    });

    program.mainWindow->ButtonStampa->click();

    // Exactly one thing is shown, the preview itself: no error or warning comes before it.
    EXPECT_EQ(script.texts(), std::vector<QString>{QStringLiteral("QPrintPreviewDialog")});
    EXPECT_EQ(titolo, QStringLiteral("Stampa della commessa %1").arg(id));
    EXPECT_EQ(pagine, 2) << "the job order and the consent form, one page each";
}

// Printing takes the job order from the database, never from the window: one deleted at
// another workstation meanwhile is not printed as if it were stored.
TEST_F(StampaTest, AJobOrderDeletedMeanwhilePrintsNothing) {
    const QString id = avviaSuCommessaMemorizzata();
    // Both tables are emptied after the window has loaded the order, so the window still shows an
    // order the database no longer has.
    database().exec(QStringLiteral("DELETE FROM Commessa; DELETE FROM Scheda;"));

    program.mainWindow->ButtonStampa->click();

    EXPECT_EQ(script.shown(),
              (std::vector<Shown>{{QStringLiteral("message"), QStringLiteral("Errore"),
                                   QStringLiteral("La commessa %1 non è più presente nel database: "
                                                  "è stata eliminata da un'altra postazione. Non è "
                                                  "stato stampato nulla.")
                                       .arg(id)}}));
}

TEST_F(StampaTest, ANoticeThatCannotBeReadIsReportedAndNothingIsPrinted) {
    avviaSuCommessaMemorizzata();
    // A directory with the notice's name exists but is not a file, so reading it fails during the
    // print.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("informativa.txt")));
    const QString errore =
        QStringLiteral(
            "Impossibile leggere l'informativa sulla privacy \"%1\": non è un file.\r\n"
            "Non è stato stampato nulla: correggere o togliere il file.")
            .arg(QDir::toNativeSeparators(folder.path(QStringLiteral("informativa.txt"))));
    // Announced before the click because the error box is shown while printing.
    script.expectError(errore);

    program.mainWindow->ButtonStampa->click();

    // The error is the only thing shown: no preview follows it.
    EXPECT_EQ(script.texts(), std::vector<QString>{errore});
}

// Qt's own modal loop, as the running program shows the preview; Escape closes it.
TEST(StampaModalLoop, ThePreviewRunsInItsModalLoopAndEscapeClosesIt) {
    // Real widget interaction, not scripted answers, so the preview runs Qt's own modal loop.
    WidgetInteraction real;
    InteractionScope scope{real};
    ModalLoop loop;
    WorkFolder folder;
    folder.writeDefaultSettings();
    folder.createDatabase();
    // Seeds the order directly, since this test has no TavornoTest fixture to call
    // memorizzaCommessa.
    DbProbe(folder.path(QStringLiteral("KORVADEX.db")))
        .exec(QStringLiteral(
            "INSERT INTO Veicolo (Targa, CodiceMarca, MVS, Telaio) VALUES ('AB123CD', '50', "
            "'1690AXB', '12345678');"
            "INSERT INTO Cliente (IdCliente, RagioneSociale, TipoCliente, CodiceFiscale) VALUES "
            "('00012', 'Rossi Mario', 'S', 'RSSMRA80A01H501U');"
            "INSERT INTO Scheda (CodiceScheda, IdCliente, IdVeicolo) VALUES ('004817', 12, 1);"
            "INSERT INTO Commessa (IdScheda, DescrizioneCommessa, MarketCode, IdCliente, "
            "IdVeicolo) VALUES (1, 'Tagliando', 380, 12, 1);"));
    folder.writeDmsDocument("[testa]\n[DatiScheda]\nCodiceScheda=004817\n");
    ProgrammaTavorno program = avviaTavorno();
    // Without an event loop there would be no window to show and click.
    ASSERT_TRUE(program.runEventLoop);
    program.mainWindow->show();

    int pagine = 0;
    // Runs inside the modal loop; the Escape key must close the preview for loop.run to return.
    loop.then<QPrintPreviewDialog>([&](QPrintPreviewDialog& anteprima) {
        pagine = pagineInAnteprima(anteprima);
        QTest::keyClick(&anteprima, Qt::Key_Escape);
    });
    loop.run([&] { program.mainWindow->ButtonStampa->click(); });

    // The loop ending shows that Escape closed the preview rather than leaving it open.
    EXPECT_TRUE(loop.finished());
    EXPECT_EQ(pagine, 2);
}

}  // namespace
