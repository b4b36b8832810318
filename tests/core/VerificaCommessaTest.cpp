/*
 * Tests erroriDatiCommessa, which turns the data of a job order into a list of ErroreCommessa,
 * each a message and the field to correct. Each table case starts from datiValidi, changes one
 * thing and compares the messages and the fields, in order. The cases show that the rules fall
 * into three groups (vehicle, job order, customer) and each group reports only its first failing
 * rule. The second argument decides whether the description is required. Lengths are counted in
 * characters, not UTF-16 units.
 */
#include "app/VerificaCommessa.h"

#include <gtest/gtest.h>

namespace {

// Expected texts are compared exactly, so a change to a message in the rules must be made here
// too.
const QString kVeicoloMancante =
    QStringLiteral("Controllare che tutti i dati del Veicolo obbligatori siano inseriti.");
const QString kTelaio = QStringLiteral("Il campo \"Telaio\" può contenere al massimo 8 caratteri.");
const QString kMvs = QStringLiteral("Il campo \"MVS\" dev'essere di 7 caratteri.");
const QString kTargaLunga =
    QStringLiteral("Il campo \"Targa\" può contenere al massimo 10 caratteri.");
const QString kTargaCorta =
    QStringLiteral("Il campo \"Targa\" deve contenere al minimo 7 caratteri.");
const QString kCommessaMancante =
    QStringLiteral("Controllare che tutti i dati della Commessa obbligatori siano inseriti.");
const QString kClienteMancante =
    QStringLiteral("Controllare che tutti i dati del Cliente obbligatori siano inseriti.");
const QString kRagioneSociale =
    QStringLiteral("Il campo \"Ragione Sociale\" può contenere al massimo 60 caratteri.");
const QString kCodiceFiscale =
    QStringLiteral("Il campo \"Codice Fiscale/P. Iva\" può contenere al massimo 16 caratteri.");

// Every length sits on its rule's limit: chassis 8 (the most), MVS 7 (the only length allowed),
// plate 7 (the least), fiscal code 16 (the most). A case that adds or removes one character
// therefore breaks exactly one rule.
DatiCommessaDaVerificare datiValidi() {
    DatiCommessaDaVerificare d;
    d.targa = QStringLiteral("FG123HK");
    d.marca = QStringLiteral("FIAT");
    d.mvs = QStringLiteral("1690AXB");
    d.telaio = QStringLiteral("12345678");
    d.codiceOfficina = QStringLiteral("0123456");
    d.mercato = QStringLiteral("Italia");
    d.descrizione = QStringLiteral("Tagliando 30.000 km");
    d.ragioneSociale = QStringLiteral("D'Angelo Maria");
    d.tipoCliente = QStringLiteral("Cliente Privato");
    d.codiceFiscale = QStringLiteral("DNGMRA80A41H501X");
    d.idCliente = QStringLiteral("00012");
    return d;
}

// Keeps the order of the errors, so the test also checks which group is reported first.
QStringList messaggi(const QList<ErroreCommessa>& errori) {
    QStringList testi;
    for (const ErroreCommessa& errore : errori) {
        testi << errore.messaggio;
    }
    return testi;
}

QList<CampoCommessa> campi(const QList<ErroreCommessa>& errori) {
    QList<CampoCommessa> daCorreggere;
    for (const ErroreCommessa& errore : errori) {
        daCorreggere << errore.campo;
    }
    return daCorreggere;
}

using enum CampoCommessa;

// A plain function pointer is enough because every lambda in the table captures nothing and
// converts to it.
struct Caso {
    const char* nome;
    void (*cambia)(DatiCommessaDaVerificare&);
    QStringList attesi;
    // The field each message asks to correct.
    QList<CampoCommessa> campi;
};

TEST(VerificaCommessa, EachGroupShowsItsFirstFailingRuleAndItsField) {
    const Caso casi[] = {
        {"valid", [](DatiCommessaDaVerificare&) {}, {}, {}},
        {"mvs of 6",
         [](DatiCommessaDaVerificare& d) { d.mvs = QStringLiteral("1690AX"); },
         {kMvs},
         {MVS}},
        {"chassis of 9 hides mvs and plate rules",
         [](DatiCommessaDaVerificare& d) {
             // All three vehicle fields are wrong, yet only the chassis message is expected: the
             // chassis rule is checked before the MVS and plate rules in this group.
             d.telaio = QStringLiteral("123456789");
             d.mvs = QStringLiteral("1");
             d.targa = QStringLiteral("AB");
         },
         {kTelaio},
         {Telaio}},
        {"plate of 11",
         [](DatiCommessaDaVerificare& d) { d.targa = QStringLiteral("ABCDEFGHIJK"); },
         {kTargaLunga},
         {Targa}},
        {"plate of 6",
         [](DatiCommessaDaVerificare& d) { d.targa = QStringLiteral("AB123C"); },
         {kTargaCorta},
         {Targa}},
        {"lowercase plate passes",
         [](DatiCommessaDaVerificare& d) { d.targa = QStringLiteral("fg123hk"); },
         {},
         {}},
        {"brand missing",
         [](DatiCommessaDaVerificare& d) { d.marca.clear(); },
         {kVeicoloMancante},
         {Marca}},
        {"mvs and chassis missing: the first in the window",
         [](DatiCommessaDaVerificare& d) {
             // With two required fields empty, the reported field is MVS, so the group points at
             // the first empty field in its own order.
             d.mvs.clear();
             d.telaio.clear();
         },
         {kVeicoloMancante},
         {MVS}},
        {"market missing",
         [](DatiCommessaDaVerificare& d) { d.mercato.clear(); },
         {kCommessaMancante},
         {Mercato}},
        {"market not in the list",
         [](DatiCommessaDaVerificare& d) {
             // mercatoInElenco is set apart from the text, and the message quotes the text it was
             // given.
             d.mercato = QStringLiteral("Italie");
             d.mercatoInElenco = false;
         },
         {QStringLiteral("Il mercato \"Italie\" non è nell'elenco dei mercati: sceglierne uno "
                         "dall'elenco \"Codice Mercato:\".")},
         {Mercato}},
        {"description missing",
         [](DatiCommessaDaVerificare& d) { d.descrizione.clear(); },
         {kCommessaMancante},
         {Descrizione}},
        {"name of 61",
         [](DatiCommessaDaVerificare& d) { d.ragioneSociale = QString(61, u'x'); },
         {kRagioneSociale},
         {RagioneSociale}},
        {"fiscal code of 17",
         [](DatiCommessaDaVerificare& d) { d.codiceFiscale = QString(17, u'X'); },
         {kCodiceFiscale},
         {CodiceFiscale}},
        {"customer id missing",
         [](DatiCommessaDaVerificare& d) { d.idCliente.clear(); },
         {kClienteMancante},
         {IdCliente}},
        {"everything empty",
         [](DatiCommessaDaVerificare& d) { d = {}; },
         {kVeicoloMancante, kCommessaMancante, kClienteMancante},
         {Targa, Descrizione, RagioneSociale}},
    };
    // Each case gets a fresh copy of the valid data, so changes never carry over from one case to
    // the next; the case name tags any failure.
    for (const Caso& caso : casi) {
        DatiCommessaDaVerificare dati = datiValidi();
        caso.cambia(dati);
        // true makes the description required, as the "description missing" case needs.
        const QList<ErroreCommessa> errori = erroriDatiCommessa(dati, true);
        EXPECT_EQ(messaggi(errori), caso.attesi) << caso.nome;
        EXPECT_EQ(campi(errori), caso.campi) << caso.nome;
    }
}

// With false, an empty description is not an error and nothing else is wrong, so the list is
// empty.
TEST(VerificaCommessa, DescriptionOnlyRequiredWhenAsked) {
    DatiCommessaDaVerificare dati = datiValidi();
    dati.descrizione.clear();
    EXPECT_TRUE(erroriDatiCommessa(dati, false).isEmpty());
}

TEST(VerificaCommessa, LengthsCountCharactersNotUtf16Units) {
    DatiCommessaDaVerificare dati = datiValidi();
    // Seven letters outside the Basic Multilingual Plane are seven characters.
    dati.mvs = QString::fromUtf8(
        "\U0001D400\U0001D401\U0001D402\U0001D403\U0001D404\U0001D405"
        "\U0001D406");
    // 59 letters plus one emoji make 60 characters but 61 UTF-16 units, so this passes the 60
    // limit only if characters are counted; the seven MVS letters are likewise 14 units.
    dati.ragioneSociale = QString(59, u'a') + QString::fromUtf8("\U0001F600");
    EXPECT_TRUE(erroriDatiCommessa(dati, true).isEmpty());
}

}  // namespace
