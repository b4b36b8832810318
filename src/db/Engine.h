#pragma once

#include "db/SqlDialect.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

// What the stores need of a database engine, and nothing more: prepared statements with
// parameters bound by name, stepping through the rows, reading columns, transactions, the
// wait for a lock another desk holds, and the engine's failures as DatabaseError with an
// Italian sentence. One implementation per engine (SQLite, PostgreSQL), each a thin wrapper
// of the engine's C API; what differs in SQL is the connection's dialect.

// A parameter's value: a QString binds text, a qint64 an integer, a null QVariant NULL.
using ParametriNominati = std::vector<std::pair<QString, QVariant>>;

class EngineStatement {
public:
    virtual ~EngineStatement() = default;

    // The names of the result's columns, in order (as the engine spells them).
    virtual QStringList columnNames() const = 0;

    // Binds the parameters by the names the statement text gives them after ":" and runs
    // it. Returns true when it is positioned on a first row. A name the statement does not
    // have is a DatabaseError.
    virtual bool run(const ParametriNominati& parametri) = 0;
    // The next row; false past the last.
    virtual bool next() = 0;
    // Done with the rows: locks and resources of the run are released.
    virtual void reset() = 0;

    // The current row's column: NULL reads as empty text and 0.
    virtual QByteArrayView text(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    virtual bool isNull(int column) const = 0;
};

class EngineConnection {
public:
    virtual ~EngineConnection() = default;

    virtual const SqlDialect& dialect() const = 0;

    // Throws DatabaseError when the text is no statement the engine can prepare.
    virtual std::unique_ptr<EngineStatement> prepare(const QString& sql) = 0;
    // Statements without rows and without parameters (transaction control, the schema).
    virtual void execute(const QString& sql) = 0;
    // The rows the last INSERT, UPDATE or DELETE changed.
    virtual int changes() const = 0;
    virtual bool inTransaction() const = 0;
    // Ends an open transaction without a word: for a guard going out of scope.
    virtual void rollbackQuietly() noexcept = 0;
    // How long a statement waits for a lock another desk holds before it fails.
    virtual void setBusyTimeout(int milliseconds) = 0;
    // Why the program could read this database but never save to it; empty when it can.
    virtual QString whyNotWritable() const = 0;
};
