#include "ui/ChosenLines.h"

#include "ui/Controls.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>

namespace {

class ChosenLinesOnly : public QObject {
public:
    explicit ChosenLinesOnly(QAbstractItemView* list) : QObject(list), list_(list) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != list_ || list_->selectionModel() == nullptr) {
            return false;
        }
        if (event->type() == QEvent::FocusIn) {
            return takeFocusWithoutLine(event);
        }
        if (event->type() == QEvent::KeyPress) {
            keysStartFromHighlightedLine();
            return highlightFromNoLine(static_cast<QKeyEvent*>(event));
        }
        return false;
    }

private:
    // A view that takes the focus without a current line makes its first line current, framed
    // but not highlighted: "Modifica..." would then find nothing chosen under the frame. The
    // view takes the focus as usual, and that line is then taken back.
    bool takeFocusWithoutLine(QEvent* event) {
        if (list_->currentIndex().isValid()) {
            return false;
        }
        // The view's own handling, reached through QObject, where event() is public.
        static_cast<QObject*>(list_)->event(event);
        list_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return true;
    }

    // A line highlighted without becoming current, as a screen reader selects one, is where
    // the keys act: Space ticks it, the arrows move from it.
    void keysStartFromHighlightedLine() {
        const QModelIndexList highlighted = list_->selectionModel()->selectedRows();
        if (highlighted.size() == 1 && list_->currentIndex() != highlighted.front()) {
            list_->selectionModel()->setCurrentIndex(highlighted.front(),
                                                     QItemSelectionModel::NoUpdate);
        }
    }

    // Where no line is highlighted, the view would move from a line that only looks current,
    // or not at all in a list of one line.
    bool highlightFromNoLine(const QKeyEvent* key) {
        const bool toLast = key->key() == Qt::Key_End;
        const bool toFirst = key->key() == Qt::Key_Home || key->key() == Qt::Key_Up ||
                             key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp ||
                             key->key() == Qt::Key_PageDown;
        const int lines = list_->model()->rowCount(list_->rootIndex());
        if ((!toLast && !toFirst) || key->modifiers() != Qt::NoModifier || lines == 0 ||
            list_->selectionModel()->isSelected(list_->currentIndex())) {
            return false;
        }
        list_->setCurrentIndex(
            list_->model()->index(toLast ? lines - 1 : 0, 0, list_->rootIndex()));
        return true;
    }

    QAbstractItemView* list_;
};

}  // namespace

void highlightOnlyChosenLines(QAbstractItemView* list) {
    list->installEventFilter(new ChosenLinesOnly(list));
}

QListWidget* listOfLines(const char* name) {
    auto* list = named(new QListWidget, name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    highlightOnlyChosenLines(list);
    return list;
}
