// KryCrashReporter: started by a crashed program as "KryCrashReporter <hand-off>", shows which program
// crashed and sends the user's description with its crash log when asked, then ends. A missing or
// incomplete hand-off is reported and ends the program with status 1, sending nothing.
#include "crashreporter/CrashWindowController.h"
#include "crashreporter/ReporterSettings.h"

#include <QApplication>
#include <QWidget>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("KryCrashReporter");
    if (argc < 2 || argv[1][0] == '\0') {
        std::cerr << "KryCrashReporter: KryCrash reporter did not receive data from the crashing app\n"
                  << "usage: KryCrashReporter <crash hand-off file>" << std::endl;
        return 1;
    }

    KryCrashReporter::CrashWindowController controller(KryCrashReporter::ReporterSettings::read());
    std::string failure;
    if (!controller.openFile(argv[1], &failure)) {
        std::cerr << "KryCrashReporter: " << failure << std::endl;
        return 1;
    }
    controller.sendingFinished = [](bool sent) {
        std::cout << "KryCrashReporter: the crash report was " << (sent ? "sent" : "unsuccessfully sent")
                  << std::endl;
        QApplication::exit(0);
    };
    controller.sendingDeclined = [] { QApplication::exit(0); };
    QObject::connect(&application, &QApplication::aboutToQuit, &controller,
                     [&controller] { controller.applicationWillTerminate(); });
    controller.window()->show();
    controller.window()->activateWindow();
    return QApplication::exec();
}
