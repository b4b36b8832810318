/*
 * Connects the settings' database while the stores are built.
 */
#include "StoresOfTheSettings.h"

#include "app/Settings.h"

StoresOfTheSettings::StoresOfTheSettings() {
    Settings::databaseIndicato().collega(dataModule.SQLConnection1);
    dataModule.SQLConnection1.connect();
}
