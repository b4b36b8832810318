/*
 * Tests the hand-off of a generated export file to the uploader program: how the settings become
 * its parameter string, how that string splits into words as on Windows, and when job orders are
 * marked as sent. The send step shows the success message and the send question, then checks the
 * settings and reserves the database, then starts the uploader, and marks only after the start.
 * FakeExportStore records each marking call in `marked` and can report job orders as deleted.
 * SendOnADatabase runs the same step on a real database that another connection can lock or make
 * fail. ScriptedInteraction gives the user's answers and records every message shown, in order.
 */
#include "ExportFixtures.h"
#include "StoreFixture.h"
#include "app/ArchivioEsportazione.h"
#include "export/GeneraXMLEInvia.h"
#include "export/UploaderHandOff.h"
#include "platform/Errors.h"
#include "platform/WindowsCommandLine.h"
#include "support/ErrorOf.h"
#include "support/ScriptedInteraction.h"
#include "support/WorkFolder.h"

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace {

// A Shown compares kind, title and text, so each expected sequence checks which dialogs appeared
// as well as their order.
const Shown kSendQuestion{QStringLiteral("confirm"), QStringLiteral("Domanda:"),
                          QStringLiteral("Vuoi spedire ora tutte le commesse generate?")};
const Shown kSuccess{QStringLiteral("message"), QStringLiteral("Info"),
                     QStringLiteral("XML generato con successo!")};

// A Windows path with backslashes, so that quoting and splitting can be checked the same way on
// any host system.
const QString kWindowsExportFile = QStringLiteral("C:\\IDAPI\\STAMPA\\KORVADEX.XML");

// A program that starts and ends at once whatever its words, on every system: the admin
// tool, which answers words it does not know with its usage.
QString anyProgram() {
    return QStringLiteral(TAVORNO_ADMIN_PATH);
}

// Every value is non-empty and has no blank or quote, so these settings pass the checks made
// before the start; the "-d" test shows UtenteDMS going after "-d".
UploaderSettings dealerSettings() {
    return {QStringLiteral("production"), QStringLiteral("01234567890"), QStringLiteral("chiave"),
            QStringLiteral("utente"),     QStringLiteral("segreta"),     QStringLiteral("50"),
            QStringLiteral("0123456")};
}

// The send step on a real database, with another program holding it.
class SendOnADatabase : public StoreFixture {
protected:
    // Wraps the fixture's own store, so marking and reloading go through the same connection that
    // `probe` can lock or make fail.
    ArchivioEsportazione archivio{jobOrders};
};

// The uploader runs on its own; its log line is the last thing it writes.
bool waitForDelivery(const QString& logFile) {
    // Polls every 20 ms for at most 20 s and returns false on timeout, so a dead uploader makes
    // the ASSERT fail instead of hanging the test.
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (readFile(logFile).contains("CONSEGNATO")) {
            return true;
        }
        QThread::msleep(20);
    }
    return false;
}

}  // namespace

// With empty settings each flag is still written with an empty value, which gives the doubled
// blanks ("-e  -u"); the -r, -a and -t values are fixed, and only the path is quoted.
TEST(UploaderHandOff, ParameterStringIsBuiltExactly) {
    EXPECT_EQ(uploaderParameters(UploaderSettings(), kWindowsExportFile),
              QStringLiteral("-e  -u  -c  -d  -w  -r 1000 -a QIRTA -b  -s  -t VORNEX --path "
                             "\"C:\\IDAPI\\STAMPA\\KORVADEX.XML\""));
    EXPECT_EQ(uploaderParameters(dealerSettings(), kWindowsExportFile),
              QStringLiteral("-e production -u 01234567890 -c chiave -d utente -w segreta "
                             "-r 1000 -a QIRTA -b 50 -s 0123456 -t VORNEX --path "
                             "\"C:\\IDAPI\\STAMPA\\KORVADEX.XML\""));
}

TEST(UploaderHandOff, CommandLineSplitsAsOnWindows) {
    // Rules covered: blanks and tabs separate words, quotes group words, and "" inside quotes
    // gives one literal quote. Backslashes count only before a quote: 2n of them give n and the
    // quote toggles, 2n+1 give n and a literal quote. For example a\\\"b has three, so one
    // backslash and a literal quote remain (a\"b), and a\\\\"b c" has four, so two remain and the
    // quote opens. An unclosed quote runs to the end.
    const struct {
        const char* line;
        QStringList words;
    } cases[] = {
        {"", {}},
        {"  a  b\tc ", {"a", "b", "c"}},
        {R"("a b" c)", {"a b", "c"}},
        {R"(a"b c"d)", {"ab cd"}},
        {R"(a "" b)", {"a", "", "b"}},
        {R"("a""b")", {"a\"b"}},
        {R"(\"a\")", {"\"a\""}},
        {R"(a\\\"b)", {R"(a\"b)"}},
        {R"(a\\\\"b c")", {R"(a\\b c)"}},
        {R"(C:\dir\ x)", {R"(C:\dir\)", "x"}},
        {R"(--path "C:\IDAPI\STAMPA\KORVADEX.XML")", {"--path", R"(C:\IDAPI\STAMPA\KORVADEX.XML)"}},
        {R"("unclosed quote)", {"unclosed quote"}},
    };
    for (const auto& c : cases) {
        // Streaming the input line names the failing case in the output.
        EXPECT_EQ(splitWindowsCommandLine(QString::fromUtf8(c.line)), c.words) << c.line;
    }
}

// Values are written without quotes, so a blank inside one splits it into two words; this is why
// the send refuses such values further down.
TEST(UploaderHandOff, AValueWithABlankReachesTheUploaderAsTwoWords) {
    UploaderSettings settings = dealerSettings();
    settings.UtenteDMS = QStringLiteral("Mario Rossi");
    const QStringList words =
        splitWindowsCommandLine(uploaderParameters(settings, kWindowsExportFile));
    const qsizetype user = words.indexOf(QStringLiteral("-d"));
    ASSERT_GE(user, 0);
    EXPECT_EQ(words.mid(user, 4), QStringList({QStringLiteral("-d"), QStringLiteral("Mario"),
                                               QStringLiteral("Rossi"), QStringLiteral("-w")}));
    // The quoted path arrives as one word with its backslashes intact.
    EXPECT_EQ(words.last(), kWindowsExportFile);
}

// Answering no returns false after asking only the question; answering yes with no program at that
// path must throw a TavornoError whose message names the program in native separators.
TEST(UploaderHandOff, NothingIsMarkedUnlessTheUploaderStarted) {
    WorkFolder folder;
    FakeExportStore store;
    const TListaCommesse lista = twoJobOrders(store);
    const QString missingProgram = folder.path(QStringLiteral("Marlquist/Sendavo"));
    const QString exportFile = folder.path(QStringLiteral("KORVADEX.XML"));
    {
        ScriptedInteraction user;
        user.answer(false);
        EXPECT_FALSE(sendExport(lista, store, dealerSettings(), exportFile, missingProgram));
        EXPECT_EQ(user.shown(), std::vector<Shown>({kSendQuestion}));
    }
    {
        ScriptedInteraction user;
        user.answer(true);
        try {
            sendExport(lista, store, dealerSettings(), exportFile, missingProgram);
            ADD_FAILURE() << "a missing uploader must not count as started";
        } catch (const TavornoError& error) {
            EXPECT_TRUE(error.message().startsWith(
                QStringLiteral("Impossibile avviare il programma di invio \"%1\"")
                    .arg(QDir::toNativeSeparators(missingProgram))))
                << error.message().toStdString();
        }
    }
    // Neither the refusal nor the failed start reaches the marking.
    EXPECT_TRUE(store.marked.empty());
}

// The whole path: the file is generated in the DMS folder, the installed uploader copies it into
// its outbox for the "production" environment, and both job orders are marked.
TEST(UploaderHandOff, GeneratedFileReachesTheUploaderAndTheJobOrdersAreMarked) {
    WorkFolder folder;
    ScriptedInteraction user;
    user.answer(true);
    FakeExportStore store;
    const ExportPaths paths{QDir(folder.dmsFolder()).filePath(QStringLiteral("KORVADEX.XML")),
                            folder.installUploader()};

    GeneraXMLEInvia(twoJobOrders(store), store, dealerSettings(), paths);

    EXPECT_EQ(user.shown(), std::vector<Shown>({kSuccess, kSendQuestion}));
    // One marking call covering both ids, so the job orders are marked together.
    EXPECT_EQ(store.marked,
              std::vector<QStringList>({{QStringLiteral("42"), QStringLiteral("43")}}));
    ASSERT_TRUE(waitForDelivery(folder.path(QStringLiteral("Marlquist/Sendavo.log"))));
    const QDir outbox(folder.path(QStringLiteral("Marlquist/outbox/production")));
    const QStringList copies = outbox.entryList({QStringLiteral("*.XML")}, QDir::Files);
    // Exactly one copy, so the delivered content can be compared byte for byte with the expected
    // document.
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readFile(outbox.filePath(copies[0])), QByteArray(kTwoJobOrdersXml));
}

// An empty list is reported through an error message rather than thrown: no question is asked and
// nothing is marked.
TEST(UploaderHandOff, EmptyListAsksNothingAndMarksNothing) {
    WorkFolder folder;
    ScriptedInteraction user;
    FakeExportStore store;
    GeneraXMLEInvia(TListaCommesse(), store, dealerSettings(),
                    {QDir(folder.dmsFolder()).filePath(QStringLiteral("KORVADEX.XML")),
                     folder.path(QStringLiteral("Marlquist/Sendavo"))});
    EXPECT_EQ(user.shown(),
              std::vector<Shown>({{QStringLiteral("message"), QStringLiteral("Errore"),
                                   QStringLiteral("Non c'è alcuna Commessa da generare!")}}));
    EXPECT_TRUE(store.marked.empty());
}

// A value the uploader would not receive as the one word it must be stops the send before
// anything starts: the message names the setting, nothing is marked, the file stays.
TEST(UploaderHandOff, ValuesThatWouldNotReachTheUploaderIntactStopTheSend) {
    const QString tail = QStringLiteral(
        "\r\nL'invio non è stato avviato e nessuna commessa è stata segnata come inviata; il "
        "file XML resta generato.");
    const QString blanks = QStringLiteral(
        " contiene spazi o virgolette, che il programma di invio non riceverebbe intatti: "
        "correggere l'impostazione.");
    // A member pointer lets each case change one field of otherwise valid settings. Empty values
    // give a "manca" message, while blanks, quotes or tabs give the `blanks` text.
    const struct {
        QString UploaderSettings::*value;
        const char* text;
        QString error;
    } cases[] = {
        {&UploaderSettings::PasswordDMS, "pass word",
         QStringLiteral("la password (\"Password FCA:\" nella Configurazione)") + blanks},
        {&UploaderSettings::ApiKey, "chia\"ve",
         QStringLiteral("la chiave di accesso (api-key in KORVADEX.ini)") + blanks},
        {&UploaderSettings::UtenteDMS, "utente\t1",
         QStringLiteral("il nome utente (\"Nome Utente FCA:\" nella Configurazione)") + blanks},
        {&UploaderSettings::PIvaCarr, "",
         QStringLiteral("manca la partita IVA del dealer (Piva nel documento della scheda DMS o "
                        "in KORVADEX.ini).")},
        {&UploaderSettings::MarcaAutorizzata, "",
         QStringLiteral("manca la marca autorizzata (\"Marca Autorizzata:\" nella "
                        "Configurazione).")},
        {&UploaderSettings::CodiceOfficina, "",
         QStringLiteral("manca il codice officina (\"Sincom:\" nella Configurazione).")},
        {&UploaderSettings::UtenteDMS, "",
         QStringLiteral("manca il nome utente (\"Nome Utente FCA:\" nella Configurazione).")},
        {&UploaderSettings::PasswordDMS, "",
         QStringLiteral("manca la password (\"Password FCA:\" nella Configurazione).")},
        {&UploaderSettings::ApiKey, "",
         QStringLiteral("manca la chiave di accesso (api-key in KORVADEX.ini).")},
        {&UploaderSettings::Enviroment, "",
         QStringLiteral("manca l'ambiente di invio (Enviroment in KORVADEX.ini, scritto "
                        "salvando la Configurazione).")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        WorkFolder folder;
        ScriptedInteraction user;
        user.answer(true);
        FakeExportStore store;
        UploaderSettings settings = dealerSettings();
        // Assigns through the member pointer, leaving the other six settings valid.
        settings.*c.value = QString::fromUtf8(c.text);
        // A missing uploader: had it been started first, its own error would show.
        const ExportPaths paths{QDir(folder.dmsFolder()).filePath(QStringLiteral("KORVADEX.XML")),
                                folder.path(QStringLiteral("Marlquist/Sendavo"))};
        // The expected text is the fixed prefix, the case's own message and `tail`; the success
        // and question entries shown before it place the check after the user's yes.
        EXPECT_EQ(errorOf([&] { GeneraXMLEInvia(twoJobOrders(store), store, settings, paths); }),
                  QStringLiteral("Impossibile inviare: ") + c.error + tail);
        EXPECT_EQ(user.shown(), std::vector<Shown>({kSuccess, kSendQuestion}));
        EXPECT_TRUE(store.marked.empty());
        // The generated file is left untouched when the send is refused.
        EXPECT_EQ(readFile(paths.exportFile), QByteArray(kTwoJobOrdersXml));
    }
}

// What the uploader receives is what is marked: a job order deleted since the generation is
// neither sent nor marked, and named.
TEST(UploaderHandOff, AJobOrderDeletedSinceTheGenerationIsNeitherSentNorMarked) {
    WorkFolder folder;
    ScriptedInteraction user;
    user.answer(true);
    FakeExportStore store;
    const TListaCommesse lista = twoJobOrders(store);
    // The fake now reports 43 as deleted, so the file handed over must be rewritten without it.
    store.deleted = QStringList{QStringLiteral("43")};
    const QString exportFile = folder.path(QStringLiteral("KORVADEX.XML"));
    // Any program that starts will do: what it does with the file is not looked at.
    EXPECT_TRUE(sendExport(lista, store, dealerSettings(), exportFile, anyProgram()));
    EXPECT_EQ(store.marked, std::vector<QStringList>({{QStringLiteral("42")}}));
    const QByteArray sent = readFile(exportFile);
    // Ids are written zero-padded to nine digits in the XML, so 42 appears as 000000042.
    EXPECT_TRUE(sent.contains("IDCOMMESSADMS=\"000000042\""));
    EXPECT_FALSE(sent.contains("IDCOMMESSADMS=\"000000043\""));
    // The deleted job order is named in an error message shown after the question, not thrown, and
    // sendExport still returns true for the part that was sent.
    EXPECT_EQ(user.shown(),
              std::vector<Shown>(
                  {kSendQuestion,
                   {QStringLiteral("message"), QStringLiteral("Errore"),
                    QStringLiteral("Queste commesse sono state eliminate da un'altra postazione "
                                   "dopo la generazione: non sono state inviate né segnate come "
                                   "inviate: 43.\r\nLe altre commesse sono state inviate e "
                                   "segnate come inviate.")}}));
}

// A 50 ms busy timeout makes the reservation give up quickly while `probe` holds the write lock;
// the error must arrive before any program starts.
TEST_P(SendOnADatabase, ABusyDatabaseStartsNothingAndMarksNothing) {
    TListaCommesse daInviare;
    daInviare.Add(jobOrders.getCommessaFromIdScheda(salvaCommessa("SCH-1").IdScheda));
    dm.SQLConnection1.setBusyTimeout(50);
    probe.lockForWriting();
    ScriptedInteraction user;
    user.answer(true);
    // A missing uploader: had it been started before the lock, its own error would show.
    const QString error = errorOf([&] {
        sendExport(daInviare, archivio, dealerSettings(), folder.path("KORVADEX.XML"),
                   folder.path(QStringLiteral("Marlquist/Sendavo")));
    });
    // Ends the probe's transaction so the assertions and the fixture teardown run on an unlocked
    // database.
    probe.exec(QStringLiteral("ROLLBACK;"));
    EXPECT_TRUE(error.startsWith(QStringLiteral(
        "Il database non può essere riservato per segnare le commesse come inviate (forse lo "
        "sta usando un altro programma): ")))
        << error.toStdString();
    EXPECT_TRUE(error.endsWith(QStringLiteral(
        "\r\nL'invio non è stato avviato e nessuna commessa è stata segnata come inviata; il "
        "file XML resta generato.")))
        << error.toStdString();
    EXPECT_EQ(probe.scalar(QStringLiteral("SELECT StatoInvio FROM Commessa")), QStringLiteral("0"));
}

// Once the uploader has the file, a failed marking must say that the file has gone.
TEST_P(SendOnADatabase, AMarkingThatFailsAfterTheStartSaysTheFileHasGone) {
    TListaCommesse daInviare;
    daInviare.Add(jobOrders.getCommessaFromIdScheda(salvaCommessa("SCH-1").IdScheda));
    // Makes the UPDATE on Commessa fail; with a program that does start, the failure can only come
    // after the hand-off.
    probe.failOn(QStringLiteral("UPDATE"), QStringLiteral("Commessa"));
    ScriptedInteraction user;
    user.answer(true);
    const QString error = errorOf([&] {
        sendExport(daInviare, archivio, dealerSettings(), folder.path("KORVADEX.XML"),
                   anyProgram());
    });
    // The engine's own text stands in the middle.
    EXPECT_TRUE(
        error.startsWith(QStringLiteral("Il file XML è stato consegnato al programma di "
                                        "invio, ma segnare le commesse come inviate non "
                                        "è riuscito: ")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("guasto"))) << error.toStdString();
    EXPECT_TRUE(error.endsWith(QStringLiteral("\r\nLe commesse risultano ancora da inviare.")))
        << error.toStdString();
    // The failed marking leaves the job order still to send, as the message says.
    EXPECT_EQ(probe.scalar(QStringLiteral("SELECT StatoInvio FROM Commessa")), QStringLiteral("0"));
}

// Runs the database tests once for each engine in kMotori, named by nomeMotore.
INSTANTIATE_TEST_SUITE_P(Motori, SendOnADatabase, kMotori, nomeMotore);
