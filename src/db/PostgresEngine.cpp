/*
 * Connects the program's engine interface to a PostgreSQL server through libpq.
 * PostgresConnection::open makes the session, first with verbose errors so that a refusal can be
 * read by its SQLSTATE, and PostgresStatement prepares each statement on the server after turning
 * its ":Name" parameters into libpq's "$n". The connection and its statements share one Session
 * through shared_ptr, so the libpq connection is finished only when the last of them is destroyed;
 * Session::changes holds the rows changed by the latest command of any of them. Each run fetches
 * the whole result, and text, integer and isNull read the current row of it. A failed command
 * becomes a DatabaseError whose advice is chosen by SQLSTATE and placed before the server's own
 * text.
 */
#include "db/PostgresEngine.h"

#include "db/DatabaseError.h"
#include "platform/SocketWait.h"

#include <libpq-fe.h>
#include <QHash>
#include <QRegularExpression>
#include <cstdlib>

namespace {

using Session = PostgresConnection::Session;

QString conText(const char* text) {
    // libpq's messages end with a newline; trimming keeps it out of the text shown to the user.
    return QString::fromUtf8(text).trimmed();
}

// What to tell the user of a failure with this SQLSTATE, before the server's own text.
QString consiglioPer(const QString& sqlstate) {
    // Lock not available, deadlock, serialization failure and cancelled statement: another
    // workstation holds what the statement needs, so the advice is the one for a database in use.
    if (sqlstate == u"55P03" || sqlstate == u"40P01" || sqlstate == u"40001" ||
        sqlstate == u"57014") {
        return consiglioDatabaseInUso();
    }
    // Class 08 covers connection failures; 57P01, 57P02 and 57P03 are a server shut down, crashed
    // or still starting.
    if (sqlstate.startsWith(u"08") || sqlstate == u"57P01" || sqlstate == u"57P02" ||
        sqlstate == u"57P03") {
        return QStringLiteral(
            "La connessione al server del database si è interrotta. Controllare che il server "
            "sia acceso e raggiungibile dalla rete, poi riavviare Tavorno.");
    }
    // 53100 is the server's disk full.
    if (sqlstate == u"53100") {
        return QStringLiteral(
            "Il disco del server del database è pieno. Far liberare spazio sul server e "
            "riprovare.");
    }
    // A read-only transaction and a missing privilege both mean the configured user cannot write.
    if (sqlstate == u"25006" || sqlstate == u"42501") {
        return QStringLiteral(
            "Il database non si può modificare con l'utente indicato in DBServer. Dare a "
            "quell'utente il permesso di scrittura sulle tabelle di Tavorno.");
    }
    // XX001 and XX002 are corrupted data and a corrupted index.
    if (sqlstate == u"XX001" || sqlstate == u"XX002") {
        return QStringLiteral(
            "Il database è danneggiato. Ripristinare una copia di sicurezza del database.");
    }
    // Any other state gives no advice, leaving only the server's text.
    return QString();
}

// The error of a failed command: the advice for its SQLSTATE and the server's own message.
DatabaseError errore(const PGresult* result, pg_conn* conn) {
    // The result can be null, for example when libpq could not send the command; then the
    // connection's last message stands in for the primary message.
    const char* sqlstate = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    QString testo = primary ? conText(primary) : conText(PQerrorMessage(conn));
    QString stato = sqlstate ? QString::fromLatin1(sqlstate) : QString();
    // A connection lost half-way gives no SQLSTATE.
    if (stato.isEmpty() && PQstatus(conn) == CONNECTION_BAD) {
        // 08006 is a connection failure, so consiglioPer picks the advice for a lost connection.
        stato = QStringLiteral("08006");
    }
    return DatabaseError(testoGuastoMotore(consiglioPer(stato), testo));
}

// Owns a result and throws unless it is one of the good statuses.
struct Risultato {
    PGresult* result = nullptr;
    explicit Risultato(PGresult* r) : result(r) {}
    // PQclear does nothing with a null result, so a released or empty holder is destroyed without
    // effect.
    ~Risultato() { PQclear(result); }
    Risultato(const Risultato&) = delete;
    Risultato& operator=(const Risultato&) = delete;
    // Hands the result to the caller so that the destructor does not clear it; run keeps it this
    // way for reading rows.
    PGresult* release() { return std::exchange(result, nullptr); }

    void richiediSuccesso(pg_conn* conn) const {
        const ExecStatusType status = PQresultStatus(result);
        // An empty query counts as success, so a blank statement text does not throw.
        if (result == nullptr || (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK &&
                                  status != PGRES_EMPTY_QUERY)) {
            throw errore(result, conn);
        }
    }
};

int righeCambiate(const PGresult* result) {
    // PQcmdTuples takes a non-const pointer and gives empty text for commands that report no row
    // count, which atoi turns into 0.
    return std::atoi(PQcmdTuples(const_cast<PGresult*>(result)));
}

// libpq numbers its parameters ($1, $2, ...); the statements of the program name them
// (":IdCliente"). The same name is the same parameter; names inside quotes, comments and
// "::" casts are left alone.
struct TestoNumerato {
    QByteArray sql;
    QHash<QString, int> indici;  // name -> 0-based position
};

// Example: "WHERE a = :Id OR b = :Id AND c = :X::text" becomes "WHERE a = $1 OR b = $1 AND c =
// $2::text" with Id at 0 and X at 1; after X the name stops at ':' and the "::" branch copies the
// cast.
TestoNumerato numeraParametri(const QString& sql) {
    TestoNumerato numerato;
    QString out;
    out.reserve(sql.size());
    const auto nome = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // A quoted literal or identifier is copied whole up to the next matching quote, or to the
        // end when it is never closed; a doubled quote such as 'it''s' is copied as two quoted
        // runs back to back.
        if (c == u'\'' || c == u'"') {
            const qsizetype fine = sql.indexOf(c, i + 1);
            const qsizetype fino = fine < 0 ? sql.size() : fine + 1;
            out += sql.mid(i, fino - i);
            i = fino - 1;
        } else if (c == u'-' && i + 1 < sql.size() && sql.at(i + 1) == u'-') {
            const qsizetype fine = sql.indexOf(u'\n', i);
            const qsizetype fino = fine < 0 ? sql.size() : fine;
            out += sql.mid(i, fino - i);
            i = fino - 1;
        } else if (c == u':' && i + 1 < sql.size() && sql.at(i + 1) == u':') {
            out += QStringLiteral("::");
            ++i;
        } else if (c == u':' && i + 1 < sql.size() &&
                   (sql.at(i + 1).isLetter() || sql.at(i + 1) == u'_')) {
            qsizetype fine = i + 1;
            while (fine < sql.size() && nome(sql.at(fine))) {
                ++fine;
            }
            const QString parametro = sql.mid(i + 1, fine - i - 1);
            auto trovato = numerato.indici.constFind(parametro);
            if (trovato == numerato.indici.cend()) {
                // The first occurrence of a name takes the next 0-based position; the text uses
                // position + 1.
                trovato = numerato.indici.insert(parametro, int(numerato.indici.size()));
            }
            out += u'$' + QString::number(*trovato + 1);
            i = fine - 1;
        } else {
            out += c;
        }
    }
    numerato.sql = out.toUtf8();
    return numerato;
}

// The digits of an integer column as SQLite reads a text: an optional sign and the digits
// that follow, 0 when there are none.
qint64 intero(const char* testo) {
    // libpq gives a NULL field as empty text, which reads as 0 here.
    return std::strtoll(testo, nullptr, 10);
}

class PostgresStatement : public EngineStatement {
public:
    PostgresStatement(std::shared_ptr<Session> session, const QString& sql)
        : session_(std::move(session)), sql_(sql) {
        const TestoNumerato numerato = numeraParametri(sql);
        indici_ = numerato.indici;
        // The counter is per session, so names such as "tavorno_1" and "tavorno_2" never collide
        // among the statements of one connection.
        nome_ = "tavorno_" + QByteArray::number(++session_->nextStatement);
        pg_conn* conn = session_->conn;
        // No parameter types are passed: the server infers each one from where it appears in the
        // statement.
        Risultato preparato(PQprepare(conn, nome_.constData(), numerato.sql.constData(),
                                      static_cast<int>(indici_.size()), nullptr));
        preparato.richiediSuccesso(conn);
        // Describing the prepared statement gives its column names before it is ever run.
        Risultato descritto(PQdescribePrepared(conn, nome_.constData()));
        descritto.richiediSuccesso(conn);
        for (int i = 0; i < PQnfields(descritto.result); ++i) {
            colonne_ << QString::fromUtf8(PQfname(descritto.result, i));
        }
    }

    ~PostgresStatement() override {
        reset();
        if (PQstatus(session_->conn) == CONNECTION_OK &&
            PQtransactionStatus(session_->conn) != PQTRANS_INERROR) {
            PQclear(PQexec(session_->conn, ("DEALLOCATE " + nome_).constData()));
        }
    }

    QStringList columnNames() const override { return colonne_; }

    bool run(const ParametriNominati& parametri) override {
        // The previous result is freed first, so views returned by text before this run point to
        // freed memory.
        reset();
        std::vector<QByteArray> valori(indici_.size());
        std::vector<const char*> puntatori(indici_.size(), nullptr);
        for (const auto& [nome, valore] : parametri) {
            const auto indice = indici_.constFind(nome);
            // A name the statement does not contain is refused; a name of the statement that is
            // not given stays a null pointer, which libpq sends as NULL.
            if (indice == indici_.cend()) {
                throw DatabaseError(
                    QStringLiteral("Parametro \"%1\" non presente nell'istruzione: %2")
                        .arg(nome, sql_));
            }
            if (valore.isNull()) {
                puntatori[*indice] = nullptr;
                continue;
            }
            // Values travel as text: a QString as UTF-8 and anything else as the decimal digits of
            // its integer value, so true is sent as "1".
            valori[*indice] = valore.typeId() == QMetaType::QString
                                  ? valore.toString().toUtf8()
                                  : QByteArray::number(valore.toLongLong());
            puntatori[*indice] = valori[*indice].constData();
        }
        pg_conn* conn = session_->conn;
        Risultato eseguito(PQexecPrepared(conn, nome_.constData(),
                                          static_cast<int>(puntatori.size()), puntatori.data(),
                                          nullptr, nullptr, 0));
        eseguito.richiediSuccesso(conn);
        // Overwritten by every run, whatever the statement.
        session_->changes = righeCambiate(eseguito.result);
        result_ = eseguito.release();
        righe_ = PQntuples(result_);
        riga_ = 0;
        // True when there is at least one row; the cursor then stands on the first.
        return riga_ < righe_;
    }

    bool next() override { return ++riga_ < righe_; }

    void reset() override {
        PQclear(result_);
        result_ = nullptr;
        righe_ = 0;
        riga_ = 0;
    }

    // The view points into the result held by this statement and is valid only until the next run,
    // reset or destruction; a NULL field gives empty text, told apart by isNull.
    QByteArrayView text(int column) const override {
        return QByteArrayView(PQgetvalue(result_, riga_, column),
                              PQgetlength(result_, riga_, column));
    }
    qint64 integer(int column) const override { return intero(PQgetvalue(result_, riga_, column)); }
    bool isNull(int column) const override { return PQgetisnull(result_, riga_, column) != 0; }

private:
    std::shared_ptr<Session> session_;
    QString sql_;
    QByteArray nome_;
    QHash<QString, int> indici_;
    QStringList colonne_;
    PGresult* result_ = nullptr;
    int righe_ = 0;
    int riga_ = 0;
};

// Why a connection could not be made, from the SQLSTATE the server sent (the message is
// made verbose for that: it is the one part no translation changes) or, without one, from
// libpq's own failure.
QString motivoConnessioneFallita(pg_conn* conn) {
    // The verbose message ends with the server's source location: of no use to the reader.
    static const QRegularExpression posizione(QStringLiteral("\\s*LOCATION:[^\\n]*"));
    const QString testo = conText(PQerrorMessage(conn)).remove(posizione);
    // The verbose message carries the SQLSTATE before a colon, as in "FATAL:  3D000: ..."; the
    // first five-character code starting with a digit is taken, or empty text when none is found.
    static const QRegularExpression codice(QStringLiteral("\\b([0-9][0-9A-Z]{4}):"));
    const QString sqlstate = codice.match(testo).captured(1);
    QString consiglio;
    // Wrong password, refused authorization, or a server that asked for a password none was
    // supplied for.
    if (sqlstate == u"28P01" || sqlstate == u"28000" || PQconnectionNeedsPassword(conn)) {
        consiglio = QStringLiteral(
            "Il server del database ha rifiutato l'accesso. Controllare l'utente indicato in "
            "DBServer (KORVADEX.ini) e la sua password nel file delle password di PostgreSQL "
            "(pgpass) dell'utente che avvia Tavorno.");
    } else if (sqlstate == u"3D000") {
        consiglio = QStringLiteral(
            "Il database indicato in DBServer (KORVADEX.ini) non esiste sul server. Crearlo e "
            "prepararlo con tavorno-admin init-db oppure tavorno-admin migra.");
    } else if (sqlstate.isEmpty() || sqlstate == u"57P03") {
        consiglio = QStringLiteral(
            "Il server del database non risponde. Controllare che il server sia acceso e "
            "raggiungibile dalla rete, e l'indirizzo in DBServer (KORVADEX.ini).");
    } else {
        consiglio = consiglioPer(sqlstate);
    }
    return testoGuastoMotore(consiglio, testo);
}

// Waits for the connection to be made (libpq's asynchronous connect, so that the error
// verbosity is set before the server answers).
bool attendiConnessione(pg_conn* conn) {
    for (;;) {
        const PostgresPollingStatusType stato = PQconnectPoll(conn);
        if (stato == PGRES_POLLING_OK) {
            return true;
        }
        if (stato == PGRES_POLLING_FAILED) {
            return false;
        }
        // libpq's connect_timeout ends a connection that never answers.
        if (!waitForSocket(PQsocket(conn), stato == PGRES_POLLING_READING, 1000)) {
            return false;
        }
    }
}

void esegui(pg_conn* conn, const char* sql, int* changes = nullptr) {
    Risultato risultato(PQexec(conn, sql));
    risultato.richiediSuccesso(conn);
    if (changes != nullptr) {
        *changes = righeCambiate(risultato.result);
    }
}

}  // namespace

// Runs once the connection and every statement sharing the session are gone; also when open
// throws, which closes the half-made connection.
PostgresConnection::Session::~Session() {
    PQfinish(conn);
}

PostgresConnection::PostgresConnection(std::shared_ptr<Session> session)
    : session_(std::move(session)) {}

PostgresConnection::~PostgresConnection() = default;

bool PostgresConnection::isConnectionString(const QString& text) {
    static const QRegularExpression forma(QStringLiteral("^(postgres(ql)?://|\\s*[a-z_]+\\s*=)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return forma.match(text).hasMatch();
}

QString PostgresConnection::databaseName(const QString& connectionString) {
    QString nome;
    // A string that cannot be parsed gives no options, and the name stays empty text.
    PQconninfoOption* opzioni = PQconninfoParse(connectionString.toUtf8().constData(), nullptr);
    for (PQconninfoOption* o = opzioni; o != nullptr && o->keyword != nullptr; ++o) {
        if (qstrcmp(o->keyword, "dbname") == 0 && o->val != nullptr) {
            nome = QString::fromUtf8(o->val);
        }
    }
    PQconninfoFree(opzioni);
    return nome;
}

std::unique_ptr<PostgresConnection> PostgresConnection::open(const QString& connectionString,
                                                             int busyTimeoutMs) {
    const QByteArray conninfo = connectionString.toUtf8();
    char* erroreAnalisi = nullptr;
    // Parsed here only to reject a malformed string or one holding a password; the connection is
    // made from the raw text below.
    PQconninfoOption* opzioni = PQconninfoParse(conninfo.constData(), &erroreAnalisi);
    if (opzioni == nullptr) {
        const QString motivo = conText(erroreAnalisi);
        PQfreemem(erroreAnalisi);
        throw openFailure(connectionString,
                          QStringLiteral("DBServer in KORVADEX.ini non è una stringa di "
                                         "connessione valida.\r\n") +
                              motivo);
    }
    bool conPassword = false;
    for (PQconninfoOption* o = opzioni; o->keyword != nullptr; ++o) {
        conPassword |= qstrcmp(o->keyword, "password") == 0 && o->val != nullptr;
    }
    PQconninfoFree(opzioni);
    if (conPassword) {
        throw openFailure(QStringLiteral("DBServer"),
                          QStringLiteral("La password non va scritta in DBServer (KORVADEX.ini): "
                                         "toglierla e metterla nel file delle password di "
                                         "PostgreSQL (pgpass) dell'utente che avvia Tavorno."));
    }
    // Defaults first: what the string itself says comes later and wins.
    const char* const chiavi[] = {"connect_timeout", "application_name", "client_encoding",
                                  "dbname", nullptr};
    const char* const valori[] = {"10", "Tavorno", "UTF8", conninfo.constData(), nullptr};
    auto session = std::make_shared<Session>();
    // The final 1 lets libpq read the dbname value as a whole connection string, expanded in
    // place, so its own settings override the defaults listed before it.
    session->conn = PQconnectStartParams(chiavi, valori, 1);
    if (session->conn == nullptr) {
        throw openFailure(connectionString, QStringLiteral("Memoria insufficiente."));
    }
    // Verbose only while connecting, so that a refusal carries its SQLSTATE for
    // motivoConnessioneFallita; later messages go back to the default form.
    PQsetErrorVerbosity(session->conn, PQERRORS_VERBOSE);
    // A connection that fails at once is already bad before any poll.
    if (PQstatus(session->conn) == CONNECTION_BAD || !attendiConnessione(session->conn)) {
        throw openFailure(connectionString, motivoConnessioneFallita(session->conn));
    }
    PQsetErrorVerbosity(session->conn, PQERRORS_DEFAULT);
    // The server's notices ("... does not exist, skipping") are no failure: libpq would print
    // them on the program's error output.
    PQsetNoticeProcessor(
        session->conn, [](void*, const char*) {}, nullptr);
    auto connection = std::unique_ptr<PostgresConnection>(new PostgresConnection(session));
    // Every connection gets its lock timeout before it is handed out.
    connection->setBusyTimeout(busyTimeoutMs);
    return connection;
}

std::unique_ptr<EngineStatement> PostgresConnection::prepare(const QString& sql) {
    return std::make_unique<PostgresStatement>(session_, sql);
}

void PostgresConnection::execute(const QString& sql) {
    esegui(session_->conn, sql.toUtf8().constData(), &session_->changes);
}

bool PostgresConnection::inTransaction() const {
    const PGTransactionStatusType stato = PQtransactionStatus(session_->conn);
    // An aborted transaction counts as open: it still has to be rolled back.
    return stato == PQTRANS_INTRANS || stato == PQTRANS_INERROR;
}

void PostgresConnection::rollbackQuietly() noexcept {
    // Any failure is ignored; a rollback outside a transaction gives only a notice, which the
    // notice processor set in open discards.
    PQclear(PQexec(session_->conn, "ROLLBACK"));
}

void PostgresConnection::setBusyTimeout(int milliseconds) {
    // Only locks are waited for this long; a statement itself may take the time it needs.
    esegui(session_->conn,
           QByteArray("SET lock_timeout = " + QByteArray::number(milliseconds)).constData());
}

QString PostgresConnection::whyNotWritable() const {
    Risultato risultato(PQexec(session_->conn, "SHOW transaction_read_only"));
    risultato.richiediSuccesso(session_->conn);
    // The server reports "on" when it refuses writes, as a standby does; any other value gives
    // empty text, meaning saves can succeed.
    if (qstrcmp(PQgetvalue(risultato.result, 0, 0), "on") != 0) {
        return QString();
    }
    return QStringLiteral(
        "Il server del database accetta solo letture (è un server di riserva o in sola "
        "lettura): nessun salvataggio riuscirebbe. Indicare in DBServer il server principale.");
}
