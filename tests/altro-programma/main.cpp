// Another program of the workstation holding one of Tavorno's files while a test acts:
//   tavorno-altro-programma file PATH      reads the file and keeps it open, as a viewer or
//                                          the uploader does;
//   tavorno-altro-programma database PATH  holds the database in an exclusive transaction
//                                          with a row written.
// It prints "pronto" once it holds the file and lets go when its standard input closes;
// then a file holder prints, in hexadecimal digits (which no text mode alters), what it
// reads through the handle it kept.

#include <sqlite3.h>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <iostream>

namespace {

void waitForStandardInputToClose() {
    std::puts("pronto");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
}

int holdFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::cerr << file.errorString().toStdString() << '\n';
        return 1;
    }
    file.readAll();
    waitForStandardInputToClose();
    file.seek(0);
    std::puts(file.readAll().toHex().constData());
    return 0;
}

int holdDatabase(const QString& path) {
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    char* error = nullptr;
    if (opened != SQLITE_OK ||
        sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT INTO Veicolo (Targa) VALUES ('ALTRO');",
                     nullptr, nullptr, &error) != SQLITE_OK) {
        std::cerr << (error ? error : sqlite3_errmsg(db)) << '\n';
        sqlite3_free(error);
        sqlite3_close(db);
        return 1;
    }
    waitForStandardInputToClose();
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("file")) {
        return holdFile(arguments[2]);
    }
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("database")) {
        return holdDatabase(arguments[2]);
    }
    std::cerr << "uso: tavorno-altro-programma file|database PERCORSO\n";
    return 2;
}
