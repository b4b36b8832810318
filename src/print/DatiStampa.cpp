/*
 * Gathers, from the job order store and the reference tables, everything one job order's sheets
 * print: the order, its customer and vehicle when their rows exist, the code-to-name maps, the
 * dealer's name and today's date.
 */
#include "print/DatiStampa.h"

#include "app/Settings.h"
#include "db/JobOrderStore.h"

std::optional<DatiStampa> caricaDatiStampa(JobOrderStore& jobOrders, ReferenceTables& riferimenti,
                                           const QString& idCommessa) {
    DatiStampa dati;
    // The order is reached through its job card id; the check below refuses a result whose order
    // id is empty or differs from the one asked for.
    dati.commessa =
        jobOrders.getCommessaFromIdScheda(jobOrders.GetIdSchedaFromIdCommessa(idCommessa));
    // A job card without its job order reads as an empty one.
    if (dati.commessa.FIDCommessaDMS.isEmpty() || dati.commessa.FIDCommessaDMS != idCommessa) {
        return std::nullopt;
    }
    if (jobOrders.EsisteCliente(dati.commessa.FIdCliente)) {
        dati.cliente = jobOrders.getClienteFromDB(dati.commessa.FIdCliente);
    }
    const QHash<int, TVeicolo> veicoli = jobOrders.getVeicoliFromDB({dati.commessa.FIdVeicolo});
    if (veicoli.contains(dati.commessa.FIdVeicolo)) {
        dati.veicolo = veicoli.value(dati.commessa.FIdVeicolo);
        dati.nomeMarca = riferimenti.getNomeMarca(dati.veicolo->FCodiceMarca);
        if (dati.nomeMarca.isEmpty()) {
            dati.nomeMarca = dati.veicolo->FCodiceMarca;
        }
    }
    RigheRiferimento tipi;
    riferimenti.CaricaTipiIntervento(tipi);
    dati.tipiIntervento = tipi.map;
    RigheRiferimento carichi;
    riferimenti.CaricaCodiciACarico(carichi);
    dati.codiciACarico = carichi.map;
    dati.nomeOfficina = Settings::read(QStringLiteral("NomeOfficina"));
    dati.dataStampa = QDate::currentDate();
    return dati;
}
