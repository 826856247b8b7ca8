// KryCrashReporter: started by a crashed program as "KryCrashReporter <hand-off>", shows which program
// crashed and sends the user's description with its crash log when asked, then ends. A missing or
// incomplete hand-off is reported and ends the program with status 1, sending nothing. --help and
// --version answer before the application object is made, so that they work without a display; a
// start without a display says so in one line and ends with status 1, where Qt's application object
// would abort.
#include "crashreporter/CrashWindowController.h"
#include "crashreporter/ReporterSettings.h"
#include "vtbase/platform/GraphicalDisplay.h"

#include <QApplication>
#include <QWidget>
#include <cstring>
#include <iostream>
#include <string>

namespace {

char const* const usage = "usage: KryCrashReporter [--help] [--version] <crash file>";

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << "KryCrashReporter: shows which program of Veltrano crashed and sends the user's\n"
                         "description with its crash log when asked. The program that crashed starts it\n"
                         "with the file it left about the crash; it is not started by hand.\n"
                      << usage << std::endl;
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "KryCrashReporter " << VT_APP_VERSION << std::endl;
            return 0;
        }
    }
    if (!VtBase::platform::graphicalDisplayAvailable(argc, argv)) {
        std::cerr << VtBase::platform::noGraphicalDisplayText("KryCrashReporter") << std::endl;
        return 1;
    }
    // The application object takes Qt's own options (-platform ...) out before the hand-off is read.
    QApplication application(argc, argv);
    QApplication::setApplicationName("KryCrashReporter");
    if (argc < 2 || argv[1][0] == '\0') {
        std::cerr << "KryCrashReporter: KryCrash reporter did not receive data from the crashing app\n"
                  << usage << std::endl;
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
