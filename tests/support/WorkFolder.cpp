/*
 * Builds a temporary working folder and makes it the current directory until destruction. It
 * writes into that folder the settings file, the database and the DMS document that tests need.
 * root_ is either the temporary folder itself or a named subfolder. mkpath creates that subfolder
 * together with STAMPA, the DMS folder. The free helpers at the end write or read whole files.
 */
#include "support/WorkFolder.h"

#include "db/DatabaseSetup.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>
#include <QFile>

// previous_ is taken before setCurrent runs, so the destructor can return to the directory the
// test started in.
WorkFolder::WorkFolder(const QString& name)
    : root_(name.isEmpty() ? dir_.path() : QDir(dir_.path()).filePath(name)),
      previous_(QDir::currentPath()) {
    EXPECT_TRUE(dir_.isValid());
    EXPECT_TRUE(QDir(root_).mkpath(QStringLiteral("STAMPA")));
    QDir::setCurrent(root_);
}

WorkFolder::~WorkFolder() {
    QDir::setCurrent(previous_);
}

QString WorkFolder::path(const QString& relative) const {
    return relative.isEmpty() ? root_ : QDir(root_).filePath(relative);
}

QMap<QString, QString> WorkFolder::defaultSettings() {
    return {
        {QStringLiteral("DBPath"), QStringLiteral("KORVADEX.db")},
        {QStringLiteral("CodiceOfficina"), QStringLiteral("0123456")},
        {QStringLiteral("api-key"), QStringLiteral("chiave-di-prova")},
        {QStringLiteral("UtenteDMS"), QStringLiteral("utente.officina")},
        {QStringLiteral("PasswordDMS"), QStringLiteral("segreta")},
        {QStringLiteral("MarcaAutorizzata"), QStringLiteral("50")},
        {QStringLiteral("Enviroment"), QStringLiteral("goldmain")},
        {QStringLiteral("CommesseGiaInviate"), QStringLiteral("false")},
        {QStringLiteral("Piva"), QStringLiteral("01234567890")},
    };
}

// CartellaDMS comes first unless the caller sets it. Every key of the map follows in QMap's sorted
// order, so api-key comes after the capitalized keys.
void WorkFolder::writeSettings(const QMap<QString, QString>& params) {
    QByteArray text = "[Params]\n";
    if (!params.contains(QStringLiteral("CartellaDMS"))) {
        text += "CartellaDMS=" + dmsFolder().toUtf8() + "\n";
    }
    for (auto it = params.begin(); it != params.end(); ++it) {
        text += it.key().toUtf8() + "=" + it.value().toUtf8() + "\n";
    }
    writeFile(path(QStringLiteral("KORVADEX.ini")), text);
}

void WorkFolder::writeDefaultSettings() {
    writeSettings(defaultSettings());
}

QString WorkFolder::createDatabase(const QString& name) {
    const QString file = path(name);
    DatabaseSetup::createDatabase(file);
    return file;
}

void WorkFolder::writeDmsDocument(const QByteArray& bytes) {
    writeFile(QDir(dmsFolder()).filePath(QStringLiteral("DOCT.ini")), bytes);
}

QString WorkFolder::installUploader() const {
    const QString program = Paths::uploaderProgram();
    EXPECT_TRUE(QDir(path()).mkpath(QStringLiteral("Marlquist")));
    EXPECT_TRUE(QFile::copy(QStringLiteral(TAVORNO_SENDAVO_PATH), program));
    return program;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // ASSERT_TRUE returns only from writeFile, so the calling test goes on after a failed open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that is absent or cannot be read reads as empty.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}
