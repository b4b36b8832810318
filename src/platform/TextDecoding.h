#pragma once

#include <QByteArray>
#include <QString>

// How a document's bytes were read, so that it can be written back the same way.
struct TextEncoding {
    enum Codec { Utf8, Windows1252, Utf16LE, Utf16BE };
    Codec codec = Utf8;
    // The byte order mark the bytes began with, if any.
    QByteArray mark;
};

struct DecodedText {
    QString text;
    TextEncoding encoding;
};

// A text that starts with a UTF-16 byte order mark (little or big endian) is read as
// UTF-16 of that order. Otherwise, after dropping a UTF-8 byte order mark, bytes that are
// valid UTF-8 are read as UTF-8 and anything else as Windows-1252, the code page a DMS on
// Windows writes in.
DecodedText decodeDocument(const QByteArray& bytes);
QString decodeDocumentText(const QByteArray& bytes);

// Windows-1252 as Windows itself maps it: the five bytes the code page leaves undefined
// become the control characters of the same value, so no byte is ever lost.
QString decodeWindows1252(const QByteArray& bytes);

// The text as bytes of `encoding`, its mark first: what decodeDocument read comes back byte
// for byte. Throws TavornoError naming a character that Windows-1252 has no byte for.
QByteArray encodeDocumentText(const QString& text, const TextEncoding& encoding);
