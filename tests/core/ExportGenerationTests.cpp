/*
 * Tests that turn a list of job orders into the export XML and write it to the export file.
 * FakeExportStore supplies customers and vehicles, ScriptedInteraction records what the user is
 * shown, and WorkFolder gives a temporary DMS folder. buildExportXml only produces the bytes;
 * GeneraXML builds the same bytes, writes them and reports the outcome. Each failure case checks
 * three things: the previous file keeps its bytes, the user is shown nothing, and no other file is
 * left beside the export. That last check rules out both a rewrite in place and a leftover
 * temporary file.
 */
#include "ExportFixtures.h"
#include "export/ExportGeneration.h"
#include "platform/Errors.h"
#include "support/ErrorOf.h"
#include "support/ExportSchema.h"
#include "support/LinuxOnly.h"
#include "support/OtherProgram.h"
#include "support/ScriptedInteraction.h"
#include "support/WorkFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <pugixml.hpp>

namespace {

// The only message a successful GeneraXML shows: its kind, title and text, compared field by field
// with what ScriptedInteraction recorded.
const Shown kSuccess{QStringLiteral("message"), QStringLiteral("Info"),
                     QStringLiteral("XML generato con successo!")};

// The export always goes to this fixed name in the work folder's DMS folder. Several tests list
// that folder and expect this to be the only file in it.
QString exportFile(const WorkFolder& folder) {
    return QDir(folder.dmsFolder()).filePath(QStringLiteral("KORVADEX.XML"));
}

// The two job orders of twoJobOrders `copies` times over: a document of about a megabyte,
// which reaches the file in several pieces.
TListaCommesse manyJobOrders(FakeExportStore& store, int copies) {
    // twoJobOrders fills store with the customers and vehicles once. Every copy reuses the same
    // customer and vehicle ids, so store needs nothing more per copy.
    const TListaCommesse two = twoJobOrders(store);
    TListaCommesse lista;
    for (int i = 0; i < copies; ++i) {
        for (const TCommessa& commessa : two) {
            lista.Add(commessa);
        }
    }
    return lista;
}

}  // namespace

// Both padding helpers pad on the left with zeros to nine characters and never cut. An empty id
// becomes nine zeros, and a ten-digit id comes back unchanged.
TEST(ExportGeneration, IdsArePaddedToNineCharacters) {
    const struct {
        const char* id;
        const char* padded;
    } cases[] = {{"42", "000000042"},
                 {"1", "000000001"},
                 {"", "000000000"},
                 {"123456789", "123456789"},
                 {"1234567890", "1234567890"}};
    for (const auto& c : cases) {
        EXPECT_EQ(AggiungiZeriIdCommessa(QString::fromLatin1(c.id)), QLatin1String(c.padded));
        EXPECT_EQ(AggiungiZeriIdInconveniente(QString::fromLatin1(c.id)), QLatin1String(c.padded));
    }
}

// FormattaPrezzo on its own takes any text it is given, "12,5000" included. The rule that refuses
// such forms is applied by GeneraXML, as the price test further down shows.
TEST(ExportGeneration, PricesGetThreeDecimalsAndAFullStop) {
    const struct {
        const char* prezzo;
        const char* fixedPrice;
    } cases[] = {{"12,5", "12.500"},
                 {"12,50", "12.500"},
                 {"12", "12.000"},
                 {"0,5", "0.500"},
                 {"1234,56", "1234.560"},
                 {"123456,7", "123456.700"},
                 {"1234567,5", "1234567.50"},
                 {"12,5000", "12.5000"},
                 {"", ".000000000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormattaPrezzo(QString::fromLatin1(c.prezzo)), QLatin1String(c.fixedPrice))
            << c.prezzo;
    }
}

// The document is compared byte for byte with the saved text, so any change in attribute order,
// child order or formatting fails here. The schema check then confirms the saved text itself is
// valid.
TEST(ExportGeneration, DocumentHasTheAttributeAndChildOrderOfTheFormat) {
    FakeExportStore store;
    const QByteArray xml = buildExportXml(twoJobOrders(store), store);
    EXPECT_EQ(xml, QByteArray(kTwoJobOrdersXml));
    EXPECT_EQ(exportSchemaErrors(xml), QString());
}

// A successful export writes exactly the bytes buildExportXml gives for the same list, shows the
// success message once, and leaves the export file alone in the folder.
TEST(ExportGeneration, WritesTheFileAndSaysSo) {
    WorkFolder folder;
    ScriptedInteraction user;
    FakeExportStore store;
    EXPECT_TRUE(GeneraXML(twoJobOrders(store), store, exportFile(folder)));
    EXPECT_EQ(readFile(exportFile(folder)), QByteArray(kTwoJobOrdersXml));
    EXPECT_EQ(user.shown(), std::vector<Shown>({kSuccess}));
    EXPECT_EQ(QDir(folder.dmsFolder()).entryList(QDir::Files),
              QStringList({QStringLiteral("KORVADEX.XML")}));
}

TEST(ExportGeneration, TextsReachTheFileEscapedAndReadBackIdentical) {
    FakeExportStore store;
    // The name holds every character XML must escape in an attribute, plus non-ASCII text. Reading
    // the document back with pugixml shows each one returns unchanged.
    const QString name = QStringLiteral("Rossi & <Figli> \"Auto\" l'officina ") +
                         QString::fromUtf8("\xF0\x9F\x9A\x97 è");
    const QString description = QStringLiteral("riga uno\nriga\tdue\r\n<&>");
    // The customer the job order points at, stored under id "7". Nothing from twoJobOrders is
    // loaded into this store.
    store.clienti[QStringLiteral("7")] =
        TCliente::Create(QStringLiteral("7"), name, QStringLiteral("X"), QStringLiteral("S"),
                         QString(), false, false, false, false, false, false);
    const TListaCommesse lista = listaCommesse(
        {commessa(QStringLiteral("1"), QStringLiteral("7"), 1,
                  // no charge code and a control character, which XML 1.0 cannot carry
                  {inconveniente(3, description + QChar(0x01), QChar(), QLatin1Char('M'))})});

    const QByteArray xml = buildExportXml(lista, store);
    EXPECT_EQ(exportSchemaErrors(xml), QString());
    pugi::xml_document parsed;
    ASSERT_TRUE(parsed.load_buffer(xml.constData(), static_cast<size_t>(xml.size())));
    const pugi::xml_node commessaNode = parsed.document_element().first_child();
    EXPECT_EQ(QString::fromUtf8(commessaNode.first_element_by_path("dms:Customer/dms:CustomerType")
                                    .attribute("LASTNAME")
                                    .value()),
              name);
    const pugi::xml_node complaint =
        commessaNode.first_element_by_path("dms:Inconveniences/dms:Inconvenience");
    // The line breaks and the tab come back as they were. The trailing control character comes
    // back as one blank rather than being dropped, hence the expected text is the description plus
    // a space.
    EXPECT_EQ(QString::fromUtf8(complaint.attribute("DESCRIPTION").value()),
              description + QLatin1Char(' '));
    // A null QChar as charge code reads back as an empty value, and the schema check above still
    // passes.
    EXPECT_STREQ(complaint.attribute("CHARGEABLE").value(), "");
}

// An empty list is refused before any file is opened. GeneraXML returns false and shows the error
// message itself, rather than throwing.
TEST(ExportGeneration, NothingToExportSaysSoAndWritesNothing) {
    WorkFolder folder;
    ScriptedInteraction user;
    FakeExportStore store;
    EXPECT_FALSE(GeneraXML(TListaCommesse(), store, exportFile(folder)));
    EXPECT_EQ(user.shown(),
              std::vector<Shown>({{QStringLiteral("message"), QStringLiteral("Errore"),
                                   QStringLiteral("Non c'è alcuna Commessa da generare!")}}));
    EXPECT_FALSE(QFile::exists(exportFile(folder)));
}

// Customer problems are found while the document is being built, so both failures come out as
// errors caught by errorOf before the file is touched. Each error names the job order by its DMS
// id, 43.
TEST(ExportGeneration, StopsBeforeWritingWhenAJobOrderCannotBeExported) {
    WorkFolder folder;
    ScriptedInteraction user;
    FakeExportStore store;
    TListaCommesse lista = twoJobOrders(store);
    writeFile(exportFile(folder), "previous export");

    // A customer id with a letter in it stops the export. The error quotes the id exactly as the
    // store holds it.
    store.clienti[QStringLiteral("98765")].FIdCliente = QStringLiteral("00A12");
    EXPECT_EQ(errorOf([&] { GeneraXML(lista, store, exportFile(folder)); }),
              QStringLiteral("Il codice cliente \"00A12\" della commessa 43 non è un numero: XML "
                             "non generato."));

    // With the customer gone, the error changes to one naming the id that was looked up.
    store.clienti.remove(QStringLiteral("98765"));
    EXPECT_EQ(errorOf([&] { GeneraXML(lista, store, exportFile(folder)); }),
              QStringLiteral("Il cliente \"98765\" della commessa 43 non è presente nel "
                             "database: XML non generato."));

    // Neither failure replaced the earlier content, left a hidden or temporary file, or showed
    // anything to the user; the thrown error is the only report.
    EXPECT_EQ(readFile(exportFile(folder)), QByteArray("previous export"));
    EXPECT_EQ(QDir(folder.dmsFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("KORVADEX.XML")}));
    EXPECT_TRUE(user.shown().empty());

    // The next export starts from the initial document: nothing of the failed one leaks.
    lista.Remove(1);
    // With job order 43 removed, the export succeeds and holds exactly one job order. So nothing
    // built during the failed attempt survives into the next call.
    ASSERT_TRUE(GeneraXML(lista, store, exportFile(folder)));
    const QByteArray written = readFile(exportFile(folder));
    EXPECT_EQ(written.count("<dms:Commessa "), 1);
    EXPECT_EQ(exportSchemaErrors(written), QString());
}

// Only a price in the stored form becomes a "FIXEDPRICE" of three decimals; any other stops
// the export with the job order and the operation named, and the previous file stays.
TEST(ExportGeneration, APriceNotInTheStoredFormStopsTheExport) {
    // Each case gets a fresh folder, store and list, so one case cannot affect the next. "123456"
    // is refused for its six integer digits and "12,5000" for its four decimals, though
    // FormattaPrezzo alone accepted "12,5000".
    const struct {
        const char* prezzo;
        const char* fixedPrice;  // none: refused
    } cases[] = {
        {"12", "12.000"},   {"0", "0.000"},  {"12,5", "12.500"},   {"99999,999", "99999.999"},
        {"2.5", nullptr},   {"", nullptr},   {"12,5000", nullptr}, {"123456", nullptr},
        {"12,", nullptr},   {",5", nullptr}, {" 12", nullptr},     {"-3", nullptr},
        {"1,2,3", nullptr}, {"١٢", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prezzo);
        WorkFolder folder;
        ScriptedInteraction user;
        FakeExportStore store;
        const TListaCommesse lista = twoJobOrders(store);
        // The lists hold their items through pointers, so the const lista still sees this change.
        // Removing the only operation and adding the edited copy replaces it in place of order.
        const auto operazioni = lista.Get(0)->FListaInconvenienti->Get(0)->FListaOperazioni;
        TOperazione operazione = *operazioni->Get(0);
        operazione.Fprezzo = QString::fromUtf8(c.prezzo);
        operazioni->Remove(0);
        operazioni->Add(operazione);
        writeFile(exportFile(folder), "previous export");

        const QString error = errorOf([&] { GeneraXML(lista, store, exportFile(folder)); });
        if (c.fixedPrice != nullptr) {
            EXPECT_EQ(error, QString());
            const QByteArray written = readFile(exportFile(folder));
            EXPECT_TRUE(written.contains(QByteArray("FIXEDPRICE=\"") + c.fixedPrice + '"'));
            EXPECT_EQ(exportSchemaErrors(written), QString());
        } else {
            // The error quotes the price as stored, the operation's description and code, and job
            // order 42.
            EXPECT_EQ(error, QStringLiteral("Il prezzo \"%1\" dell'operazione \"Sostituzione "
                                            "frizione\" (codice \"A1234\") della commessa 42 "
                                            "non è valido: sono ammesse fino a 5 cifre, seguite "
                                            "eventualmente da una virgola e da 1 a 3 decimali. "
                                            "XML non generato.")
                                 .arg(operazione.Fprezzo));
            EXPECT_EQ(readFile(exportFile(folder)), QByteArray("previous export"));
            EXPECT_TRUE(user.shown().empty());
        }
    }
}

// A target folder that does not exist is reported with its path in native separators. The user is
// shown nothing.
TEST(ExportGeneration, MissingFolderIsReportedAndWritesNothing) {
    WorkFolder folder;
    ScriptedInteraction user;
    FakeExportStore store;
    const QString missing = folder.path(QStringLiteral("NONESISTE/KORVADEX.XML"));
    EXPECT_EQ(errorOf([&] { GeneraXML(twoJobOrders(store), store, missing); }),
              QStringLiteral("La cartella \"%1\" non esiste: impossibile scrivere KORVADEX.XML.")
                  .arg(QDir::toNativeSeparators(folder.path(QStringLiteral("NONESISTE")))));
    EXPECT_TRUE(user.shown().empty());
}

// 300 copies of the two job orders push the document past one megabyte. Comparing the file with
// buildExportXml shows no piece was lost or reordered on the way to disk.
TEST(ExportGeneration, ALargeDocumentReachesTheFileWhole) {
    WorkFolder folder;
    ScriptedInteraction user;
    FakeExportStore store;
    const TListaCommesse lista = manyJobOrders(store, 300);
    ASSERT_TRUE(GeneraXML(lista, store, exportFile(folder)));
    const QByteArray expected = buildExportXml(lista, store);
    ASSERT_GT(expected.size(), 1000000);
    EXPECT_EQ(readFile(exportFile(folder)), expected);
}

// The uploader, or a viewer, still reading the previous export keeps reading it whole. Linux
// replaces the file under it; Windows refuses to replace a file another program holds open,
// and the export says so and leaves the previous file.
TEST(ExportGeneration, AFileOpenInAnotherProgramIsReplacedWholeOrNotAtAll) {
    WorkFolder folder;
    ScriptedInteraction user;
    FakeExportStore store;
    writeFile(exportFile(folder), "previous export");

    // Another process holds the file open and reads it only when released. Whatever the export did
    // meanwhile, that reader must get the old content whole.
    OtherProgram reader(OtherProgram::Holds::file, exportFile(folder));
    QString error;
    bool generated = false;
    error = errorOf([&] { generated = GeneraXML(twoJobOrders(store), store, exportFile(folder)); });
    EXPECT_EQ(reader.release(), QByteArray("previous export"));
#ifdef Q_OS_WIN
    EXPECT_FALSE(generated);
    EXPECT_TRUE(error.contains(QStringLiteral("aperto in un altro programma")))
        << error.toStdString();
    EXPECT_EQ(readFile(exportFile(folder)), QByteArray("previous export"));
    EXPECT_TRUE(user.shown().empty());
#else
    EXPECT_TRUE(generated) << error.toStdString();
    EXPECT_EQ(readFile(exportFile(folder)), QByteArray(kTwoJobOrdersXml));
#endif
    // On both platforms the folder ends up holding only the export file, hidden files included, so
    // no temporary copy is left behind.
    EXPECT_EQ(QDir(folder.dmsFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("KORVADEX.XML")}));
}

TEST(ExportGeneration, AWriteThatFailsHalfWayLeavesThePreviousFile) {
    SKIP_ON_WINDOWS("limit on the size of a process's files");
    WorkFolder folder;
    ScriptedInteraction user;
    FakeExportStore store;
    const TListaCommesse lista = manyJobOrders(store, 300);
    writeFile(exportFile(folder), "previous export");
    QString error;
    {
        // Half of the document: the first pieces are written, a later one fails.
        FileSizeLimit limit(500000);
        error = errorOf([&] { GeneraXML(lista, store, exportFile(folder)); });
    }
    // The write error is thrown rather than shown, and the old file and the folder listing are
    // exactly as before.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Impossibile scrivere il file")))
        << error.toStdString();
    EXPECT_EQ(readFile(exportFile(folder)), QByteArray("previous export"));
    EXPECT_EQ(QDir(folder.dmsFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("KORVADEX.XML")}));
    EXPECT_TRUE(user.shown().empty());
}
