#pragma once

#include <QString>
#include <QStringList>

// One sub-command of tavorno-admin: its name, its usage and help, and what it runs with the
// arguments that follow its name. Returns the exit status.
struct AdminCommand {
    QString name;
    QString usage;
    QString help;
    int (*run)(const QStringList& arguments);
    // Takes options, words beginning with "-"; any other command refuses such a word, so that
    // none is ever taken for a file name.
    bool takesOptions = false;
    // Draws pages: runs in a QGuiApplication, which gives fonts and painting, on Qt's
    // offscreen platform, so that it needs no screen.
    bool draws = false;
};

// Output helpers: text to standard output or standard error, UTF-8, one line each; the
// program's line breaks (CR LF) become the terminal's.
void printOut(const QString& text);
void printErr(const QString& text);

int runInitDb(const QStringList& arguments);
int runCheckDb(const QStringList& arguments);
int runBackup(const QStringList& arguments);
int runMigra(const QStringList& arguments);
int runDmsShow(const QStringList& arguments);
int runExport(const QStringList& arguments);
int runStampa(const QStringList& arguments);
int runTrova(const QStringList& arguments);
