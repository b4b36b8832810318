/*
 * Replaces line breaks and tabs with blanks; CR LF is replaced first so that the pair yields a
 * single blank instead of two.
 */
#include "platform/OneLine.h"

#include <algorithm>

namespace {

bool breaksTheLine(QChar c) {
    return c == u'\n' || c == u'\r' || c == u'\t' || c == u'\v' || c == u'\f' ||
           c == QChar(0x85) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

}  // namespace

QString oneLine(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    std::replace_if(text.begin(), text.end(), breaksTheLine, QChar(u' '));
    return text;
}
