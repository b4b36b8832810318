#pragma once

#include <QString>

// Where the program finds its files. The settings file, the dealer's privacy notice printed
// on the consent form and the uploader are relative to the working folder; the DMS folder
// is C:\IDAPI\STAMPA on Windows, ~/IDAPI/STAMPA elsewhere, or the folder the optional
// settings key CartellaDMS names (a relative path is taken from the working folder).
namespace Paths {

QString settingsFile();
QString dmsFolder();
QString dmsDocument();
QString exportDocument();
QString privacyNotice();
QString uploaderProgram();

}  // namespace Paths
