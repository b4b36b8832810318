#pragma once

#include <QString>

// Whether the process `pid` is still running the program `program`: a process id alone may
// have been given to another program since, so the process must also be that program (its
// image, or the script it runs, has the program's file name).
bool isProgramRunning(qint64 pid, const QString& program);
