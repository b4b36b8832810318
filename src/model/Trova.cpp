#include "model/Trova.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// One character beyond ASCII, folded: its canonical decomposition without the combining
// marks (the accents), in case-folded form.
std::string piegaCarattere(char32_t carattere) {
    const QList<uint> scomposto =
        QString::fromUcs4(&carattere, 1).normalized(QString::NormalizationForm_D).toUcs4();
    std::u32string senzaAccenti;
    for (const uint c : scomposto) {
        if (!QChar::isMark(c)) {
            senzaAccenti += static_cast<char32_t>(c);
        }
    }
    return QString::fromUcs4(senzaAccenti.data(), static_cast<qsizetype>(senzaAccenti.size()))
        .toCaseFolded()
        .toStdString();
}

// The Latin letters beyond ASCII fill the names and descriptions of an Italian workshop:
// folded once, not once per occurrence.
constexpr char32_t kPrimoNonAscii = 0x80;
constexpr char32_t kFineLatino = 0x250;

const std::string& latinoPiegato(char32_t carattere) {
    static const std::vector<std::string> tabella = [] {
        std::vector<std::string> piegati;
        for (char32_t c = kPrimoNonAscii; c < kFineLatino; ++c) {
            piegati.push_back(piegaCarattere(c));
        }
        return piegati;
    }();
    return tabella[carattere - kPrimoNonAscii];
}

void aggiungiPiegato(std::string& destinazione, QStringView testo) {
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char16_t unita = testo[i].unicode();
        if (unita < kPrimoNonAscii) {
            destinazione += static_cast<char>(unita >= u'A' && unita <= u'Z' ? unita + 32 : unita);
            continue;
        }
        char32_t carattere = unita;
        if (QChar::isHighSurrogate(unita) && i + 1 < testo.size() &&
            QChar::isLowSurrogate(testo[i + 1].unicode())) {
            carattere = QChar::surrogateToUcs4(unita, testo[++i].unicode());
        }
        destinazione +=
            carattere < kFineLatino ? latinoPiegato(carattere) : piegaCarattere(carattere);
    }
}

// Whether `parola` (not empty) stands in `testo`. A search that stops at every occurrence of
// the word's first letter would stop every few bytes for "e" in Italian text; here sixteen
// positions are looked at together, and only those where both the first and the last byte
// of the word stand are compared whole. Where the processor has no such instructions, and
// for the last positions, the library's search.
bool contiene(std::string_view testo, std::string_view parola) {
    const size_t lunghezza = parola.size();
    if (lunghezza > testo.size()) {
        return false;
    }
    if (lunghezza == 1) {
        return std::memchr(testo.data(), parola.front(), testo.size()) != nullptr;
    }
    size_t inizio = 0;
#ifdef __SSE2__
    const __m128i prima = _mm_set1_epi8(parola.front());
    const __m128i ultima = _mm_set1_epi8(parola.back());
    for (; inizio + 16 + lunghezza - 1 <= testo.size(); inizio += 16) {
        const char* blocco = testo.data() + inizio;
        const __m128i conPrima =
            _mm_cmpeq_epi8(prima, _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocco)));
        const __m128i conUltima = _mm_cmpeq_epi8(
            ultima, _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocco + lunghezza - 1)));
        for (unsigned posti = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(conPrima, conUltima)));
             posti != 0; posti &= posti - 1) {
            const char* candidato = blocco + std::countr_zero(posti);
            if (std::memcmp(candidato + 1, parola.data() + 1, lunghezza - 2) == 0) {
                return true;
            }
        }
    }
#endif
    return testo.substr(inizio).find(parola) != std::string_view::npos;
}

}  // namespace

std::string piega(QStringView testo) {
    std::string piegato;
    aggiungiPiegato(piegato, testo);
    return piegato;
}

Trova::Trova(QStringView testo) {
    for (const QString& parola : testo.toString().simplified().split(u' ', Qt::SkipEmptyParts)) {
        std::string piegata = piega(parola);
        // A word of accents alone takes nothing away.
        if (!piegata.empty()) {
            parole_.push_back(std::move(piegata));
        }
    }
}

bool Trova::trova(std::string_view testo) const {
    return std::all_of(parole_.begin(), parole_.end(),
                       [&](const std::string& parola) { return contiene(testo, parola); });
}

bool Trova::restringe(const Trova& altra) const {
    return std::all_of(altra.parole_.begin(), altra.parole_.end(), [&](const std::string& vecchia) {
        return std::any_of(parole_.begin(), parole_.end(), [&](const std::string& nuova) {
            return nuova.find(vecchia) != std::string::npos;
        });
    });
}

TestiTrovabili::TestiTrovabili(const TListaCommesse& commesse,
                               const std::vector<DettagliCommessa>& dettagli) {
    fini_.reserve(static_cast<size_t>(commesse.Count()) * kCampiTrovabili);
    auto dettaglio = dettagli.begin();
    for (const TCommessa& commessa : commesse) {
        const DettagliCommessa& d = *dettaglio++;
        // In the order of CampoTrovabile.
        for (const QString* campo :
             {&d.targa, &d.telaio, &d.ragioneSociale, &commessa.FIdCliente, &d.codiceFiscale,
              &commessa.FCodiceScheda, &commessa.FIDCommessaDMS, &commessa.FDescrizioneCommessa}) {
            aggiungiPiegato(testi_, *campo);
            fini_.push_back(testi_.size());
            testi_ += '\n';
        }
    }
}

size_t TestiTrovabili::inizio(int riga) const {
    return riga == 0 ? 0 : fine(riga - 1, kCampiTrovabili - 1) + 1;
}

std::string_view TestiTrovabili::testo(int riga) const {
    const size_t da = inizio(riga);
    return std::string_view(testi_).substr(da, fine(riga, kCampiTrovabili - 1) - da);
}

std::string_view TestiTrovabili::campo(int riga, CampoTrovabile campo) const {
    const int indice = static_cast<int>(campo);
    const size_t da = indice == 0 ? inizio(riga) : fine(riga, indice - 1) + 1;
    return std::string_view(testi_).substr(da, fine(riga, indice) - da);
}

void TestiTrovabili::tieni(const std::vector<bool>& tenere) {
    std::string testi;
    std::vector<size_t> fini;
    for (int riga = 0; riga < count(); ++riga) {
        if (!tenere[static_cast<size_t>(riga)]) {
            continue;
        }
        const size_t da = inizio(riga);
        const size_t nuovoInizio = testi.size();
        testi.append(testi_, da, fine(riga, kCampiTrovabili - 1) + 1 - da);
        for (int c = 0; c < kCampiTrovabili; ++c) {
            fini.push_back(nuovoInizio + (fine(riga, c) - da));
        }
    }
    testi_ = std::move(testi);
    fini_ = std::move(fini);
}
