#pragma once

#include "model/ClassCliente.h"
#include "model/ClassListaCommesse.h"
#include "model/ClassVeicolo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// What the export needs of the job order store: the job orders as the database holds them
// now, their customers and vehicles, the write lock and the sent mark. The store's methods
// of the same names fit it one to one. Customers and vehicles come for the whole list at
// once, for speed: two statements per job order cost a thousand job orders about a quarter
// of their export.
class ExportStore {
public:
    virtual ~ExportStore() = default;

    // The job orders of the list as the database holds them now, with their complaints, in
    // list order; a job order no longer stored (deleted at another workstation) is left out.
    virtual TListaCommesse ricaricaCommesse(const TListaCommesse& lista) = 0;
    // The customers with those ids, by id; an id with no row has no entry.
    virtual QHash<QString, TCliente> getClientiFromDB(const QStringList& idClienti) = 0;
    // The vehicles with those ids, by id; an id with no row has no entry.
    virtual QHash<int, TVeicolo> getVeicoliFromDB(const QList<int>& idVeicoli) = 0;
    // Runs `azione` in one transaction that holds the database's write lock from its start,
    // so that nothing another workstation writes can come in between: committed when it
    // returns, rolled back when it throws. Throws when the lock cannot be had; then `azione`
    // has not run.
    virtual void conLockDiScrittura(const std::function<void()>& azione) = 0;
    // Sets StatoInvio 1 for every job order of the list, all or none. Returns the ids of the
    // job orders that are no longer in the database; every other one is marked.
    virtual QStringList ImpostaCommesseComeInviate(const TListaCommesse& lista) = 0;
};
