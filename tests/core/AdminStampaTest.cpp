// tavorno-admin stampa: the sheets of a stored job order written to a PDF, read back with
// poppler's pdftotext as the customer would read them on paper.

#include "StoreFixture.h"
#include "model/ConsensiPrivacy.h"
#include "support/LinuxOnly.h"
#include "support/PdfText.h"
#include "support/ProgramRun.h"
#include "support/ReadOnlyFolder.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QTimeZone>

namespace {

// One row of an operation or of a spare part: carico is the letter for who pays, and prezzo stays
// empty for parts.
struct Voce {
    QString codice;
    QString descrizione;
    QChar carico;
    QString prezzo;  // operations only
};

// Builds a complaint that is not yet stored: every id is -1 and the job order id is empty, so
// memorizza can fill it in.
TInconveniente inconvenienteDi(const QString& descrizione, QChar carico, QChar tipo,
                               const std::vector<Voce>& operazioni,
                               const std::vector<Voce>& ricambi) {
    auto listaOperazioni = std::make_shared<TListaOperazioni>();
    for (const Voce& v : operazioni) {
        listaOperazioni->Add(
            TOperazione::Create(-1, -1, v.prezzo, v.codice, v.descrizione, v.carico));
    }
    auto listaRicambi = std::make_shared<TListaRicambi>();
    for (const Voce& v : ricambi) {
        listaRicambi->Add(TRicambio::Create(-1, -1, v.codice, v.descrizione, v.carico));
    }
    return TInconveniente::Create(-1, QString(), descrizione, carico, tipo, listaOperazioni,
                                  listaRicambi);
}

// The constructor writes a settings file into the work folder with a shop name holding an
// apostrophe and an ampersand, so the printed header shows whether such characters survive.
// database.impostazioni adds the database's own entries before the file is written.
class AdminStampaTest : public StoreFixture {
protected:
    AdminStampaTest() {
        QMap<QString, QString> settings = WorkFolder::defaultSettings();
        settings.insert(QStringLiteral("NomeOfficina"),
                        QStringLiteral("Autofficina D'Amico & Figli"));
        database.impostazioni(settings);
        folder.writeSettings(settings);
    }

    // A job order stored as the program stores it: its customer, vehicle and complaints.
    QString memorizza(const QString& codiceScheda, const TCliente& cliente,
                      const QList<TInconveniente>& inconvenienti,
                      const QString& descrizione = QStringLiteral("Tagliando \"A\" dell'auto"),
                      const QString& targa = QStringLiteral("GE482LT")) {
        // The job order is created without an id because saving it assigns one. The id returned is
        // what every later print command refers to.
        const TCommessa commessa =
            TCommessa::Create(QString(), descrizione, QString(), QStringLiteral("380"),
                              codiceScheda, QString(), cliente.FIdCliente, -1, -1, nullptr, false);
        const TVeicolo veicolo = TVeicolo::Create(
            -1, targa, QStringLiteral("50"), QStringLiteral("3120BXA"), QStringLiteral("04567891"));
        const QString id = jobOrders.SalvaNuovaCommessa(commessa, cliente, veicolo).IDCommessaDMS;
        // The loop takes each complaint by value, so the job order id is set on a copy and the
        // caller's list stays unchanged.
        for (TInconveniente inconveniente : inconvenienti) {
            inconveniente.FIdCommessaDMS = id;
            complaints.SalvaNuovoInconveniente(inconveniente);
        }
        return id;
    }

    // The six consent flags default to all false. Their order is the order of kConsensiPrivacy, as
    // consensiStampati compares them index by index.
    static TCliente cliente(const QString& id, const std::array<bool, 6>& consensi = {}) {
        return TCliente::Create(id, QStringLiteral("D'Amico Nicolò"),
                                QStringLiteral("DMCNCL80A01D969K"), QStringLiteral("S"), QString(),
                                consensi[0], consensi[1], consensi[2], consensi[3], consensi[4],
                                consensi[5]);
    }

    // The admin program runs in the work folder, where it finds the settings and any
    // informativa.txt the test writes there.
    ProgramRun stampa(const QStringList& argomenti) {
        return runProgram(QStringLiteral(TAVORNO_ADMIN_PATH),
                          QStringList{QStringLiteral("stampa")} + argomenti, folder.path());
    }

    // The sheets of job order `id` as text, one entry per page; the run must succeed.
    QStringList stampaPagine(const QString& id, const QStringList& altri = {}) {
        // Each job order gets its own PDF name, so a file left by an earlier print in the same
        // test can't be read by mistake.
        const QString pdf = folder.path(QStringLiteral("commessa-%1.pdf").arg(id));
        const ProgramRun esito = stampa(
            QStringList{QStringLiteral("--commessa"), id, QStringLiteral("--out"), pdf} + altri);
        EXPECT_EQ(esito.exitCode, 0) << esito.err.toStdString();
        return pdfPages(pdf);
    }

    // The sheets print today's date in this format, so the checks below compare against it.
    const QString oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
};

// Where no reader of a PDF's text is at hand (Windows), the PDF is at least written whole,
// one page for each sheet.
TEST_P(AdminStampaTest, WritesBothSheetsIntoOnePdf) {
    // The job order has no complaints; it still yields two sheets: the job order and the consent
    // form.
    const QString id = memorizza(QStringLiteral("004817"), cliente(QStringLiteral("04217")), {});
    const QString pdf = folder.path(QStringLiteral("commessa.pdf"));
    const ProgramRun esito =
        stampa({QStringLiteral("--commessa"), id, QStringLiteral("--out"), pdf});
    EXPECT_EQ(esito.exitCode, 0) << esito.err.toStdString();
    const QByteArray scritto = readFile(pdf);
    // A PDF must start with its header and end with its trailer, which shows the file was written
    // whole. "/Count 2" is the page tree's total.
    EXPECT_TRUE(scritto.startsWith("%PDF-"));
    EXPECT_TRUE(scritto.trimmed().endsWith("%%EOF"));
    EXPECT_TRUE(scritto.contains("/Count 2\n"));
}

// Letters C and G are printed as Cliente and Garanzia, and M and E as the two intervention types.
// Prices are printed with two decimals at least: "45,5" becomes "45,50", "120" becomes "120,00",
// and "0,125" keeps its three. The total adds every operation whatever its payer: 45,5 + 120 +
// 0,125 = 165,625.
TEST_P(AdminStampaTest, AJobOrderWithTwoComplaintsPrintsEveryStoredValueInItsPlace) {
    SKIP_ON_WINDOWS("pdftotext to read the PDF back");
    const QString id = memorizza(
        QStringLiteral("004817"), cliente(QStringLiteral("04217")),
        {inconvenienteDi(
             QStringLiteral("Rumore ai freni"), u'C', u'M',
             {{QStringLiteral("A010101"), QStringLiteral("Pastiglie all'anteriore"), u'C',
               QStringLiteral("45,5")},
              {QStringLiteral("A020202"), QStringLiteral("Dischi «nuovi» \"Brembo\""), u'G',
               QStringLiteral("120")}},
             {{QStringLiteral("71754321"), QStringLiteral("Pastiglia freno"), u'C', {}}}),
         inconvenienteDi(QStringLiteral("Spia motore è accesa"), u'G', u'E',
                         {{QStringLiteral("E000001"), QStringLiteral("Diagnosi centralina"), u'G',
                           QStringLiteral("0,125")}},
                         {})});

    const QStringList pagine = stampaPagine(id);

    ASSERT_EQ(pagine.size(), 2) << "one page for the job order, one for the consent form";
    const QString& foglio = pagine[0];
    const QList<QStringList> righe = {
        {QStringLiteral("Autofficina D'Amico & Figli")},
        {QStringLiteral("Commessa di lavoro")},
        {QStringLiteral("Commessa n.:"), id, QStringLiteral("Data:"), oggi},
        {QStringLiteral("Scheda di lavoro:"), QStringLiteral("004817"),
         QStringLiteral("Codice officina:"), QStringLiteral("0123456")},
        {QStringLiteral("Descrizione:"), QStringLiteral("Tagliando \"A\" dell'auto")},
        {QStringLiteral("Cognome/Ragione Sociale:"), QStringLiteral("D'Amico Nicolò"),
         QStringLiteral("Codice cliente:"), QStringLiteral("04217")},
        {QStringLiteral("Tipo cliente:"), QStringLiteral("Cliente Privato"),
         QStringLiteral("Codice fiscale:"), QStringLiteral("DMCNCL80A01D969K")},
        {QStringLiteral("Targa:"), QStringLiteral("GE482LT"), QStringLiteral("Marca:"),
         QStringLiteral("FIAT")},
        {QStringLiteral("MVS:"), QStringLiteral("3120BXA"), QStringLiteral("Telaio:"),
         QStringLiteral("04567891")},
        {QStringLiteral("1. Rumore ai freni")},
        {QStringLiteral("Tipo intervento: Meccanica – A carico: Cliente")},
        {QStringLiteral("Operazione"), QStringLiteral("Descrizione"), QStringLiteral("A carico"),
         QStringLiteral("Prezzo €")},
        {QStringLiteral("A010101"), QStringLiteral("Pastiglie all'anteriore"),
         QStringLiteral("Cliente"), QStringLiteral("45,50")},
        {QStringLiteral("A020202"), QStringLiteral("Dischi «nuovi» \"Brembo\""),
         QStringLiteral("Garanzia"), QStringLiteral("120,00")},
        {QStringLiteral("Ricambio"), QStringLiteral("Descrizione"), QStringLiteral("A carico")},
        {QStringLiteral("71754321"), QStringLiteral("Pastiglia freno"), QStringLiteral("Cliente")},
        {QStringLiteral("2. Spia motore è accesa")},
        {QStringLiteral("Tipo intervento: Elettrico/Elettronico – A carico: Garanzia")},
        {QStringLiteral("E000001"), QStringLiteral("Diagnosi centralina"),
         QStringLiteral("Garanzia"), QStringLiteral("0,125")},
        {QStringLiteral("Nessun ricambio.")},
        {QStringLiteral("Totale operazioni (€)"), QStringLiteral("165,625")},
        {QStringLiteral("Firma del cliente"), QStringLiteral("Firma dell'accettatore")},
        {QStringLiteral("Commessa di lavoro n. %1").arg(id), QStringLiteral("Pagina 1 di 1")},
    };
    // dopo only moves forward. When a line is missing after the previous one, indexOf returns -1,
    // EXPECT_GE fails, and std::max keeps dopo from falling back to -1.
    qsizetype dopo = 0;
    for (const QStringList& riga : righe) {
        EXPECT_TRUE(hasLine(foglio, riga)) << riga.join(QStringLiteral(" | ")).toStdString() << "\n"
                                           << foglio.toStdString();
        // In this order down the page.
        const qsizetype dove = foglio.indexOf(riga.first(), dopo);
        EXPECT_GE(dove, dopo) << riga.first().toStdString();
        dopo = std::max(dopo, dove);
    }
    // The second page is the consent form and carries the same customer fields.
    EXPECT_TRUE(hasLine(pagine[1], {QStringLiteral("Consenso al trattamento dei dati personali")}));
    EXPECT_TRUE(hasLine(
        pagine[1], {QStringLiteral("Cognome/Ragione Sociale:"), QStringLiteral("D'Amico Nicolò"),
                    QStringLiteral("Codice cliente:"), QStringLiteral("04217")}));
}

// The six consents of the form as printed: for each, whether "Acconsento" is the ticked box
// ("X" before it) or "Non acconsento" is.
std::array<bool, 6> consensiStampati(const QString& modulo) {
    // The page is split at the dealer's heading. Consents for the recipient other than the dealer
    // are looked up above the heading, and all the others below it.
    const qsizetype dealer = modulo.indexOf(QStringLiteral("Consensi verso il concessionario"));
    EXPECT_GT(dealer, 0) << modulo.toStdString();
    const QString gruppi[] = {modulo.left(dealer), modulo.mid(dealer)};
    std::array<bool, 6> stampati{};
    for (size_t i = 0; i < kConsensiPrivacy.size(); ++i) {
        const QString& gruppo =
            gruppi[kConsensiPrivacy[i].destinatario == DestinatarioPrivacy::FCA ? 0 : 1];
        const QString voce = kConsensiPrivacy[i].etichetta;
        // The X lands before "Acconsento" when consent was given and between the two words when it
        // was refused. Exactly one of the two layouts must match.
        const bool si = hasLine(gruppo, {voce, QStringLiteral("X"), QStringLiteral("Acconsento"),
                                         QStringLiteral("Non acconsento")});
        const bool no = hasLine(gruppo, {voce, QStringLiteral("Acconsento"), QStringLiteral("X"),
                                         QStringLiteral("Non acconsento")});
        EXPECT_NE(si, no) << voce.toStdString() << ": exactly one box is ticked\n"
                          << gruppo.toStdString();
        stampati[i] = si;
    }
    return stampati;
}

// Qt's PDF writer maps no glyph outside the Basic Multilingual Plane back to its character,
// so pdftotext cannot read one; that it is drawn, not left as an empty box, shows in the font
// it is drawn from, embedded beside the two faces of DejaVu Sans.
TEST_P(AdminStampaTest, ACharacterOutsideTheBasicPlaneIsDrawnFromAFontThatHasIt) {
    // The character itself can't be read back, so only the words around it are checked, and the
    // fonts list is used to show it was drawn.
    SKIP_ON_WINDOWS("pdftotext to read the PDF back");
    const QString id = memorizza(QStringLiteral("004817"), cliente(QStringLiteral("04217")), {},
                                 QStringLiteral("Freni \U0001D400 anteriori"));
    const QString pdf = folder.path(QStringLiteral("commessa.pdf"));
    ASSERT_EQ(stampa({QStringLiteral("--commessa"), id, QStringLiteral("--out"), pdf,
                      QStringLiteral("--solo"), QStringLiteral("commessa")})
                  .exitCode,
              0);

    EXPECT_TRUE(hasLine(
        pdfPages(pdf).value(0),
        {QStringLiteral("Descrizione:"), QStringLiteral("Freni"), QStringLiteral("anteriori")}));
    // pdffonts prints two header lines and then one font per line, with the font name in the first
    // column. Once the empty names and the two DejaVu Sans faces are removed, exactly one font
    // must remain.
    const ProgramRun fonts = runProgram(QStringLiteral("pdffonts"), {pdf});
    QStringList nomi;
    for (const QString& riga : fonts.out.split(u'\n').mid(2)) {
        nomi << riga.section(u' ', 0, 0);
    }
    nomi.removeAll(QString());
    nomi.removeAll(QStringLiteral("DejaVuSans"));
    nomi.removeAll(QStringLiteral("DejaVuSans-Bold"));
    EXPECT_EQ(nomi.size(), 1) << fonts.out.toStdString();
}

TEST_P(AdminStampaTest, TheConsentFormShowsExactlyTheSixStoredStates) {
    SKIP_ON_WINDOWS("pdftotext to read the PDF back");
    // The five cases are all refused, all given and three mixed patterns. Each is stored under its
    // own sheet code and customer id, so the job orders don't collide.
    const std::array<bool, 6> casi[] = {
        {false, false, false, false, false, false}, {true, true, true, true, true, true},
        {true, false, false, true, true, false},    {false, true, false, false, false, true},
        {false, false, true, false, true, false},
    };
    int numero = 0;
    for (const std::array<bool, 6>& consensi : casi) {
        ++numero;
        const QString id = memorizza(QStringLiteral("SCHEDA%1").arg(numero),
                                     cliente(QStringLiteral("0000%1").arg(numero), consensi), {});
        const QStringList pagine =
            stampaPagine(id, {QStringLiteral("--solo"), QStringLiteral("privacy")});
        ASSERT_EQ(pagine.size(), 1);
        EXPECT_EQ(consensiStampati(pagine[0]), consensi) << "case " << numero;
        // No consent moment has been stored for these customers, so the form says it was never
        // recorded.
        EXPECT_TRUE(hasLine(pagine[0], {QStringLiteral("Consensi registrati il:"),
                                        QStringLiteral("non ancora registrato")}));
    }
}

TEST_P(AdminStampaTest, TheConsentTimeIsTheStoredMomentInLocalTime) {
    SKIP_ON_WINDOWS("pdftotext to read the PDF back");
    const QString id = memorizza(QStringLiteral("004817"), cliente(QStringLiteral("04217")), {});
    // The moment is stored as UTC text and printed in the local zone. In a zone two hours ahead of
    // UTC on that day, for example, 09:40:00 prints as 11:40:00.
    probe.exec(
        QStringLiteral("UPDATE Cliente SET DataOraCessionePrivacy = '2026-05-12 09:40:00' WHERE "
                       "IdCliente = '04217'"));
    const QString locale = QDateTime(QDate(2026, 5, 12), QTime(9, 40), QTimeZone::utc())
                               .toLocalTime()
                               .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));

    const QStringList pagine =
        stampaPagine(id, {QStringLiteral("--solo"), QStringLiteral("privacy")});

    ASSERT_EQ(pagine.size(), 1);
    EXPECT_TRUE(hasLine(pagine[0], {QStringLiteral("Consensi registrati il:"), locale}))
        << pagine[0].toStdString();
    // The date of the form is today's, and it is separate from the moment the consents were
    // recorded.
    EXPECT_TRUE(hasLine(pagine[0], {QStringLiteral("Data: ") + oggi}));
    EXPECT_TRUE(hasLine(pagine[0], {QStringLiteral("Firma del cliente")}));
}

// Ten complaints of 50 operations and 50 parts each make 1000 rows. The 500 operations at 10 each
// give the 5000,00 checked at the end.
TEST_P(AdminStampaTest, ALongJobOrderGoesOnOverNumberedPagesWithNoRowLostOrRepeated) {
    SKIP_ON_WINDOWS("pdftotext to read the PDF back");
    QList<TInconveniente> inconvenienti;
    for (int i = 1; i <= 10; ++i) {
        std::vector<Voce> operazioni;
        std::vector<Voce> ricambi;
        for (int j = 1; j <= 50; ++j) {
            operazioni.push_back({QStringLiteral("I%1-OP%2").arg(i).arg(j),
                                  QStringLiteral("Sostituzione dell'elemento n. %1").arg(j), u'C',
                                  QStringLiteral("10")});
            ricambi.push_back({QStringLiteral("I%1-RI%2").arg(i).arg(j),
                               QStringLiteral("Pastiglia n. %1").arg(j),
                               u'G',
                               {}});
        }
        inconvenienti << inconvenienteDi(QStringLiteral("Inconveniente %1").arg(i), u'C', u'M',
                                         operazioni, ricambi);
    }
    const QString id =
        memorizza(QStringLiteral("LUNGA"), cliente(QStringLiteral("00042")), inconvenienti);

    const QStringList pagine =
        stampaPagine(id, {QStringLiteral("--solo"), QStringLiteral("commessa")});

    ASSERT_GT(pagine.size(), 5);
    // Joining with a form feed keeps text from one page from running into the next one's.
    const QString tutto = pagine.join(u'\f');
    // Every page, including the first and the last, carries the job order number and "Pagina p di
    // n" with the true page count.
    for (int p = 0; p < pagine.size(); ++p) {
        EXPECT_TRUE(
            hasLine(pagine[p], {QStringLiteral("Commessa di lavoro n. %1").arg(id),
                                QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(pagine.size())}))
            << "page " << p + 1;
    }
    for (int i = 1; i <= 10; ++i) {
        for (int j = 1; j <= 50; ++j) {
            for (const QString& codice : {QStringLiteral("I%1-OP%2").arg(i).arg(j),
                                          QStringLiteral("I%1-RI%2").arg(i).arg(j)}) {
                // The lookarounds match whole codes only, so I1-OP1 is not counted inside I1-OP10.
                // Each code must appear exactly once across all pages.
                EXPECT_EQ(
                    tutto.count(QRegularExpression(QStringLiteral("(?<![-0-9])%1(?![0-9])")
                                                       .arg(QRegularExpression::escape(codice)))),
                    1)
                    << codice.toStdString();
            }
        }
    }
    // A table that goes on over a page starts it with its header again.
    for (int p = 1; p < pagine.size() - 1; ++p) {
        EXPECT_TRUE(pagine[p].contains(QStringLiteral("Descrizione"))) << "page " << p + 1;
    }
    EXPECT_TRUE(hasLine(pagine.last(),
                        {QStringLiteral("Totale operazioni (€)"), QStringLiteral("5000,00")}));
}

// The words are zero-padded to four digits so that no word contains another. Without padding, p1
// would also be counted inside p10 and p100.
TEST_P(AdminStampaTest, ATextLongerThanAPageIsSplitBetweenItsLinesAndNothingIsLost) {
    SKIP_ON_WINDOWS("pdftotext to read the PDF back");
    QStringList parole;
    for (int i = 1; i <= 1500; ++i) {
        parole << QStringLiteral("p%1").arg(i, 4, 10, QLatin1Char('0'));
    }
    const QString id =
        memorizza(QStringLiteral("TESTO"), cliente(QStringLiteral("00042")),
                  {inconvenienteDi(QStringLiteral("Descrizione lunghissima"), u'C', u'M', {},
                                   {{QStringLiteral("R1"), parole.join(u' '), u'C', {}}})});

    const QStringList pagine =
        stampaPagine(id, {QStringLiteral("--solo"), QStringLiteral("commessa")});

    ASSERT_GE(pagine.size(), 2);
    // Each of the 1500 words must appear exactly once, so a split between pages neither drops nor
    // repeats a line.
    const QString tutto = pagine.join(u'\n');
    for (const QString& parola : parole) {
        EXPECT_EQ(tutto.count(parola), 1) << parola.toStdString();
    }
}

// The customer was stored with its first consent given. After the customer and vehicle rows are
// deleted, the sheets show a warning and the labels with empty fields.
TEST_P(AdminStampaTest, MissingCustomerAndVehicleRowsPrintEmptyFieldsUnderAWarning) {
    SKIP_ON_WINDOWS("pdftotext to read the PDF back");
    const QString id =
        memorizza(QStringLiteral("004817"), cliente(QStringLiteral("04217"), {true}), {});
    probe.exec(QStringLiteral("DELETE FROM Cliente; DELETE FROM Veicolo;"));

    const QStringList pagine = stampaPagine(id);

    ASSERT_EQ(pagine.size(), 2);
    EXPECT_TRUE(pagine[0].contains(QStringLiteral(
        "Attenzione: il cliente 04217 di questa commessa non è presente nel database")))
        << pagine[0].toStdString();
    EXPECT_TRUE(pagine[0].contains(
        QStringLiteral("Attenzione: il veicolo di questa commessa non è presente nel database")));
    EXPECT_TRUE(hasLine(pagine[0], {QStringLiteral("Targa:"), QStringLiteral("Marca:")}));
    EXPECT_TRUE(hasLine(pagine[0], {QStringLiteral("Cognome/Ragione Sociale:"),
                                    QStringLiteral("Codice cliente:")}));
    // The plate comes from the vehicle row, so it must not appear once that row is gone.
    EXPECT_FALSE(pagine[0].contains(QStringLiteral("GE482LT")));
    // Nothing is known of the consents: neither box is ticked.
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("Attenzione: il cliente 04217")));
    EXPECT_FALSE(pagine[1].contains(QStringLiteral("X")));
}

// Job order 77 was never stored: the run fails with code 1 and writes no file.
TEST_P(AdminStampaTest, AJobOrderThatIsNotStoredPrintsNothing) {
    const QString pdf = folder.path(QStringLiteral("commessa.pdf"));
    const ProgramRun esito =
        stampa({QStringLiteral("--commessa"), QStringLiteral("77"), QStringLiteral("--out"), pdf});
    EXPECT_EQ(esito.exitCode, 1);
    EXPECT_TRUE(esito.err.contains(
        QStringLiteral("La commessa 77 non è presente nel database: nulla è stato stampato.")))
        << esito.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_P(AdminStampaTest, BadArgumentsShowTheUsage) {
    const QString pdf = folder.path(QStringLiteral("commessa.pdf"));
    const QString c = QStringLiteral("--commessa");
    const QString o = QStringLiteral("--out");
    const QString s = QStringLiteral("--solo");
    // The usage text is shown with exit code 2 in each of these cases: no arguments, no --out, no
    // --commessa, an id that is not a number, id 0, --out without a value, --solo without a value,
    // an unknown --solo value, and an unknown option.
    for (const QStringList& argomenti :
         {QStringList{}, QStringList{c, QStringLiteral("1")}, QStringList{o, pdf},
          QStringList{c, QStringLiteral("uno"), o, pdf},
          QStringList{c, QStringLiteral("0"), o, pdf}, QStringList{c, QStringLiteral("1"), o},
          QStringList{c, QStringLiteral("1"), o, pdf, s},
          QStringList{c, QStringLiteral("1"), o, pdf, s, QStringLiteral("fattura")},
          QStringList{c, QStringLiteral("1"), o, pdf, QStringLiteral("--copie"),
                      QStringLiteral("2")}}) {
        const ProgramRun esito = stampa(argomenti);
        EXPECT_EQ(esito.exitCode, 2) << argomenti.join(u' ').toStdString();
        EXPECT_TRUE(esito.err.contains(QStringLiteral(
            "Uso: tavorno-admin stampa --commessa N --out FILE.pdf [--solo commessa|privacy]")));
    }
    // The pdf path appears in several of the rejected calls, and none of them may create it.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_P(AdminStampaTest, AFolderThatIsMissingOrTakesNoFileLeavesNoFileAndSaysSo) {
    const QString id = memorizza(QStringLiteral("004817"), cliente(QStringLiteral("04217")), {});

    // The folder in the message is given with the platform's native separators.
    const QString mancante = folder.path(QStringLiteral("manca/commessa.pdf"));
    const ProgramRun senzaCartella =
        stampa({QStringLiteral("--commessa"), id, QStringLiteral("--out"), mancante});
    EXPECT_EQ(senzaCartella.exitCode, 1);
    EXPECT_TRUE(senzaCartella.err.contains(
        QStringLiteral("La cartella \"%1\" non esiste: impossibile scrivere commessa.pdf.")
            .arg(QDir::toNativeSeparators(folder.path(QStringLiteral("manca"))))))
        << senzaCartella.err.toStdString();

    QDir(folder.path()).mkdir(QStringLiteral("chiusa"));
    const QString precedente = folder.path(QStringLiteral("chiusa/commessa.pdf"));
    writeFile(precedente, "la stampa di ieri");
    const ReadOnlyFolder chiusa(folder.path(QStringLiteral("chiusa")));
    // Where the folder can't be made read-only, the second half of the test is skipped.
    if (!chiusa.active()) {
        GTEST_SKIP() << "cannot make a folder read-only here";
    }
    const ProgramRun senzaPermesso =
        stampa({QStringLiteral("--commessa"), id, QStringLiteral("--out"), precedente});
    EXPECT_EQ(senzaPermesso.exitCode, 1);
    EXPECT_TRUE(senzaPermesso.err.contains(QStringLiteral("Impossibile scrivere il file \"%1\"")
                                               .arg(QDir::toNativeSeparators(precedente))))
        << senzaPermesso.err.toStdString();
    // The earlier print keeps its content, and no other file is left in the folder.
    EXPECT_EQ(readFile(precedente), QByteArray("la stampa di ieri"));
    EXPECT_EQ(QDir(folder.path(QStringLiteral("chiusa"))).entryList(QDir::Files),
              QStringList{QStringLiteral("commessa.pdf")});
}

// informativa.txt in the work folder replaces the notice's default text. A UTF-8 file with CRLF
// breaks and a Windows-1252 file with LF breaks must both print the same two paragraphs.
TEST_P(AdminStampaTest, TheNoticeIsPrintedAsWrittenInUtf8OrWindows1252) {
    SKIP_ON_WINDOWS("pdftotext to read the PDF back");
    const QString id = memorizza(QStringLiteral("004817"), cliente(QStringLiteral("04217")), {});
    const QString prima = QStringLiteral("Titolare del trattamento è l'officina «D'Amico».");
    const QString seconda = QStringLiteral("Perché: finalità di assistenza, così come previsto.");
    const std::pair<const char*, QByteArray> codifiche[] = {
        {"UTF-8", (prima + QStringLiteral("\r\n\r\n") + seconda).toUtf8()},
        {"Windows-1252",
         QByteArray("Titolare del trattamento \xe8 l'officina \xab"
                    "D'Amico\xbb.\n\n"
                    "Perch\xe9: finalit\xe0 di assistenza, cos\xec come previsto.")},
    };
    for (const auto& [codifica, testo] : codifiche) {
        writeFile(folder.path(QStringLiteral("informativa.txt")), testo);
        const QStringList pagine =
            stampaPagine(id, {QStringLiteral("--solo"), QStringLiteral("privacy")});
        ASSERT_EQ(pagine.size(), 1) << codifica;
        EXPECT_TRUE(hasLine(pagine[0], {prima})) << codifica << "\n" << pagine[0].toStdString();
        EXPECT_TRUE(hasLine(pagine[0], {seconda})) << codifica;
        // While the file exists, the default sentence must not appear.
        EXPECT_FALSE(pagine[0].contains(QStringLiteral("Il cliente dichiara"))) << codifica;
    }
    // Once the file is removed, the default sentence comes back.
    QFile::remove(folder.path(QStringLiteral("informativa.txt")));
    EXPECT_TRUE(
        stampaPagine(id, {QStringLiteral("--solo"), QStringLiteral("privacy")})
            .value(0)
            .contains(QStringLiteral("Il cliente dichiara di aver ricevuto l'informativa")));
}

TEST_P(AdminStampaTest, ANoticeOfAMegabyteRunsOverAsManyPagesAsItTakes) {
    SKIP_ON_WINDOWS("pdftotext to read the PDF back");
    const QString id = memorizza(QStringLiteral("004817"), cliente(QStringLiteral("04217")), {});
    QByteArray testo;
    int riga = 0;
    // Lines are added until the text reaches 1 MiB; riga ends as the number of the last line, and
    // the check below looks for that line.
    while (testo.size() < 1024 * 1024) {
        testo += QStringLiteral(
                     "Riga %1 dell'informativa, con più parole perché vada a capo come "
                     "un testo vero scritto dal concessionario.\n")
                     .arg(++riga)
                     .toUtf8();
    }
    writeFile(folder.path(QStringLiteral("informativa.txt")), testo);

    const QStringList pagine =
        stampaPagine(id, {QStringLiteral("--solo"), QStringLiteral("privacy")});

    ASSERT_GT(pagine.size(), 100);
    EXPECT_TRUE(pagine.join(u'\n').contains(QStringLiteral("Riga %1 dell'informativa").arg(riga)));
    // The signature area and the footer "Pagina n di n" are on the last page, after all of the
    // notice.
    EXPECT_TRUE(hasLine(pagine.last(), {QStringLiteral("Firma del cliente")}));
    EXPECT_TRUE(hasLine(
        pagine.last(),
        {QStringLiteral("Consenso al trattamento dei dati personali – commessa n. %1").arg(id),
         QStringLiteral("Pagina %1 di %1").arg(pagine.size())}));
}

// A notice path that is a folder, or a file too large to be read, stops the whole print. The 3 MiB
// file is refused, while the previous test accepts about one megabyte.
TEST_P(AdminStampaTest, ANoticeThatCannotBeReadPrintsNothing) {
    const QString id = memorizza(QStringLiteral("004817"), cliente(QStringLiteral("04217")), {});
    const QString pdf = folder.path(QStringLiteral("commessa.pdf"));
    const QString informativa = folder.path(QStringLiteral("informativa.txt"));
    const std::pair<const char*, std::function<void()>> casi[] = {
        {"a folder", [&] { QDir(folder.path()).mkdir(QStringLiteral("informativa.txt")); }},
        {"too large",
         [&] {
             // The folder made by the first case is removed first, so the same path can hold a
             // file.
             QDir(folder.path()).rmdir(QStringLiteral("informativa.txt"));
             writeFile(informativa, QByteArray(3 * 1024 * 1024, 'a'));
         }},
    };
    for (const auto& [caso, prepara] : casi) {
        prepara();
        const ProgramRun esito =
            stampa({QStringLiteral("--commessa"), id, QStringLiteral("--out"), pdf});
        EXPECT_EQ(esito.exitCode, 1) << caso;
        EXPECT_TRUE(esito.err.contains(
            QStringLiteral("Impossibile leggere l'informativa sulla privacy \"%1\"")
                .arg(QDir::toNativeSeparators(informativa))))
            << caso << ": " << esito.err.toStdString();
        // The failure leaves no partial PDF behind.
        EXPECT_FALSE(QFile::exists(pdf)) << caso;
        // The job order alone does not need the notice.
        EXPECT_EQ(stampa({QStringLiteral("--commessa"), id, QStringLiteral("--out"), pdf,
                          QStringLiteral("--solo"), QStringLiteral("commessa")})
                      .exitCode,
                  0)
            << caso;
        // The PDF from the successful job-order-only run is removed, so the next case's check for
        // no file means something.
        QFile::remove(pdf);
    }
}

// Every test of this fixture runs once for each engine in kMotori.
INSTANTIATE_TEST_SUITE_P(Motori, AdminStampaTest, kMotori, nomeMotore);

}  // namespace
