#include "platform/LinguaItaliana.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void usaLinguaItaliana() {
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    QLocale::setDefault(italiano);
    // Owned by the application, so it lives as long as the texts it translates.
    auto* traduzioni = new QTranslator(QCoreApplication::instance());
    if (traduzioni->load(italiano, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(traduzioni);
    }
}
