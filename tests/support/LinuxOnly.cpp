/*
 * Test helpers that need POSIX calls. On Windows each does nothing: makeFifo reports false, and
 * the constructor and destructor of FileSizeLimit leave the process unchanged.
 */
#include "support/LinuxOnly.h"

#ifdef Q_OS_WIN

bool makeFifo(const QString&) {
    return false;
}

void killAndWait(qint64) {}

FileSizeLimit::FileSizeLimit(long long) {}
FileSizeLimit::~FileSizeLimit() = default;

#else

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <csignal>
#include <sys/stat.h>

bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

void killAndWait(qint64 pid) {
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    const QDeadlineTimer deadline(10000);
    // Signal 0 only checks that the process still exists; the loop polls every 20 ms until it is
    // gone or 10 s have passed.
    while (!deadline.hasExpired() && ::kill(static_cast<pid_t>(pid), 0) == 0) {
        QThread::msleep(20);
    }
}

FileSizeLimit::FileSizeLimit(long long bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the test
    // process.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = previous_;
    // Only the soft limit is lowered; the hard limit stays, so the destructor can raise it again.
    lowered.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &lowered);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
}

#endif
