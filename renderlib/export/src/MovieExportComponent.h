// Our movie export component: exports a movie whose video and sound come from procedures, as the
// QuickTime pipeline's callers expect of a 'spit' component. The video procedure hands over 32-bit
// ARGB pictures, the sound procedure packed 16-bit little-endian PCM ('sowt'); the movie is written
// with our QuickTime movie writer, its video compressed and its sound AAC-coded or kept raw as the
// settings say. The settings are a container of the video and the sound compression atoms. One
// thread at a time; the procedures run on the exporting thread.
#pragma once

#include "moviewriter/CompressionSettings.h"
#include "moviewriter/MovieTypes.h"
#include "moviewriter/SampleDescription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VtRenderLib {

constexpr OSType kMovieExportType = fourCharCode("spit");
constexpr OSType kMovieExportManufacturer = fourCharCode("appl");
constexpr std::uint32_t kCanMovieExportFromProcedures = 0x8000;
constexpr OSType kMovieExportHighResolutionAudio = fourCharCode("hrau");
constexpr OSType kMovieExportDuration = fourCharCode("dura");
constexpr OSType kMovieExportUseConfiguredSettings = fourCharCode("ucfg");
constexpr OSErr kParamErr = -50;
constexpr OSErr kUserCanceledErr = -128;
constexpr OSErr kWritErr = -20;

// Progress messages and the 16.16 fraction of the progress procedure.
constexpr std::int16_t kMovieProgressOpen = 0;
constexpr std::int16_t kMovieProgressUpdatePercent = 1;
constexpr std::int16_t kMovieProgressClose = 2;
constexpr std::int16_t kProgressOpExportMovie = 9;

// One request of a data procedure: the component asks for the sample at requestedTime (video: time
// scale of the source; sound: sample frames) and the procedure fills in the rest. The data stays the
// procedure's until it is asked again.
struct MovieExportGetDataParams {
    std::int32_t trackID = 0;
    std::int64_t requestedTime = 0;
    TimeScale sourceTimeScale = 0;
    std::int64_t actualTime = 0;
    void const* dataPtr = nullptr;
    std::size_t dataSize = 0;
    SampleDescriptionHandle desc;
    OSType descType = 0;
    std::int32_t requestedSampleCount = 0;
    std::int32_t actualSampleCount = 0;
    std::int64_t durationPerSample = 0;
    std::uint32_t sampleFlags = 0;
};

using MovieExportPropertyProc = OSErr (*)(void* refCon, std::int32_t trackID, OSType propertyType,
                                          void* output);
using MovieExportDataProc = OSErr (*)(void* refCon, MovieExportGetDataParams* params);
// (movie, message, operation, percent done as 16.16, refCon)
using MovieProgressProc = OSErr (*)(void* movie, std::int16_t message, std::int16_t operation,
                                    std::int32_t percentDone, void* refCon);

// The settings dialog: given the settings in use, returns new settings or null when cancelled.
using MovieExportDialog = std::function<QTAtomContainerRef(QTAtomContainerRef const& current)>;
void setMovieExportDialog(MovieExportDialog dialog);

class MovieExportComponent {
public:
    // The first component of the type, subtype and manufacturer whose flags match under the mask;
    // null when there is none.
    static std::unique_ptr<MovieExportComponent> open(OSType type, OSType subType, OSType manufacturer,
                                                      std::uint32_t flags, std::uint32_t mask);

    OSErr setProperty(OSType propertyClass, OSType identifier, void const* value, std::size_t size);
    // kParamErr for settings without video compression settings.
    OSErr setSettingsFromAtomContainer(QTAtomContainer const& settings);
    QTAtomContainerRef settingsAsAtomContainer() const;
    // kUserCanceledErr when cancelled (no dialog installed is a cancel).
    OSErr doUserDialog();

    OSErr addDataSource(OSType kind, TimeScale scale, std::int32_t* trackID,
                        MovieExportPropertyProc propertyProc, MovieExportDataProc dataProc, void* refCon);
    void setProgressProc(MovieProgressProc proc, void* refCon);

    // Exports into the file (replaced only by a complete movie): 0, a procedure's own error,
    // kParamErr for data the component cannot take (a missing or wrong description, no duration), or
    // kWritErr when the movie cannot be written.
    OSErr fromProceduresToDataRef(std::string const& path);

    bool highResolutionAudio() const { return m_highResolutionAudio; }

private:
    struct Source {
        OSType kind;
        TimeScale scale;
        std::int32_t trackID;
        MovieExportPropertyProc propertyProc;
        MovieExportDataProc dataProc;
        void* refCon;
    };
    class Run;

    MovieExportComponent() = default;
    void progress(std::int16_t message, double fraction);

    QTAtomContainer m_settings;
    bool m_highResolutionAudio = false;
    std::vector<Source> m_sources;
    MovieProgressProc m_progressProc = nullptr;
    void* m_progressRefCon = nullptr;
};

} // namespace VtRenderLib
