// The ten-year database on the database server, over its Unix socket: the copy with migra,
// the loaders against the same loaders on the SQLite file in the same run, the busiest day,
// the save of a large complaint, and a load run of eight desks at once.
//
//   tavorno-bench-server DATABASE.db "host=/tmp/... user=tavorno"
//
// The second argument names the server without a database: the benchmark makes its own
// database there (tavorno_bench, dropped first) and leaves it for a look afterwards.
// scripts/bench starts a throwaway server for it.

#include "GiornoPiuPieno.h"
#include "Verdetti.h"
#include "db/ComplaintStore.h"
#include "db/JobOrderStore.h"
#include "db/Migrazione.h"
#include "db/PostgresEngine.h"
#include "db/UnitDB.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Eight desk processes, each with its own connection, run at once for kSecondiDiCarico seconds;
// the parent waits up to a minute longer than that for each one.
constexpr int kPostazioni = 8;
constexpr int kSecondiDiCarico = 60;
// What each desk's complaint holds, so that a half-saved one shows.
constexpr int kOperazioniPerInconveniente = 3;
// righeSbagliate counts operations and parts per complaint against these two constants, so a
// complaint whose children were only partly written is counted as half-saved.
constexpr int kRicambiPerInconveniente = 2;

double msDa(const QElapsedTimer& orologio) {
    return static_cast<double>(orologio.nsecsElapsed()) / 1e6;
}

// Returns the fastest of `volte` runs in milliseconds. It starts from 1e300 so the first run
// always replaces it, which also means volte 0 returns 1e300.
double minimo(int volte, const std::function<void()>& lavoro) {
    double meglio = 1e300;
    for (int i = 0; i < volte; ++i) {
        QElapsedTimer orologio;
        orologio.start();
        lavoro();
        meglio = std::min(meglio, msDa(orologio));
    }
    return meglio;
}

// A connection and its stores.
struct Banco {
    // The caller's function points the connection at the SQLite file or at the server before
    // either store runs a query.
    explicit Banco(const std::function<void(TSQLConnection&)>& collega) {
        collega(dm.SQLConnection1);
        jobOrders.setCodiceOfficina(QStringLiteral("0123456"));
    }
    TDataModule1 dm;
    // Members are built in declaration order, so dm exists before complaints, and complaints
    // before jobOrders, which takes both.
    ComplaintStore complaints{dm};
    JobOrderStore jobOrders{dm, complaints};
};

// Builds an unsaved complaint for the given job order with `operazioni` operations (OP0, OP1, …)
// and `ricambi` parts (71750, 71751, …).
TInconveniente inconveniente(const QString& idCommessa, int operazioni, int ricambi) {
    auto listaOperazioni = std::make_shared<TListaOperazioni>();
    for (int i = 0; i < operazioni; ++i) {
        listaOperazioni->Add(TOperazione::Create(-1, -1, QStringLiteral("45,5"),
                                                 QStringLiteral("OP%1").arg(i),
                                                 QStringLiteral("Operazione %1").arg(i), u'C'));
    }
    auto listaRicambi = std::make_shared<TListaRicambi>();
    for (int i = 0; i < ricambi; ++i) {
        listaRicambi->Add(TRicambio::Create(-1, -1, QStringLiteral("7175%1").arg(i),
                                            QStringLiteral("Ricambio %1").arg(i), u'G'));
    }
    return TInconveniente::Create(-1, idCommessa, QStringLiteral("Carico"), u'C', u'M',
                                  listaOperazioni, listaRicambi);
}

// The customer code is used both as the customer and in the plate. For desk 3's twelfth job order
// the code is "D3-12", the customer "93000012" and the plate "CA93000012". Codes therefore differ
// between desks and between rounds of one desk.
CommessaSalvata nuovaCommessa(JobOrderStore& store, const QString& codice, const QString& cliente) {
    return store.SalvaNuovaCommessa(
        TCommessa::Create(QString(), QStringLiteral("Carico"), QString(), QStringLiteral("380"),
                          codice, QString(), cliente, -1, -1, nullptr, false),
        TCliente::Create(cliente, QStringLiteral("Cliente di carico"), QString(),
                         QStringLiteral("S"), QString(), false, false, false, false, false,
                         false),
        TVeicolo::Create(-1, QStringLiteral("CA%1").arg(cliente), QStringLiteral("50"), QString(),
                         QString()));
}

// One desk of the load run: for `secondi` it stores a job order and a complaint, changes the
// job order and lists the day, over and over. Prints what it stored and what it was refused,
// as JSON.
int postazione(const QString& server, int numero, int secondi) {
    // Runs in a child process started with --postazione and opens its own connection to the
    // server.
    Banco banco([&](TSQLConnection& c) { c.setServer(server); });
    const QDate oggi = QDate::currentDate();
    int commesse = 0;
    int inconvenienti = 0;
    int rifiuti = 0;
    QStringList messaggi;
    std::vector<double> salvataggi;
    QElapsedTimer orologio;
    orologio.start();
    // The clock is only checked between rounds, so a round that starts just before the limit still
    // runs to its end.
    while (orologio.elapsed() < secondi * 1000) {
        try {
            // `commesse` grows only after a successful save. A refused save therefore reuses the
            // same code in the next round, and the count matches the job orders actually stored.
            const CommessaSalvata salvata = nuovaCommessa(
                banco.jobOrders, QStringLiteral("D%1-%2").arg(numero).arg(commesse),
                QStringLiteral("9%1%2").arg(numero).arg(commesse, 6, 10, QLatin1Char('0')));
            ++commesse;
            // Only the complaint save is timed. Its times feed the 99th percentile in the parent.
            QElapsedTimer salvataggio;
            salvataggio.start();
            banco.complaints.SalvaNuovoInconveniente(inconveniente(
                salvata.IDCommessaDMS, kOperazioniPerInconveniente, kRicambiPerInconveniente));
            salvataggi.push_back(msDa(salvataggio));
            ++inconvenienti;
            // Reloads the job order that was just stored and overwrites its description.
            // righeSbagliate later counts the rows that carry the new text.
            TCommessa commessa = banco.jobOrders.getCommessaFromIdScheda(salvata.IdScheda);
            commessa.FDescrizioneCommessa = QStringLiteral("Carico, sovrascritta");
            banco.jobOrders.AggiornaDescrizioneCommessa(commessa, salvata.Cliente);
            // Lists today's job orders as a desk would. The result is discarded.
            banco.jobOrders.getListaCommesseFromDB(QString::number(oggi.year()),
                                                   QString::number(oggi.month()),
                                                   QString::number(oggi.day()));
        } catch (const TavornoError& error) {
            // Any TavornoError in a round counts as one refusal, and only the first five messages
            // are kept. Other exceptions leave the loop and end the process with exit code 1 in
            // main.
            ++rifiuti;
            if (messaggi.size() < 5) {
                messaggi << error.message();
            }
        }
    }
    std::sort(salvataggi.begin(), salvataggi.end());
    QJsonObject esito{{QStringLiteral("commesse"), commesse},
                      {QStringLiteral("inconvenienti"), inconvenienti},
                      {QStringLiteral("rifiuti"), rifiuti},
                      {QStringLiteral("messaggi"), QJsonValue::fromVariant(messaggi)}};
    QJsonArray tempi;
    for (const double t : salvataggi) {
        tempi.append(t);
    }
    esito.insert(QStringLiteral("salvataggi"), tempi);
    // Writes one compact JSON line on stdout. The parent parses the whole of stdout as one
    // document.
    QTextStream(stdout) << QJsonDocument(esito).toJson(QJsonDocument::Compact) << '\n';
    return 0;
}

// What a desk's rows in the database are, against what the desk says it stored.
QStringList righeSbagliate(TSQLQuery& query, int numero, const QJsonObject& detto) {
    QStringList errori;
    // Each count is limited to this desk's codes through the LIKE prefix, e.g. "D3-%" for desk 3.
    // With desk numbers 0 to 7, one prefix never matches another desk's codes.
    const auto conta = [&](const QString& sql) {
        query.setSQL(sql);
        query.setParamText(QStringLiteral("Prefisso"), QStringLiteral("D%1-%").arg(numero));
        query.open();
        const qint64 n = query.fieldInteger(0);
        query.close();
        return n;
    };
    // Each successful nuovaCommessa adds exactly one Scheda, so this must equal the desk's
    // reported count.
    const qint64 schede =
        conta(QStringLiteral("SELECT count(*) FROM Scheda WHERE CodiceScheda LIKE :Prefisso"));
    const qint64 commesse = conta(QStringLiteral(
        "SELECT count(*) FROM Commessa JOIN Scheda ON Scheda.IdScheda = Commessa.IdScheda "
        "WHERE CodiceScheda LIKE :Prefisso AND DescrizioneCommessa = 'Carico, sovrascritta'"));
    const qint64 inconvenienti = conta(QStringLiteral(
        "SELECT count(*) FROM Inconveniente JOIN Commessa ON IDCommessaDMS = IdCommessa JOIN "
        "Scheda ON Scheda.IdScheda = Commessa.IdScheda WHERE CodiceScheda LIKE :Prefisso"));
    // Complaints whose number of operations or parts differs from the constants, i.e. ones saved
    // in part.
    const qint64 aMeta = conta(QStringLiteral(
        "SELECT count(*) FROM Inconveniente i JOIN Commessa ON IDCommessaDMS = i.IdCommessa "
        "JOIN Scheda ON Scheda.IdScheda = Commessa.IdScheda WHERE CodiceScheda LIKE :Prefisso "
        "AND ((SELECT count(*) FROM Operazione o WHERE o.IdInconveniente = i.IdInconveniente) "
        "<> %1 OR (SELECT count(*) FROM Ricambio r WHERE r.IdInconveniente = "
        "i.IdInconveniente) <> %2)")
                                    .arg(kOperazioniPerInconveniente)
                                    .arg(kRicambiPerInconveniente));
    const int detteCommesse = detto.value(QStringLiteral("commesse")).toInt();
    const int detteInconvenienti = detto.value(QStringLiteral("inconvenienti")).toInt();
    // The desk's own JSON is the reference, and each mismatch adds one line of text to the result.
    if (schede != detteCommesse) {
        errori << QStringLiteral("postazione %1: %2 schede, ne ha salvate %3")
                      .arg(numero).arg(schede).arg(detteCommesse);
    }
    // A job order whose overwrite was refused keeps its first description: at most one
    // per refusal.
    if (commesse > detteCommesse ||
        commesse < detteCommesse - detto.value(QStringLiteral("rifiuti")).toInt()) {
        errori << QStringLiteral("postazione %1: %2 commesse sovrascritte su %3")
                      .arg(numero).arg(commesse).arg(detteCommesse);
    }
    if (inconvenienti != detteInconvenienti) {
        errori << QStringLiteral("postazione %1: %2 inconvenienti, ne ha salvati %3")
                      .arg(numero).arg(inconvenienti).arg(detteInconvenienti);
    }
    // Any half-saved complaint is an error, regardless of what the desk reported.
    if (aMeta != 0) {
        errori << QStringLiteral("postazione %1: %2 inconvenienti salvati a metà")
                      .arg(numero).arg(aMeta);
    }
    return errori;
}

void caricoDiOttoPostazioni(const QString& server, Verdetti& verdetti) {
    // Every desk is started before any is waited for, so all eight work on the server at the same
    // time.
    std::vector<std::unique_ptr<QProcess>> postazioni;
    for (int i = 0; i < kPostazioni; ++i) {
        auto processo = std::make_unique<QProcess>();
        // The desks' stderr goes straight to this process's stderr, which keeps their stdout free
        // for the JSON alone.
        processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processo->start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--postazione"), server, QString::number(i),
                         QString::number(kSecondiDiCarico)});
        postazioni.push_back(std::move(processo));
    }
    std::vector<double> salvataggi;
    int rifiuti = 0;
    int commesse = 0;
    QStringList errori;
    QStringList messaggi;
    // The parent's own connection, used only for checking each desk's rows.
    Banco banco([&](TSQLConnection& c) { c.setServer(server); });
    for (int i = 0; i < kPostazioni; ++i) {
        QProcess& processo = *postazioni[i];
        // Desks are waited for in order, each with up to 120 seconds. A timeout is not checked
        // here; it shows up as a nonzero exit code or empty JSON below.
        processo.waitForFinished((kSecondiDiCarico + 60) * 1000);
        const QJsonObject detto =
            QJsonDocument::fromJson(processo.readAllStandardOutput()).object();
        if (processo.exitCode() != 0 || detto.isEmpty()) {
            errori << QStringLiteral("postazione %1: non ha finito").arg(i);
            continue;
        }
        for (const QJsonValue t : detto.value(QStringLiteral("salvataggi")).toArray()) {
            salvataggi.push_back(t.toDouble());
        }
        rifiuti += detto.value(QStringLiteral("rifiuti")).toInt();
        commesse += detto.value(QStringLiteral("commesse")).toInt();
        for (const QJsonValue m : detto.value(QStringLiteral("messaggi")).toArray()) {
            messaggi << m.toString();
        }
        // A desk's rows are checked only after it has finished, so its counts are final.
        errori << righeSbagliate(banco.dm.SQLQueryGeneric, i, detto);
    }
    std::sort(salvataggi.begin(), salvataggi.end());
    // Index size*99/100, capped at the last element. With 1000 saves it picks index 990, with 50
    // saves index 49 (the largest), and with none the result is 0.
    const double p99 =
        salvataggi.empty() ? 0 : salvataggi[std::min(salvataggi.size() - 1,
                                                     salvataggi.size() * 99 / 100)];
    verdetti.nota(QStringLiteral("Carico: %1 postazioni per %2 s, %3 commesse salvate, %4 "
                                 "rifiuti")
                      .arg(kPostazioni).arg(kSecondiDiCarico).arg(commesse).arg(rifiuti));
    for (const QString& messaggio : messaggi) {
        verdetti.nota(QStringLiteral("  rifiuto: ") + QString(messaggio).replace(u'\n', u' '));
    }
    for (const QString& errore : errori) {
        verdetti.nota(QStringLiteral("  ") + errore);
    }
    // A refusal without an Italian sentence in front is a failure that was not explained.
    const bool rifiutiSpiegati = std::all_of(messaggi.begin(), messaggi.end(), [](const QString& m) {
        return m.startsWith(QStringLiteral("Il ")) || m.startsWith(QStringLiteral("La "));
    });
    // The number of mismatch lines is passed as the count of cases.
    verdetti.sotto(QStringLiteral("righe perse, doppie o a metà"), errori.size(), 1,
                   QStringLiteral("casi"));
    verdetti.sotto(QStringLiteral("rifiuti senza messaggio chiaro"), rifiutiSpiegati ? 0 : 1, 1,
                   QStringLiteral("casi"));
    verdetti.confronto(QStringLiteral("99° percentile del salvataggio di un inconveniente"), p99);
}

// Order: recreate the database, migrate, compare the file and the server, the busiest day, one
// large complaint, then the load run.
int misura(const QString& sqlite, const QString& serverBase) {
    Verdetti verdetti;
    const QString server = serverBase + QStringLiteral(" dbname=tavorno_bench");
    {
        // The drop and create go through the postgres maintenance database, since PostgreSQL
        // cannot drop the database a session is connected to. The block ends that connection
        // before the migration.
        auto manutenzione = PostgresConnection::open(
            serverBase + QStringLiteral(" dbname=postgres"), TSQLConnection::kBusyTimeoutMs);
        // WITH (FORCE) ends sessions still open on the old benchmark database so that the drop
        // goes through.
        manutenzione->execute(QStringLiteral("DROP DATABASE IF EXISTS tavorno_bench WITH (FORCE)"));
        // Created from template0, so it starts without any objects of its own.
        manutenzione->execute(QStringLiteral("CREATE DATABASE tavorno_bench TEMPLATE template0"));
    }
    QElapsedTimer orologio;
    orologio.start();
    Migrazione::migra(sqlite, server);
    // Milliseconds are converted to seconds and compared with a limit of 120 s.
    verdetti.sotto(QStringLiteral("migra del database"), msDa(orologio) / 1000.0, 120.0,
                   QStringLiteral("s"));

    Banco suFile([&](TSQLConnection& c) { c.setDatabase(sqlite); });
    Banco suServer([&](TSQLConnection& c) { c.setServer(server); });
    // Both once before measuring, so that caches and the lists' first memory weigh on neither.
    suFile.jobOrders.getAllCommesseFromDB();
    suServer.jobOrders.getAllCommesseFromDB();
    // The same loader, best of 3 on each side. The server figure is given as a ratio to the file
    // figure.
    const double file = minimo(3, [&] { suFile.jobOrders.getAllCommesseFromDB(); });
    const double serverMs = minimo(3, [&] { suServer.jobOrders.getAllCommesseFromDB(); });
    verdetti.confronto(QStringLiteral("getAllCommesseFromDB su SQLite, migliore di 3"), file);
    verdetti.rapporto(QStringLiteral("getAllCommesseFromDB sul server, migliore di 3"), serverMs,
                      file, 1.5);

    // The day is chosen on the server copy, which was just migrated from the file.
    const QDate giorno = giornoPiuPieno(suServer.dm);
    const double giornoMs = minimo(5, [&] {
        suServer.jobOrders.getListaCommesseFromDB(QString::number(giorno.year()),
                                                  QString::number(giorno.month()),
                                                  QString::number(giorno.day()));
    });
    verdetti.sotto(QStringLiteral("lista del giorno più pieno sul server"), giornoMs, 20.0);

    // A fresh job order holds the large complaint, so the next lookup returns only that complaint.
    const CommessaSalvata salvata =
        nuovaCommessa(suServer.jobOrders, QStringLiteral("BENCH-1"), QStringLiteral("999999"));
    const int id = suServer.complaints.SalvaNuovoInconveniente(
        inconveniente(salvata.IDCommessaDMS, 50, 50));
    // Only the job order id is set, since that is the key the complaint lookup is given.
    TCommessa commessa;
    commessa.FIDCommessaDMS = salvata.IDCommessaDMS;
    // Get(0) is the single complaint just saved, with 50 operations and 50 parts.
    TInconveniente grande = suServer.complaints.getListaInconvenientiFromDB(commessa)->Get(0).value();
    // The same unchanged complaint is saved as modified five times, and the fastest save is kept.
    const double conferma = minimo(5, [&] {
        suServer.complaints.SalvaInconvenienteModificato(grande);
    });
    verdetti.sotto(QStringLiteral("\"Conferma\" di 50 operazioni e 50 ricambi sul server"),
                   conferma, 100.0);
    Q_UNUSED(id);

    // The load run comes last, so the single-connection figures above are taken without the desks'
    // traffic.
    caricoDiOttoPostazioni(server, verdetti);
    return verdetti.esito();
}

}  // namespace

// QCoreApplication, because neither the benchmark nor the desks show any window.
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments().mid(1);
    try {
        // The mode used by the desk child processes: server, desk number and seconds.
        if (argomenti.size() == 4 && argomenti.at(0) == QLatin1String("--postazione")) {
            return postazione(argomenti.at(1), argomenti.at(2).toInt(), argomenti.at(3).toInt());
        }
        if (argomenti.size() != 2) {
            QTextStream(stderr) << "Uso: tavorno-bench-server DATABASE.db \"host=... user=...\"\n";
            return 2;
        }
        return misura(argomenti.at(0), argomenti.at(1));
    } catch (const std::exception& error) {
        QTextStream(stderr) << errorMessage(error) << '\n';
        return 1;
    }
}
