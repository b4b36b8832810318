// The main window's creation on a DMS job card document: a new card, a stored one, a sent
// one, and a document the reading stops on.

#include "TavornoFixture.h"

#include <sys/stat.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The warning shown when the stored order is already sent and CommesseGiaInviate is "false".
const QString kAvvisoInviata = QStringLiteral(
    "Questa Commessa risulta già inviata, e alcune operazioni potrebbero essere disabilitate.");

TEST_F(TavornoTest, ANewCardPrefillsTheWindow) {
    // No order is stored for 004817, so the window is filled from the document alone.
    scriviDocumento(testaNuovaScheda(), QStringLiteral("004817"));
    TFormTavorno& window = avvia();

    EXPECT_EQ(window.EditCodiceScheda->text(), QStringLiteral("004817"));
    EXPECT_EQ(window.EditRagioneSociale->text(), QStringLiteral("D'Amico Nicolò"));
    EXPECT_EQ(window.EditCFPIVA->text(), QStringLiteral("DMCNCL80A01D969K"));
    // The document's "GE 482 LT" is shown with its spaces removed.
    EXPECT_EQ(window.EditTarga->text(), QStringLiteral("GE482LT"));
    EXPECT_EQ(window.EditTelaio->text(), QStringLiteral("04567891"));
    EXPECT_EQ(window.LabelMarcaModelloVeicolo->text(), QStringLiteral("FIAT PANDA 1.0 Hybrid"));
    EXPECT_EQ(window.ComboBoxMarche->currentText(), QStringLiteral("FIAT"));
    EXPECT_EQ(window.ComboBoxTipoCliente->currentText(), QStringLiteral("Cliente Privato"));
    EXPECT_EQ(window.EditIDClienteDMS->text(), QStringLiteral("04217"));
    EXPECT_EQ(window.ComboBoxCodiceMercato->currentText(), QStringLiteral("Italia"));
    // Taken from the document's Piva key, not from the settings; compare the unreadable-document
    // test, where the settings value is used.
    EXPECT_EQ(window.PIvaCarr, QStringLiteral("02468013579"));
    EXPECT_EQ(window.ClienteSelezionato.FTipoCliente, QStringLiteral("S"));
    EXPECT_FALSE(window.ButtonValorizzaIDClienteDMS->isEnabled());
    EXPECT_FALSE(window.ButtonSalvaDatiCommessa->isEnabled());
    EXPECT_FALSE(window.ButtonStampa->isEnabled()) << "what is printed must be stored";
    EXPECT_FALSE(window.OperazioneDiModificaCommessa);
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(TavornoTest, AChassisLeftLongerThanTheFieldIsShownWhole) {
    QMap<QString, QString> testa = testaNuovaScheda();
    // 17 characters in place of the usual 8. answer(false) replies to the question a chassis like
    // this raises at start-up.
    testa[QStringLiteral("Telaio")] = QStringLiteral("ABCDEFGHJ12345678");
    scriviDocumento(testa, QStringLiteral("004817"));
    script.answer(false);
    TFormTavorno& window = avvia();

    EXPECT_EQ(window.EditTelaio->text(), QStringLiteral("ABCDEFGHJ12345678"));
}

TEST_F(TavornoTest, AStoredCardShowsTheStoredJobOrderAndTheDocumentsVehicleLabel) {
    // The stored order has a different customer and vehicle than the document. The fields show the
    // stored ones, while the model label keeps the document's text.
    const QString id = memorizzaCommessa(QStringLiteral("004817"), false);
    scriviDocumento(testaNuovaScheda(), QStringLiteral("004817"));
    TFormTavorno& window = avvia();

    EXPECT_TRUE(window.OperazioneDiModificaCommessa);
    EXPECT_TRUE(window.ButtonSalvaDatiCommessa->isEnabled());
    EXPECT_TRUE(window.ButtonStampa->isEnabled());
    EXPECT_EQ(window.EditIDCommessaDMS->text(), id);
    EXPECT_EQ(window.EditDescrizioneCommessa->text(), QStringLiteral("Tagliando \"A\""));
    EXPECT_EQ(window.EditRagioneSociale->text(), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(window.EditIDClienteDMS->text(), QStringLiteral("00012"));
    EXPECT_EQ(window.ComboBoxTipoCliente->currentText(), QStringLiteral("Cliente Privato"));
    EXPECT_EQ(window.EditTarga->text(), QStringLiteral("AB123CD"));
    // The brand comes from the stored vehicle, not from the document's FIAT.
    EXPECT_EQ(window.ComboBoxMarche->currentText(), QStringLiteral("JEEP"));
    EXPECT_EQ(window.EditMVS->text(), QStringLiteral("1690AXB"));
    EXPECT_EQ(window.LabelMarcaModelloVeicolo->text(), QStringLiteral("FIAT PANDA 1.0 Hybrid"));
    ASSERT_EQ(window.ListBoxInconvenienti->count(), 1);
    EXPECT_EQ(window.ListBoxInconvenienti->item(0)->text(), QStringLiteral("Rumore ai freni"));
    EXPECT_EQ(window.ListaInconvenienti->Count(), 1);
    // Matches CodiceOfficina in the default settings.
    EXPECT_EQ(window.CommessaSelezionata.FCodiceOfficina, QStringLiteral("0123456"));
    EXPECT_TRUE(script.shown().empty());
}

class CommessaInviataTest : public TavornoTest {
protected:
    // Starts the program on the document of a stored, sent job order.
    void avviaSuCommessaInviata(const QString& commesseGiaInviate) {
        memorizzaCommessa(QStringLiteral("004817"), true);
        scriviDocumento(testaNuovaScheda(), QStringLiteral("004817"));
        // Set before the settings are written, since start-up reads it.
        settings[QStringLiteral("CommesseGiaInviate")] = commesseGiaInviate;
        folder.writeSettings(settings);
        program = avviaTavorno();
    }
    const Shown avviso{QStringLiteral("warning"), QStringLiteral("Attenzione"), kAvvisoInviata};
};

TEST_F(CommessaInviataTest, ContinuaOpensTheJobOrder) {
    // Scripted before start-up because the warning asks during start-up.
    script.answer(true);
    avviaSuCommessaInviata(QStringLiteral("false"));
    EXPECT_TRUE(program.runEventLoop);
    EXPECT_EQ(script.shown(), std::vector<Shown>{avviso});
    EXPECT_EQ(program.mainWindow->EditRagioneSociale->text(), QStringLiteral("Rossi Mario"));
}

TEST_F(CommessaInviataTest, AnnullaEndsTheProgram) {
    script.answer(false);
    avviaSuCommessaInviata(QStringLiteral("false"));
    EXPECT_FALSE(program.runEventLoop);
    EXPECT_TRUE(script.ended());
    // Ending on Annulla still gives status 0, unlike a refused start-up.
    EXPECT_EQ(program.exitStatus, 0) << "the user's choice is no failure";
}

TEST_F(CommessaInviataTest, NoWarningWhenSentJobOrdersMayBeChanged) {
    // "true" lets sent orders be changed, so no warning is shown and no answer is needed.
    avviaSuCommessaInviata(QStringLiteral("true"));
    EXPECT_TRUE(program.runEventLoop);
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(TavornoTest, ABrandThatIsNoNumberStopsTheReadingAndTheWindowStillOpens) {
    QMap<QString, QString> testa = testaNuovaScheda();
    // Not an integer, so the reading stops at the brand: the plate read earlier is kept, the
    // customer fields stay empty and the market keeps its default.
    testa[QStringLiteral("CodMarcaCobol")] = QStringLiteral("FIAT");
    scriviDocumento(testa, QStringLiteral("004817"));
    const QString errore = QStringLiteral(
        "Documento DMS: \"CodMarcaCobol\" vale \"FIAT\", che non è un numero intero valido; la "
        "marca e i dati del cliente non sono stati letti.");
    // Announced before avvia, since the error is shown during start-up.
    script.expectError(errore);
    TFormTavorno& window = avvia();

    EXPECT_EQ(script.shown(), (std::vector<Shown>{{QStringLiteral("error"), QString(), errore}}));
    EXPECT_EQ(window.EditTarga->text(), QStringLiteral("GE482LT")) << "read before the brand";
    EXPECT_TRUE(window.ComboBoxTipoCliente->currentText().isEmpty());
    EXPECT_TRUE(window.EditIDClienteDMS->text().isEmpty());
    EXPECT_FALSE(window.ButtonValorizzaIDClienteDMS->isEnabled());
    EXPECT_EQ(window.ComboBoxCodiceMercato->currentText(), QStringLiteral("Italia"));
}

// The uploader is given the dealer's VAT number of the settings when the document that
// should carry it cannot be read.
TEST_F(TavornoTest, AnUnreadableDocumentIsReportedAndTheSettingsGiveTheVatNumber) {
    // A directory at the document's path; mkpath also creates the DMS folder if it is missing.
    ASSERT_TRUE(QDir().mkpath(QDir(folder.dmsFolder()).filePath(QStringLiteral("DOCT.ini"))));
    script.expectError();
    TFormTavorno& window = avvia();

    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].kind, QStringLiteral("error"));
    // With no document to read, the value comes from the settings, not from the card's
    // 02468013579.
    EXPECT_EQ(window.PIvaCarr, QStringLiteral("01234567890"));
}

// A FIFO in place of the document would keep the program waiting before its window shows.
TEST_F(TavornoTest, AFifoInPlaceOfTheDocumentIsReportedWithoutWaiting) {
    const QString fifo = QDir(folder.dmsFolder()).filePath(QStringLiteral("DOCT.ini"));
    // mkfifo returns 0 on success. Opening a FIFO for reading blocks until a writer appears, so
    // the program must recognise it as not a regular file and report it without opening it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    script.expectError();
    TFormTavorno& window = avvia();

    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("non è un file regolare")))
        << script.shown()[0].text.toStdString();
    EXPECT_EQ(window.PIvaCarr, QStringLiteral("01234567890"));
}

}  // namespace
