// Feeds arbitrary bytes to the QuickTime settings' readers of outside files: as an export-session file
// (a property list whose "QTExportSession" data is a property list naming the movie export component)
// and as the video and sound compression-settings files. The post-process settings read from a session
// must save with the rest of the settings and load back equal; a crash, an abort inside libplist, a
// leak or a sanitizer report is a finding.
#include "FuzzSupport.h"
#include "export/PropertyList.h"
#include "export/QTExporterSettings.h"
#include "moviewriter/CompressionSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

using namespace VtRenderLib;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static std::string const path = VtFuzz::scratchFile("session.plist");
    static std::string const saved = path + ".saved";
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    QTExporterSettings settings;
    (void)settings.loadPostProcessSettingsFromExportSessionFile(path);
    if (settings.loadVideoSettingsFromFile(path) && settings.videoAtomContainer())
        (void)readVideoCompressionSettings(*settings.videoAtomContainer());
    if (settings.loadAudioSettingsFromFile(path) && settings.audioAtomContainer())
        (void)readAudioCompressionSettings(*settings.audioAtomContainer());
    if (settings.postProcessDictionary() && settings.saveToFile(saved)) {
        QTExporterSettings again;
        if (!again.loadFromFile(saved) || !again.postProcessDictionary() ||
            !(*again.postProcessDictionary() == *settings.postProcessDictionary()))
            __builtin_trap();
    }
    return 0;
}
