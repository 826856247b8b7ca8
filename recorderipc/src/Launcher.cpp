#include "Launcher.h"

#include "ForkLauncher.h"

namespace VtRecorderIPC {

Launcher& Launcher::instance() {
    static ForkLauncher launcher;
    return launcher;
}

} // namespace VtRecorderIPC
