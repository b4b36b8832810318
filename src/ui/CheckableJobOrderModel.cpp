/*
 * Backs the result lists with a table model over a job-order list and its details, plus the view
 * that shows it. Each job order has a fixed position shared by commesse_, dettagli_, testi_,
 * checked_ and trovata_. ordine_ holds every position in sort order, and righe_ the positions
 * shown, so a view row reaches its job order through righe_. sort rewrites ordine_ and trova
 * rewrites trovata_; both rebuild righe_ through righeTrovate and mostra, which also moves
 * persistent indexes. removeLines hides lines first and only then compacts every per-position
 * vector.
 */
#include "ui/CheckableJobOrderModel.h"

#include "platform/OneLine.h"
#include "ui/ChosenLines.h"
#include "ui/Controls.h"
#include "ui/OrdinaRighe.h"

#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <array>
#include <numeric>
#include <string>

namespace {

// Headings in the order of the Colonna enum, returned by headerData.
const std::array<QString, CheckableJobOrderModel::kColonne> kIntestazioni = {
    QStringLiteral("Data"),    QStringLiteral("N. Commessa"),    QStringLiteral("Scheda"),
    QStringLiteral("Targa"),   QStringLiteral("Cliente"),        QStringLiteral("Codice Cliente"),
    QStringLiteral("Inviata"), QStringLiteral("Descrizione"),
};

// The stored date (year-month-day) as the lists show dates; a text that is no date as it is.
QString dataMostrata(const QString& data) {
    // A year-month-day text becomes day/month/year; anything QDate cannot parse, an empty text
    // included, comes back unchanged.
    const QDate giorno = QDate::fromString(data, Qt::ISODate);
    return giorno.isValid() ? giorno.toString(QStringLiteral("dd/MM/yyyy")) : data;
}

// Numbers sort as numbers, not as texts (10 after 9).
template <typename Campo>
std::vector<qint64> numeri(const TListaCommesse& commesse, Campo campo) {
    std::vector<qint64> valori;
    valori.reserve(static_cast<size_t>(commesse.Count()));
    for (const TCommessa& commessa : commesse) {
        // toLongLong gives 0 for a text that is no number, so such values sort together with zero.
        valori.push_back((commessa.*campo).toLongLong());
    }
    return valori;
}

// The widest text each column is sized for; the description takes the rest of the width.
const std::array<QString, CheckableJobOrderModel::kColonne> kCampioni = {
    QStringLiteral("00/00/0000"), QStringLiteral("0000000"), QStringLiteral("0000/000000"),
    QStringLiteral("WW000WW"),    QString(22, u'n'),         QStringLiteral("000000"),
    QStringLiteral("No"),         QString(),
};

// Space checks or unchecks the current line: the check box is in the first column, while the
// focus may stand in any. Home and End go to the first and the last line, as in any list of
// the program (a table's own Home and End stop at the first and last column). Lines and
// columns take their size from the window's font.
class JobOrderTableView : public QTableView {
public:
    // With no model the header has no sections, so only the row height is set here; setModel
    // repeats the sizing once headings exist.
    JobOrderTableView() { adattaAlCarattere(); }

    void setModel(QAbstractItemModel* model) override {
        QTableView::setModel(model);
        adattaAlCarattere();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QModelIndex current = currentIndex();
        if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) &&
            event->modifiers() == Qt::NoModifier && current.isValid()) {
            const QModelIndex box = current.siblingAtColumn(CheckableJobOrderModel::Data);
            // The state is read from the model and flipped, so Space toggles through setData
            // exactly as a click on the box does.
            const bool checked = box.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
            model()->setData(box, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            // Consumed, so the base view does not also act on Space.
            return;
        }
        QTableView::keyPressEvent(event);
    }

    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override {
        if (cursorAction == MoveHome || cursorAction == MoveEnd) {
            // In QTableView Ctrl+Home and Ctrl+End go to the first and last row; adding Control
            // turns plain Home and End into those moves.
            modifiers |= Qt::ControlModifier;
        }
        return QTableView::moveCursor(cursorAction, modifiers);
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange) {
            adattaAlCarattere();
        }
        QTableView::changeEvent(event);
    }

private:
    void adattaAlCarattere() {
        const QFontMetrics metrics = fontMetrics();
        // One fixed height for every row, font height plus 6 pixels.
        verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
        // Room for the sort mark beside a heading, the check box beside the date.
        const int segno = metrics.height() + 4;
        const int casella = style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6;
        // The last column is skipped because it stretches over the remaining width.
        for (int colonna = 0; colonna + 1 < horizontalHeader()->count(); ++colonna) {
            const QString intestazione =
                model()->headerData(colonna, Qt::Horizontal, Qt::DisplayRole).toString();
            const int campione = metrics.horizontalAdvance(kCampioni[static_cast<size_t>(colonna)]) +
                                 (colonna == CheckableJobOrderModel::Data ? casella : 0);
            // The wider of heading plus sort mark and sample plus 10. For example, with segno 18,
            // a heading 60 wide gives 78 and a sample 50 wide gives 60, so the column is 78.
            horizontalHeader()->resizeSection(
                colonna, std::max(metrics.horizontalAdvance(intestazione) + segno, campione + 10));
        }
    }
};

}  // namespace

CheckableJobOrderModel::CheckableJobOrderModel(TListaCommesse commesse,
                                               std::vector<DettagliCommessa> dettagli,
                                               QObject* parent)
    : QAbstractTableModel(parent),
      commesse_(std::move(commesse)),
      dettagli_(std::move(dettagli)),
      testi_(commesse_, dettagli_),
      checked_(static_cast<size_t>(commesse_.Count()), false),
      trovata_(static_cast<size_t>(commesse_.Count()), true),
      ordine_(static_cast<size_t>(commesse_.Count())) {
    // Positions from 0 to n-1: unsorted lines follow the load order, and all are shown because
    // trovata_ starts all true.
    std::iota(ordine_.begin(), ordine_.end(), 0);
    righe_ = ordine_;
}

const TCommessa& CheckableJobOrderModel::commessaDellaRiga(int row) const {
    // row is a view row; righe_ turns it into a position in commesse_.
    return commessa(righe_[static_cast<size_t>(row)]);
}

std::vector<int> CheckableJobOrderModel::checkedRows() const {
    std::vector<int> rows;
    for (size_t row = 0; row < righe_.size(); ++row) {
        // Walks righe_, so the result follows the current sort.
        if (checked_[static_cast<size_t>(righe_[row])]) {
            rows.push_back(static_cast<int>(row));
        }
    }
    return rows;
}

int CheckableJobOrderModel::checkedHidden() const {
    int nascoste = 0;
    for (size_t posizione = 0; posizione < checked_.size(); ++posizione) {
        // Counted over every position, not over lines, since hidden job orders have no line.
        nascoste += checked_[posizione] && !trovata_[posizione] ? 1 : 0;
    }
    return nascoste;
}

void CheckableJobOrderModel::trova(const QString& testo) {
    Trova nuova(testo);
    // Typing on at the end only narrows the search: what is hidden stays hidden.
    const bool restringe = nuova.restringe(trova_);
    // In the order of loading, which is the order of the texts in memory.
    for (int posizione = 0; posizione < testi_.count(); ++posizione) {
        const auto trovata = trovata_.begin() + posizione;
        // When narrowing, a job order already hidden is not tested again; otherwise every job
        // order is tested anew against the new text.
        if (!restringe || *trovata) {
            *trovata = testi_.trova(posizione, nuova);
        }
    }
    // Stored only after the loop, because restringe compared against the previous search.
    trova_ = std::move(nuova);
    // The sort order is kept; only the set of shown lines changes.
    mostra(righeTrovate());
}

void CheckableJobOrderModel::sort(int column, Qt::SortOrder order) {
    switch (column) {
        case Data: {
            // As stored, year first: the order of the texts is that of the dates.
            std::vector<std::string> date;
            // dettagli_ has one entry per job order, so its size is the count of dates.
            date.reserve(dettagli_.size());
            for (const TCommessa& commessa : commesse_) {
                date.push_back(commessa.FDataCommessa.toStdString());
            }
            // The string_views point into date, which lives until the end of this case.
            ordine_ = ordinaPerTesto(std::vector<std::string_view>(date.begin(), date.end()), order);
            break;
        }
        case NumeroCommessa:
            ordine_ = ordinaPerNumero(numeri(commesse_, &TCommessa::FIDCommessaDMS), order);
            break;
        case CodiceCliente:
            ordine_ = ordinaPerNumero(numeri(commesse_, &TCommessa::FIdCliente), order);
            break;
        case Inviata: {
            std::vector<qint64> inviate;
            for (const DettagliCommessa& d : dettagli_) {
                // Sent job orders sort as 1 and unsent as 0, so ascending puts unsent first.
                inviate.push_back(d.inviata ? 1 : 0);
            }
            ordine_ = ordinaPerNumero(inviate, order);
            break;
        }
        case Scheda:
        case Targa:
        case Cliente:
        case Descrizione: {
            // Texts sort as "Trova:" compares them, letter case and accents aside.
            const CampoTrovabile campo = column == Scheda    ? CampoTrovabile::CodiceScheda
                                         : column == Targa   ? CampoTrovabile::Targa
                                         : column == Cliente ? CampoTrovabile::RagioneSociale
                                                             : CampoTrovabile::Descrizione;
            std::vector<std::string_view> testi;
            testi.reserve(dettagli_.size());
            // testi_ keeps its texts in load order, so index i matches position i in commesse_.
            for (int posizione = 0; posizione < testi_.count(); ++posizione) {
                testi.push_back(testi_.campo(posizione, campo));
            }
            ordine_ = ordinaPerTesto(testi, order);
            break;
        }
        default:
            // Any column without a case, -1 included, restores the load order.
            std::iota(ordine_.begin(), ordine_.end(), 0);
    }
    // Rebuilds the shown lines in the new order under the current search.
    mostra(righeTrovate());
}

std::vector<int> CheckableJobOrderModel::righeTrovate() const {
    std::vector<int> righe;
    righe.reserve(ordine_.size());
    for (const int posizione : ordine_) {
        // Walking ordine_ keeps the sort; trovata_ drops what the search hides.
        if (trovata_[static_cast<size_t>(posizione)]) {
            righe.push_back(posizione);
        }
    }
    return righe;
}

void CheckableJobOrderModel::mostra(std::vector<int> righe) {
    // Layout signals rather than a reset, so views keep selection and current index through the
    // persistent indexes.
    emit layoutAboutToBeChanged();
    // Maps each position to its new row, -1 when it gets none; for example righe {4,1} puts
    // position 4 on row 0 and position 1 on row 1.
    std::vector<int> nuovaRiga(static_cast<size_t>(commesse_.Count()), -1);
    for (size_t row = 0; row < righe.size(); ++row) {
        nuovaRiga[static_cast<size_t>(righe[row])] = static_cast<int>(row);
    }
    const QModelIndexList prima = persistentIndexList();
    QModelIndexList dopo;
    dopo.reserve(prima.size());
    for (const QModelIndex& index : prima) {
        // Old row to position through the old righe_, then position to new row; this must run
        // before righe_ is replaced.
        const int row = nuovaRiga[static_cast<size_t>(righe_[static_cast<size_t>(index.row())])];
        // A line that disappears gets an invalid index, which drops its highlight.
        dopo << (row < 0 ? QModelIndex() : createIndex(row, index.column()));
    }
    righe_ = std::move(righe);
    changePersistentIndexList(prima, dopo);
    emit layoutChanged();
}

void CheckableJobOrderModel::removeLines(const std::vector<int>& rows) {
    std::vector<bool> tenere(static_cast<size_t>(commesse_.Count()), true);
    for (const int row : rows) {
        // rows are view rows, so they become positions before righe_ changes.
        tenere[static_cast<size_t>(righe_[static_cast<size_t>(row)])] = false;
    }
    std::vector<int> restano;
    for (const int posizione : righe_) {
        if (tenere[static_cast<size_t>(posizione)]) {
            restano.push_back(posizione);
        }
    }
    // mostra runs while positions still index the old vectors, so persistent indexes are remapped
    // before compatta renumbers them.
    mostra(std::move(restano));
    compatta(tenere);
}

void CheckableJobOrderModel::compatta(const std::vector<bool>& tenere) {
    std::vector<int> nuovaPosizione(tenere.size(), -1);
    TListaCommesse commesse;
    std::vector<DettagliCommessa> dettagli;
    std::vector<bool> checked;
    std::vector<bool> trovata;
    for (size_t posizione = 0; posizione < tenere.size(); ++posizione) {
        if (tenere[posizione]) {
            nuovaPosizione[posizione] = commesse.Count();
            // The new position is the count so far, so kept job orders keep their relative order.
            commesse.Add(commessa(static_cast<int>(posizione)));
            // Moved out, since dettagli_ is replaced just below.
            dettagli.push_back(std::move(dettagli_[posizione]));
            checked.push_back(checked_[posizione]);
            trovata.push_back(trovata_[posizione]);
        }
    }
    const auto rinumera = [&](std::vector<int>& posizioni) {
        std::vector<int> rinumerate;
        for (const int posizione : posizioni) {
            // Removed positions map to -1 and drop out.
            if (const int nuova = nuovaPosizione[static_cast<size_t>(posizione)]; nuova >= 0) {
                rinumerate.push_back(nuova);
            }
        }
        posizioni = std::move(rinumerate);
    };
    rinumera(ordine_);
    rinumera(righe_);
    // Drops the same entries, keeping texts aligned with the new positions.
    testi_.tieni(tenere);
    commesse_ = std::move(commesse);
    dettagli_ = std::move(dettagli);
    checked_ = std::move(checked);
    trovata_ = std::move(trovata);
}

int CheckableJobOrderModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(righe_.size());
}

int CheckableJobOrderModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColonne;
}

QString CheckableJobOrderModel::testo(int posizione, int colonna) const {
    const TCommessa& c = commessa(posizione);
    const DettagliCommessa& d = dettagli_[static_cast<size_t>(posizione)];
    switch (colonna) {
        case Data:
            return dataMostrata(c.FDataCommessa);
        case NumeroCommessa:
            return c.FIDCommessaDMS;
        case Scheda:
            return oneLine(c.FCodiceScheda);
        case Targa:
            return oneLine(d.targa);
        case Cliente:
            return oneLine(d.ragioneSociale);
        case CodiceCliente:
            return c.FIdCliente;
        case Inviata:
            return d.inviata ? QStringLiteral("Sì") : QStringLiteral("No");
        default:
            return oneLine(c.FDescrizioneCommessa);
    }
}

QVariant CheckableJobOrderModel::data(const QModelIndex& index, int role) const {
    // An index outside the model yields no data.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    // View row to position; every role below reads by position.
    const int posizione = righe_[static_cast<size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return testo(posizione, index.column());
        case Qt::ToolTipRole:
            // A long description or name ends in an ellipsis on its line.
            return index.column() == Descrizione || index.column() == Cliente
                       ? QVariant(testo(posizione, index.column()))
                       : QVariant();
        case Qt::CheckStateRole:
            if (index.column() == Data) {
                return checked_[static_cast<size_t>(posizione)] ? Qt::Checked : Qt::Unchecked;
            }
            return {};
        default:
            return {};
    }
}

bool CheckableJobOrderModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || index.column() != Data ||
        !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return false;
    }
    // Stored by position, so the check follows its job order through sorts and searches.
    checked_[static_cast<size_t>(righe_[static_cast<size_t>(index.row())])] =
        value.value<Qt::CheckState>() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags CheckableJobOrderModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Only Data is user-checkable, and no column is editable.
    return index.column() == Data ? flags | Qt::ItemIsUserCheckable : flags;
}

QVariant CheckableJobOrderModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kColonne) {
        return {};
    }
    // Only horizontal display text is given; other roles fall to the view's defaults.
    return kIntestazioni[static_cast<size_t>(section)];
}

QTableView* jobOrderTable(const char* name) {
    QTableView* table = named(new JobOrderTableView, name);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    table->setShowGrid(false);
    table->setCornerButtonEnabled(false);
    QHeaderView* rows = table->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* headings = table->horizontalHeader();
    headings->setHighlightSections(false);
    // The last column, Descrizione, takes the leftover width, which is why adattaAlCarattere does
    // not size it.
    headings->setStretchLastSection(true);
    headings->setSortIndicatorClearable(true);
    // No sort at first: the lines stand in the order the job orders were loaded.
    headings->setSortIndicator(-1, Qt::AscendingOrder);
    table->setSortingEnabled(true);
    highlightOnlyChosenLines(table);
    return table;
}
