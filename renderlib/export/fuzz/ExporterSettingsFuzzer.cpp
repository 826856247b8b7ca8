// Feeds arbitrary bytes to the combined settings loader as the settings file: createFromFile must
// answer a settings object or null, never crash, and what it loads must save again.
#include "FuzzSupport.h"
#include "export/ExporterSettings.h"
#include "export/MCExporterSettings.h"
#include "export/QTExporterSettings.h"

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static std::string const path = VtFuzz::scratchFile("settings.plist");
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    auto settings = VtRenderLib::ExporterSettings::createFromFile(path);
    if (settings) {
        settings->saveToFile(path + ".out");
        (void)settings->width();
    }
    return 0;
}
