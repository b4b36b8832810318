// Another desk for the tests, as a process of its own on the same database (a file path or a
// server's connection string). One action per run:
//   tavorno-postazione-di-prova DATABASE elimina CODICE_SCHEDA
//       deletes the job order of that job card, as a result list does;
//   tavorno-postazione-di-prova DATABASE marca MILLISECONDI CODICE_SCHEDA...
//       takes the write lock, marks the job orders of those cards as sent, prints "tengo" and
//       holds the lock that long before it commits, as an export whose uploader is starting.
// Prints the error's message and exits with 1 when the action fails.

#include "app/ArchivioEsportazione.h"
#include "db/ComplaintStore.h"
#include "db/DatabaseSetup.h"
#include "db/JobOrderStore.h"
#include "db/UnitDB.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>
#include <vector>

namespace {

int esegui(const QStringList& argomenti) {
    TDataModule1 dm;
    const QString& database = argomenti.at(0);
    if (DatabaseSetup::isServer(database)) {
        dm.SQLConnection1.setServer(database);
    } else {
        dm.SQLConnection1.setDatabase(database);
    }
    ComplaintStore complaints(dm);
    JobOrderStore jobOrders(dm, complaints);
    const QString& azione = argomenti.at(1);
    if (azione == QLatin1String("elimina") && argomenti.size() == 3) {
        jobOrders.EliminaCommesse(
            {jobOrders.getCommessaFromIdScheda(jobOrders.GetIdSchedaFromScheda(argomenti.at(2)))});
        return 0;
    }
    if (azione == QLatin1String("marca") && argomenti.size() >= 4) {
        TListaCommesse lista;
        for (const QString& codice : argomenti.mid(3)) {
            lista.Add(jobOrders.getCommessaFromIdScheda(jobOrders.GetIdSchedaFromScheda(codice)));
        }
        ArchivioEsportazione archivio(jobOrders);
        archivio.conLockDiScrittura([&] {
            archivio.ImpostaCommesseComeInviate(lista);
            QTextStream(stdout) << "tengo\n" << Qt::flush;
            QThread::msleep(argomenti.at(2).toULong());
        });
        return 0;
    }
    QTextStream(stderr) << "Uso: tavorno-postazione-di-prova DATABASE elimina CODICE | marca MS "
                           "CODICE...\n";
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments().mid(1);
    if (argomenti.size() < 2) {
        return esegui({QString(), QString()});
    }
    try {
        return esegui(argomenti);
    } catch (const std::exception& error) {
        QTextStream(stdout) << errorMessage(error) << '\n';
        return 1;
    }
}
