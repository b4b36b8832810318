#pragma once

#include <QString>

// Starts `program` with a parameter string, as Windows starts a program: the string is the
// program's command line after its name, its window is shown normally, no working folder
// is given (it inherits ours) and nobody waits for it. Elsewhere the program receives the
// words a Windows program would make of the string. Returns why the program could not be
// started, or empty text when it was.
QString startProgramDetached(const QString& program, const QString& parameters);
