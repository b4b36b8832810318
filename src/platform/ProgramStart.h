#pragma once

#include <QString>

// The outcome of starting a program: its process id, or why it could not be started.
struct StartedProgram {
    qint64 pid = 0;
    QString failure;  // empty when the program was started
};

// Starts `program` with a parameter string, as Windows starts a program: the string is the
// program's command line after its name, its window is shown normally, no working folder
// is given (it inherits ours) and nobody waits for it. Elsewhere the program receives the
// words a Windows program would make of the string.
StartedProgram startProgramDetached(const QString& program, const QString& parameters);
