/*
 * Implements the shared modal window. Handlers run under a depth counter, so a result asked for
 * during a handler waits in `pendingResult_` and is applied only when the outermost handler ends.
 * Every close goes through `done`, which asks FormCloseQuery and then runs FormClose before
 * QDialog closes the window.
 */
#include "ui/ModalDialog.h"

#include "platform/Interaction.h"
#include "ui/Controls.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>

namespace {

QPointer<QWidget>& mainWindow() {
    // A QPointer turns null when its widget is destroyed, so centring falls back to the primary
    // screen once the main window is gone.
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

void ModalDialog::setMainWindow(QWidget* window) {
    mainWindow() = window;
}

ModalDialog::ModalDialog(const QString& caption, QWidget* parent) : QDialog(parent) {
    // A single border with only the system menu: no help button, and a fixed size unless the
    // window makes itself resizable.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(caption);
    useWindowFont(this);
}

void ModalDialog::setClientArea(QSize size) {
    setFixedSize(size);
}

void ModalDialog::setResizableClientArea(QSize size, QSize minimum) {
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(minimum);
    resize(size);
}

void ModalDialog::closesWith(QAbstractButton* control, int result) {
    connect(control, &QAbstractButton::clicked, this,
            [this, result] { runClickHandler([this, result] { closeWhenHandlerEnds(result); }); });
}

void ModalDialog::bindEscape(QPushButton* control) {
    escapeButton_ = control;
}

void ModalDialog::closeWhenHandlerEnds(int result) {
    if (runningHandlers_ == 0) {
        done(result);
        return;
    }
    pendingResult_ = result;
}

void ModalDialog::stayOpen() {
    pendingResult_.reset();
}

void ModalDialog::runHandler(const std::function<void()>& body) {
    {
        // The rollback restores the counter however `body` ends, so only the outermost handler,
        // back at zero, applies a pending result.
        QScopedValueRollback running(runningHandlers_, runningHandlers_ + 1);
        runReportingErrors(body);
    }
    if (runningHandlers_ == 0 && pendingResult_) {
        const int result = *pendingResult_;
        pendingResult_.reset();
        done(result);
    }
}

void ModalDialog::runClickHandler(const std::function<void()>& body) {
    if (!blockedByModalWindow(this)) {
        runHandler(body);
    }
}

void ModalDialog::done(int result) {
    bool mayClose = false;
    // A close query that ends in an error is reported and counts as a refusal, since `mayClose`
    // stays false.
    runReportingErrors([&] { mayClose = FormCloseQuery(); });
    if (mayClose) {
        runReportingErrors([this] { FormClose(); });
        QDialog::done(result);
    }
}

void ModalDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (escapeButton_ && escapeButton_->isEnabled()) {
            escapeButton_->click();
        }
        // Escape is consumed even with no bound or enabled button, so QDialog's own Escape
        // handling never runs.
        return;
    }
    if (pressFocusedButtonOnEnter(this, event)) {
        return;
    }
    // QWidget's handler is called in place of QDialog's, so QDialog's default-button handling of
    // Enter is not used.
    QWidget::keyPressEvent(event);
}

void ModalDialog::setVisible(bool visible) {
    // Centring happens only when a hidden window is shown, so showing a visible window again does
    // not move it.
    if (visible && !isVisible()) {
        centreOnMainWindow();
    }
    QDialog::setVisible(visible);
}

void ModalDialog::centreOnMainWindow() {
    QRect area;
    if (const QWidget* window = mainWindow()) {
        area = window->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid()) {
        move(area.center() - rect().center());
    }
}
