#include "platform/RunningProgram.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <signal.h>
#include <QFile>
#include <cerrno>
#endif

bool isProgramRunning(qint64 pid, const QString& program) {
    if (pid <= 0) {
        return false;
    }
    const QString fileName = QFileInfo(program).fileName();
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        return false;
    }
    DWORD exitCode = 0;
    wchar_t image[MAX_PATH * 4];
    DWORD size = sizeof(image) / sizeof(image[0]);
    const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    const bool named = QueryFullProcessImageNameW(process, 0, image, &size) &&
                       QFileInfo(QString::fromWCharArray(image, static_cast<int>(size)))
                               .fileName()
                               .compare(fileName, Qt::CaseInsensitive) == 0;
    CloseHandle(process);
    return running && named;
#else
    // A process of another user exists all the same.
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) {
        return false;
    }
    // The words the process was started with: the program, or the interpreter and the
    // script. Without /proc the process id alone has to do.
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!commandLine.open(QIODevice::ReadOnly)) {
        return true;
    }
    for (const QByteArray& word : commandLine.readAll().split('\0')) {
        if (QFileInfo(QString::fromLocal8Bit(word)).fileName() == fileName) {
            return true;
        }
    }
    return false;
#endif
}
