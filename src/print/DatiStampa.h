#pragma once

#include "db/ReferenceTables.h"
#include "model/ClassCliente.h"
#include "model/ClassCommessa.h"
#include "model/ClassVeicolo.h"

#include <QDate>
#include <QString>
#include <optional>

class JobOrderStore;

// Everything the printed sheets of a job order show, as the database holds it.
struct DatiStampa {
    // With its complaints, each with its operations and parts, and the workshop code.
    TCommessa commessa;
    // Nothing when the row of the job order's customer, or vehicle, is missing.
    std::optional<TCliente> cliente;
    std::optional<TVeicolo> veicolo;
    // The vehicle's brand name; its code when the brand table does not know it.
    QString nomeMarca;
    MappaCodici tipiIntervento;  // intervention type code to name
    MappaCodici codiciACarico;   // charge code to name
    // The dealer's name from the settings (NomeOfficina); may be empty.
    QString nomeOfficina;
    // The day the sheets are printed and signed.
    QDate dataStampa;
};

// The stored job order with this id and all it refers to, read afresh from the stores, so
// that what is printed is what is stored. Nothing when the job order is not, or no longer,
// in the database.
std::optional<DatiStampa> caricaDatiStampa(JobOrderStore& jobOrders, ReferenceTables& riferimenti,
                                           const QString& idCommessa);
