/*
 * Runs tavorno-admin itself. The sub-command is found from the raw first argument before any Qt
 * application exists, because a command that draws needs a QGuiApplication on the offscreen
 * platform. After that, main answers --version and help. Any other known command goes through
 * runCommand, which answers -h/--help and refuses option-like words for commands that take no
 * options. kCommands drives both dispatch and help text. printOut and printErr, used by every
 * command, are defined here.
 */
#include "AdminCommand.h"

#include "Version.h"
#include "platform/ConsoleText.h"
#include "platform/LinguaItaliana.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Builds a fresh stream for each line, so each line is flushed when the stream is destroyed. Every
// CR LF becomes a bare LF before the final line break is added.
void printLine(FILE* stream, const QString& text) {
    QTextStream(stream) << QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                        << '\n';
}

// The order of this list is the order of the help. The first bool is takesOptions and the second
// is draws, given by position. Names must differ, because commandNamed returns the first match.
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
     runExport, true},
    {QStringLiteral("stampa"),
     QStringLiteral("stampa --commessa N --out FILE.pdf [--solo commessa|privacy]"),
     QStringLiteral("Scrive in un PDF i fogli da firmare della commessa N, come li stampa "
                    "Tavorno: la commessa di lavoro e il modulo dei consensi privacy (con "
                    "--solo, uno dei due). Database, codice e nome dell'officina da KORVADEX.ini, "
                    "informativa da informativa.txt, nella cartella di lavoro. Il file è scritto "
                    "intero o per niente; non serve uno schermo."),
     runStampa, true, true},
    {QStringLiteral("trova"), QStringLiteral("trova TESTO"),
     QStringLiteral("Elenca le commesse che Tavorno trova con \"Trova:\": quelle la cui targa, "
                    "telaio, ragione sociale, codice cliente, codice fiscale o partita IVA, "
                    "scheda, numero di commessa o descrizione contiene ogni parola di TESTO "
                    "(maiuscole e accenti non contano), già inviate comprese; database da "
                    "KORVADEX.ini nella cartella di lavoro. Una riga per commessa, in ordine di "
                    "numero, con i campi separati da tabulazioni: data (AAAA-MM-GG), numero, "
                    "scheda, targa, ragione sociale, codice cliente, inviata (0 o 1), "
                    "descrizione. Esce con stato 0 se ha trovato qualcosa, 1 se non ha trovato "
                    "nulla, 2 su un errore. Anche una parola che comincia con \"-\" è testo da "
                    "cercare."),
     runTrova, true},
};

// The width that wrapped() fills, margin included.
constexpr qsizetype kColumns = 80;

// `text` in lines of at most 80 columns, each after `indent` blanks; a word longer than a
// line stands on a line of its own.
QString wrapped(const QString& text, qsizetype indent) {
    const QString margin(indent, u' ');
    QStringList lines;
    QString line;
    // Splitting on single blanks and skipping empty parts collapses runs of blanks. A line break
    // inside the text is not a break point.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The word moves to a new line when margin, line, blank and word would exceed 80. With
        // indent 6, a 70-character line and a 4-character word: 6 + 70 + 1 + 4 = 81, so it breaks.
        // On an empty line the word is always taken, however long.
        if (!line.isEmpty() && margin.size() + line.size() + 1 + word.size() > kColumns) {
            lines << margin + line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty()) {
        lines << margin + line;
    }
    // Lines are joined with \n and the result has no final line break; printLine adds it.
    return lines.join(u'\n');
}

// The four numbers come from the macros in Version.h.
QString version() {
    return QStringLiteral("tavorno-admin %1.%2.%3.%4")
        .arg(TAVORNO_VERSION_MAJOR)
        .arg(TAVORNO_VERSION_MINOR)
        .arg(TAVORNO_VERSION_RELEASE)
        .arg(TAVORNO_VERSION_BUILD);
}

void printHelp() {
    // printLine ends every call with a line break, so the \n inside the text leaves a blank line
    // before "Uso:".
    printOut(QStringLiteral("tavorno-admin: strumenti di servizio di Tavorno.\n\nUso:"));
    for (const AdminCommand& command : kCommands) {
        // Each command prints as its usage line, with its help wrapped beneath at an indent of 6.
        printOut(QStringLiteral("  tavorno-admin ") + command.usage + u'\n' +
                 wrapped(command.help, 6));
    }
    printOut(QStringLiteral("  tavorno-admin help [COMANDO], -h, --help\n") +
             wrapped(QStringLiteral("Mostra questo aiuto, o quello del comando."), 6));
    printOut(QStringLiteral("  tavorno-admin --version\n") +
             wrapped(QStringLiteral("Mostra la versione."), 6));
    printOut(QStringLiteral("\n") +
             wrapped(QStringLiteral("Ogni comando risponde a -h o --help con il proprio uso. "
                                    "backup, dms-show, export, stampa e trova leggono "
                                    "KORVADEX.ini della cartella in cui si eseguono: "
                                    "eseguirli nella cartella di lavoro di Tavorno."),
                     0));
}

void printCommandHelp(const AdminCommand& command) {
    // A single command's help is indented by only 2, under the "Uso:" line.
    printOut(QStringLiteral("Uso: tavorno-admin ") + command.usage + u'\n' +
             wrapped(command.help, 2));
}

bool asksForHelp(const QString& word) {
    return word == QLatin1String("-h") || word == QLatin1String("--help");
}

// Linear search by exact, case-sensitive name; returns null for an unknown name.
const AdminCommand* commandNamed(const QString& name) {
    for (const AdminCommand& command : kCommands) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

int runCommand(const AdminCommand& command, const QStringList& arguments) {
    // A help word anywhere among the arguments wins, before the option check. -h and --help are
    // therefore never passed to run, not even for a command that takes options.
    if (std::any_of(arguments.begin(), arguments.end(), asksForHelp)) {
        printCommandHelp(command);
        return 0;
    }
    // A word that looks like an option is never taken for a file: "--help" made a database
    // of that name. A file whose name begins with "-" is written ./-name.
    if (!command.takesOptions) {
        // Checked before run, so nothing is opened or created when a word is refused.
        for (const QString& word : arguments) {
            if (word.startsWith(u'-')) {
                printErr(QStringLiteral("Opzione sconosciuta per %1: %2").arg(command.name, word));
                printErr(QStringLiteral("Uso: tavorno-admin ") + command.usage);
                return 2;
            }
        }
    }
    // The status is the command's own.
    return command.run(arguments);
}

// The application a command runs in: a command that draws gets fonts and painting on the
// offscreen platform, whatever screen there is or is not.
std::unique_ptr<QCoreApplication> applicationFor(const AdminCommand* command, int& argc,
                                                 char* argv[]) {
    // With no command, or an unknown one, a QCoreApplication without painting is used.
    if (command != nullptr && command->draws) {
        // Set before the QGuiApplication is built, because Qt reads QT_QPA_PLATFORM while building
        // it. Any value already in the environment is replaced.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

// Public so that every command file can use it; it goes to standard output.
void printOut(const QString& text) {
    printLine(stdout, text);
}

// Public like printOut, and writes to standard error.
void printErr(const QString& text) {
    printLine(stderr, text);
}

int main(int argc, char* argv[]) {
    // Read from argv before any application exists, since the class of the application depends on
    // the command. The word is decoded with the local 8-bit encoding.
    const AdminCommand* command =
        argc > 1 ? commandNamed(QString::fromLocal8Bit(argv[1])) : nullptr;
    // argc is passed by reference because Qt may take its own arguments out of argv.
    const std::unique_ptr<QCoreApplication> application = applicationFor(command, argc, argv);
    usaLinguaItaliana();
    // Kept alive until main returns, across every print below.
    const Utf8Console console;
    // Drops the program's own name, leaving the command name first.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // No command at all prints the full help with status 2, since nothing was run.
    if (arguments.isEmpty()) {
        printHelp();
        return 2;
    }
    const QString name = arguments.takeFirst();
    // --version is recognised only as the first word.
    if (name == QLatin1String("--version")) {
        printOut(version());
        return 0;
    }
    // "help X", "-h X" and "--help X" show the help of X when X is a known command and the full
    // help otherwise. The status is 0 either way, even for an unknown X.
    if (asksForHelp(name) || name == QLatin1String("help")) {
        const AdminCommand* asked = arguments.isEmpty() ? nullptr : commandNamed(arguments.first());
        if (asked != nullptr) {
            printCommandHelp(*asked);
        } else {
            printHelp();
        }
        return 0;
    }
    // command was found from the same first word before the application existed, so here it names
    // the command to run.
    if (command != nullptr) {
        return runCommand(*command, arguments);
    }
    // An unknown command gets the error, then the full help, with status 2.
    printErr(QStringLiteral("Comando sconosciuto: %1").arg(name));
    printHelp();
    return 2;
}
