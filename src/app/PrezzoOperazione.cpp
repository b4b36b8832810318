/*
 * Checks, normalizes and converts operation prices held as text. A valid price may use a comma or
 * a point. prezzoConVirgola turns it into the comma form, which millesimiDelPrezzo reads as an
 * exact integer count of thousandths. importoInEuro writes such an integer back as text.
 */
#include "app/PrezzoOperazione.h"

#include <QRegularExpression>

bool prezzoValido(const QString& prezzo) {
    // Anchored at the very ends of the text: "$" alone would also pass a price that ends in
    // a line break.
    static const QRegularExpression forma(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,5}([,.][0-9]{1,3})?")));
    return forma.match(prezzo).hasMatch();
}

QString prezzoConVirgola(QString prezzo) {
    return prezzo.replace(u'.', u',');
}

std::optional<qint64> millesimiDelPrezzo(const QString& prezzo) {
    static const QRegularExpression forma(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{1,5})(?:,([0-9]{1,3}))?")));
    const QRegularExpressionMatch parti = forma.match(prezzo);
    if (!parti.hasMatch()) {
        return std::nullopt;
    }
    const qint64 euro = parti.captured(1).toLongLong();
    // The decimals are padded on the right, so "12,5" gives 500 thousandths and 12500 in all. With
    // no decimals, captured(2) is empty and pads to "000".
    const qint64 millesimi = parti.captured(2).leftJustified(3, u'0').toLongLong();
    return euro * 1000 + millesimi;
}

QString importoInEuro(qint64 millesimi) {
    const qint64 resto = millesimi % 1000;
    const QString decimali = resto % 10 == 0
                                 ? QStringLiteral("%1").arg(resto / 10, 2, 10, QLatin1Char('0'))
                                 : QStringLiteral("%1").arg(resto, 3, 10, QLatin1Char('0'));
    return QString::number(millesimi / 1000) + u',' + decimali;
}
