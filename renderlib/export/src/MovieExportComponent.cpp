/*
 * Exports a QuickTime movie by pulling pictures and PCM sound out of caller-supplied procedures. A
 * caller opens a component, optionally changes its settings directly or through the dialog, adds
 * its data sources and then starts the export, which hands the work to a Run object. Run takes the
 * length from one source, fetches the first picture and first sound block to fix the track
 * formats, and then writes all pictures before all sound. The movie grows in a temporary file that
 * takes the output path only after the last finalizing step. Bad requests and data come back as
 * status codes, while exceptions from the writing code are turned into one at the outermost call.
 */
#include "export/MovieExportComponent.h"

#include "export/AACTrackWriter.h"
#include "export/ExportTempFile.h"
#include "moviewriter/QTAudioTrack.h"
#include "moviewriter/QTICMVideoTrack.h"
#include "moviewriter/QTWriter.h"
#include "vtbase/KryRect.h"
#include "vtbase/PixelBuffer.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace VtRenderLib {

namespace {

// The process-wide dialog with the mutex that guards it; both the setter and the reader go through
// this lock.
struct DialogSlot {
    std::mutex lock;
    MovieExportDialog dialog;
};

DialogSlot& dialogSlot() {
    // Built on the first call, so installing a dialog from another file's static initializer works
    // whatever the initialization order.
    static DialogSlot slot;
    return slot;
}

// H.264 and AAC until the caller chooses.
QTAtomContainer defaultSettings() {
    VideoCompressionSettings video;
    video.codecType = fourCharCode("avc1");
    QTAtomContainer settings = *makeCompressionSettings(video);
    auto const audio = makeCompressionSettings(AudioCompressionSettings{});
    // The sound atoms follow the video atoms in one byte sequence, so a single container serves
    // both the video and the audio settings readers.
    settings.bytes.insert(settings.bytes.end(), audio->bytes.begin(), audio->bytes.end());
    return settings;
}

constexpr OSType kSowt = fourCharCode("sowt");
constexpr OSType kRaw = fourCharCode("raw ");
// Sound is asked for a tenth of a second at a time.
constexpr int kSoundRequestsPerSecond = 10;

} // namespace

// An empty function uninstalls the dialog, after which doUserDialog reports a cancel.
void setMovieExportDialog(MovieExportDialog dialog) {
    std::lock_guard lock(dialogSlot().lock);
    dialogSlot().dialog = std::move(dialog);
}

std::unique_ptr<MovieExportComponent> MovieExportComponent::open(OSType type, OSType subType,
                                                                 OSType manufacturer, std::uint32_t flags,
                                                                 std::uint32_t mask) {
    // One component exports from procedures: QuickTime movies by our writer.
    std::uint32_t const ownFlags = kCanMovieExportFromProcedures;
    // Only the flag bits in the mask are compared: mask 0 accepts whatever flags are given, while
    // mask 0x8000 with flags 0 finds nothing, because this component has that bit set.
    if (type != kMovieExportType || manufacturer != kMovieExportManufacturer ||
        subType != fourCharCode("MooV") || (ownFlags & mask) != (flags & mask))
        return nullptr;
    // The constructor is private, which rules out make_unique here.
    auto component = std::unique_ptr<MovieExportComponent>(new MovieExportComponent());
    component->m_settings = defaultSettings();
    return component;
}

OSErr MovieExportComponent::setProperty(OSType propertyClass, OSType identifier, void const* value,
                                        std::size_t size) {
    if (propertyClass != kMovieExportType || identifier != kMovieExportHighResolutionAudio || !value ||
        size < 1)
        return kParamErr;
    // Only the first byte counts, and a nonzero value means on; a longer value is accepted.
    m_highResolutionAudio = *static_cast<std::uint8_t const*>(value) != 0;
    return 0;
}

OSErr MovieExportComponent::setSettingsFromAtomContainer(QTAtomContainer const& settings) {
    // Checked before the assignment, so a refused container leaves the settings in use as they
    // were. Missing audio settings are no reason to refuse: the export then writes the sound as
    // plain 16-bit PCM.
    if (!readVideoCompressionSettings(settings))
        return kParamErr;
    m_settings = settings;
    return 0;
}

QTAtomContainerRef MovieExportComponent::settingsAsAtomContainer() const {
    return std::make_shared<QTAtomContainer>(m_settings);
}

OSErr MovieExportComponent::doUserDialog() {
    MovieExportDialog dialog;
    {
        // The dialog is copied under the lock and run after its release. The mutex is not
        // recursive, so a dialog that installs another one would otherwise deadlock, and other
        // threads would wait as long as the dialog stays open.
        std::lock_guard lock(dialogSlot().lock);
        dialog = dialogSlot().dialog;
    }
    if (!dialog)
        return kUserCanceledErr;
    QTAtomContainerRef const chosen = dialog(settingsAsAtomContainer());
    if (!chosen)
        return kUserCanceledErr;
    return setSettingsFromAtomContainer(*chosen);
}

OSErr MovieExportComponent::addDataSource(OSType kind, TimeScale scale, std::int32_t* trackID,
                                          MovieExportPropertyProc propertyProc, MovieExportDataProc dataProc,
                                          void* refCon) {
    if ((kind != fourCharCode("vide") && kind != fourCharCode("soun")) || scale <= 0 || !dataProc)
        return kParamErr;
    // IDs count up from 1 in the order of adding, and sources are never removed, so an ID stays
    // unique within the component.
    std::int32_t const id = static_cast<std::int32_t>(m_sources.size()) + 1;
    m_sources.push_back(Source{kind, scale, id, propertyProc, dataProc, refCon});
    if (trackID)
        *trackID = id;
    return 0;
}

void MovieExportComponent::setProgressProc(MovieProgressProc proc, void* refCon) {
    m_progressProc = proc;
    m_progressRefCon = refCon;
}

void MovieExportComponent::progress(std::int16_t message, double fraction) {
    // The clamp keeps the 16.16 value between 0 and 65536; 0.5 becomes 32768.
    if (m_progressProc)
        m_progressProc(nullptr, message, kProgressOpExportMovie,
                       static_cast<std::int32_t>(std::clamp(fraction, 0.0, 1.0) * 65536.0), m_progressRefCon);
}

// One export: asks the sources for their length, then pulls and writes the video and then the
// sound, each track over the sources' common length.
class MovieExportComponent::Run {
public:
    Run(MovieExportComponent& component, std::string const& path) : m_component(component), m_path(path) {}

    OSErr run() {
        // These pointers lead into the component's vector of sources, so a procedure must not add
        // a source while the export runs: the vector could move its elements.
        Source const* video = find(fourCharCode("vide"));
        Source const* sound = find(fourCharCode("soun"));
        if (!video && !sound)
            return kParamErr;
        // Both media report one length; the first source's answer counts.
        TimeRecord length;
        // With both kinds present only the video source is asked, so the sound source's property
        // procedure may be null.
        Source const& first = video ? *video : *sound;
        if (!first.propertyProc ||
            first.propertyProc(first.refCon, first.trackID, kMovieExportDuration, &length) ||
            length.scale <= 0 || length.value <= 0)
            return kParamErr;
        // Seconds are the common ground between sources of different scales: 1500 at scale 600
        // gives 2.5, which each writer turns back into its own source's units.
        m_seconds = double(length.value) / length.scale;

        // The first picture and sound block fix the tracks' sizes and formats.
        MovieExportGetDataParams firstPicture, firstSound;
        // Both first requests come before the output is set up, so a source that fails at once
        // ends the export before a temporary file or writer exists. The answers are kept and
        // written as the first samples, not asked for again.
        if (video) {
            if (OSErr const error = request(*video, 0, 0, firstPicture))
                return error;
            if (!isPicture(firstPicture))
                return kParamErr;
        }
        if (sound) {
            if (OSErr const error = request(*sound, 0, soundRequestFrames(*sound), firstSound))
                return error;
            if (!isSound(firstSound))
                return kParamErr;
        }

        // Declared before the writer so that it is destroyed after it: on an early return the
        // writer is gone before the temporary file's object.
        ExportTempFile file(m_path);
        // A movie with sound only has a picture size of 0 by 0.
        unsigned const width = video ? firstPicture.desc->width() : 0;
        unsigned const height = video ? firstPicture.desc->height() : 0;
        QTWriter writer(file.path(), width, height, false, nullptr);
        QTICMVideoTrack* videoTrack = nullptr;
        QTAudioTrack* soundTrack = nullptr;
        std::unique_ptr<AACTrackWriter> aac;
        if (video) {
            videoTrack =
                new QTICMVideoTrack(0, VtBase::KryRectCreate(0, 0, int(width), int(height)), 0.0f,
                                    VtBase::k32ARGBPixelFormat, 4, writer.movie(), m_component.m_settings);
            writer.addTrack(videoTrack);
        }
        if (sound) {
            // AAC needs audio settings that name it; with other or no audio settings, the track
            // takes the source's own rate and channels as 16-bit PCM. In the AAC case the first
            // block describes only the encoder's input.
            auto const audioSettings = readAudioCompressionSettings(m_component.m_settings);
            SampleDescription const& description = *firstSound.desc;
            if (audioSettings && audioSettings->format == kAudioFormatMPEG4AAC) {
                soundTrack = writer.createAudioTrack(m_component.m_settings);
                aac = std::make_unique<AACTrackWriter>(
                    soundTrack, packedInt16Format(description.sampleRate(), description.channels()),
                    audioSettings->bitRate);
            } else {
                soundTrack = writer.createAudioTrack(description.channels(), description.sampleRate(), 16, 0);
            }
        }
        // Both tracks are created before the start, and samples are written only after it.
        writer.start();
        m_component.progress(kMovieProgressOpen, 0);
        if (video)
            if (OSErr const error = writePictures(*video, firstPicture, *videoTrack))
                return error;
        if (sound)
            if (OSErr const error = writeSound(*sound, firstSound, *soundTrack, aac.get()))
                return error;
        // The order matters: the sample data goes out first, then the tracks and the movie are
        // finalized, and only then does the file take the output path. An error returned earlier
        // never reaches the commit.
        writer.flushTrackDataToDisk();
        writer.finalizeTracksWithTrackMediaDuration();
        writer.finalizeMovie();
        file.commitTo(m_path);
        m_component.progress(kMovieProgressClose, 1);
        return 0;
    }

private:
    Source const* find(OSType kind) const {
        // The first source of a kind wins; later ones of the same kind are not exported.
        for (Source const& source : m_component.m_sources)
            if (source.kind == kind)
                return &source;
        return nullptr;
    }

    static OSErr request(Source const& source, std::int64_t time, std::int32_t count,
                         MovieExportGetDataParams& params) {
        // Cleared for each request, so a field the procedure leaves unset reads as zero or null
        // and fails the checks instead of repeating the previous answer.
        params = MovieExportGetDataParams{};
        params.trackID = source.trackID;
        params.requestedTime = time;
        params.sourceTimeScale = source.scale;
        params.requestedSampleCount = count;
        return source.dataProc(source.refCon, &params);
    }

    static bool isPicture(MovieExportGetDataParams const& p) {
        // Rows are taken as packed, four bytes a pixel: 1920 by 1080 needs at least 8294400 bytes.
        // The positive duration is what moves the picture loop forward.
        return p.desc && p.desc->kind() == SampleDescription::Kind::image && p.desc->format() == kRaw &&
               p.desc->width() > 0 && p.desc->height() > 0 && p.dataPtr &&
               p.dataSize >= std::size_t(p.desc->width()) * p.desc->height() * 4 && p.durationPerSample > 0;
    }

    static bool isSound(MovieExportGetDataParams const& p) {
        // A block of zero samples passes even without data; writeSound refuses it afterwards,
        // where it would stop the loop from advancing.
        return p.desc && p.desc->kind() == SampleDescription::Kind::sound && p.desc->format() == kSowt &&
               p.desc->bitsPerSample() == 16 && p.desc->channels() > 0 && p.desc->sampleRate() > 0 &&
               (p.actualSampleCount == 0 || p.dataPtr) &&
               p.dataSize >= std::size_t(p.actualSampleCount) * p.desc->channels() * 2;
    }

    static std::int32_t soundRequestFrames(Source const& source) {
        // 44100 gives 4410 frames a request; a scale below 10 would divide to 0, hence the minimum
        // of 1.
        return std::max<std::int32_t>(1, source.scale / kSoundRequestsPerSecond);
    }

    OSErr writePictures(Source const& source, MovieExportGetDataParams params, QTICMVideoTrack& track) {
        // Rounded to the nearest unit: 1001 at scale 30000 is about 0.0334 s, or 20.02 units at
        // scale 600, so 20.
        auto const end = static_cast<std::int64_t>(m_seconds * source.scale + 0.5);
        std::int64_t time = 0;
        while (true) {
            // The track's size was fixed by the first picture, so each later one must match it.
            if (!isPicture(params) || params.desc->width() != track.rect().width ||
                params.desc->height() != track.rect().height)
                return kParamErr;
            // A picture never starts before the end of the one before, even if the source reports
            // an earlier time, and the last is cut at the end. At time 20, an answer of time 15
            // with duration 10 is written as 20 to 30.
            std::int64_t const start = std::max(time, params.actualTime);
            std::int64_t const next = std::min(end, start + params.durationPerSample);
            if (next <= start)
                break;
            auto pixels = std::make_shared<VtBase::PixelBuffer>();
            // The buffer points at the procedure's own memory without a copy. That memory is good
            // only until the next request, so the request has to stay after the compress call.
            pixels->baseAddress = static_cast<std::uint8_t*>(const_cast<void*>(params.dataPtr));
            pixels->width = params.desc->width();
            pixels->height = params.desc->height();
            pixels->pixelFormat = VtBase::k32ARGBPixelFormat;
            pixels->bytesPerRow = std::size_t(pixels->width) * 4;
            // Durations in the media's scale, from the source's times so rounding never adds up.
            long const duration = long(next * QTICMVideoTrack::kMediaTimeScale / source.scale -
                                       start * QTICMVideoTrack::kMediaTimeScale / source.scale);
            // Subtracting two rounded positions keeps the sum exact. If the media scale were 600
            // and the source's 1000, pictures of 33 units would end at 19, 39 and 59 and last 19,
            // 20 and 20; rounding each length alone would total 57.
            track.compressAndWriteCVPixelBuffer(pixels, duration);
            time = next;
            // Pictures fill the first half of the progress and sound the second, even when only
            // one of them is exported. The end is above 0 here because the picture has a positive
            // length.
            m_component.progress(kMovieProgressUpdatePercent, 0.5 * double(time) / double(end));
            // Leaves before the next request, so the source is not asked for a picture at or past
            // the end.
            if (time >= end)
                break;
            if (OSErr const error = request(source, time, 0, params))
                return error;
        }
        return 0;
    }

    OSErr writeSound(Source const& source, MovieExportGetDataParams params, QTAudioTrack& track,
                     AACTrackWriter* aac) {
        // Time advances by sample frames, so the length comes out right for a source whose scale
        // is its sample rate: 2.5 s at 44100 is 110250 frames.
        auto const end = static_cast<std::int64_t>(m_seconds * source.scale + 0.5);
        std::int64_t time = 0;
        std::uint32_t const frameBytes = 2u * params.desc->channels();
        while (time < end) {
            if (!isSound(params))
                return kParamErr;
            // A source may return more than was asked; with 1000 frames left, a block of 4410 is
            // cut to 1000.
            std::int64_t const frames = std::min<std::int64_t>(params.actualSampleCount, end - time);
            if (frames <= 0)
                return kParamErr; // a source that gives nothing would never end
            auto const size = static_cast<std::uint32_t>(frames * frameBytes);
            if (aac)
                aac->encode(static_cast<std::uint8_t const*>(params.dataPtr), size);
            else
                track.writeBuffer(static_cast<std::int16_t const*>(params.dataPtr), size, params.desc);
            time += frames;
            m_component.progress(kMovieProgressUpdatePercent, 0.5 + 0.5 * double(time) / double(end));
            if (time < end)
                if (OSErr const error = request(source, time, soundRequestFrames(source), params))
                    return error;
        }
        // Called once, after the last block, because no more PCM may follow it.
        if (aac)
            aac->finish();
        return 0;
    }

    MovieExportComponent& m_component;
    std::string m_path;
    double m_seconds = 0;
};

OSErr MovieExportComponent::fromProceduresToDataRef(std::string const& path) {
    try {
        // A procedure's own error code passes through unchanged; only exceptions become the write
        // error.
        return Run(*this, path).run();
    } catch (std::exception const& e) {
        // The movie was not written (the output path is untouched); the caller gets a status.
        VtLog::error("Movie export to ", path, " failed: ", e.what());
        return kWritErr;
    }
}

} // namespace VtRenderLib
