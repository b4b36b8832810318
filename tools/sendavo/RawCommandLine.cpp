#include "RawCommandLine.h"

// A program here receives its arguments as words: there is no line to record.
QString recordRawCommandLine(const QString&) {
    return {};
}
