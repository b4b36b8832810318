/*
 * Gives the privacy notice text for the consent form. It reads the file at Paths::privacyNotice()
 * and decodes it with decodeDocumentText. It falls back to informativaNeutra when the file is
 * absent or holds only blanks. Every other failure goes through illeggibile, which throws a
 * TavornoError naming the path, in native separators, and the cause.
 */
#include "print/Informativa.h"

#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/TextDecoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

[[noreturn]] void illeggibile(const QString& path, const QString& causa) {
    throw TavornoError(
        QStringLiteral("Impossibile leggere l'informativa sulla privacy \"%1\": %2.\r\nNon è "
                       "stato stampato nulla: correggere o togliere il file.")
            .arg(QDir::toNativeSeparators(path), causa));
}

}  // namespace

QString informativaNeutra() {
    return QStringLiteral(
        "Il cliente dichiara di aver ricevuto l'informativa sul trattamento dei dati personali "
        "e, per ciascuna delle finalità indicate, di dare o negare il proprio consenso come "
        "segue.");
}

QString leggiInformativa() {
    const QString path = Paths::privacyNotice();
    const QFileInfo info(path);
    if (!info.exists()) {
        return informativaNeutra();
    }
    if (!info.isFile()) {
        illeggibile(path, QStringLiteral("non è un file"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        illeggibile(path, file.errorString());
    }
    // Reading one byte past the limit tells an oversized file from one of exactly
    // kInformativaMassima bytes, without loading the rest of it.
    const QByteArray bytes = file.read(kInformativaMassima + 1);
    if (file.error() != QFileDevice::NoError) {
        illeggibile(path, file.errorString());
    }
    if (bytes.size() > kInformativaMassima) {
        // With the limit at 2 × 1024 × 1024 bytes, the message names 2048 KB.
        illeggibile(
            path, QStringLiteral("è troppo grande (più di %1 KB)").arg(kInformativaMassima / 1024));
    }
    const QString testo = decodeDocumentText(bytes);
    // Blanks are trimmed only for the test; the text returned keeps its own leading and trailing
    // blanks.
    return testo.trimmed().isEmpty() ? informativaNeutra() : testo;
}
