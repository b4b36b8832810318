#include "AdminCommand.h"
#include "StoresOfTheSettings.h"

#include "model/Trova.h"
#include "platform/Errors.h"
#include "platform/OneLine.h"

#include <algorithm>
#include <vector>

namespace {

// One job order as a line of tab-separated fields: date, number, job card, plate, customer
// name and id, sent (0 or 1), description. A tab or line break inside a field becomes a
// blank, so that every job order is one line of as many fields.
QString rigaDi(const TCommessa& commessa, const DettagliCommessa& dettagli) {
    QStringList campi;
    for (const QString& campo :
         {commessa.FDataCommessa, commessa.FIDCommessaDMS, commessa.FCodiceScheda, dettagli.targa,
          dettagli.ragioneSociale, commessa.FIdCliente,
          dettagli.inviata ? QStringLiteral("1") : QStringLiteral("0"),
          commessa.FDescrizioneCommessa}) {
        campi << oneLine(campo);
    }
    return campi.join(u'\t');
}

}  // namespace

int runTrova(const QStringList& arguments) {
    if (arguments.isEmpty()) {
        printErr(QStringLiteral("Uso: tavorno-admin trova TESTO"));
        return 2;
    }
    try {
        StoresOfTheSettings stores;
        const TListaCommesse commesse = stores.jobOrders.getAllCommesseSenzaInconvenienti();
        const std::vector<DettagliCommessa> dettagli =
            stores.jobOrders.getDettagliCommesse(commesse);
        const TestiTrovabili testi(commesse, dettagli);
        const Trova trova(arguments.join(u' '));

        std::vector<int> trovate;
        for (int riga = 0; riga < testi.count(); ++riga) {
            if (testi.trova(riga, trova)) {
                trovate.push_back(riga);
            }
        }
        std::stable_sort(trovate.begin(), trovate.end(), [&](int a, int b) {
            return (commesse.begin() + a)->FIDCommessaDMS.toLongLong() <
                   (commesse.begin() + b)->FIDCommessaDMS.toLongLong();
        });
        for (const int riga : trovate) {
            printOut(rigaDi(*(commesse.begin() + riga), dettagli[static_cast<size_t>(riga)]));
        }
        return trovate.empty() ? 1 : 0;
    } catch (const std::exception& error) {
        printErr(errorMessage(error));
        return 2;
    }
}
