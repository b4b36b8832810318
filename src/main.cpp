/*
 * Sets up Qt, the Italian texts and widget-based interaction for the whole run, then starts the
 * program, which either ends with the startup's exit status or shows the main window and runs the
 * event loop.
 */
#include "platform/Interaction.h"
#include "platform/LinguaItaliana.h"
#include "platform/Memory.h"
#include "ui/AvvioTavorno.h"
#include "ui/Tavorno.h"
#include "ui/WidgetInteraction.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    keepFreedMemory();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavorno"));

    usaLinguaItaliana();

    WidgetInteraction widgetInteraction;
    InteractionScope scope(widgetInteraction);

    ProgrammaTavorno program = avviaTavorno();
    if (!program.runEventLoop) {
        return program.exitStatus;
    }
    program.mainWindow->show();
    return QApplication::exec();
}
