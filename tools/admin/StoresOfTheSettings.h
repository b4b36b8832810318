#pragma once

#include "db/ComplaintStore.h"
#include "db/JobOrderStore.h"
#include "db/UnitDB.h"

// The database KORVADEX.ini names (DBPath, or DBServer for a server), connected, with both
// stores on it. A missing or incomplete settings file, or a database that cannot be used, is
// said as start-up says it, by the exception thrown.
struct StoresOfTheSettings {
    StoresOfTheSettings();
    StoresOfTheSettings(const StoresOfTheSettings&) = delete;
    StoresOfTheSettings& operator=(const StoresOfTheSettings&) = delete;

    TDataModule1 dataModule;
    ComplaintStore complaints{dataModule};
    JobOrderStore jobOrders{dataModule, complaints};
};
