/*
 * Drives a QuickTime movie export component that pulls its pictures and sound through callbacks.
 * The constructor opens the component; the video and audio info and the settings have to be set
 * before doMovieExport(), which registers the callbacks with this object as their context and runs
 * the export. The static callbacks turn that context back into the object and forward to its
 * methods. After cleanupExport() the component is gone and the object can export no more.
 */
#include "export/QTMovieExporter.h"

#include "rendering/core/VtRenderLibException.h"

namespace VtRenderLib {

QTMovieExporter::QTMovieExporter(std::int32_t firstValue, std::int32_t duration)
    : m_firstValue(firstValue), m_duration(duration) {
    m_component = MovieExportComponent::open(kMovieExportType, fourCharCode("MooV"), kMovieExportManufacturer,
                                             kCanMovieExportFromProcedures, kCanMovieExportFromProcedures);
    // Thrown from the constructor, so an object that exists started out with a component.
    if (!m_component)
        throw VtRenderLibException("Could not find MovieExport component!");
    std::uint8_t const yes = 1;
    m_component->setProperty(kMovieExportType, kMovieExportHighResolutionAudio, &yes, sizeof yes);
}

QTMovieExporter::~QTMovieExporter() {
    cleanupExport();
}

// The sizes are read before the handle is moved away in the last line; reversed, they would come
// from an empty handle. A null description gives a size of 0 by 0.
void QTMovieExporter::setVideoInfo(std::int32_t timeScale, SampleDescriptionHandle imageDescription) {
    m_videoTimeScale = timeScale;
    m_width = imageDescription ? static_cast<std::int16_t>(imageDescription->width()) : 0;
    m_height = imageDescription ? static_cast<std::int16_t>(imageDescription->height()) : 0;
    m_imageDescription = std::move(imageDescription);
}

void QTMovieExporter::setAudioInfo(AudioStreamBasicDescription const& format, std::uint32_t value,
                                   SampleDescriptionHandle soundDescription) {
    // Cut to whole hertz. It becomes the time scale of the sound source, and 0 means that
    // doMovieExport() adds no sound at all.
    m_audioSampleRate = static_cast<std::int32_t>(format.mSampleRate);
    m_sampleRateLow = static_cast<std::int32_t>(static_cast<std::int64_t>(format.mSampleRate));
    m_bitsPerChannel = format.mBitsPerChannel;
    m_channelsPerFrame = format.mChannelsPerFrame;
    m_audioFormat = format;
    m_audioValue = value;
    m_soundDescription = std::move(soundDescription);
}

// Holds a copy, so later changes to the caller's container do not reach the export.
void QTMovieExporter::setExporterSettings(QTAtomContainer const& container) {
    m_settings = std::make_shared<QTAtomContainer>(container);
}

// The dialog starts from the given container, if there is one. The choice is only returned, not
// stored: it takes effect once passed to setExporterSettings(). Any nonzero dialog result gives
// null.
QTAtomContainerRef QTMovieExporter::newSettingsFromUserDialog(QTAtomContainerRef const& container) {
    if (!m_component)
        return nullptr;
    if (container)
        m_component->setSettingsFromAtomContainer(*container);
    if (m_component->doUserDialog() != 0)
        return nullptr;
    return std::make_shared<QTAtomContainer>(*m_component->settingsAsAtomContainer());
}

// Failures in the setup are thrown, while the export's own outcome comes back as the error code.
// Settings are required: without them this throws before anything is exported.
OSErr QTMovieExporter::doMovieExport(std::string const& path) {
    if (!m_component)
        throw VtRenderLibException("Could not find MovieExport component!");
    m_videoPropProc = &videoPropCallback;
    m_videoDataProc = &videoDataCallback;
    m_audioPropProc = &audioPropCallback;
    m_audioDataProc = &audioDataCallback;
    // The object itself is the callbacks' context, so it must stay alive and in place until the
    // export has returned.
    m_component->addDataSource(fourCharCode("vide"), m_videoTimeScale, &m_videoTrackID, m_videoPropProc,
                               m_videoDataProc, this);
    if (m_audioSampleRate > 0)
        m_component->addDataSource(fourCharCode("soun"), m_audioSampleRate, &m_audioTrackID, m_audioPropProc,
                                   m_audioDataProc, this);
    m_dataRef = path;
    m_progressProc = &progressCallback;
    m_component->setProgressProc(m_progressProc, this);
    if (!m_settings || m_component->setSettingsFromAtomContainer(*m_settings) != 0)
        throw VtRenderLibException("Error setting movie export settings from container");
    return m_component->fromProceduresToDataRef(*m_dataRef);
}

// Runs from the destructor as well, so it can happen twice; resetting what is already empty does
// nothing.
void QTMovieExporter::cleanupExport() {
    m_dataRef.reset();
    m_videoPropProc = nullptr;
    m_videoDataProc = nullptr;
    m_audioPropProc = nullptr;
    m_audioDataProc = nullptr;
    m_component.reset();
}

// Answers for both tracks. The duration is in the video time scale even when the sound asks: 6000
// at a scale of 600 is 10 seconds. The output must point to the type that belongs to the property,
// since it is written through a cast; for other properties it is left untouched.
OSErr QTMovieExporter::mediaProp(OSType propertyType, void* output) const {
    if (propertyType == kMovieExportDuration) {
        *static_cast<TimeRecord*>(output) = TimeRecord{m_duration, m_videoTimeScale, nullptr};
        return 0;
    }
    if (propertyType == kMovieExportUseConfiguredSettings) {
        *static_cast<std::uint8_t*>(output) = 1;
        return 0;
    }
    return kParamErr;
}

OSErr QTMovieExporter::videoProp(std::int32_t, OSType propertyType, void* output) {
    return mediaProp(propertyType, output);
}

OSErr QTMovieExporter::audioProp(std::int32_t, OSType propertyType, void* output) {
    return mediaProp(propertyType, output);
}

// The cast holds only because addDataSource() was given this object as the context; the same goes
// for the other callbacks.
OSErr QTMovieExporter::videoPropCallback(void* refCon, std::int32_t trackID, OSType propertyType,
                                         void* output) {
    return static_cast<QTMovieExporter*>(refCon)->videoProp(trackID, propertyType, output);
}

OSErr QTMovieExporter::audioPropCallback(void* refCon, std::int32_t trackID, OSType propertyType,
                                         void* output) {
    return static_cast<QTMovieExporter*>(refCon)->audioProp(trackID, propertyType, output);
}

OSErr QTMovieExporter::videoDataCallback(void* refCon, MovieExportGetDataParams* params) {
    return static_cast<QTMovieExporter*>(refCon)->videoData(params);
}

OSErr QTMovieExporter::audioDataCallback(void* refCon, MovieExportGetDataParams* params) {
    return static_cast<QTMovieExporter*>(refCon)->audioData(params);
}

OSErr QTMovieExporter::progressCallback(void*, std::int16_t message, std::int16_t, std::int32_t percentDone,
                                        void* refCon) {
    bool const done = message == kMovieProgressClose;
    // The value is 16.16 fixed point, not a percentage: 32768 gives 0.5 and 65536 gives 1.
    double const fraction = static_cast<float>(percentDone) * (1.0f / 65536.0f);
    static_cast<QTMovieExporter*>(refCon)->exportProgress(done, fraction, "Progress here ...");
    // Zero lets the export go on; QuickTime takes an error from a progress procedure as a request
    // to cancel.
    return 0;
}

} // namespace VtRenderLib
