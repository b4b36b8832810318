// Times printing a job order of 10 complaints, each with 50 operations and 50 parts, added to
// a copy of a prepared database (see GeneraDatabase.cpp) in a working folder of its own with
// the demo's privacy notice:
// - `tavorno-admin stampa` writing both sheets to a PDF, the whole run of the program from its
//   start to its end (target: under 300 ms), the first run and the best of 5; beside it,
//   in this process, where the time goes: loading the job order, describing the sheets,
//   laying out, drawing and writing the PDF;
// - "Stampa..." of the main window, from the click to the preview painted on screen
//   (target: under 500 ms), the first click of the process and the best of 5.
//
//   tavorno-bench-stampa PERCORSO

#include "Verdetti.h"
#include "db/ComplaintStore.h"
#include "db/JobOrderStore.h"
#include "db/ReferenceTables.h"
#include "db/UnitDB.h"
#include "platform/Errors.h"
#include "platform/Interaction.h"
#include "platform/Memory.h"
#include "print/DatiStampa.h"
#include "print/StampaDocumenti.h"
#include "ui/Tavorno.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

// The job order's size: 10 complaints, each with 50 operations and 50 parts, so the order holds
// 500 operations and 500 parts in all.
constexpr int kInconvenienti = 10;
constexpr int kVoci = 50;
// The number of runs in each best-of measure; where a first run is reported, it is measured
// separately before these runs.
constexpr int kVolte = 5;

// Wall-clock milliseconds of one call: nsecsElapsed is in nanoseconds and is divided by 1e6, so
// 2,500,000 ns gives 2.5 ms. An exception from the work passes through, and no time is returned.
double tempoDi(const std::function<void()>& lavoro) {
    QElapsedTimer orologio;
    orologio.start();
    lavoro();
    return static_cast<double>(orologio.nsecsElapsed()) / 1e6;
}

// Starts at 1e300, so the first measure always replaces it; with volte at 0 or less, 1e300 itself
// is returned.
double migliorDi(int volte, const std::function<double()>& misura) {
    double meglio = 1e300;
    for (int i = 0; i < volte; ++i) {
        meglio = std::min(meglio, misura());
    }
    return meglio;
}

// The user who looks at the preview: the clock stops once it is painted on screen.
class UtenteCheGuarda : public Interaction {
public:
    // Any message box during the bench means the print path took an unexpected turn, so it becomes
    // a TavornoError carrying the title and text, and the measure ends.
    void showMessage(const QString& title, const QString& text) override {
        throw TavornoError(QStringLiteral("Messaggio inatteso (%1): %2").arg(title, text));
    }
    void showSimpleMessage(const QString& text) override { showMessage(QString(), text); }
    // Confirmations and questions also throw through showMessage, so their return value is never
    // reached.
    bool confirm(const QString& text) override {
        showMessage(QString(), text);
        return false;
    }
    bool confirmWarning(const QString& title, const QString& text) override {
        showMessage(title, text);
        return false;
    }
    bool ask(const QString& text) override { return confirm(text); }
    void reportError(const QString& text) override { throw TavornoError(text); }
    // Only the print preview is expected here. It is shown, pending events are processed, and grab
    // renders it into a pixmap, which forces a paint. All of this happens before the click
    // returns, so the timed interval includes the painting.
    int showModal(QObject& window) override {
        auto* anteprima = qobject_cast<QPrintPreviewDialog*>(&window);
        if (anteprima == nullptr) {
            throw TavornoError(
                QStringLiteral("Finestra inattesa: %1").arg(window.metaObject()->className()));
        }
        anteprima->show();
        QApplication::processEvents();
        anteprima->grab();
        // The page count is kept so that the caller can compare it with the page count of the PDF
        // written in process.
        pagine = anteprima->findChild<QPrintPreviewWidget*>()->pageCount();
        // The dialog is hidden and 0 is returned as its result, instead of waiting for a user, so
        // the click can return.
        anteprima->hide();
        return 0;
    }
    void endProgram() override {}
    bool endRequested() const override { return false; }

    // The page count of the last preview shown; 0 until the first one.
    int pagine = 0;
};

// The working folder: a copy of the database holding the job order to print, the settings
// and the demo's notice.
class Banco {
public:
    // The steps run in this order. The database is copied, the settings and the notice are
    // written, the temporary folder becomes the current folder, and the connection is pointed at
    // the copy. Only then is the job order stored.
    explicit Banco(const QString& database) {
        // Fails when the temporary folder could not be created or the copy does not succeed;
        // QFile::copy also refuses a target that already exists.
        if (!cartella_.isValid() ||
            !QFile::copy(database, cartella_.filePath(QStringLiteral("KORVADEX.db")))) {
            throw TavornoError(QStringLiteral("Impossibile copiare %1").arg(database));
        }
        scrivi(QStringLiteral("KORVADEX.ini"),
               "[Params]\nDBPath=KORVADEX.db\nCodiceOfficina=0123456\n"
               "NomeOfficina=Autofficina Demo S.r.l.\n");
        QFile::copy(QStringLiteral(TAVORNO_INFORMATIVA_DEMO),
                    cartella_.filePath(QStringLiteral("informativa.txt")));
        QDir::setCurrent(cartella_.path());
        dm_.SQLConnection1.setDatabase(cartella_.filePath(QStringLiteral("KORVADEX.db")));
        // The same workshop code as the one written in KORVADEX.ini above, given to the store
        // directly.
        jobOrders_.setCodiceOfficina(QStringLiteral("0123456"));
        id_ = memorizzaCommessa();
    }

    QString id() const { return id_; }
    QString cartella() const { return cartella_.path(); }
    TDataModule1& dm() { return dm_; }
    JobOrderStore& jobOrders() { return jobOrders_; }
    ReferenceTables& riferimenti() { return riferimenti_; }

private:
    void scrivi(const QString& nome, const QByteArray& testo) {
        QFile file(cartella_.filePath(nome));
        if (!file.open(QIODevice::WriteOnly) || file.write(testo) != testo.size()) {
            throw TavornoError(QStringLiteral("Impossibile scrivere %1").arg(nome));
        }
    }

    // Stores one new job order with its customer and vehicle, then adds kInconvenienti complaints
    // to it, each holding kVoci operations and kVoci parts. Returns the id the store gave the job
    // order.
    QString memorizzaCommessa() {
        const TCommessa nuova =
            TCommessa::Create(QString(), QStringLiteral("Banco di prova della stampa"), QString(),
                              QStringLiteral("380"), QStringLiteral("BANCO-STAMPA"), QString(),
                              QStringLiteral("00001"), -1, -1, nullptr, false);
        const TCliente cliente =
            TCliente::Create(QStringLiteral("00001"), QStringLiteral("Banco di prova"),
                             QStringLiteral("00000000000"), QStringLiteral("N"), QString(), true,
                             false, true, false, true, false);
        const TVeicolo veicolo =
            TVeicolo::Create(-1, QStringLiteral("ZZ999ZZ"), QStringLiteral("50"),
                             QStringLiteral("3120BXA"), QStringLiteral("04567891"));
        const QString id = jobOrders_.SalvaNuovaCommessa(nuova, cliente, veicolo).IDCommessaDMS;
        for (int i = 1; i <= kInconvenienti; ++i) {
            auto operazioni = std::make_shared<TListaOperazioni>();
            auto ricambi = std::make_shared<TListaRicambi>();
            for (int j = 1; j <= kVoci; ++j) {
                // Prices run "1,50", "2,50" … "50,50", and codes are padded with zeros to six
                // digits: j = 7 gives "A000007".
                operazioni->Add(TOperazione::Create(
                    -1, -1, QStringLiteral("%1,50").arg(j),
                    QStringLiteral("A%1").arg(j, 6, 10, QLatin1Char('0')),
                    QStringLiteral("Sostituzione dell'elemento n. %1 dell'impianto frenante")
                        .arg(j),
                    u'C'));
                // Part codes are 7736 followed by j in four digits: j = 12 gives "77360012".
                ricambi->Add(TRicambio::Create(
                    -1, -1, QStringLiteral("7736%1").arg(j, 4, 10, QLatin1Char('0')),
                    QStringLiteral("Pastiglia freno anteriore n. %1").arg(j), u'G'));
            }
            complaints_.SalvaNuovoInconveniente(TInconveniente::Create(
                -1, id, QStringLiteral("Rumore ai freni in frenata, n. %1").arg(i), u'C', u'M',
                operazioni, ricambi));
        }
        return id;
    }

    // Members are built in the order they are declared. So the folder exists first, the data
    // module comes before the stores that take it by reference, and complaints_ comes before
    // jobOrders_, which receives it.
    QTemporaryDir cartella_;
    TDataModule1 dm_;
    ComplaintStore complaints_{dm_};
    JobOrderStore jobOrders_{dm_, complaints_};
    ReferenceTables riferimenti_{dm_};
    QString id_;
};

// One run of tavorno-admin stampa, from its start to its end.
double stampaConLoStrumento(const Banco& banco) {
    // Runs in the working folder, so the tool reads the KORVADEX.ini written there and writes
    // commessa.pdf there. The time includes the process's start-up, and waitForFinished gives up
    // after 60 s. A failed or crashed run throws with the tool's standard error.
    QProcess strumento;
    strumento.setWorkingDirectory(banco.cartella());
    const double ms = tempoDi([&] {
        strumento.start(QStringLiteral(TAVORNO_ADMIN_PATH),
                        {QStringLiteral("stampa"), QStringLiteral("--commessa"), banco.id(),
                         QStringLiteral("--out"), QStringLiteral("commessa.pdf")});
        strumento.waitForFinished(60000);
    });
    if (strumento.exitStatus() != QProcess::NormalExit || strumento.exitCode() != 0) {
        throw TavornoError(QStringLiteral("tavorno-admin stampa non è riuscito: %1")
                               .arg(QString::fromUtf8(strumento.readAllStandardError())));
    }
    return ms;
}

// Measures in three stages: first the tool, then the in-process stages, then the preview. Each
// in-process stage uses the result of the one before (dati, then fogli, then pagine), and the
// preview's page count must equal pagine.
void misura(const QString& percorso, Verdetti& verdetti) {
    Banco banco(percorso);

    verdetti.nota(QStringLiteral("commessa di %1 inconvenienti, %2 operazioni e %2 ricambi "
                                 "ciascuno")
                      .arg(kInconvenienti)
                      .arg(kVoci));
    verdetti.confronto(QStringLiteral("tavorno-admin stampa, la prima"),
                       stampaConLoStrumento(banco));
    verdetti.sotto(QStringLiteral("tavorno-admin stampa, migliore di %1").arg(kVolte),
                   migliorDi(kVolte, [&] { return stampaConLoStrumento(banco); }), 300.0);

    // Empty until the first load; the description stage dereferences it, so loading must run
    // before it.
    std::optional<DatiStampa> dati;
    QList<Sheet> fogli;
    int pagine = 0;
    verdetti.confronto(QStringLiteral("  caricamento della commessa"), migliorDi(kVolte, [&] {
                           return tempoDi([&] {
                               dati = caricaDatiStampa(banco.jobOrders(), banco.riferimenti(),
                                                       banco.id());
                           });
                       }));
    verdetti.confronto(QStringLiteral("  descrizione dei fogli"), migliorDi(kVolte, [&] {
                           return tempoDi([&] {
                               fogli = fogliDellaCommessa(*dati, DocumentiDaStampare::Entrambi);
                           });
                       }));
    // Written beside the tool's commessa.pdf under another name.
    const QString pdf = QDir(banco.cartella()).filePath(QStringLiteral("in-processo.pdf"));
    verdetti.confronto(
        QStringLiteral("  impaginazione, disegno e scrittura del PDF"), migliorDi(kVolte, [&] {
            return tempoDi([&] { pagine = scriviPdf(fogli, pdf, QStringLiteral("Banco")); });
        }));
    verdetti.nota(QStringLiteral("%1 pagine").arg(pagine));

    // The main window runs on the Banco's data module, so it sees the copied database. The
    // workshop code, the selected job order and the enabled button are set directly instead of
    // through the window's own controls.
    TFormTavorno tavorno(banco.dm());
    tavorno.jobOrders.setCodiceOfficina(QStringLiteral("0123456"));
    tavorno.CommessaSelezionata.FIDCommessaDMS = banco.id();
    tavorno.ButtonStampa->setEnabled(true);
    tavorno.show();
    // Lets the window lay out and paint before the first click is timed.
    QApplication::processEvents();
    UtenteCheGuarda utente;
    // utente is handed to the scope for as long as the clicks below run.
    InteractionScope scope(utente);
    const auto anteprima = [&] {
        // The click returns only after showModal has shown and painted the preview, so the timed
        // interval covers it.
        const double ms = tempoDi([&] { tavorno.ButtonStampa->click(); });
        // A preview whose page count differs from the PDF written in process fails the bench.
        if (utente.pagine != pagine) {
            throw TavornoError(QStringLiteral("L'anteprima mostra %1 pagine invece di %2.")
                                   .arg(utente.pagine)
                                   .arg(pagine));
        }
        return ms;
    };
    verdetti.confronto(QStringLiteral("anteprima di \"Stampa...\" dal clic, la prima"),
                       anteprima());
    verdetti.sotto(
        QStringLiteral("anteprima di \"Stampa...\" dal clic, migliore di %1").arg(kVolte),
        migliorDi(kVolte, anteprima), 500.0);
}

}  // namespace

int main(int argc, char* argv[]) {
    keepFreedMemory();  // as the program does
    // With no platform chosen, offscreen lets the bench run without a display; a platform already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // The arguments after the program's name: exactly one, the database path, is accepted;
    // anything else exits with code 2.
    const QStringList argomenti = QCoreApplication::arguments().mid(1);
    if (argomenti.size() != 1) {
        QTextStream(stderr) << "Uso: tavorno-bench-stampa PERCORSO\n";
        return 2;
    }
    Verdetti verdetti;
    try {
        // Made absolute before Banco changes the current folder, which would otherwise change what
        // a relative path points to.
        misura(QFileInfo(argomenti[0]).absoluteFilePath(), verdetti);
    } catch (const std::exception& error) {
        // Any failure, including a message box the user would have seen, ends the bench with exit
        // code 1.
        QTextStream(stderr) << errorMessage(error) << '\n';
        return 1;
    }
    // Otherwise the exit code comes from the verdicts against the targets.
    return verdetti.esito();
}
