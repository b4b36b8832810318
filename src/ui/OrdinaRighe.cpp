#include "ui/OrdinaRighe.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

namespace {

// Sorts the entries (each with its `posizione`) by `confronta` (negative, 0 or positive, as
// strcmp) in direction `verso`, equal ones by position; gives the positions.
template <typename Voce, typename Confronta>
std::vector<int> ordina(std::vector<Voce> voci, Qt::SortOrder verso, Confronta confronta) {
    std::sort(voci.begin(), voci.end(), [&](const Voce& a, const Voce& b) {
        const int c = confronta(a, b);
        if (c != 0) {
            return verso == Qt::AscendingOrder ? c < 0 : c > 0;
        }
        return a.posizione < b.posizione;
    });
    std::vector<int> posizioni;
    posizioni.reserve(voci.size());
    for (const Voce& voce : voci) {
        posizioni.push_back(voce.posizione);
    }
    return posizioni;
}

struct Numero {
    qint64 chiave;
    int posizione;
};

// A text's first 16 bytes, as two numbers that compare as the bytes do, and a number that
// is its length for a text no longer than that, or the same for every equal longer text,
// stand beside its position: most comparisons read no text, only longer texts that begin
// alike and differ are read whole.
constexpr size_t kInizio = 16;

struct Testo {
    quint64 inizioAlto;
    quint64 inizioBasso;
    quint32 uguali;
    int posizione;
};

Testo testoDa(std::string_view testo, int posizione, quint32 gruppoSeLungo) {
    std::array<unsigned char, kInizio> inizio{};
    std::memcpy(inizio.data(), testo.data(), std::min(kInizio, testo.size()));
    return {qFromBigEndian<quint64>(inizio.data()), qFromBigEndian<quint64>(inizio.data() + 8),
            testo.size() <= kInizio ? static_cast<quint32>(testo.size()) : gruppoSeLungo,
            posizione};
}

}  // namespace

std::vector<int> ordinaPerNumero(const std::vector<qint64>& chiavi, Qt::SortOrder verso) {
    std::vector<Numero> voci;
    voci.reserve(chiavi.size());
    for (size_t i = 0; i < chiavi.size(); ++i) {
        voci.push_back({chiavi[i], static_cast<int>(i)});
    }
    return ordina(std::move(voci), verso, [](const Numero& a, const Numero& b) {
        return a.chiave < b.chiave ? -1 : a.chiave > b.chiave ? 1 : 0;
    });
}

std::vector<int> ordinaPerTesto(const std::vector<std::string_view>& testi, Qt::SortOrder verso) {
    // Equal longer texts share a number above every length a short text can have.
    std::unordered_map<std::string_view, quint32> gruppi;
    std::vector<Testo> voci;
    voci.reserve(testi.size());
    for (size_t i = 0; i < testi.size(); ++i) {
        const std::string_view testo = testi[i];
        const quint32 gruppo =
            testo.size() <= kInizio
                ? 0
                : gruppi.emplace(testo, static_cast<quint32>(kInizio + 1 + gruppi.size()))
                      .first->second;
        voci.push_back(testoDa(testo, static_cast<int>(i), gruppo));
    }
    return ordina(std::move(voci), verso, [&](const Testo& a, const Testo& b) {
        if (a.inizioAlto != b.inizioAlto) {
            return a.inizioAlto < b.inizioAlto ? -1 : 1;
        }
        if (a.inizioBasso != b.inizioBasso) {
            return a.inizioBasso < b.inizioBasso ? -1 : 1;
        }
        if (a.uguali == b.uguali) {
            return 0;
        }
        // Two texts within their beginning: the shorter is the beginning of the other.
        if (a.uguali <= kInizio && b.uguali <= kInizio) {
            return a.uguali < b.uguali ? -1 : 1;
        }
        return testi[static_cast<size_t>(a.posizione)].compare(testi[static_cast<size_t>(b.posizione)]);
    });
}
