#pragma once

#include <QString>

// Where the system hands a program its command line as one text (Windows), the stand-in
// appends that text, untouched, as one line of `file`, so a test can compare it with the
// parameter string word for word. The line holds the credentials, as the command line
// itself does; the log and the outbox never do. Elsewhere a program receives words only
// and nothing is recorded. Returns why the line could not be recorded, or empty text.
QString recordRawCommandLine(const QString& file);
