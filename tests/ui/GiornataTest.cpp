// The service advisor's day through the real windows, from the DMS job card to the uploader:
// the demo card taken over, its complaints recorded with operations and parts, the
// customer's consents, the export of the day sent, the job order found again, and an
// earlier job order sent from the list of all job orders. What counts is what ends up in the
// database, in the exported documents and in the uploader's outbox.

#include "InconvenienteFixture.h"
#include "RicercaFixture.h"
#include "export/UploaderHandOff.h"
#include "platform/RunningProgram.h"
#include "support/ExportSchema.h"
#include "ui/CercaCommesse.h"
#include "ui/ListaTutteCommesse.h"
#include "ui/TabellaCommessePerData.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <pugixml.hpp>

namespace {

const QString kDomandaOdierno = QStringLiteral(
    "Verranno generate e spedite TUTTE le Commesse create oggi.\r\nVuoi continuare?");

// On each engine: a dealer's desk on its own file, or one of several desks on the server.
class GiornataTest : public RicercaTest, public testing::WithParamInterface<Motore> {
protected:
    // A workshop's folder as Windows names them, with blanks and an accented letter: the
    // uploader's path and the export's reach it whole.
    GiornataTest() : RicercaTest(QStringLiteral("Officina Città/Tavorno")) {}

    void SetUp() override {
        RICHIEDI_MOTORE(GetParam());
        usaMotore(GetParam());
        RicercaTest::SetUp();
    }

    // The next editor of a new complaint: `voci` adds its operations and parts, then the
    // name, type and charge are given and the complaint saved with Si.
    void nuovoInconveniente(const QString& nome,
                            const std::function<void(TFormGestioneInconveniente&)>& voci) {
        script.onDialog<TFormGestioneInconveniente>(
            [this, nome, voci](TFormGestioneInconveniente& editor) {
                voci(editor);
                compila(editor, nome, QStringLiteral("Meccanica"), QStringLiteral("Cliente"));
                script.answer(true, kDomandaNuovoInconveniente);
                click(editor.ButtonConferma);
            });
    }

    // The documents the uploader stand-in has received so far, oldest first.
    QList<QByteArray> ricevuti() const {
        const QDir outbox(folder.path(QStringLiteral("Marlquist/outbox/goldmain")));
        QList<QByteArray> documenti;
        for (const QString& nome :
             outbox.entryList({QStringLiteral("*.XML")}, QDir::Files, QDir::Name)) {
            documenti << readFile(outbox.filePath(nome));
        }
        return documenti;
    }
    // Waits until the stand-in has finished `count` hand-overs (each ends with its receipt)
    // and has ended: until then the program starts no other export.
    bool ricevutiAlmeno(int count) const {
        const QDir outbox(folder.path(QStringLiteral("Marlquist/outbox/goldmain")));
        const QList<QByteArray> avviato =
            readFile(folder.dmsFolder() + QStringLiteral("/KORVADEX.XML.invio")).split('\n');
        return QTest::qWaitFor(
            [&] {
                return outbox.entryList({QStringLiteral("*.json")}, QDir::Files).size() >= count &&
                       !isProgramRunning(avviato.value(0).toLongLong(),
                                         QString::fromUtf8(avviato.value(1)));
            },
            20000);
    }

    QByteArray esportazione() const {
        return readFile(folder.dmsFolder() + QStringLiteral("/KORVADEX.XML"));
    }

    // The parameter strings the stand-in was started with, as Windows handed them over: each
    // command line after the program's name and the blank that follows it. Where a program
    // receives words only, the stand-in records none.
    QStringList righeDiComando() const {
        const QString testo = QString::fromUtf8(
            readFile(folder.path(QStringLiteral("Marlquist/RigheDiComando.txt"))));
        QStringList parametri;
        for (const QString& riga : testo.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const qsizetype fineProgramma = riga.startsWith(u'"')
                                                ? riga.indexOf(u'"', 1) + 1
                                                : riga.indexOf(u' ');
            parametri << riga.mid(fineProgramma + 1);
        }
        return parametri;
    }
};

// The "IDCOMMESSADMS" of the job orders in an export document, in document order.
QStringList idEsportati(const QByteArray& xml) {
    pugi::xml_document documento;
    if (!documento.load_buffer(xml.constData(), static_cast<size_t>(xml.size()))) {
        return {QStringLiteral("documento illeggibile")};
    }
    QStringList ids;
    for (const pugi::xml_node commessa : documento.document_element().children()) {
        ids << QString::number(
            QString::fromUtf8(commessa.attribute("IDCOMMESSADMS").value()).toLongLong());
    }
    return ids;
}

TEST_P(GiornataTest, FromTheJobCardToTheUploaderAndBackThroughTheLists) {
    const QString precedente =
        memorizza(QStringLiteral("Revisione di ieri"), QDate::currentDate().addDays(-1));
    folder.installUploader();
    scriviDocumentoDemo();
    TFormTavorno& window = avvia();
    ASSERT_FALSE(window.OperazioneDiModificaCommessa);
    QTest::keyClicks(window.EditDescrizioneCommessa, QStringLiteral("Tagliando e freni"));
    QTest::keyClicks(window.EditMVS, QStringLiteral("3120BXA"));

    // The first complaint stores the new job order: a picked operation with its price typed,
    // a new operation, a picked part, and a part moved over from the operations.
    nuovoInconveniente(QStringLiteral("Tagliando 30.000 km"), [this](
                                                                  TFormGestioneInconveniente& e) {
        script.onDialog<TFormAggiungiOperazione>([](PickDialog& dialog) {
            clickItem(dialog.offeredList, 0);
            typeOver(dialog.fields.code, QStringLiteral("A010101"));
            typeOver(dialog.fields.price, QStringLiteral("12.5"));
            choose(dialog.fields.chargeCode, QStringLiteral("Cliente"));
            click(dialog.selectButton);
        });
        click(e.ButtonAggiungiOperazione);
        nuovaVoce<TOperazione>(script, QStringLiteral("Controllo livelli e pressione gomme"),
                               QStringLiteral("A020101"), QStringLiteral("Cliente"),
                               QStringLiteral("30"));
        click(e.ButtonAggiungiOperazione);
        // The diagnosis line (C550401) goes over to the parts; nothing is picked.
        script.onDialog<TFormAggiungiOperazione>([this](PickDialog& dialog) {
            clickItem(dialog.offeredList, 1);
            typeOver(dialog.fields.code, QStringLiteral("C550401"));
            script.answer(true);
            click(dialog.moveButton);
            click(dialog.cancelButton);
        });
        click(e.ButtonAggiungiOperazione);
        scegliVoce<TRicambio>(script, 0, QStringLiteral("Cliente"));  // filtro olio
        click(e.ButtonAggiungiRicambio);
        script.onDialog<TFormAggiungiRicambio>([](PickDialog& dialog) {
            ASSERT_EQ(dialog.offeredList->item(dialog.offeredList->count() - 1)->text(),
                      QStringLiteral("C550401: DIAGNOSI SPIA AVARIA MOTORE: VERIFICA CENTRALINA"));
            clickItem(dialog.offeredList, dialog.offeredList->count() - 1);
            choose(dialog.fields.chargeCode, QStringLiteral("Cliente"));
            click(dialog.selectButton);
        });
        click(e.ButtonAggiungiRicambio);
    });
    click(window.ButtonAggiungiInconveniente);
    ASSERT_TRUE(window.OperazioneDiModificaCommessa) << "the first complaint stores the job order";
    const QString commessa = window.EditIDCommessaDMS->text();

    nuovoInconveniente(QStringLiteral("Rumore ai freni"), [this](TFormGestioneInconveniente& e) {
        scegliVoce<TOperazione>(script, 0, QStringLiteral("Garanzia"), QStringLiteral("B331201"));
        click(e.ButtonAggiungiOperazione);
    });
    click(window.ButtonAggiungiInconveniente);
    nuovoInconveniente(QStringLiteral("Spia motore accesa"), [this](TFormGestioneInconveniente& e) {
        scegliVoce<TRicambio>(script, 0, QStringLiteral("Garanzia"));  // olio
        click(e.ButtonAggiungiRicambio);
    });
    click(window.ButtonAggiungiInconveniente);

    // The second complaint changed: a part added and its name made precise; the third removed.
    cambiaInconveniente(script, window, 1, QStringLiteral("Rumore ai freni anteriori"),
                        [this](TFormGestioneInconveniente& e) {
                            scegliVoce<TRicambio>(script, 1, QStringLiteral("Garanzia"));
                            click(e.ButtonAggiungiRicambio);  // pastiglie
                        });
    rimuoviInconveniente(script, window, 2);
    registraConsensi(script, window,
                     {&TFormPrivacyCliente::CheckBoxPrivacyMarketingFCA,
                      &TFormPrivacyCliente::CheckBoxPrivacy3thDealer});

    // The export of the day, sent: only today's job order, schema-valid, received whole.
    script.answer(true, kDomandaOdierno).answer(true, kDomandaInvio);
    click(window.ButtonGeneraXMLOdierno);
    ASSERT_TRUE(ricevutiAlmeno(1));
    const QByteArray odierno = esportazione();
    EXPECT_EQ(exportSchemaErrors(odierno), QString());
    EXPECT_EQ(idEsportati(odierno), QStringList{commessa});
    EXPECT_EQ(ricevuti(), QList<QByteArray>{odierno});
#ifdef Q_OS_WIN
    // Word for word what the parameter string says: the dealer's VAT number of the job card.
    UploaderSettings inviati{QStringLiteral("goldmain"),         QStringLiteral("02468013579"),
                             QStringLiteral("chiave-di-prova"),  QStringLiteral("utente.officina"),
                             QStringLiteral("segreta"),          QStringLiteral("50"),
                             QStringLiteral("0123456")};
    EXPECT_EQ(righeDiComando(),
              QStringList{uploaderParameters(
                  inviati, folder.dmsFolder() + QStringLiteral("/KORVADEX.XML"))});
#endif

    // Found again by its date and opened; the list of all job orders no longer offers it,
    // and sends the earlier one.
    script
        .onDialog<TFormCercaCommesse>([](TFormCercaCommesse& dialog) {
            dialog.RadioButtonPerDataCreazione->click();
            dialog.ButtonRicercaCommesse->click();
        })
        .onDialog<TFormTabellaCommessePerData>([](TFormTabellaCommessePerData& w) {
            EXPECT_EQ(righe(w.CheckListBoxCommessePerData),
                      QStringList{QStringLiteral("Tagliando e freni")});
            evidenzia(w.CheckListBoxCommessePerData, 0);
            w.ButtonModificaCommessa->click();
        });
    click(window.ButtonCercaCommessePerData);
    EXPECT_EQ(window.EditIDCommessaDMS->text(), commessa);
    EXPECT_EQ(window.ListBoxInconvenienti->count(), 2);

    script.answer(true, kDomandaGenera).answer(true, kDomandaInvio);
    script
        .onDialog<TFormCercaCommesse>([](TFormCercaCommesse& dialog) {
            dialog.RadioButtonListaCompleta->click();
            dialog.ButtonRicercaCommesse->click();
        })
        .onDialog<TFormListaTutteCommesse>([this](TFormListaTutteCommesse& w) {
            EXPECT_EQ(righe(w.CheckListBoxListaCommesse),
                      QStringList{QStringLiteral("Revisione di ieri")});
            spuntaConSpazio(w.CheckListBoxListaCommesse, 0);
            w.ButtonGeneraEInvia->click();
            ASSERT_TRUE(ricevutiAlmeno(2));
            w.ButtonEsci->click();
        });
    click(window.ButtonCercaCommessePerData);
    const QByteArray dallaLista = esportazione();
    EXPECT_EQ(exportSchemaErrors(dallaLista), QString());
    EXPECT_EQ(idEsportati(dallaLista), QStringList{precedente});
    EXPECT_EQ(ricevuti(), (QList<QByteArray>{odierno, dallaLista}));

    // What the database holds at the end of the day.
    DbProbe db = database();
    EXPECT_EQ(db.rows(QStringLiteral("SELECT IDCommessaDMS, DescrizioneCommessa, StatoInvio FROM "
                                     "Commessa ORDER BY IDCommessaDMS")),
              (QStringList{precedente + QStringLiteral("|Revisione di ieri|1"),
                           commessa + QStringLiteral("|Tagliando e freni|1")}));
    const QString complaints = QStringLiteral("WHERE IdCommessa = %1").arg(commessa);
    EXPECT_EQ(db.rows(QStringLiteral("SELECT Descrizione FROM Inconveniente %1 ORDER BY "
                                     "IdInconveniente")
                          .arg(complaints)),
              (QStringList{"Tagliando 30.000 km", "Rumore ai freni anteriori"}));
    EXPECT_EQ(
        db.rows(QStringLiteral("SELECT Inconveniente.Descrizione, Prezzo, CodiceOperazione, "
                               "Operazione.CodiceACarico FROM Operazione JOIN Inconveniente USING "
                               "(IdInconveniente) %1 ORDER BY IdOperazione")
                    .arg(complaints)),
        (QStringList{"Tagliando 30.000 km|12,5|A010101|C", "Tagliando 30.000 km|30|A020101|C",
                     "Rumore ai freni anteriori|96|B331201|G"}));
    EXPECT_EQ(
        db.rows(QStringLiteral(
                    "SELECT Inconveniente.Descrizione, CodiceRicambio, Ricambio.Descrizione, "
                    "Ricambio.CodiceACarico FROM Ricambio JOIN Inconveniente USING "
                    "(IdInconveniente) %1 ORDER BY IdRicambio")
                    .arg(complaints)),
        (QStringList{"Tagliando 30.000 km|55223416|FILTRO OLIO MOTORE|C",
                     "Tagliando 30.000 km|C550401|C550401: DIAGNOSI SPIA AVARIA MOTORE: "
                     "VERIFICA CENTRALINA|C",
                     "Rumore ai freni anteriori|77368212|SERIE PASTIGLIE FRENO ANTERIORI|G"}));
    EXPECT_EQ(
        db.rows(QStringLiteral(
                    "SELECT PrivacyMarketingFCA, Privacy3thFCA, PrivacyProfilingFCA, "
                    "PrivacyMarketingDealer, Privacy3thDealer, PrivacyProfilingDealer FROM Cliente "
                    "WHERE CAST(IdCliente AS BIGINT) = (SELECT IdCliente FROM Commessa WHERE "
                    "IDCommessaDMS = %1)")
                    .arg(commessa)),
        QStringList{QStringLiteral("1|0|0|0|1|0")});

    // The export of the day carries the complaints and consents as stored.
    pugi::xml_document documento;
    ASSERT_TRUE(documento.load_buffer(odierno.constData(), static_cast<size_t>(odierno.size())));
    const pugi::xml_node esportata = documento.document_element().first_child();
    QStringList voci;
    for (const pugi::xml_node inconveniente :
         esportata.child("dms:Inconveniences").children("dms:Inconvenience")) {
        voci << QString::fromUtf8(inconveniente.attribute("DESCRIPTION").value());
        for (const pugi::xml_node operazione :
             inconveniente.child("dms:Operations").children("dms:Operation")) {
            voci << QString::fromUtf8(operazione.attribute("FIXEDPRICE").value());
        }
        for (const pugi::xml_node parte : inconveniente.child("dms:Parts").children("dms:Part")) {
            voci << QString::fromUtf8(parte.attribute("PARTCODE").value());
        }
    }
    EXPECT_EQ(voci, (QStringList{"Tagliando 30.000 km", "12.500", "30.000", "55223416", "C550401",
                                 "Rumore ai freni anteriori", "96.000", "77368212"}));
    QStringList consensi;
    for (const pugi::xml_node riga : esportata.child("dms:PrivacyUe").children("dms:Privacy")) {
        consensi << QString::fromUtf8(riga.attribute("Status").value());
    }
    EXPECT_EQ(consensi, (QStringList{"G", "F", "F", "F", "G", "F"}));
}

INSTANTIATE_TEST_SUITE_P(Motori, GiornataTest, kMotori, nomeMotore);

}  // namespace
