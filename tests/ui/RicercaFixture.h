#pragma once

// The program on a database of job orders of several dates, and the user's hand on a result
// list: lines highlighted with the mouse or the arrow keys, checked with Space or with a
// click on their box, sorted by a click on a column's heading.

#include "TavornoFixture.h"
#include "ui/CercaCommesse.h"
#include "ui/CheckableJobOrderModel.h"
#include "ui/ListaTutteCommesse.h"
#include "ui/TabellaCommessePerData.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <functional>

// What the result windows ask and say.
inline const QString kInfo = QStringLiteral("Info");
inline const QString kDomandaElimina = QStringLiteral(
    "Verranno eliminate le commesse selezionate e TUTTI gli inconvenienti ad esse "
    "associate.\r\nVuoi continuare?");
inline const QString kEliminate = QStringLiteral("Commesse eliminate con successo!");
inline const QString kDomandaGenera = QStringLiteral(
    "Verranno generate e spedite TUTTE le Commesse selezionate.\r\nVuoi continuare?");
inline const QString kGenerato = QStringLiteral("XML generato con successo!");
inline const QString kDomandaInvio =
    QStringLiteral("Vuoi spedire ora tutte le commesse generate?");

inline Shown modal(const char* window) {
    return {QStringLiteral("modal"), QString(), QString::fromLatin1(window)};
}
inline Shown info(const QString& text) {
    return {QStringLiteral("message"), kInfo, text};
}
inline Shown domanda(const QString& text) {
    return {QStringLiteral("confirm"), QStringLiteral("Domanda:"), text};
}

class RicercaTest : public TavornoTest {
protected:
    using TavornoTest::TavornoTest;

    void SetUp() override {
        TavornoTest::SetUp();
        database().exec(QStringLiteral(
            "INSERT INTO Veicolo (Targa, CodiceMarca, MVS, Telaio) VALUES ('AB123CD', '60', "
            "'1690AXB', '12345678');"
            "INSERT INTO Cliente (IdCliente, RagioneSociale, TipoCliente, CodiceFiscale) "
            "VALUES ('00012', 'Rossi Mario', 'S', 'RSSMRA80A01H501U');"));
    }

    // A stored job order of customer 00012 and vehicle AB123CD (unless others are given)
    // created on `data`, with one complaint that has one operation and one part. Its job card
    // is SK1 for the first, SK2 for the second, and so on. Returns its job order id.
    QString memorizza(const QString& descrizione, const QDate& data, int statoInvio = 0,
                      int idCliente = 12, int idVeicolo = 1) {
        DbProbe db = database();
        const QString n = QString::number(++schede_);
        db.exec(QStringLiteral("INSERT INTO Scheda (CodiceScheda, IdCliente, IdVeicolo) VALUES "
                               "('SK%1', %2, %3);")
                    .arg(n)
                    .arg(idCliente)
                    .arg(idVeicolo));
        db.exec(QStringLiteral("INSERT INTO Commessa (IdScheda, DescrizioneCommessa, "
                               "DataCommessa, MarketCode, IdCliente, IdVeicolo, StatoInvio) "
                               "VALUES ((SELECT MAX(IdScheda) FROM Scheda), '%1', '%2', 380, %3, "
                               "%4, %5);")
                    .arg(QString(descrizione).replace(u'\'', QStringLiteral("''")),
                         data.toString(Qt::ISODate), QString::number(idCliente),
                         QString::number(idVeicolo), QString::number(statoInvio)));
        const QString id = db.scalar(QStringLiteral("SELECT MAX(IDCommessaDMS) FROM Commessa"));
        db.exec(QStringLiteral(
                    "INSERT INTO Inconveniente (IdCommessa, Descrizione, CodiceACarico, "
                    "TipoIntervento) VALUES (%1, 'Rumore n. %2', 'C', 'M');"
                    "INSERT INTO Operazione (Prezzo, CodiceOperazione, Descrizione, "
                    "CodiceACarico, IdInconveniente) VALUES ('45,5', 'OP%2', 'Controllo', 'C', "
                    "(SELECT MAX(IdInconveniente) FROM Inconveniente));"
                    "INSERT INTO Ricambio (CodiceRicambio, Descrizione, CodiceACarico, "
                    "IdInconveniente) VALUES ('7175%2', 'Pastiglie', 'G', (SELECT "
                    "MAX(IdInconveniente) FROM Inconveniente));")
                    .arg(id, n));
        return id;
    }

    // "Cerca Commesse...", "Per data di creazione:" with `data`, "Ricerca", and the window of
    // that date handed to `drive`.
    void cercaPerData(const QDate& data, std::function<void(TFormTabellaCommessePerData&)> drive) {
        script
            .onDialog<TFormCercaCommesse>([data](TFormCercaCommesse& dialog) {
                dialog.RadioButtonPerDataCreazione->click();
                dialog.DatePickerRicercaCommesse->setDate(data);
                dialog.ButtonRicercaCommesse->click();
            })
            .onDialog<TFormTabellaCommessePerData>(std::move(drive));
        window->ButtonCercaCommessePerData->click();
    }

    // "Cerca Commesse...", "Ottieni Lista Completa", "Ricerca", and the list handed to `drive`.
    void cercaTutte(std::function<void(TFormListaTutteCommesse&)> drive) {
        script
            .onDialog<TFormCercaCommesse>([](TFormCercaCommesse& dialog) {
                dialog.RadioButtonListaCompleta->click();
                dialog.ButtonRicercaCommesse->click();
            })
            .onDialog<TFormListaTutteCommesse>(std::move(drive));
        window->ButtonCercaCommessePerData->click();
    }

    // The ids still stored, in id order.
    QStringList idMemorizzati() {
        return database().rows(
            QStringLiteral("SELECT IDCommessaDMS FROM Commessa ORDER BY IDCommessaDMS"));
    }

    static const QDate kGiorno;
    static const QDate kAltroGiorno;

    TFormTavorno* window = nullptr;

private:
    int schede_ = 0;
};

inline const QDate RicercaTest::kGiorno{2019, 7, 5};
inline const QDate RicercaTest::kAltroGiorno{2019, 10, 15};

// The texts of one column of the lines, top to bottom.
inline QStringList colonna(const QTableView* list, int column) {
    QStringList texts;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        texts << model->index(row, column).data().toString();
    }
    return texts;
}

// The descriptions of the lines, top to bottom.
inline QStringList righe(const QTableView* list) {
    return colonna(list, CheckableJobOrderModel::Descrizione);
}

// The job order ids behind the lines, top to bottom.
inline QStringList idDietroLeRighe(const TListaCommesse& lista) {
    QStringList ids;
    for (const TCommessa& commessa : lista) {
        ids << commessa.FIDCommessaDMS;
    }
    return ids;
}

// The descriptions of the checked lines, top to bottom.
inline QStringList righeSpuntate(const QTableView* list) {
    QStringList texts;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, CheckableJobOrderModel::Data)
                .data(Qt::CheckStateRole)
                .value<Qt::CheckState>() == Qt::Checked) {
            texts << model->index(row, CheckableJobOrderModel::Descrizione).data().toString();
        }
    }
    return texts;
}

// A click on the line's description: the line becomes the highlighted one.
inline void evidenzia(QTableView* list, int row) {
    const QModelIndex description = list->model()->index(row, CheckableJobOrderModel::Descrizione);
    list->scrollTo(description);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(description).center());
}

// The line highlighted, then Space on it.
inline void spuntaConSpazio(QTableView* list, int row) {
    evidenzia(list, row);
    QTest::keyClick(list, Qt::Key_Space);
}

// A click on a column's heading.
inline void ordinaPer(QTableView* list, int column) {
    QHeaderView* headings = list->horizontalHeader();
    QTest::mouseClick(headings->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(headings->sectionViewportPosition(column) +
                                 headings->sectionSize(column) / 2,
                             headings->height() / 2));
}

// A click on the line's check box.
inline void spuntaConClic(QTableView* list, int row) {
    const QModelIndex index = list->model()->index(row, CheckableJobOrderModel::Data);
    list->scrollTo(index);
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    const QRect box =
        list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}
