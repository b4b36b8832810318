/*
 * Runs one engine statement per distinct SQL text. prepared() prepares a text on first use,
 * records its lower-cased column names and caches it, with current_ pointing at the entry in use.
 * run binds params_ and steps to the first row, leaving onRow_ true while a row is current. Field
 * readers give empty text, 0 or NULL whenever onRow_ is false or the column is negative.
 */
#include "db/SQLQuery.h"

#include "db/DatabaseError.h"
#include "db/SQLConnection.h"

TSQLQuery::TSQLQuery(TSQLConnection& connection, QString sql)
    : connection_(connection), sql_(std::move(sql)) {}

TSQLQuery::~TSQLQuery() = default;

void TSQLQuery::setSQL(const QString& sql) {
    // Resets the old statement while current_ still points at it, before the text changes.
    close();
    sql_ = sql;
    // Clearing current_ makes the next run look the new text up in cache_, so a text seen before
    // reuses its prepared statement.
    current_ = nullptr;
    params_.clear();
}

void TSQLQuery::setParam(const QString& name, const QVariant& value) {
    // A name set again replaces its earlier value, so each name is bound once: setting Id to 3
    // then to 5 binds 5.
    for (auto& [existing, stored] : params_) {
        if (existing == name) {
            stored = value;
            return;
        }
    }
    params_.emplace_back(name, value);
}

void TSQLQuery::setParamText(const QString& name, const QString& value) {
    setParam(name, QVariant(value));
}

void TSQLQuery::setParamInteger(const QString& name, qint64 value) {
    setParam(name, QVariant(value));
}

void TSQLQuery::setParamBoolean(const QString& name, bool value) {
    setParamInteger(name, value ? 1 : 0);
}

void TSQLQuery::setParamNull(const QString& name) {
    setParam(name, QVariant());
}

TSQLQuery::Prepared& TSQLQuery::prepared() {
    if (current_ != nullptr) {
        return *current_;
    }
    auto it = cache_.find(sql_);
    if (it == cache_.end()) {
        Prepared p;
        p.statement = connection_.engine().prepare(sql_);
        const QStringList names = p.statement->columnNames();
        p.columnCount = static_cast<int>(names.size());
        for (int i = 0; i < names.size(); ++i) {
            const QString name = names.at(i).toLower();
            // When two columns differ only in case (Id and ID), the first one's index is kept.
            if (!p.columns.contains(name)) {
                p.columns.insert(name, i);
            }
        }
        it = cache_.insert(sql_, p);
    }
    current_ = &it.value();
    return *current_;
}

void TSQLQuery::run() {
    close();
    EngineStatement& statement = *prepared().statement;
    // onRow_ is true only when the first step produced a row; a statement that returns none leaves
    // eof() true at once.
    onRow_ = statement.run(params_);
}

void TSQLQuery::open() {
    run();
}

void TSQLQuery::execute() {
    run();
    close();
}

void TSQLQuery::close() {
    if (current_ != nullptr) {
        current_->statement->reset();
    }
    onRow_ = false;
}

void TSQLQuery::next() {
    if (onRow_) {
        try {
            onRow_ = current_->statement->next();
        } catch (...) {
            onRow_ = false;
            throw;
        }
    }
}

int TSQLQuery::columnCount() const {
    return current_ == nullptr ? 0 : current_->columnCount;
}

int TSQLQuery::columnIndex(const QString& name) const {
    if (current_ == nullptr) {
        return -1;
    }
    return current_->columns.value(name.toLower(), -1);
}

QString TSQLQuery::fieldText(int column) const {
    const QByteArrayView utf8 = fieldUtf8(column);
    // A null view (NULL or no row) gives a null QString rather than converting zero bytes.
    return utf8.isNull() ? QString() : QString::fromUtf8(utf8);
}

QByteArrayView TSQLQuery::fieldUtf8(int column) const {
    if (!onRow_ || column < 0) {
        return QByteArrayView();
    }
    return current_->statement->text(column);
}

qint64 TSQLQuery::fieldInteger(int column) const {
    if (!onRow_ || column < 0) {
        return 0;
    }
    return current_->statement->integer(column);
}

bool TSQLQuery::fieldIsNull(int column) const {
    return !onRow_ || column < 0 || current_->statement->isNull(column);
}

int TSQLQuery::requireColumn(const QString& name) const {
    const int index = columnIndex(name);
    if (index < 0) {
        throw DatabaseError(
            QStringLiteral("Colonna \"%1\" non presente nel risultato di: %2").arg(name, sql_));
    }
    return index;
}

QString TSQLQuery::fieldText(const QString& name) const {
    return fieldText(requireColumn(name));
}

qint64 TSQLQuery::fieldInteger(const QString& name) const {
    return fieldInteger(requireColumn(name));
}
