// Writes the export presets the editor reads from its resources: the compression settings files of
// "ExportSettings/" (atom containers made by the movie writer's own settings maker), the export
// session files of the movie export components ("Default_Export_Settings_<format>.plist" and the
// audio-for-captioning session), the MP4 method's factory options, as property lists, and the combined
// settings files of the common exports that VtExporter takes ("ExporterSettings/"). Run at build
// time: MakeExportPresets <resources folder>.
#include "export/CommonExporterSettings.h"
#include "export/ExporterSettings.h"
#include "export/MCExporterSettings.h"
#include "export/PropertyList.h"
#include "export/QTExporterSettings.h"
#include "export/platform/PlistFile.h"
#include "moviewriter/CompressionSettings.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using namespace VtRenderLib;

namespace {

bool writeBytes(fs::path const& path, QTAtomContainer const& container) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<char const*>(container.bytes.data()),
              static_cast<std::streamsize>(container.bytes.size()));
    return static_cast<bool>(out);
}

QTAtomContainer joined(QTAtomContainerRef const& video, QTAtomContainerRef const& audio) {
    QTAtomContainer all;
    if (video)
        all.bytes = video->bytes;
    if (audio)
        all.bytes.insert(all.bytes.end(), audio->bytes.begin(), audio->bytes.end());
    return all;
}

// An export session: the component and its settings, as the session file's inner property list.
bool writeSession(fs::path const& path, OSType subType, OSType manufacturer,
                  QTAtomContainer const& settings) {
    PlistDictionary inner;
    inner.set("ComponentSubType", static_cast<std::int64_t>(subType));
    inner.set("ComponentManufacturer", static_cast<std::int64_t>(manufacturer));
    inner.set("ComponentSettings", PlistData(settings.bytes));
    std::string const xml = platform::plistXml(inner);
    PlistDictionary root;
    root.set("QTExportSession", PlistData(xml.begin(), xml.end()));
    return platform::writePlistFileAtomically(path.string(), root);
}

PlistDictionaryRef dictionary(std::initializer_list<std::pair<char const*, PlistValue>> entries) {
    auto result = std::make_shared<PlistDictionary>();
    for (auto const& [key, value] : entries)
        result->set(key, value);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: MakeExportPresets <resources folder>\n";
        return 2;
    }
    fs::path const resources(argv[1]);
    std::error_code error;
    for (char const* folder : {"ExportSettings", ExporterSettings::presetsFolderName}) {
        fs::create_directories(resources / folder, error);
        if (error) {
            std::cerr << "MakeExportPresets: cannot make " << (resources / folder) << ": " << error.message()
                      << "\n";
            return 1;
        }
    }
    using V = VideoCompressionSettings;
    using A = AudioCompressionSettings;
    bool ok = true;
    // What the QuickTime methods render before their component converts: lossless pictures, and the
    // sound at the movie writer's best (its settings track encodes AAC only).
    ok &= writeBytes(resources / "ExportSettings" / "animation.30fps.best.millionsPlus",
                     *makeCompressionSettings(V{fourCharCode("rle "), 32, 1023, 1023, 30, 0}));
    ok &= writeBytes(resources / "ExportSettings" / "PCM.32bit.float.44100.stereo",
                     *makeCompressionSettings(A{fourCharCode("aac "), 44100, 2, 256000}));
    ok &= writeSession(resources / "ExportSettings" / "MOVNoVideoAACAudio64kbps44.1kHzMono.plist",
                       fourCharCode("MooV"), fourCharCode("appl"),
                       *makeCompressionSettings(A{fourCharCode("aac "), 44100, 1, 64000}));

    // What a scripted export uses: H.264 pictures at 30 frames per second with a key frame every 150,
    // and an MP4 file that takes the pictures as they are with AAC sound.
    ok &= writeBytes(resources / "ExportSettings" /
                         "h264.30fps.SinglePass.KFrate150.highQuality.frameReordering",
                     *makeCompressionSettings(V{fourCharCode("avc1"), 24, 768, 768, 30, 150}));
    ok &= writeSession(resources / "ExportSettings" / "MP4VideoPassThroughAACAudio96kb44kHz.plist",
                       fourCharCode("mpg4"), fourCharCode("appl"),
                       joined(makeCompressionSettings(V{fourCharCode("avc1"), 24, 768, 768, 30, 150}),
                              makeCompressionSettings(A{fourCharCode("aac "), 44100, 2, 96000})));

    // The first options of each movie export component.
    ok &= writeSession(resources / "Default_Export_Settings_mov.plist", fourCharCode("MooV"),
                       fourCharCode("appl"),
                       joined(makeCompressionSettings(V{fourCharCode("avc1"), 24, 768, 768, 30, 30}),
                              makeCompressionSettings(A{fourCharCode("aac "), 44100, 2, 128000})));
    ok &= writeSession(resources / "Default_Export_Settings_mpeg4.plist", fourCharCode("mpg4"),
                       fourCharCode("appl"),
                       joined(makeCompressionSettings(V{fourCharCode("mp4v"), 24, 768, 768, 30, 30}),
                              makeCompressionSettings(A{fourCharCode("aac "), 44100, 2, 128000})));
    ok &= writeSession(resources / "Default_Export_Settings_wav.plist", fourCharCode("WAVE"),
                       fourCharCode("soun"), *makeCompressionSettings(A{fourCharCode("sowt"), 44100, 2, 0}));
    ok &= writeSession(resources / "Default_Export_Settings_aiff.plist", fourCharCode("AIFF"),
                       fourCharCode("soun"), *makeCompressionSettings(A{fourCharCode("twos"), 44100, 2, 0}));

    // The MP4 method's factory options.
    PlistDictionary mp4;
    mp4.set("MCExporterSettings", dictionary({{"profile", std::int64_t(0)},
                                              {"levelID", std::int64_t(31)},
                                              {"bitRateMode", std::int64_t(3)},
                                              {"bitRate", std::int64_t(1000)},
                                              {"quality", std::int64_t(50)},
                                              {"frameRate", std::int64_t(0)},
                                              {"keyFrameRate", std::int64_t(24)},
                                              {"encodeAudio", true}}));
    mp4.set("CommonSettings",
            dictionary(
                {{"width", std::int64_t(0)}, {"height", std::int64_t(0)}, {"scaleMethod", std::int64_t(1)}}));
    mp4.set("UISettings", dictionary({{"currentImageSizeSelected", true},
                                      {"preserveAspectRatioChecked", false},
                                      {"customWidth", std::int64_t(0)},
                                      {"customHeight", std::int64_t(0)}}));
    ok &= platform::writePlistFileAtomically(
        (resources / "Default_Export_Settings_Mainconcept.plist").string(), mp4);
    // The combined settings of the common exports, as the editor would hand them to VtExporter. A size
    // of 0 x 0 is the project's canvas size, which VtExporter takes from the project; a fixed size
    // fits the canvas inside with bars, as the MP4 method's factory options do.
    fs::path const combined = resources / ExporterSettings::presetsFolderName;
    auto mp4At = [&](char const* name, int width, int height) {
        MCExporterSettings settings(width, height);
        settings.frameRate = 0;
        settings.common.setScaleMethod(CommonExporterSettings::kScaleFit);
        settings.saveToFile((combined / name).string());
        return fs::is_regular_file(combined / name);
    };
    ok &= mp4At("MP4.plist", 0, 0);
    ok &= mp4At("MP4-1080p.plist", 1920, 1080);
    ok &= mp4At("MP4-720p.plist", 1280, 720);
    QTExporterSettings movie(0, 0, makeCompressionSettings(V{fourCharCode("avc1"), 24, 768, 768, 30, 30}),
                             makeCompressionSettings(A{fourCharCode("aac "), 44100, 2, 128000}), nullptr);
    movie.saveToFile((combined / "MOV.plist").string());
    ok &= fs::is_regular_file(combined / "MOV.plist");

    if (!ok) {
        std::cerr << "MakeExportPresets: a preset could not be written into " << resources << "\n";
        return 1;
    }
    return 0;
}
