/*
 * Adapts a JobOrderStore to the ExportStore interface that the export works with. Each override
 * passes its arguments unchanged to the store's method of the same name and returns that method's
 * result. The store is held by reference, so it must outlive the adapter.
 */
#pragma once

#include "db/JobOrderStore.h"
#include "export/ExportStore.h"

// The job order store as the export sees it.
class ArchivioEsportazione : public ExportStore {
public:
    explicit ArchivioEsportazione(JobOrderStore& store) : store_(store) {}

    TListaCommesse ricaricaCommesse(const TListaCommesse& lista) override {
        return store_.ricaricaCommesse(lista);
    }
    QHash<QString, TCliente> getClientiFromDB(const QStringList& idClienti) override {
        return store_.getClientiFromDB(idClienti);
    }
    QHash<int, TVeicolo> getVeicoliFromDB(const QList<int>& idVeicoli) override {
        return store_.getVeicoliFromDB(idVeicoli);
    }
    void conLockDiScrittura(const std::function<void()>& azione) override {
        store_.conLockDiScrittura(azione);
    }
    QStringList ImpostaCommesseComeInviate(const TListaCommesse& lista) override {
        return store_.ImpostaCommesseComeInviate(lista);
    }

private:
    JobOrderStore& store_;
};
