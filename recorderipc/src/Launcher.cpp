/*
 * Hands out one ForkLauncher, constructed when first asked for.
 */
#include "recorderipc/Launcher.h"

#include "recorderipc/ForkLauncher.h"

namespace VtRecorderIPC {

Launcher& Launcher::instance() {
    static ForkLauncher launcher;
    return launcher;
}

} // namespace VtRecorderIPC
