#include "AdminCommand.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

void printLine(FILE* stream, const QString& text) {
    QTextStream(stream) << QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                        << '\n';
}

const QList<AdminCommand> kCommands = {
    {QStringLiteral("init-db"), QStringLiteral("init-db PERCORSO|postgresql://..."),
     QStringLiteral("Crea un nuovo database Tavorno pronto all'uso (tabelle e dati di "
                    "riferimento): un file SQLite, oppure le tabelle in un database vuoto di un "
                    "server PostgreSQL (stringa di connessione o URI di libpq). Non sovrascrive "
                    "un file esistente né un database che ha già tabelle."),
     runInitDb},
    {QStringLiteral("check-db"), QStringLiteral("check-db PERCORSO|postgresql://..."),
     QStringLiteral("Elenca ciò che manca al database (tabelle, colonne, chiavi esterne, "
                    "indici) e i danni che il controllo di integrità vi trova. Attende un "
                    "database occupato come Tavorno e non vi scrive nulla. Esce con stato "
                    "diverso da 0 se manca qualcosa o il file è danneggiato."),
     runCheckDb},
    {QStringLiteral("backup"), QStringLiteral("backup DESTINAZIONE"),
     QStringLiteral("Scrive una copia coerente del database indicato da KORVADEX.ini (nella "
                    "cartella di lavoro), anche mentre Tavorno è in uso, e la verifica. Con "
                    "DBServer la copia è di pg_dump (formato custom, verificata con pg_restore "
                    "--list), altrimenti del file di DBPath. DESTINAZIONE è il file della copia, "
                    "oppure una cartella esistente, in cui la copia prende il nome del database "
                    "con data e ora. Non sovrascrive un file esistente."),
     runBackup},
    {QStringLiteral("migra"), QStringLiteral("migra KORVADEX.db postgresql://..."),
     QStringLiteral("Copia ogni riga del database SQLite in un database vuoto del server "
                    "PostgreSQL, in una sola transazione e con gli stessi numeri (id); poi "
                    "controlla tabella per tabella il numero di righe e un'impronta delle righe "
                    "su entrambi i lati. Rifiuta un database che contiene già dati; se qualcosa "
                    "non riesce, il database di destinazione resta com'era."),
     runMigra},
    {QStringLiteral("dms-show"), QStringLiteral("dms-show [FILE]"),
     QStringLiteral("Mostra in JSON che cosa Tavorno prende dal documento della scheda DMS "
                    "(di norma DOCT.ini nella cartella del DMS), senza chiedere né scrivere "
                    "nulla. La scheda è cercata nel database indicato da KORVADEX.ini; senza "
                    "database è considerata nuova. Esce con stato diverso da 0 solo se il "
                    "file non si può leggere."),
     runDmsShow},
    {QStringLiteral("export"), QStringLiteral("export --date AAAA-MM-GG [--out FILE]"),
     QStringLiteral("Esporta nel formato del costruttore le commesse di quel giorno (database e "
                    "codice officina da KORVADEX.ini nella cartella di lavoro; file predefinito "
                    "KORVADEX.XML nella cartella del DMS). Non avvia l'invio e non segna nulla "
                    "come inviato."),
     runExport},
    {QStringLiteral("stampa"),
     QStringLiteral("stampa --commessa N --out FILE.pdf [--solo commessa|privacy]"),
     QStringLiteral("Scrive in un PDF i fogli da firmare della commessa N, come li stampa "
                    "Tavorno: la commessa di lavoro e il modulo dei consensi privacy (con "
                    "--solo, uno dei due). Database, codice e nome dell'officina da KORVADEX.ini, "
                    "informativa da informativa.txt, nella cartella di lavoro. Il file è scritto "
                    "intero o per niente; non serve uno schermo."),
     runStampa, true},
    {QStringLiteral("trova"), QStringLiteral("trova TESTO"),
     QStringLiteral("Elenca le commesse che Tavorno trova con \"Trova:\": quelle la cui targa, "
                    "telaio, ragione sociale, codice cliente, codice fiscale o partita IVA, "
                    "scheda, numero di commessa o descrizione contiene ogni parola di TESTO "
                    "(maiuscole e accenti non contano), già inviate comprese; database da "
                    "KORVADEX.ini nella cartella di lavoro. Una riga per commessa, in ordine di "
                    "numero, con i campi separati da tabulazioni: data (AAAA-MM-GG), numero, "
                    "scheda, targa, ragione sociale, codice cliente, inviata (0 o 1), "
                    "descrizione. Esce con stato 0 se ha trovato qualcosa, 1 se non ha trovato "
                    "nulla, 2 su un errore."),
     runTrova},
};

void printHelp() {
    printOut(QStringLiteral("tavorno-admin: strumenti di servizio di Tavorno.\n\nUso:"));
    for (const AdminCommand& command : kCommands) {
        printOut(QStringLiteral("  tavorno-admin %1\n      %2").arg(command.usage, command.help));
    }
    printOut(QStringLiteral("  tavorno-admin --help\n      Mostra questo aiuto."));
}

const AdminCommand* commandNamed(const QString& name) {
    for (const AdminCommand& command : kCommands) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

// The application a command runs in: a command that draws gets fonts and painting on the
// offscreen platform, whatever screen there is or is not.
std::unique_ptr<QCoreApplication> applicationFor(const AdminCommand* command, int& argc,
                                                 char* argv[]) {
    if (command != nullptr && command->draws) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

void printOut(const QString& text) {
    printLine(stdout, text);
}

void printErr(const QString& text) {
    printLine(stderr, text);
}

int main(int argc, char* argv[]) {
    const AdminCommand* command =
        argc > 1 ? commandNamed(QString::fromLocal8Bit(argv[1])) : nullptr;
    const std::unique_ptr<QCoreApplication> application = applicationFor(command, argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help") ||
        arguments.first() == QLatin1String("-h")) {
        printHelp();
        return arguments.isEmpty() ? 2 : 0;
    }
    const QString name = arguments.takeFirst();
    if (command != nullptr) {
        return command->run(arguments);
    }
    printErr(QStringLiteral("Comando sconosciuto: %1").arg(name));
    printHelp();
    return 2;
}
