/*
 * Builds each file path the program uses from the working folder or from the DMS folder. Each call
 * resolves the path afresh, so a change of working folder or of the settings file shows at the
 * next call.
 */
#include "platform/Paths.h"

#include "platform/IniFile.h"

#include <QDir>

namespace Paths {

QString settingsFile() {
    return QDir::current().filePath(QStringLiteral("KORVADEX.ini"));
}

QString dmsFolder() {
    const QString configured =
        IniFile::read(settingsFile(), QStringLiteral("Params"), QStringLiteral("CartellaDMS"));
    // A relative CartellaDMS such as ../dms, read while the working folder is /srv/app, becomes
    // /srv/dms after cleanPath; an absolute one is kept as given.
    if (!configured.isEmpty()) {
        return QDir::cleanPath(QDir::current().absoluteFilePath(configured));
    }
#ifdef Q_OS_WIN
    return QStringLiteral("C:/IDAPI/STAMPA");
#else
    return QDir::home().filePath(QStringLiteral("IDAPI/STAMPA"));
#endif
}

QString dmsDocument() {
    return QDir(dmsFolder()).filePath(QStringLiteral("DOCT.ini"));
}

QString exportDocument() {
    return QDir(dmsFolder()).filePath(QStringLiteral("KORVADEX.XML"));
}

QString privacyNotice() {
    return QDir::current().filePath(QStringLiteral("informativa.txt"));
}

QString uploaderProgram() {
#ifdef Q_OS_WIN
    return QDir::current().filePath(QStringLiteral("Marlquist/Sendavo.exe"));
#else
    return QDir::current().filePath(QStringLiteral("Marlquist/Sendavo"));
#endif
}

}  // namespace Paths
