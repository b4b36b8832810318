/*
 * Starts the helper program, which holds a file or the database, and waits for it to answer
 * "pronto". release closes its input, which is its signal to let go, and then checks that it exits
 * cleanly.
 */
#include "support/OtherProgram.h"

#include <gtest/gtest.h>

OtherProgram::OtherProgram(Holds what, const QString& path) {
    process_.start(QStringLiteral(TAVORNO_ALTRO_PROGRAMMA_PATH),
                   {what == Holds::file ? QStringLiteral("file") : QStringLiteral("database"),
                    path});
    // Waits up to 30 s for the first line; anything other than "pronto" counts as not holding.
    const bool ready = process_.waitForReadyRead(30000) &&
                       process_.readLine().trimmed() == QByteArrayLiteral("pronto");
    EXPECT_TRUE(ready) << "the other program does not hold " << path.toStdString() << ": "
                       << process_.readAllStandardError().toStdString();
}

OtherProgram::~OtherProgram() {
    if (process_.state() != QProcess::NotRunning) {
        release();
    }
}

QByteArray OtherProgram::release() {
    process_.closeWriteChannel();
    EXPECT_TRUE(process_.waitForFinished(30000));
    EXPECT_EQ(process_.exitCode(), 0) << process_.readAllStandardError().toStdString();
    // The program prints what it read as hex; it is decoded here, so an empty output gives empty
    // bytes.
    return QByteArray::fromHex(process_.readAllStandardOutput().trimmed());
}
