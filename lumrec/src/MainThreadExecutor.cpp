/*
 * Holds the process's one executor pointer in an atomic, so threads can read it while another
 * installs.
 */
#include "lumrec/MainThreadExecutor.h"

#include <atomic>

namespace LumRec {

namespace {
std::atomic<MainThreadExecutor*> s_installed{nullptr};
}

void MainThreadExecutor::install(MainThreadExecutor* executor) {
    s_installed.store(executor);
}

MainThreadExecutor* MainThreadExecutor::installed() {
    return s_installed.load();
}

} // namespace LumRec
