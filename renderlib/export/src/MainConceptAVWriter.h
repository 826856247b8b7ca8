// The frame and sound loop of the MP4 pipeline: each output frame is grabbed at its time on the
// timeline on the exporter's thread and fitted to the output size when needed; a thread of the
// writer's own encodes it as H.264 and puts it into the MP4 file followed by the AAC of the same
// stretch, while the exporter's thread renders the next frame. The sound is grabbed and encoded a few
// frames ahead on a third thread, so that the H.264 encoder's feeder never waits for it; its packets
// still go into the file in their frame's turn. A frame that is exactly one movie picture at the
// output's size skips drawing: the movie's decoded picture goes to the encoder as it is, in YUV.
#pragma once

#include "export/AACAudioEncoder.h"
#include "export/MCMux.h"
#include "export/MCVideo.h"
#include "export/PassThroughPictures.h"
#include "moviewriter/AudioTypes.h"

#include <boost/rational.hpp>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace VtRenderLib {

class AsyncFrameGrabber;
class AudioGrabber;
class ElementaryStream;
class ExporterProgressHandler;
class MCExporterSettings;

class MainConceptAVWriter {
public:
    using EditRate = boost::rational<std::uint32_t>;

    static std::unique_ptr<MainConceptAVWriter>
    create(std::shared_ptr<AsyncFrameGrabber> frameGrabber, std::shared_ptr<AudioGrabber> audioGrabber,
           std::int64_t endTime, EditRate editRate, ExporterProgressHandler* progressHandler,
           std::string outputPath, std::shared_ptr<MCExporterSettings const> settings,
           std::set<std::int64_t> const& tocTimes);
    ~MainConceptAVWriter();

    // The H.264 encoder of the settings, opened as setupEncoder opens it, with no forced key frames
    // yet; on any thread. Throws MainConceptException (see MCVideo::init).
    static std::unique_ptr<MCVideo> openVideo(MCExporterSettings const& settings, EditRate editRate);
    using OpenedVideo = std::future<std::unique_ptr<MCVideo>>;

    // False without a frame grabber or when the encoders or the file cannot be set up (the reason
    // is printed); the sound encoder's set-up errors pass as exceptions. The H.264 encoder is taken
    // from `opened` when given (openVideo run ahead, its failure reported here as its own would be).
    bool setupEncoder(OpenedVideo* opened = nullptr);
    // Frames the pictures name a decoded picture for go to the encoder as that picture when the
    // output is the canvas's size; without them (null) every frame is drawn. Not owned. Before write.
    void setPassThrough(PassThroughPictures* pictures) { m_passThrough = pictures; }
    // Encoding errors throw MainConceptException.
    bool write();
    // Ends both streams and completes the file; a failed completion throws MainConceptException.
    void destroyEncoder();

    // Output frames per second: the settings', or the edit rate's whole part for 0.
    int framesPerSecond() const;
    static int framesPerSecond(MCExporterSettings const& settings, EditRate editRate);
    // The timeline time of output frame n: frames are taken by time, so any frame rate keeps pace
    // with the sound.
    std::int64_t timeOfFrame(std::int64_t frame) const;
    // The first output frame at or after the tick (where a forced key frame goes).
    std::int64_t frameAtOrAfter(std::int64_t tick) const;
    std::uint32_t samplesPerUnit() const { return m_samplesPerUnit; }

private:
    MainConceptAVWriter(std::shared_ptr<AsyncFrameGrabber> frameGrabber,
                        std::shared_ptr<AudioGrabber> audioGrabber, std::int64_t endTime, EditRate editRate,
                        ExporterProgressHandler* progressHandler, std::string outputPath,
                        std::shared_ptr<MCExporterSettings const> settings,
                        std::set<std::int64_t> const& tocTimes);
    void encodeSound(std::int64_t units);
    // Ends the sound encoder's stream and passes what it held back on into the file's.
    void finishSound();

    std::shared_ptr<AsyncFrameGrabber> m_frameGrabber;
    std::shared_ptr<AudioGrabber> m_audioGrabber;
    std::int64_t m_currentTime = 0;
    std::int64_t m_endTime;
    EditRate m_editRate;
    ExporterProgressHandler* m_progressHandler;
    std::string m_outputPath;
    std::shared_ptr<MCExporterSettings const> m_settings;
    std::uint32_t m_samplesPerUnit = 0;
    std::vector<std::uint8_t> m_audioBuffer;
    std::unique_ptr<MCMux> m_mux;
    std::unique_ptr<MCVideo> m_video;
    std::unique_ptr<AACAudioEncoder> m_audioEncoder;
    // The file's sound stream: the encoder's packets, passed on in each frame's turn.
    std::unique_ptr<ElementaryStream> m_soundStream;
    AudioStreamBasicDescription m_audioFormat;
    std::set<std::int64_t> const& m_tocTimes;
    PassThroughPictures* m_passThrough = nullptr;
};

} // namespace VtRenderLib
