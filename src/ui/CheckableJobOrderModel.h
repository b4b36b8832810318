#pragma once

#include "model/ClassListaCommesse.h"
#include "model/DettagliCommessa.h"
#include "model/Trova.h"

#include <QAbstractTableModel>
#include <vector>

class QTableView;

// The lines of a result list: one per job order, with a check box and the columns that tell
// job orders apart. The lines can be sorted by a column and narrowed by "Trova:"; every line
// stays bound to its job order, and a check stays with its job order while "Trova:" hides
// it. Check states, the sort and the filter live here, beside the job orders, so that ten
// years of job orders cost no widget and no text per line: a cell's text is made only when
// it is shown.
class CheckableJobOrderModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Colonna {
        Data,  // with the check box
        NumeroCommessa,
        Scheda,
        Targa,
        Cliente,
        CodiceCliente,
        Inviata,
        Descrizione,
    };
    static constexpr int kColonne = 8;

    // Job order i of the list with the details i, the lines in the list's order.
    CheckableJobOrderModel(TListaCommesse commesse, std::vector<DettagliCommessa> dettagli,
                           QObject* parent = nullptr);

    // Every job order of the window in the order it was loaded, the hidden ones included.
    const TListaCommesse& commesse() const { return commesse_; }
    // The job order behind a line.
    const TCommessa& commessaDellaRiga(int row) const;
    // The checked lines, top to bottom; hidden job orders have no line.
    std::vector<int> checkedRows() const;
    // How many checked job orders "Trova:" hides.
    int checkedHidden() const;
    // Whether "Trova:" hides any job order it does not find (something was typed).
    bool isFiltered() const { return !trova_.trovaTutte(); }

    // Shows the lines of the job orders that `testo` finds (the rule of Trova), in the
    // order of the sort. A line still shown keeps its highlight.
    void trova(const QString& testo);
    // Removes these lines (in any order) and their job orders.
    void removeLines(const std::vector<int>& rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Column -1 is the order the job orders were loaded in.
    void sort(int column, Qt::SortOrder order) override;

private:
    const TCommessa& commessa(int posizione) const { return *(commesse_.begin() + posizione); }
    QString testo(int posizione, int colonna) const;
    // The job orders in sort order that the current search finds.
    std::vector<int> righeTrovate() const;
    // Makes `righe` (positions in commesse_) the lines, top to bottom; the views keep their
    // highlight on the lines that stay.
    void mostra(std::vector<int> righe);
    // Drops the job orders whose entry in `tenere` is false; no line shows any of them.
    void compatta(const std::vector<bool>& tenere);

    TListaCommesse commesse_;
    std::vector<DettagliCommessa> dettagli_;
    TestiTrovabili testi_;
    // By position in commesse_.
    std::vector<bool> checked_;
    std::vector<bool> trovata_;
    // Every position, in the order of the sort.
    std::vector<int> ordine_;
    // The positions of the lines, top to bottom.
    std::vector<int> righe_;
    Trova trova_;
};

// The table of a result list: whole lines highlighted, one at a time; each line one line of
// text as tall as any other, so that the view lays out and paints only the lines in sight;
// columns sorted by a click on their heading (a third click goes back to the order of
// loading); Space checks the highlighted line, whatever column has the focus.
QTableView* jobOrderTable(const char* name);
