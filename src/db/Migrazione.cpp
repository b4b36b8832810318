#include "db/Migrazione.h"

#include "db/DatabaseError.h"
#include "db/DatabaseSetup.h"
#include "db/PostgresEngine.h"
#include "db/SQLConnection.h"
#include "db/SqliteEngine.h"

#include <QCryptographicHash>
#include <algorithm>
#include <vector>

namespace {

struct Tabella {
    QString nome;
    QStringList colonne;
    // Which rows are copied: those whose parent rows are copied (empty: every row).
    QString condizione;
};

// The rows of `tabella` whose parents, and their parents in turn, are there. A file written
// while foreign keys were off may hold rows whose job order or complaint was deleted: the
// program never shows them, and the server, which enforces the keys, cannot take them.
QString condizioneGenitori(EngineConnection& schema, const QString& tabella) {
    QStringList condizioni;
    const auto chiavi = schema.prepare(schema.dialect().chiaviEsterne);
    QList<QStringList> elenco;
    for (bool riga = chiavi->run({{QStringLiteral("Tabella"), QVariant(tabella)}}); riga;
         riga = chiavi->next()) {
        elenco.append({QString::fromUtf8(chiavi->text(0)), QString::fromUtf8(chiavi->text(1)),
                       QString::fromUtf8(chiavi->text(2))});
    }
    for (const QStringList& chiave : elenco) {
        const QString delGenitore = condizioneGenitori(schema, chiave.at(1));
        condizioni << QStringLiteral("(%1.%2 IS NULL OR %1.%2 IN (SELECT %3.%4 FROM %3%5))")
                          .arg(tabella, chiave.at(0), chiave.at(1), chiave.at(2),
                               delGenitore.isEmpty() ? QString()
                                                     : QStringLiteral(" WHERE ") + delGenitore);
    }
    return condizioni.join(QStringLiteral(" AND "));
}

// The schema's tables with their columns, parents before children (the order of the schema
// file), as every database is compared with it.
QList<Tabella> tabelleDelloSchema() {
    SqliteConnection schema(DatabaseHandle::inMemory());
    DatabaseSetup::writeSchema(schema);
    QList<Tabella> tabelle;
    for (const QString& nome : DatabaseSetup::tablesOf(schema)) {
        Tabella tabella{nome, {}, condizioneGenitori(schema, nome)};
        const auto colonne = schema.prepare(schema.dialect().colonne);
        for (bool riga = colonne->run({{QStringLiteral("Tabella"), QVariant(nome)}}); riga;
             riga = colonne->next()) {
            tabella.colonne << QString::fromUtf8(colonne->text(0));
        }
        tabelle << tabella;
    }
    return tabelle;
}

QString elencoColonne(const Tabella& tabella) {
    return tabella.colonne.join(QStringLiteral(", "));
}

// The rows of the table that are copied.
QString lettura(const Tabella& tabella) {
    return QStringLiteral("SELECT %1 FROM %2%3")
        .arg(elencoColonne(tabella), tabella.nome,
             tabella.condizione.isEmpty() ? QString()
                                          : QStringLiteral(" WHERE ") + tabella.condizione);
}

qint64 conta(EngineConnection& db, const QString& tabella) {
    const auto conteggio = db.prepare(QStringLiteral("SELECT count(*) FROM ") + tabella);
    conteggio->run({});
    return conteggio->integer(0);
}

// Each row as the engines give it in text (a whole number in decimal, NULL apart from the
// empty text), hashed; the sorted hashes hashed again, so that the order in which an engine
// reads the rows does not count.
Migrazione::TabellaCopiata impronta(EngineConnection& db, const Tabella& tabella) {
    const auto lettura = db.prepare(::lettura(tabella));
    std::vector<QByteArray> righe;
    for (bool riga = lettura->run({}); riga; riga = lettura->next()) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (int i = 0; i < tabella.colonne.size(); ++i) {
            hash.addData(lettura->isNull(i) ? QByteArrayView("\x1e") : lettura->text(i));
            hash.addData(QByteArrayView("\x1f"));
        }
        righe.push_back(hash.result());
    }
    std::sort(righe.begin(), righe.end());
    QCryptographicHash totale(QCryptographicHash::Sha256);
    for (const QByteArray& riga : righe) {
        totale.addData(riga);
    }
    return {tabella.nome, static_cast<qint64>(righe.size()), totale.result().toHex(), 0};
}

// Rows go to the server this many at a time: one statement per row would spend most of the
// copy on the round trips.
constexpr int kRighePerInserimento = 500;

// An insert of `righe` rows of the table, its parameters named r<row>c<column>.
QString inserimento(const Tabella& tabella, int righe) {
    QStringList tuple;
    for (int r = 0; r < righe; ++r) {
        QStringList parametri;
        for (int c = 0; c < tabella.colonne.size(); ++c) {
            parametri << QStringLiteral(":r%1c%2").arg(r).arg(c);
        }
        tuple << u'(' + parametri.join(u',') + u')';
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(tabella.nome, elencoColonne(tabella), tuple.join(u','));
}

void copiaTabella(EngineConnection& da, EngineConnection& verso, const Tabella& tabella) {
    const int colonne = static_cast<int>(tabella.colonne.size());
    const auto lettura = da.prepare(::lettura(tabella));
    const auto scrittura = verso.prepare(inserimento(tabella, kRighePerInserimento));
    // The parameters of a whole insert, named once; each row fills its own.
    ParametriNominati valori;
    for (int r = 0; r < kRighePerInserimento; ++r) {
        for (int c = 0; c < colonne; ++c) {
            valori.emplace_back(QStringLiteral("r%1c%2").arg(r).arg(c), QVariant());
        }
    }
    int righe = 0;
    // Every value as text: the server reads whole numbers out of it for its number columns.
    for (bool riga = lettura->run({}); riga; riga = lettura->next()) {
        for (int c = 0; c < colonne; ++c) {
            valori[righe * colonne + c].second =
                lettura->isNull(c) ? QVariant() : QVariant(QString::fromUtf8(lettura->text(c)));
        }
        if (++righe == kRighePerInserimento) {
            scrittura->run(valori);
            scrittura->reset();
            righe = 0;
        }
    }
    if (righe > 0) {
        valori.resize(static_cast<size_t>(righe * colonne));
        const auto ultime = verso.prepare(inserimento(tabella, righe));
        ultime->run(valori);
    }
}

void richiediDestinazioneVuota(EngineConnection& verso, const QList<Tabella>& tabelle) {
    if (DatabaseSetup::tablesOf(verso).isEmpty()) {
        DatabaseSetup::writeSchema(verso);
        return;
    }
    const QStringList mancanti =
        DatabaseSetup::missingSchemaItems(verso, DatabaseSetup::SchemaCheck::Complete);
    if (!mancanti.isEmpty()) {
        throw TavornoError(QStringLiteral("Il database di destinazione non ha lo schema di "
                                          "Tavorno:\r\n  %1")
                               .arg(mancanti.join(QStringLiteral("\r\n  "))));
    }
    for (const Tabella& tabella : tabelle) {
        if (conta(verso, tabella.nome) != 0) {
            throw TavornoError(
                QStringLiteral("Il database di destinazione contiene già dei dati (tabella %1): "
                               "la migrazione va fatta in un database vuoto.")
                    .arg(tabella.nome));
        }
    }
}

// The next id of each key the server assigns comes after the largest one copied.
void allineaSequenze(EngineConnection& verso) {
    const auto chiavi = verso.prepare(QStringLiteral(
        "SELECT table_name, column_name FROM information_schema.columns WHERE table_schema = "
        "current_schema() AND is_identity = 'YES'"));
    QList<std::pair<QString, QString>> elenco;
    for (bool riga = chiavi->run({}); riga; riga = chiavi->next()) {
        elenco.append({QString::fromUtf8(chiavi->text(0)), QString::fromUtf8(chiavi->text(1))});
    }
    for (const auto& [tabella, colonna] : elenco) {
        verso.execute(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                                     "COALESCE(MAX(%2), 0) + 1, false) FROM %1")
                          .arg(tabella, colonna));
    }
}

}  // namespace

namespace Migrazione {

QList<TabellaCopiata> migra(const QString& sqlitePath, const QString& connectionString) {
    SqliteConnection da(DatabaseHandle::forReading(sqlitePath));
    const QStringList mancanti =
        DatabaseSetup::missingSchemaItems(da, DatabaseSetup::SchemaCheck::TablesAndColumns);
    if (!mancanti.isEmpty()) {
        throw TavornoError(QStringLiteral("Il database \"%1\" non è completo:\r\n  %2")
                               .arg(sqlitePath, mancanti.join(QStringLiteral("\r\n  "))));
    }
    const std::unique_ptr<PostgresConnection> verso =
        PostgresConnection::open(connectionString, TSQLConnection::kBusyTimeoutMs);
    const QList<Tabella> tabelle = tabelleDelloSchema();
    // One read transaction on the file: a copy of one moment, even with a desk still at work.
    da.execute(QStringLiteral("BEGIN;"));
    verso->execute(verso->dialect().inizioScrittura);
    QList<TabellaCopiata> copiate;
    try {
        richiediDestinazioneVuota(*verso, tabelle);
        for (const Tabella& tabella : tabelle) {
            copiaTabella(da, *verso, tabella);
        }
        allineaSequenze(*verso);
        for (const Tabella& tabella : tabelle) {
            TabellaCopiata origine = impronta(da, tabella);
            origine.orfane = conta(da, tabella.nome) - origine.righe;
            const TabellaCopiata copia = impronta(*verso, tabella);
            if (origine.righe != copia.righe || origine.impronta != copia.impronta) {
                throw TavornoError(
                    QStringLiteral("La tabella %1 copiata non è uguale all'originale "
                                   "(%2 righe, %3 copiate).")
                        .arg(tabella.nome)
                        .arg(origine.righe)
                        .arg(copia.righe));
            }
            copiate << origine;
        }
        verso->execute(QStringLiteral("COMMIT;"));
    } catch (const TavornoError& error) {
        verso->rollbackQuietly();
        da.rollbackQuietly();
        throw TavornoError(error.message() +
                           QStringLiteral("\r\nNiente è stato copiato: il database di "
                                          "destinazione è rimasto com'era."));
    }
    da.rollbackQuietly();
    // The server's planner learns the sizes of the tables just filled, so that the desks'
    // first lists are read through their indexes instead of by scanning whole tables. The
    // copy is whole without it, and the server's own autovacuum analyzes them later anyway.
    try {
        verso->execute(QStringLiteral("ANALYZE;"));
    } catch (const TavornoError&) {
    }
    return copiate;
}

}  // namespace Migrazione
