#include "ui/OrdinaRighe.h"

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

// A text's first bytes, its length and, for a longer text, the number of its group of equal
// texts stand beside it, so that most comparisons read neither text: only longer texts that
// begin alike and differ are read whole.
constexpr size_t kInizio = 16;

struct Testo {
    std::array<unsigned char, kInizio> inizio;
    quint32 gruppo;  // 0 for a text no longer than its beginning
    int posizione;
    std::string_view testo;
};

int confrontaTesti(const Testo& a, const Testo& b) {
    if (const int c = std::memcmp(a.inizio.data(), b.inizio.data(), kInizio); c != 0) {
        return c;
    }
    if (a.testo.size() <= kInizio && b.testo.size() <= kInizio) {
        return a.testo.size() < b.testo.size() ? -1 : a.testo.size() > b.testo.size() ? 1 : 0;
    }
    return a.gruppo == b.gruppo ? 0 : a.testo.compare(b.testo);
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
    std::unordered_map<std::string_view, quint32> gruppi;
    std::vector<Testo> voci;
    voci.reserve(testi.size());
    for (size_t i = 0; i < testi.size(); ++i) {
        const std::string_view testo = testi[i];
        Testo voce{{}, 0, static_cast<int>(i), testo};
        std::memcpy(voce.inizio.data(), testo.data(), std::min(kInizio, testo.size()));
        if (testo.size() > kInizio) {
            voce.gruppo = gruppi.emplace(testo, static_cast<quint32>(gruppi.size() + 1)).first->second;
        }
        voci.push_back(voce);
    }
    return ordina(std::move(voci), verso, confrontaTesti);
}
