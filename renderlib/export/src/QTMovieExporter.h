// The base of an exporter that feeds the movie export component from procedures: a subclass hands
// over the pictures and sound on request and hears the progress; the base opens the component, runs
// its settings dialog, keeps its settings and drives the export into a file. Nothing in the suite
// exports this way yet; it is part of the library's interface for callers that do.
#pragma once

#include "export/MovieExportComponent.h"
#include "moviewriter/AudioTypes.h"
#include "moviewriter/CompressionSettings.h"
#include "moviewriter/MovieTypes.h"
#include "moviewriter/SampleDescription.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace VtRenderLib {

class QTMovieExporter {
public:
    // Throws VtRenderLibException "Could not find MovieExport component!" when no component can
    // export from procedures. duration is in units of the video time scale.
    QTMovieExporter(std::int32_t firstValue, std::int32_t duration);
    virtual ~QTMovieExporter();
    QTMovieExporter(QTMovieExporter const&) = delete;
    QTMovieExporter& operator=(QTMovieExporter const&) = delete;

    // 'dura' writes the TimeRecord of the duration, 'ucfg' the byte true; anything else kParamErr.
    virtual OSErr videoProp(std::int32_t trackID, OSType propertyType, void* output);
    virtual OSErr videoData(MovieExportGetDataParams* params) = 0;
    virtual OSErr audioProp(std::int32_t trackID, OSType propertyType, void* output);
    virtual OSErr audioData(MovieExportGetDataParams* params) = 0;
    virtual void exportProgress(bool done, double fraction, std::string const& message) = 0;

    void setVideoInfo(std::int32_t timeScale, SampleDescriptionHandle imageDescription);
    void setAudioInfo(AudioStreamBasicDescription const& format, std::uint32_t value,
                      SampleDescriptionHandle soundDescription);

    // Still owned by the exporter.
    QTAtomContainerRef exporterSettings() const { return m_settings; }
    void setExporterSettings(QTAtomContainer const& container);
    // New settings chosen in the component's dialog (given ones applied first), or null when
    // cancelled.
    QTAtomContainerRef newSettingsFromUserDialog(QTAtomContainerRef const& container);

    // The export's status, 0 for success. Throws VtRenderLibException "Error setting movie export
    // settings from container" when the component refuses the held settings.
    OSErr doMovieExport(std::string const& path);
    void cleanupExport();

    static OSErr videoPropCallback(void* refCon, std::int32_t trackID, OSType propertyType, void* output);
    static OSErr audioPropCallback(void* refCon, std::int32_t trackID, OSType propertyType, void* output);
    static OSErr videoDataCallback(void* refCon, MovieExportGetDataParams* params);
    static OSErr audioDataCallback(void* refCon, MovieExportGetDataParams* params);
    static OSErr progressCallback(void* movie, std::int16_t message, std::int16_t operation,
                                  std::int32_t percentDone, void* refCon);

protected:
    OSErr mediaProp(OSType propertyType, void* output) const;

    std::unique_ptr<MovieExportComponent> m_component;
    std::int32_t m_videoTrackID = 0;
    std::int32_t m_audioTrackID = 0;
    QTAtomContainerRef m_settings;
    MovieExportPropertyProc m_videoPropProc = nullptr;
    MovieExportDataProc m_videoDataProc = nullptr;
    MovieExportPropertyProc m_audioPropProc = nullptr;
    MovieExportDataProc m_audioDataProc = nullptr;
    MovieProgressProc m_progressProc = nullptr;
    std::int32_t m_videoTimeScale = 0;
    std::int32_t m_audioSampleRate = 0;
    std::int32_t m_firstValue = 0;
    std::int32_t m_duration = 0;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::int32_t m_sampleRateLow = 0;
    std::uint32_t m_bitsPerChannel = 0;
    std::uint32_t m_channelsPerFrame = 0;
    AudioStreamBasicDescription m_audioFormat;
    std::uint32_t m_audioValue = 0;
    SampleDescriptionHandle m_imageDescription;
    SampleDescriptionHandle m_soundDescription;
    // The output file's data reference: its path.
    std::optional<std::string> m_dataRef;
};

} // namespace VtRenderLib
