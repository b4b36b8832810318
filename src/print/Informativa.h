#pragma once

#include <QString>

// The largest notice read: a text of this size already runs to hundreds of pages, and a
// larger file is surely not the notice.
inline constexpr qint64 kInformativaMassima = 2 * 1024 * 1024;

// The dealer's privacy notice printed on the consent form: the text of informativa.txt in
// the working folder when the file is there (UTF-8 or Windows-1252, lines as written), a
// short neutral sentence otherwise or when the file holds only blanks. A file that is there
// but cannot be read, or is larger than kInformativaMassima, throws a TavornoError saying
// so: nothing is printed, since the form never goes out without the dealer's own notice.
QString leggiInformativa();

// The sentence printed in place of a notice.
QString informativaNeutra();
