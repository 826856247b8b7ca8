#include "VtExporterMain.h"
#include "crashreport/CrashListener.h"
#include "crashreport/CrashLogResponder.h"
#include "moviewriter/platform/FFmpegLog.h"

#include <cstring>
#include <iostream>
#include <memory>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// In the sanitizer builds the leak check at exit reads no thread-local storage: its stop-the-world
// helper has crashed now and then reading the dynamic thread-local blocks that the GL driver's modules
// leave behind once the driver is gone, which turned exports that had finished into failures. Nothing
// of the exporter's keeps memory only in thread-local storage; what the loader and outside libraries
// keep there is suppressed here, for every run.
extern "C" char const* __lsan_default_options() {
    return "use_tls=0";
}

extern "C" char const* __lsan_default_suppressions() {
    return "leak:_dl_map_object_deps\n"
           "leak:add_to_global_resize\n"
           "leak:libglib-2.0.so\n"
           "leak:libsrt-gnutls.so\n";
}
#endif
#endif

int main(int argc, char** argv) {
    // The version is the program's own answer, before the option table of the runs is read.
    bool askedForHelp = false;
    for (int i = 1; i < argc; ++i) {
        askedForHelp = askedForHelp || std::strcmp(argv[i], "--help") == 0;
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "VtExporter " << VT_APP_VERSION << std::endl;
            return 0;
        }
    }
    // A crash leaves the exporter's own crash log; the editor's export runner opens the crash reporter.
    // The help only prints: it leaves nothing behind, not even the crash-log folder.
    if (!askedForHelp)
        VtCrashReport::CrashListener::enableCrashCatching(
            std::make_shared<VtCrashReport::CrashLogResponder>("VtExporter", VT_APP_VERSION));
    // The encoders' statistics and notes are diagnostics, not the run's output.
    VtRenderLib::platform::sendFFmpegLogToVtLog();
    VtExporter::installSignalHandlers();
    return VtExporter::runExporter(argc, argv);
}
