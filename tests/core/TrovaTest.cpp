// The rule of "Trova:", on job orders built in memory: which fields it looks in, what it
// takes as equal, what it takes literally, and when typing on may only narrow what it found.

#include "model/Trova.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct Campione {
    TCommessa commessa;
    DettagliCommessa dettagli;
};

Campione campione(const QString& id, const QString& descrizione, const QString& scheda,
                  const QString& idCliente, const DettagliCommessa& dettagli) {
    return {TCommessa::Create(id, descrizione, QStringLiteral("0123456"), QStringLiteral("380"),
                              scheda, QStringLiteral("2024-03-05"), idCliente, 1, 1, nullptr,
                              false),
            dettagli};
}

const std::vector<Campione> kCommesse = {
    campione("101", "Tagliando 30.000 km", "004817", "04217",
             {"GE482LT", "ZFA31200000123456", "FERRÈ NICOLÒ", "FRRNCL80A01D969K", true}),
    campione("102", "Dell'Orto \"B\" 50% a_b *nota* C:\\dati", "2019/000102", "00042",
             {"AB123CD", "ZFA19800000654321", "Rossi Mario", "RSSMRA80A01H501U", false}),
    campione("103", "Panda bianca \U0001F697 rumore al volante", "2019/000103", "123456",
             {"", "", "Autotrasporti D'Amico S.r.l.", "01234567890", false}),
    campione("104", QString(1000, u'x'), "2019/000104", "00007",
             {"ZZ999ZZ", "VF1", "Ferrari Chiara", "", false}),
};

QStringList trovate(const QString& testo) {
    TListaCommesse commesse;
    std::vector<DettagliCommessa> dettagli;
    for (const Campione& c : kCommesse) {
        commesse.Add(c.commessa);
        dettagli.push_back(c.dettagli);
    }
    const TestiTrovabili testi(commesse, dettagli);
    const Trova trova(testo);
    QStringList ids;
    for (int riga = 0; riga < testi.count(); ++riga) {
        if (testi.trova(riga, trova)) {
            ids << kCommesse[static_cast<size_t>(riga)].commessa.FIDCommessaDMS;
        }
    }
    return ids;
}

TEST(Trova, FindsByEachFieldIgnoringCaseAndAccents) {
    const struct {
        const char* testo;
        QStringList attese;
    } casi[] = {
        {"ge482lt", {"101"}},                  // plate
        {"gE48", {"101"}},                     // part of it, any letter case
        {"654321", {"102"}},                   // chassis
        {"ferre", {"101"}},                    // surname typed without its accent
        {"NICOLO", {"101"}},                   // name in capitals, without its accent
        {"Ferrè", {"101"}},                    // typed with the accent
        {"ferrari", {"104"}},                  // not "Ferrè"
        {"42", {"101", "102"}},                // customer ids 04217 and 00042
        {"00042", {"102"}},                    // typed with its zeros
        {"rssmra", {"102"}},                   // fiscal code
        {"01234567890", {"103"}},              // VAT number
        {"004817", {"101"}},                   // job card
        {"103", {"103"}},                      // job order number and its job card
        {"tagliando", {"101"}},                // description
        {"panda rumore", {"103"}},             // two words, both in the description
        {"ge482lt tagliando", {"101"}},        // two words in two fields
        {"ge482lt rossi", {}},                 // each word must match
        {"  rossi \t  mario\u00a0", {"102"}},  // any blanks between words
        {"", {"101", "102", "103", "104"}},    // nothing typed: every job order
        {"   ", {"101", "102", "103", "104"}},
        {"ltzfa", {}},                         // no word spans two fields
        {"2024-03-05", {}},                    // the date is not looked in
        {"380", {}},                           // nor the market code
    };
    for (const auto& c : casi) {
        EXPECT_EQ(trovate(QString::fromUtf8(c.testo)), c.attese) << c.testo;
    }
}

// Nothing in the typed text has a meaning of its own, as it would in SQL or a pattern.
TEST(Trova, TakesEveryOtherCharacterLiterally) {
    const struct {
        QString testo;
        QStringList attese;
    } casi[] = {
        {QStringLiteral("dell'orto"), {"102"}},
        {QStringLiteral("d'amico"), {"103"}},
        {QStringLiteral("dell'"), {"102"}},
        {QStringLiteral("'"), {"102", "103"}},
        {QStringLiteral("\"b\""), {"102"}},
        {QStringLiteral("50%"), {"102"}},
        {QStringLiteral("%"), {"102"}},
        {QStringLiteral("a_b"), {"102"}},
        {QStringLiteral("a_"), {"102"}},
        {QStringLiteral("_"), {"102"}},
        {QStringLiteral("*nota*"), {"102"}},
        {QStringLiteral("t*"), {}},
        {QStringLiteral("c:\\dati"), {"102"}},
        {QStringLiteral("\\"), {"102"}},
        {QStringLiteral("\U0001F697"), {"103"}},
        {QStringLiteral("bianca \U0001F697"), {"103"}},
        {QStringLiteral("\U0001F699"), {}},
        {QStringLiteral("\U0001D53D"), {}},  // a double-struck F is no f
        {QString(1000, u'x'), {"104"}},
        {QString(1000, u'y'), {}},
        {QString(1001, u'x'), {}},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(trovate(c.testo), c.attese) << c.testo.toStdString();
    }
}

// Wherever the word stands in a text, at its start, across the blocks the search looks at
// together or at its very end, and whatever the lengths: found exactly where it stands.
TEST(Trova, FindsAWordAtAnyPlaceOfATextOfAnyLength) {
    for (size_t lunghezza = 1; lunghezza <= 20; ++lunghezza) {
        std::string parola;
        for (size_t i = 0; i < lunghezza; ++i) {
            parola += static_cast<char>('k' + i % 7);
        }
        const Trova trova(QString::fromStdString(parola));
        for (size_t prima = 0; prima <= 40; ++prima) {
            for (size_t dopo = 0; dopo <= 20; dopo += 5) {
                const std::string testo = std::string(prima, 'a') + parola + std::string(dopo, 'a');
                EXPECT_TRUE(trova.trova(testo)) << parola << " at " << prima << " of " << testo;
                // The same text with one byte of the word changed (the last, or one between
                // first and last) holds it nowhere.
                for (const size_t cambiato : {lunghezza - 1, lunghezza / 2}) {
                    std::string senza = testo;
                    senza[prima + cambiato] = 'z';
                    EXPECT_FALSE(trova.trova(senza)) << parola << " in " << senza;
                }
            }
        }
    }
}

TEST(Trova, FoldsLetterCaseAndAccentsOnly) {
    const std::pair<QString, const char*> casi[] = {
        {QStringLiteral("ÀÈÉÌÒÙ àèéìòù"), "aeeiou aeeiou"},
        {QStringLiteral("Niccolò"), "niccolo"},
        {QStringLiteral("e\u0301"), "e"},  // an accent stored apart from its letter
        {QStringLiteral("Ç ñ Ş Ł ő"), "c n s ł o"},
        {QStringLiteral("ĞÜŞİÖÇ"), "gusioc"},
        {QStringLiteral("Δ Ж"), "δ ж"},
        {QStringLiteral("L'Aquila 50% _*\\"), "l'aquila 50% _*\\"},
        {QStringLiteral("\U0001F697"), "\U0001F697"},
    };
    for (const auto& [testo, atteso] : casi) {
        EXPECT_EQ(QString::fromStdString(piega(testo)), QString::fromUtf8(atteso))
            << testo.toStdString();
    }
}

// Typing on at the end can only narrow what was found; anything else may widen it.
TEST(Trova, NarrowsOnlyWhenEveryEarlierWordIsPartOfANewOne) {
    const struct {
        const char* prima;
        const char* dopo;
        bool restringe;
    } casi[] = {
        {"", "g", true},           {"g", "ge", true},         {"ge48", "ge482lt", true},
        {"rossi", "rossi m", true}, {"ross m", "rossi ma", true}, {"rossi m", "m rossi", true},
        {"ge4", "ge", false},      {"ge", "", false},         {"ross m", "rossi", false},
        {"rossi", "mario", false}, {"Ferrè", "ferre nic", true}, {"", "", true},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(Trova(QString::fromUtf8(c.dopo)).restringe(Trova(QString::fromUtf8(c.prima))),
                  c.restringe)
            << '"' << c.prima << "\" -> \"" << c.dopo << '"';
    }
}

// The folded fields, also once job orders are dropped from between the others, belong to
// their own job order.
TEST(TestiTrovabili, KeepsEachJobOrdersFieldsThroughRemovals) {
    TListaCommesse commesse;
    std::vector<DettagliCommessa> dettagli;
    for (const Campione& c : kCommesse) {
        commesse.Add(c.commessa);
        dettagli.push_back(c.dettagli);
    }
    TestiTrovabili testi(commesse, dettagli);
    testi.tieni({true, false, true, false});
    ASSERT_EQ(testi.count(), 2);
    EXPECT_EQ(testi.campo(0, CampoTrovabile::RagioneSociale), "ferre nicolo");
    EXPECT_EQ(testi.campo(0, CampoTrovabile::Targa), "ge482lt");
    EXPECT_EQ(testi.campo(1, CampoTrovabile::Targa), "");
    EXPECT_EQ(testi.campo(1, CampoTrovabile::IdCommessa), "103");
    EXPECT_EQ(testi.campo(1, CampoTrovabile::Descrizione), "panda bianca \U0001F697 rumore al volante");
    EXPECT_TRUE(testi.trova(1, Trova(QStringLiteral("D'AMICO"))));
    EXPECT_FALSE(testi.trova(1, Trova(QStringLiteral("rossi"))));
    testi.tieni({false, false});
    EXPECT_EQ(testi.count(), 0);
}

}  // namespace
