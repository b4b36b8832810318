#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// Another program holding one of our files (tests/altro-programma): once constructed, it
// has the file open, or the database inside an exclusive transaction with a row written.
// release() lets it go and returns what the program then read through the handle it kept
// (nothing for a database); the destructor releases it too.
class OtherProgram {
public:
    enum class Holds { file, database };

    OtherProgram(Holds what, const QString& path);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    QByteArray release();

private:
    QProcess process_;
};
