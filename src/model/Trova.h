#pragma once

#include "model/ClassListaCommesse.h"
#include "model/DettagliCommessa.h"

#include <QStringView>
#include <array>
#include <string>
#include <string_view>
#include <vector>

// Text as "Trova:" compares it: letter case and accents taken off ("Ferrè" and "FERRE" are
// both "ferre"), every other character kept as it is; in UTF-8.
std::string piega(QStringView testo);

// The fields of a job order that "Trova:" looks in.
enum class CampoTrovabile {
    Targa,
    Telaio,
    RagioneSociale,
    IdCliente,
    CodiceFiscale,
    CodiceScheda,
    IdCommessa,
    Descrizione,
};
inline constexpr int kCampiTrovabili = 8;

// What "Trova:" finds, the one rule the result lists, the search dialog and the admin tool
// share: the job orders whose plate, chassis, customer name, customer id, fiscal code or VAT
// number, job card, job order number or description contains each word typed (words are
// separated by blanks; each may stand in any of those fields). Letter case and accents do
// not count; every other character, quotes, %, _, * and \ included, stands for itself.
// Nothing typed finds every job order.
class Trova {
public:
    explicit Trova(QStringView testo = {});

    bool trovaTutte() const { return parole_.empty(); }
    // `testo`: the fields of one job order as TestiTrovabili keeps them.
    bool trova(std::string_view testo) const;
    // True when every job order this search finds is also one `altra` finds: each word of
    // `altra` is part of a word of this one, as when more is typed at the end.
    bool restringe(const Trova& altra) const;

private:
    std::vector<std::string> parole_;
};

// The fields "Trova:" looks in, for many job orders: folded, each job order's fields joined
// by line breaks (which no typed word holds, so no word matches across two fields), all in
// one piece of memory, so that a search through a hundred thousand job orders runs over
// consecutive memory.
class TestiTrovabili {
public:
    // Job order i of the list with the details i.
    TestiTrovabili(const TListaCommesse& commesse, const std::vector<DettagliCommessa>& dettagli);

    int count() const { return static_cast<int>(fini_.size() / kCampiTrovabili); }
    bool trova(int riga, const Trova& trova) const { return trova.trova(testo(riga)); }
    // The folded text of one field, for sorting by it.
    std::string_view campo(int riga, CampoTrovabile campo) const;
    // Keeps the job orders whose entry in `tenere` is true, in their order.
    void tieni(const std::vector<bool>& tenere);

private:
    std::string_view testo(int riga) const;
    size_t inizio(int riga) const;
    size_t fine(int riga, int campo) const {
        return fini_[static_cast<size_t>(riga) * kCampiTrovabili + static_cast<size_t>(campo)];
    }

    std::string testi_;
    // Where each field of each job order ends in testi_ (the position of its line break).
    std::vector<size_t> fini_;
};
