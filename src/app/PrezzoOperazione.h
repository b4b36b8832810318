#pragma once

#include <QString>
#include <optional>

// The price of an operation as the user types it: one to five digits, optionally one comma
// or one point and one to three digits, and nothing else (no sign, no blank, no thousands
// separator, no line break). An empty price is not valid.
bool prezzoValido(const QString& prezzo);

// The price as it reaches a complaint: every point turned into a comma.
QString prezzoConVirgola(QString prezzo);

// A price in the form it is stored in (one to five digits, optionally a comma and one to
// three digits) as thousandths of a euro: "12,5" is 12500. Nothing for any other text.
std::optional<qint64> millesimiDelPrezzo(const QString& prezzo);

// An amount of thousandths of a euro written the Italian way, with a comma and at least two
// decimals; the third only when it is not 0: 12500 is "12,50", 12505 is "12,505".
QString importoInEuro(qint64 millesimi);
