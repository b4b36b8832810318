#include "export/EsportazioneInCorso.h"

#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include "platform/RunningProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The uploader an export started: its process id on the first line, the program on the
// second. Kept beside the export file, so that every Tavorno that writes there sees it.
QString fileUploader(const QString& exportFile) {
    return exportFile + QStringLiteral(".invio");
}

}  // namespace

EsportazioneInCorso::EsportazioneInCorso(const QString& exportFile, const QString& uploaderProgram)
    : exportFile_(exportFile),
      uploaderProgram_(uploaderProgram),
      lock_(exportFile + QStringLiteral(".lock")) {
    const QFileInfo file(exportFile);
    if (!QFileInfo(file.absolutePath()).isDir()) {
        throw TavornoError(
            QStringLiteral("La cartella \"%1\" non esiste: impossibile scrivere %2.")
                .arg(QDir::toNativeSeparators(file.absolutePath()), file.fileName()));
    }
    // A lock left by a program that ended without releasing it is taken over at once.
    if (!lock_.tryLock(0)) {
        throw TavornoError(
            lock_.error() == QLockFile::LockFailedError
                ? QStringLiteral(
                      "È già in corso un'altra esportazione in \"%1\" (forse in un'altra "
                      "finestra di Tavorno su questo computer): attendere che finisca e "
                      "riprovare.\r\nNessun file è stato scritto.")
                      .arg(QDir::toNativeSeparators(file.absolutePath()))
                : QStringLiteral("Impossibile scrivere nella cartella \"%1\": controllare che "
                                 "esista e che l'utente possa scriverci.\r\nNessun file è stato "
                                 "scritto.")
                      .arg(QDir::toNativeSeparators(file.absolutePath())));
    }
    richiediUploaderTerminato();
    rimuoviFileTemporaneiRimasti();
}

void EsportazioneInCorso::richiediUploaderTerminato() const {
    QFile record(fileUploader(exportFile_));
    if (!record.open(QIODevice::ReadOnly)) {
        return;
    }
    const QList<QByteArray> righe = record.readAll().split('\n');
    record.close();
    const qint64 pid = righe.value(0).trimmed().toLongLong();
    const QString programma = QString::fromUtf8(righe.value(1).trimmed());
    if (isProgramRunning(pid, programma.isEmpty() ? uploaderProgram_ : programma)) {
        throw TavornoError(QStringLiteral(
            "Il programma di invio avviato dall'esportazione precedente è ancora in esecuzione "
            "e sta inviando il file XML precedente: attendere che abbia finito e riprovare.\r\n"
            "Nessun file è stato scritto."));
    }
    record.remove();
}

// The replacement of the export writes a temporary file named like it with six more
// characters ("KORVADEX.XML.a1B2c3") and renames it over it; one killed half way leaves
// it behind. While this export holds the folder no other is writing one.
void EsportazioneInCorso::rimuoviFileTemporaneiRimasti() const {
    const QFileInfo file(exportFile_);
    const QRegularExpression temporaneo(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(file.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QDir cartella(file.absolutePath());
    for (const QString& nome :
         cartella.entryList({file.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        if (temporaneo.match(nome).hasMatch()) {
            QFile::remove(cartella.filePath(nome));
        }
    }
}

void EsportazioneInCorso::uploaderAvviato(qint64 pid) {
    const QByteArray righe =
        QByteArray::number(pid) + '\n' + QDir::toNativeSeparators(uploaderProgram_).toUtf8() + '\n';
    AtomicFile record(fileUploader(exportFile_));
    record.write(righe.constData(), righe.size());
    record.commit();
}
