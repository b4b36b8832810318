#include "platform/TextDecoding.h"

#include "platform/Errors.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>

namespace {

// Bytes 0x80 to 0x9F; every other byte is the Latin-1 character of the same value.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QByteArray encodeWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            bytes.append(static_cast<char>(unit));
            continue;
        }
        const auto* found = std::find(kWindows1252High.begin(), kWindows1252High.end(), unit);
        if (found == kWindows1252High.end()) {
            throw TavornoError(
                QStringLiteral("il carattere \"%1\" non si può scrivere nella codifica del file "
                               "(Windows-1252)")
                    .arg(c));
        }
        bytes.append(static_cast<char>(0x80 + (found - kWindows1252High.begin())));
    }
    return bytes;
}

// The code page a DMS on Windows writes in: on Windows the system's, as Windows' own INI
// functions read it; elsewhere Windows-1252, the code page of an Italian Windows.
QString decodeCodePage(QByteArrayView text) {
#ifdef Q_OS_WIN
    return QStringDecoder(QStringDecoder::System, QStringDecoder::Flag::Stateless).decode(text);
#else
    return decodeWindows1252(text.toByteArray());
#endif
}

QByteArray encodeCodePage(const QString& text) {
#ifdef Q_OS_WIN
    // The system's encoder puts a stand-in for a character it has no byte for: what does not
    // read back the same is refused, as Windows-1252 refuses it elsewhere.
    const auto encode = [](const QString& part) {
        return QByteArray(QStringEncoder(QStringEncoder::System).encode(part));
    };
    const QByteArray bytes = encode(text);
    if (decodeCodePage(bytes) == text) {
        return bytes;
    }
    qsizetype at = 0;
    QString character;
    do {
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        character = text.mid(at, length);
        at += length;
    } while (at < text.size() && decodeCodePage(encode(character)) == character);
    throw TavornoError(QStringLiteral("il carattere \"%1\" non si può scrivere nella codifica "
                                      "del file (la tabella codici di Windows)")
                           .arg(character));
#else
    return encodeWindows1252(text);
#endif
}

}  // namespace

QString decodeWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte <= 0x9F) ? QChar(kWindows1252High[byte - 0x80])
                                                : QChar(char16_t(byte));
    }
    return text;
}

DecodedText decodeDocument(const QByteArray& bytes) {
    const struct {
        QByteArrayView mark;
        TextEncoding::Codec codec;
        QStringDecoder::Encoding decoder;
    } utf16Marks[] = {
        {"\xFF\xFE", TextEncoding::Utf16LE, QStringDecoder::Utf16LE},
        {"\xFE\xFF", TextEncoding::Utf16BE, QStringDecoder::Utf16BE},
    };
    for (const auto& [mark, codec, decoder] : utf16Marks) {
        if (bytes.startsWith(mark)) {
            return {QStringDecoder(decoder, QStringDecoder::Flag::Stateless)
                        .decode(QByteArrayView(bytes).sliced(mark.size())),
                    {codec, mark.toByteArray()}};
        }
    }
    // A UTF-8 mark is dropped before the test, so that text behind it that is no valid UTF-8
    // (a DMS that writes the mark and then its code page) still keeps every character.
    const QByteArray utf8Mark = bytes.startsWith("\xEF\xBB\xBF") ? bytes.first(3) : QByteArray();
    const QByteArrayView text = QByteArrayView(bytes).sliced(utf8Mark.size());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(text);
    if (utf8.hasError()) {
        return {decodeCodePage(text), {TextEncoding::CodePage, utf8Mark}};
    }
    return {decoded, {TextEncoding::Utf8, utf8Mark}};
}

QString decodeDocumentText(const QByteArray& bytes) {
    return decodeDocument(bytes).text;
}

QByteArray encodeDocumentText(const QString& text, const TextEncoding& encoding) {
    switch (encoding.codec) {
        case TextEncoding::CodePage:
            return encoding.mark + encodeCodePage(text);
        case TextEncoding::Utf16LE:
            return encoding.mark + QStringEncoder(QStringEncoder::Utf16LE).encode(text);
        case TextEncoding::Utf16BE:
            return encoding.mark + QStringEncoder(QStringEncoder::Utf16BE).encode(text);
        case TextEncoding::Utf8:
            break;
    }
    return encoding.mark + text.toUtf8();
}
