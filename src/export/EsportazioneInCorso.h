#pragma once

#include <QLockFile>
#include <QString>

// One export at a time into the folder of the export file, for as long as this object
// lives: from the generation of the file to the start of the uploader. It keeps out
// another export (also of another Tavorno on this computer), and an export while the
// uploader an earlier export started may still be reading the file, which would have the
// new file replace the old one under it; and it clears away the temporary files of an
// export that was killed half way.
class EsportazioneInCorso {
public:
    // Throws TavornoError, before anything is written, when the folder is missing, when
    // another export holds it, or when the uploader started by an earlier export is still
    // running.
    EsportazioneInCorso(const QString& exportFile, const QString& uploaderProgram);
    EsportazioneInCorso(const EsportazioneInCorso&) = delete;
    EsportazioneInCorso& operator=(const EsportazioneInCorso&) = delete;

    // Remembers the uploader just started on the file, for the exports that come after.
    void uploaderAvviato(qint64 pid);

private:
    void richiediUploaderTerminato() const;
    void rimuoviFileTemporaneiRimasti() const;

    QString exportFile_;
    QString uploaderProgram_;
    QLockFile lock_;
};
