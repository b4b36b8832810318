/*
 * Shows the program's messages and questions as modal Qt message boxes, each parented to the
 * active window and each blocking in exec() until answered. Every text passes through shownText
 * first, so stored "\r\n" breaks show as plain line breaks. showMessage picks its icon from the
 * title, the question boxes relabel or strip their button captions, and showModal accepts only a
 * QDialog. endProgram records that the program ended and queues the quit, which takes effect only
 * once control returns to the event loop.
 */
#include "ui/WidgetInteraction.h"

#include "platform/Errors.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Our texts use "\r\n" for a line break, as the original platform did.
QString shownText(const QString& text) {
    // QString(text) makes a copy because replace changes the string it is called on; "a\r\nb"
    // becomes "a\nb".
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QWidget* dialogParent() {
    // This is null when no window of the application has focus, and the box is then shown with no
    // parent.
    return QApplication::activeWindow();
}

}  // namespace

void WidgetInteraction::showMessage(const QString& title, const QString& text) {
    // Only the exact titles "Errore" and "Info" get an icon; any other title gets none.
    const QMessageBox::Icon icon = title == QLatin1String("Errore") ? QMessageBox::Critical
                                   : title == QLatin1String("Info") ? QMessageBox::Information
                                                                    : QMessageBox::NoIcon;
    QMessageBox box(icon, title, shownText(text), QMessageBox::Ok, dialogParent());
    box.exec();
}

void WidgetInteraction::showSimpleMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), shownText(text),
                    QMessageBox::Ok, dialogParent());
    box.exec();
}

bool WidgetInteraction::confirm(const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Domanda:"), shownText(text),
                    QMessageBox::Yes | QMessageBox::No, dialogParent());
    // Italian captions replace the toolkit's Yes and No here, while ask keeps the toolkit's own
    // captions.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Si"));
    box.button(QMessageBox::No)->setText(QStringLiteral("No"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool WidgetInteraction::confirmWarning(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, shownText(text),
                    QMessageBox::Ok | QMessageBox::Cancel, dialogParent());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Continua"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Annulla"));
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

// The toolkit's own captions, without their shortcut letter: in a message box a letter alone
// presses its button, and "s" or Enter would otherwise answer Yes to closing the program.
bool WidgetInteraction::ask(const QString& text) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), shownText(text),
                    QMessageBox::Yes | QMessageBox::No, dialogParent());
    for (QAbstractButton* button : box.buttons()) {
        button->setText(QString(button->text()).remove(u'&'));
    }
    // No is both the default and the escape button, so Enter or Esc alone declines.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void WidgetInteraction::reportError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), shownText(text),
                    QMessageBox::Ok, dialogParent());
    box.exec();
}

int WidgetInteraction::showModal(QObject& window) {
    auto* dialog = qobject_cast<QDialog*>(&window);
    // Any other kind of object is refused by throwing, and the message names its class.
    if (dialog == nullptr) {
        throw TavornoError(
            QStringLiteral("Finestra modale non valida: %1").arg(window.metaObject()->className()));
    }
    return dialog->exec();
}

void WidgetInteraction::endProgram() {
    ended_ = true;
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}
