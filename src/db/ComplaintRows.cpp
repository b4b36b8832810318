/*
 * Turns rows of Inconveniente, Operazione and Ricambio into records, and records into statement
 * parameters, driving the operation and part cases from the one DescrizioneRiga each record type
 * has. componiIstruzioni builds all six statements of a row kind from that description through
 * elenco, and istruzioni keeps them per type after the first call. ColonneRiga::di looks the
 * column positions up by name once per opened query; leggiRiga then reads each row by those
 * positions, sharing repeated texts through TestiRipetuti, and impostaRiga binds the same columns
 * for insert and update. The explicit instantiations at the end provide the operation and part
 * versions to other files.
 */
#include "db/ComplaintRows.h"

#include "db/RepeatedTexts.h"
#include "db/SQLQuery.h"

#include <QStringList>

// The null character stands for no code and becomes empty text; any other character becomes a
// one-character text, so 'C' gives "C".
QString testoCodice(QChar codice) {
    return codice.isNull() ? QString() : QString(codice);
}

QChar leggiCodice(const TSQLQuery& query, int colonna) {
    // An ASCII first byte is the character itself; anything else is decoded in full.
    const QByteArrayView utf8 = query.fieldUtf8(colonna);
    // An empty value or NULL gives no bytes and reads back as no code.
    if (utf8.isEmpty()) {
        return QChar();
    }
    if (static_cast<unsigned char>(utf8.front()) < 0x80) {
        return QChar(static_cast<char16_t>(utf8.front()));
    }
    // Only the first character of the decoded text is kept.
    return query.fieldText(colonna).front();
}

// The braces follow the field order of ColonneInconveniente, so reordering either one silently
// swaps columns.
ColonneInconveniente ColonneInconveniente::di(const TSQLQuery& query) {
    return {query.requireColumn(QStringLiteral("IdInconveniente")),
            query.requireColumn(QStringLiteral("Descrizione")),
            query.requireColumn(QStringLiteral("CodiceACarico")),
            query.requireColumn(QStringLiteral("TipoIntervento"))};
}

// Starts from a record made by Create and then sets only the id, the job order id, the description
// and both codes; every other field stays as Create made it.
TInconveniente leggiInconveniente(const TSQLQuery& query, const ColonneInconveniente& colonne,
                                  const QString& idCommessaDMS) {
    TInconveniente inconveniente =
        TInconveniente::Create(-1, QString(), QString(), QChar(), QChar(), nullptr, nullptr);
    inconveniente.FIdInconveniente = static_cast<int>(query.fieldInteger(colonne.idInconveniente));
    inconveniente.FIdCommessaDMS = idCommessaDMS;
    inconveniente.FDescrizione = query.fieldText(colonne.descrizione);
    inconveniente.FCodiceACarico = leggiCodice(query, colonne.codiceACarico);
    inconveniente.FTipoIntervento = leggiCodice(query, colonne.tipoIntervento);
    return inconveniente;
}

namespace {

QString latin1(const char* text) {
    return QString::fromLatin1(text);
}

// The row's columns, each written in `forma` ("{c}" stands for the column, "{p}" for its
// parameter) and joined by commas, in the order of the row: its id (with `conId`), its
// texts, the charge code, its complaint.
template <typename Record>
QString elenco(const QString& forma, bool conId) {
    constexpr const auto& tipo = descrizioneRiga<Record>;
    QStringList parti;
    // Each part is a fresh copy of `forma` with both placeholders replaced, so the form "{c} =
    // :{p}" with Prezzo and PREZZO gives "Prezzo = :PREZZO".
    const auto aggiungi = [&](const QString& colonna, const QString& parametro) {
        parti.append(QString(forma)
                         .replace(QStringLiteral("{c}"), colonna)
                         .replace(QStringLiteral("{p}"), parametro));
    };
    // The id is left out of the insert and update lists: the insert lets the database assign it
    // and the update uses it only in its WHERE clause.
    if (conId) {
        aggiungi(latin1(tipo.colonnaId), latin1(tipo.parametroId));
    }
    for (const ColonnaTesto<Record>& testo : tipo.testi) {
        aggiungi(latin1(testo.colonna), latin1(testo.parametro));
    }
    // Every row kind has these two columns under the same names. The insert's column list and
    // VALUES list both come from this function in the same order, so each column meets its own
    // parameter.
    aggiungi(QStringLiteral("CodiceACarico"), QStringLiteral("CODICEACARICO"));
    aggiungi(QStringLiteral("IdInconveniente"), QStringLiteral("IDINCONVENIENTE"));
    return parti.join(QStringLiteral(", "));
}

// For operations, for instance, the update is "UPDATE Operazione SET Prezzo = :PREZZO,
// CodiceOperazione = :CODOPERAZIONE, Descrizione = :DESCRIZIONE, CodiceACarico =
// :CODICEACARICO, IdInconveniente = :IDINCONVENIENTE WHERE IdOperazione = :IDOPERAZIONE;" and
// the rows of one complaint are "SELECT Operazione.IdOperazione, Operazione.Prezzo, ...,
// Operazione.IdInconveniente FROM Operazione, Inconveniente WHERE
// Inconveniente.IdInconveniente = Operazione.IdInconveniente AND Operazione.IdInconveniente =
// :IDINC;".
template <typename Record>
IstruzioniRiga componiIstruzioni() {
    constexpr const auto& tipo = descrizioneRiga<Record>;
    const QString tabella = latin1(tipo.tabella);
    // Qualified with the table name because the ORDER BY runs over a join with Inconveniente (and
    // Commessa).
    const QString chiave = tabella + u'.' + latin1(tipo.colonnaId);
    // Only the rows whose complaint exists.
    const QString lettura = QStringLiteral("SELECT ") +
                            elenco<Record>(tabella + QStringLiteral(".{c}"), true) +
                            QStringLiteral(" FROM ") + tabella + QStringLiteral(", Inconveniente");
    const QString unione = QStringLiteral(" WHERE Inconveniente.IdInconveniente = ") + tabella +
                           QStringLiteral(".IdInconveniente");
    // The braces follow IstruzioniRiga's field order: insert, update, delete, per complaint, all,
    // per date. Only the reads include the id column, so ColonneRiga::di can find it; perData adds
    // Commessa to the join and filters by :DATECOMM.
    return {
        QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (") +
            elenco<Record>(QStringLiteral("{c}"), false) + QStringLiteral(") VALUES (") +
            elenco<Record>(QStringLiteral(":{p}"), false) + QStringLiteral(") RETURNING ") +
            latin1(tipo.colonnaId) + u';',
        QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET ") +
            elenco<Record>(QStringLiteral("{c} = :{p}"), false) + QStringLiteral(" WHERE ") +
            latin1(tipo.colonnaId) + QStringLiteral(" = :") + latin1(tipo.parametroId) + u';',
        QStringLiteral("DELETE FROM ") + tabella + QStringLiteral(" WHERE ") +
            latin1(tipo.colonnaId) + QStringLiteral(" = :") + latin1(tipo.parametroEliminazione) +
            u';',
        lettura + unione + QStringLiteral(" AND ") + tabella +
            QStringLiteral(".IdInconveniente = :IDINC;"),
        lettura + unione + QStringLiteral(" ORDER BY ") + chiave + u';',
        lettura + QStringLiteral(", Commessa") + unione +
            QStringLiteral(" AND Inconveniente.IdCommessa = Commessa.IDCommessaDMS AND "
                           "Commessa.DataCommessa = :DATECOMM ORDER BY ") +
            chiave + u';',
    };
}

}  // namespace

// The statements are composed on the first call for each type and the same object is returned
// afterwards; initialising a static local is thread-safe in C++.
template <typename Record>
const IstruzioniRiga& istruzioni() {
    static const IstruzioniRiga composte = componiIstruzioni<Record>();
    return composte;
}

// Slot i of testi holds the position of description text i, so leggiRiga can read with the same
// index.
template <typename Record>
ColonneRiga<Record> ColonneRiga<Record>::di(const TSQLQuery& query) {
    constexpr const auto& tipo = descrizioneRiga<Record>;
    ColonneRiga colonne{};
    colonne.id = query.requireColumn(latin1(tipo.colonnaId));
    for (size_t i = 0; i < tipo.testi.size(); ++i) {
        colonne.testi[i] = query.requireColumn(latin1(tipo.testi[i].colonna));
    }
    colonne.codiceACarico = query.requireColumn(QStringLiteral("CodiceACarico"));
    colonne.idInconveniente = query.requireColumn(QStringLiteral("IdInconveniente"));
    return colonne;
}

template <typename Record>
Record leggiRiga(const TSQLQuery& query, const ColonneRiga<Record>& colonne,
                 TestiRipetuti& ripetuti) {
    constexpr const auto& tipo = descrizioneRiga<Record>;
    Record riga;  // ids -1, empty texts, no charge code
    // Each member pointer of the description picks the record field to fill, so the same code
    // serves TOperazione and TRicambio.
    riga.*tipo.id = static_cast<int>(query.fieldInteger(colonne.id));
    for (size_t i = 0; i < tipo.testi.size(); ++i) {
        // Read through `ripetuti`, so equal texts across the rows of one load share a single
        // string.
        riga.*tipo.testi[i].campo = ripetuti.testo(query, colonne.testi[i]);
    }
    riga.*tipo.codiceACarico = leggiCodice(query, colonne.codiceACarico);
    riga.FIdInconveniente = static_cast<int>(query.fieldInteger(colonne.idInconveniente));
    return riga;
}

// The row's own id is not bound here: the insert needs none, and salvaRighe binds it for the
// update after this call.
template <typename Record>
void impostaRiga(TSQLQuery& query, const Record& riga, int idInconveniente) {
    constexpr const auto& tipo = descrizioneRiga<Record>;
    for (const ColonnaTesto<Record>& testo : tipo.testi) {
        query.setParamText(latin1(testo.parametro), riga.*testo.campo);
    }
    // No code is stored as empty text, which leggiCodice reads back as the null character.
    query.setParamText(QStringLiteral("CODICEACARICO"), testoCodice(riga.*tipo.codiceACarico));
    query.setParamInteger(QStringLiteral("IDINCONVENIENTE"), idInconveniente);
}

// The templates are defined only in this file, so these instantiations are what other files link
// to; a new row kind needs its own lines here.
template const IstruzioniRiga& istruzioni<TOperazione>();
template const IstruzioniRiga& istruzioni<TRicambio>();
template struct ColonneRiga<TOperazione>;
template struct ColonneRiga<TRicambio>;
template TOperazione leggiRiga(const TSQLQuery&, const ColonneRiga<TOperazione>&, TestiRipetuti&);
template TRicambio leggiRiga(const TSQLQuery&, const ColonneRiga<TRicambio>&, TestiRipetuti&);
template void impostaRiga(TSQLQuery&, const TOperazione&, int);
template void impostaRiga(TSQLQuery&, const TRicambio&, int);
