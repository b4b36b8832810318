// tavorno-admin trova: the job orders "Trova:" finds, one tab-separated line each, for the
// dealer's IT.

#include "StoreFixture.h"
#include "support/ProgramRun.h"

namespace {

class AdminTrovaTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        QMap<QString, QString> settings = WorkFolder::defaultSettings();
        database.impostazioni(settings);
        folder.writeSettings(settings);
        // Job card 1 holds job order 100, card 2 job order 9, card 3 job order 10: the
        // numbers come out in numeric order, whatever order the rows are read in.
        probe.exec(QStringLiteral(
            "INSERT INTO Veicolo (IdVeicolo, Targa, CodiceMarca, MVS, Telaio) VALUES "
            "(1, 'GE482LT', '50', '3120BXA', 'ZFA31200000123456'), "
            "(2, 'AB123CD', '50', '1690AXB', 'ZFA19800000654321');"
            "INSERT INTO Cliente (IdCliente, RagioneSociale, TipoCliente, CodiceFiscale) VALUES "
            "('04217', 'FERRÈ NICOLÒ', 'S', 'FRRNCL80A01D969K'), "
            "('00042', 'Rossi Mario', 'S', 'RSSMRA80A01H501U');"
            "INSERT INTO Scheda (IdScheda, CodiceScheda, IdCliente, IdVeicolo) VALUES "
            "(1, '004817', 4217, 1), (2, '2019/000009', 42, 2), (3, '2019/000010', 42, 1);"
            "INSERT INTO Commessa (IDCommessaDMS, IdScheda, DescrizioneCommessa, DataCommessa, "
            "MarketCode, IdCliente, IdVeicolo, StatoInvio) VALUES "
            "(100, 1, 'Tagliando 30.000 km', '2024-03-05', 380, 4217, 1, 1), "
            "(9, 2, 'Freni', '2019-07-05', 380, 42, 2, 0), "
            "(10, 3, 'Panda bianca di Rossi', '2019-10-15', 380, 42, 1, 0);"));
        // A description holding a tab and a line break, stored as the program stores it.
        TCommessa freni = jobOrders.getCommessaFromIdScheda(2);
        freni.FDescrizioneCommessa = QStringLiteral("Freni\tanteriori\r\ne dischi");
        jobOrders.AggiornaDescrizioneCommessa(freni, jobOrders.getClienteFromDB(freni.FIdCliente));
    }

    ProgramRun trova(const QStringList& argomenti) const {
        return runProgram(QStringLiteral(TAVORNO_ADMIN_PATH),
                          QStringList{QStringLiteral("trova")} + argomenti, folder.path());
    }
};

TEST_P(AdminTrovaTest, PrintsEachJobOrderFoundAsOneLineInNumberOrder) {
    const QString panda = QStringLiteral(
        "2019-10-15\t10\t2019/000010\tGE482LT\tRossi Mario\t00042\t0\tPanda bianca di Rossi");
    const QString tagliando = QStringLiteral(
        "2024-03-05\t100\t004817\tGE482LT\tFERRÈ NICOLÒ\t04217\t1\tTagliando 30.000 km");
    // A tab or a line break of a description becomes a blank: one line, eight fields.
    const QString freni = QStringLiteral(
        "2019-07-05\t9\t2019/000009\tAB123CD\tRossi Mario\t00042\t0\tFreni anteriori e dischi");
    const struct {
        QStringList argomenti;
        QStringList righe;
    } casi[] = {
        {{QStringLiteral("ge482lt")}, {panda, tagliando}},
        {{QStringLiteral("ferre")}, {tagliando}},
        {{QStringLiteral("ROSSI")}, {freni, panda}},
        // Every argument is a word of the text.
        {{QStringLiteral("rossi"), QStringLiteral("panda")}, {panda}},
        {{QStringLiteral("rossi panda")}, {panda}},
    };
    for (const auto& c : casi) {
        const ProgramRun esito = trova(c.argomenti);
        EXPECT_EQ(esito.exitCode, 0) << esito.err.toStdString();
        EXPECT_EQ(esito.out.split(u'\n', Qt::SkipEmptyParts), c.righe)
            << c.argomenti.join(u' ').toStdString();
    }
}

TEST_P(AdminTrovaTest, ExitStatusSaysWhetherAnythingWasFound) {
    for (const QString& testo : {QStringLiteral("bianchi"), QStringLiteral("%"),
                                 QStringLiteral("_"), QStringLiteral("*"), QString(1000, u'x')}) {
        const ProgramRun esito = trova({testo});
        EXPECT_EQ(esito.exitCode, 1) << testo.toStdString();
        EXPECT_EQ(esito.out, QString()) << testo.toStdString();
    }

    const ProgramRun senzaTesto = trova({});
    EXPECT_EQ(senzaTesto.exitCode, 2);
    EXPECT_TRUE(senzaTesto.err.contains(QStringLiteral("Uso: tavorno-admin trova TESTO")));

    // Outside a working folder: the reason, and neither "found" nor "not found".
    QFile::remove(folder.path(QStringLiteral("KORVADEX.ini")));
    const ProgramRun senzaImpostazioni = trova({QStringLiteral("rossi")});
    EXPECT_EQ(senzaImpostazioni.exitCode, 2);
    EXPECT_TRUE(senzaImpostazioni.err.contains(QStringLiteral("KORVADEX.ini")))
        << senzaImpostazioni.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motori, AdminTrovaTest, kMotori, nomeMotore);

}  // namespace
