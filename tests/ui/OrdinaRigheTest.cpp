// The order of the lines of a result list by a column: by the key, equal keys in the order
// of loading whichever the direction, texts by their whole length even where they begin
// alike.

#include "ui/OrdinaRighe.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(OrdinaRighe, TextsInByteOrderEqualOnesInTheOrderOfLoading) {
    const std::string lunga(40, 'a');
    const std::vector<std::string> testi = {
        "rossi mario",                // 0
        "ferre nicolo",               // 1
        "rossi mario",                // 2
        lunga + "b",                  // 3: begins as 4 and 5 do
        lunga + "a",                  // 4
        lunga,                        // 5
        std::string("x\0y", 3),       // 6: after "x", which it begins with
        "x",                          // 7
        "",                           // 8
        "\xc3\xa9",                   // 9: é, after every ASCII letter
        "rossi mario",                // 10
    };
    const std::vector<std::string_view> viste(testi.begin(), testi.end());
    EXPECT_EQ(ordinaPerTesto(viste, Qt::AscendingOrder),
              (std::vector<int>{8, 5, 4, 3, 1, 0, 2, 10, 7, 6, 9}));
    EXPECT_EQ(ordinaPerTesto(viste, Qt::DescendingOrder),
              (std::vector<int>{9, 6, 7, 0, 2, 10, 1, 3, 4, 5, 8}));
}

TEST(OrdinaRighe, NumbersAsNumbers) {
    const std::vector<qint64> numeri = {10, 9, 100, 9, -1};
    EXPECT_EQ(ordinaPerNumero(numeri, Qt::AscendingOrder), (std::vector<int>{4, 1, 3, 0, 2}));
    EXPECT_EQ(ordinaPerNumero(numeri, Qt::DescendingOrder), (std::vector<int>{2, 0, 1, 3, 4}));
    EXPECT_TRUE(ordinaPerNumero({}, Qt::AscendingOrder).empty());
}

}  // namespace
