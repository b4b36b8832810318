// The Windows stand-in's record of its command line exactly as Windows handed it over.

#include "RawCommandLine.h"

#include <QFile>
#include <qt_windows.h>

QString recordRawCommandLine(const QString& file) {
    QFile record(file);
    if (!record.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return record.errorString();
    }
    const QByteArray line = QString::fromWCharArray(GetCommandLineW()).toUtf8() + "\r\n";
    if (record.write(line) != line.size() || !record.flush()) {
        return record.errorString();
    }
    return {};
}
