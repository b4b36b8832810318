#pragma once

#include <QString>

// What differs between the SQL of the two engines, each difference named once. The stores
// keep one text per statement wherever SQLite and PostgreSQL agree (RETURNING included) and
// take the differing piece from here; "%1" in a piece stands for what the caller puts in.
struct SqlDialect {
    // For messages: "SQLite", "PostgreSQL".
    QString nome;

    // Begins a transaction that holds the database's write lock from its first statement,
    // so that two desks saving at once wait for each other before anything is written.
    QString inizioScrittura;
    // An expression: the database's current date and time in universal time, as text of the
    // form YYYY-MM-DD HH:MM:SS.
    QString adesso;
    // A condition: the column Targa equals the parameter :Targa regardless of the letter
    // case of ASCII letters.
    QString stessaTarga;
    // A query giving the texts, respectively the whole numbers, of a JSON array held by the
    // parameter "%1" (":Ids"), one per row.
    QString testiDiListaJson;
    QString interiDiListaJson;

    // The schema: the pieces that stand for "{chiave}" (an id the database assigns, always
    // larger than any it held), "{intero}" (a 64-bit whole number), "{oggi}" (a column
    // default: the local date as YYYY-MM-DD) and "{versione}" (a statement marking the
    // schema's version, or nothing).
    QString colonnaChiave;
    QString colonnaIntera;
    QString dataOdierna;
    QString versioneSchema;

    // The catalogue, for comparing a database with the schema. Each query gives text rows:
    // the tables (their names); with the parameter :Tabella, its columns in order, its foreign
    // keys (column, parent table, parent column, rule on delete) and the first column of each
    // of its indexes, the primary key's included.
    QString tabelle;
    QString colonne;
    QString chiaviEsterne;
    QString colonneIndicizzate;
    // Rows naming each damage found; a single row "ok" when the database is sound. Empty
    // when the engine has no such check.
    QString controlloIntegrita;

    // The schema file with this engine's pieces in place of the braces.
    QString schema(const QString& testoSchema) const;
};

const SqlDialect& dialettoSQLite();
const SqlDialect& dialettoPostgreSQL();
