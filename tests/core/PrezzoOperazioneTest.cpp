// Operation prices as amounts: what the printed job order shows and adds up.

#include "app/PrezzoOperazione.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Each case pairs a stored price text with its amount in thousandths, or with no value when the
// text is not in the stored form. For example, "12,5" gives 12 × 1000 + 500 = 12500 and "007"
// gives 7000, while "1,2345" (four decimals) and "123456" (six integer digits) give none.
TEST(PrezzoOperazione, AStoredPriceIsAnExactAmountOfThousandths) {
    const std::pair<QString, std::optional<qint64>> casi[] = {
        {QStringLiteral("12,5"), 12500},
        {QStringLiteral("12,50"), 12500},
        {QStringLiteral("12,505"), 12505},
        {QStringLiteral("0,001"), 1},
        {QStringLiteral("96"), 96000},
        {QStringLiteral("99999,999"), 99999999},
        {QStringLiteral("007"), 7000},
        // Not the stored form: nothing, never a guess.
        {QString(), std::nullopt},
        {QStringLiteral("12.5"), std::nullopt},
        {QStringLiteral("12,"), std::nullopt},
        {QStringLiteral(",5"), std::nullopt},
        {QStringLiteral("123456"), std::nullopt},
        {QStringLiteral("1,2345"), std::nullopt},
        {QStringLiteral("-5"), std::nullopt},
        {QStringLiteral(" 5"), std::nullopt},
        {QStringLiteral("5\n"), std::nullopt},
        {QStringLiteral("1.234,5"), std::nullopt},
        {QStringLiteral("\u0661\u0662"), std::nullopt},
    };
    for (const auto& [prezzo, millesimi] : casi) {
        EXPECT_EQ(millesimiDelPrezzo(prezzo), millesimi) << prezzo.toStdString();
    }
}

// An amount is written with at least two decimals, and a third appears only when it is nonzero:
// 12505 gives "12,505", 12500 gives "12,50", 10 gives "0,01". The case 5000000000 checks amounts
// beyond the 32-bit range.
TEST(PrezzoOperazione, AnAmountIsWrittenWithACommaAndTwoOrThreeDecimals) {
    const std::pair<qint64, QString> casi[] = {
        {0, QStringLiteral("0,00")},         {1, QStringLiteral("0,001")},
        {10, QStringLiteral("0,01")},        {12500, QStringLiteral("12,50")},
        {12505, QStringLiteral("12,505")},   {96000, QStringLiteral("96,00")},
        {165625, QStringLiteral("165,625")}, {5000000000, QStringLiteral("5000000,00")},
    };
    for (const auto& [millesimi, testo] : casi) {
        EXPECT_EQ(importoInEuro(millesimi), testo) << millesimi;
    }
}

}  // namespace
