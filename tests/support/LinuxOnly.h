#pragma once

// Faults that only Linux lets a test make: a FIFO in place of a file, a process that may
// write files of a few bytes only (as on a full disk). On Windows these helpers do nothing
// and the tests that need them are skipped with SKIP_ON_WINDOWS, which names the missing
// means in the test's result.

#include <gtest/gtest.h>
#include <QString>

#ifdef Q_OS_WIN
#define SKIP_ON_WINDOWS(means) GTEST_SKIP() << "Windows has no " means
#else
#include <sys/resource.h>
#define SKIP_ON_WINDOWS(means) static_cast<void>(0)
#endif

// Makes a FIFO at `path`; false where it cannot be made.
bool makeFifo(const QString& path);

// Ends the process `pid` at once and waits up to 10 s for it to be gone.
void killAndWait(qint64 pid);

// Lowers the largest file this process may write, so that a write fails half-way as on a
// full disk; restored at the end of the scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
#ifndef Q_OS_WIN
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
#endif
};
