#include "platform/ProgramStart.h"

#ifdef Q_OS_WIN
#include <QDir>
#include <qt_windows.h>
#include <shellapi.h>
#else
#include "platform/WindowsCommandLine.h"

#include <QProcess>
#endif

#ifdef Q_OS_WIN

// The shell's own start, as the DMS workstation's programs start each other: the command
// line is the quoted program and the parameter string untouched, and a console program
// gets a window of its own (QProcess would hide it and add a blank to the line).
StartedProgram startProgramDetached(const QString& program, const QString& parameters) {
    const QString file = QDir::toNativeSeparators(program);
    SHELLEXECUTEINFOW start{};
    start.cbSize = sizeof(start);
    start.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOCLOSEPROCESS;
    start.lpVerb = L"open";
    start.lpFile = reinterpret_cast<LPCWSTR>(file.utf16());
    start.lpParameters = reinterpret_cast<LPCWSTR>(parameters.utf16());
    start.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&start)) {
        return {0, qt_error_string(static_cast<int>(GetLastError()))};
    }
    StartedProgram started{0, QString()};
    if (start.hProcess != nullptr) {
        started.pid = GetProcessId(start.hProcess);
        CloseHandle(start.hProcess);
    }
    return started;
}

#else

StartedProgram startProgramDetached(const QString& program, const QString& parameters) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(splitWindowsCommandLine(parameters));
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        return {0, process.errorString()};
    }
    return {pid, QString()};
}

#endif
