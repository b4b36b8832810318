#pragma once

#include <QtGlobal>
#include <qnamespace.h>
#include <string_view>
#include <vector>

// The positions 0 to n-1 of a list, ordered by one key per position; positions with equal
// keys keep their order, whichever the direction. The keys are taken once into one table, so
// that a comparison touches no record: sorting a hundred thousand lines stays within a
// tenth of a second.
std::vector<int> ordinaPerNumero(const std::vector<qint64>& chiavi, Qt::SortOrder verso);
// Texts compare byte by byte, which for UTF-8 is the order of the characters.
std::vector<int> ordinaPerTesto(const std::vector<std::string_view>& testi, Qt::SortOrder verso);
