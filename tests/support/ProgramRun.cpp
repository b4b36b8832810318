/*
 * Runs a program in a given folder and environment, waits at most 30 seconds for it to end, and
 * gives back its exit code and both outputs as UTF-8 text with LF line ends.
 */
#include "support/ProgramRun.h"

#include <gtest/gtest.h>
#include <QProcess>

ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QString& workFolder, const QProcessEnvironment& environment) {
    QProcess process;
    process.setWorkingDirectory(workFolder);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(30000);
    EXPECT_TRUE(finished) << program.toStdString() << ' ' << arguments.join(' ').toStdString()
                          << ": " << process.errorString().toStdString();
    ProgramRun run;
    // exitCode is set only after a normal exit; after a crash or a timeout it stays as ProgramRun
    // initializes it.
    if (finished && process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    // Windows ends the lines a program writes in text mode with CR LF.
    run.out = QString::fromUtf8(process.readAllStandardOutput())
                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    run.err = QString::fromUtf8(process.readAllStandardError())
                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return run;
}
