// Moves a whole timeline's rendered frames and mixed sound into the two tracks of a QuickTime movie
// being written, through four actors: a video grabber on the calling thread (where the exporter's
// OpenGL context is current) and a video writer, audio grabber and audio writer on threads of their
// own. Each grabber and its writer pass two buffers back and forth. A frame that is exactly one
// movie picture at the track's size skips drawing where the track's codec takes YUV: the movie's
// decoded picture goes to the track as it is. Built, written once and destroyed by the QuickTime
// pipeline.
#pragma once

#include "export/PassThroughPictures.h"

#include <boost/rational.hpp>
#include <cstdint>
#include <memory>
#include <string>

namespace VtRenderLib {

class AudioGrabber;
class ExporterProgressHandler;
class FrameGrabber;
class QTAudioTrack;
class QTExporterState;
class QTICMVideoTrack;

class QTAVWriter {
public:
    using Rate = boost::rational<unsigned long>;

    // Either grabber may be null (no such medium); the tracks are not owned.
    QTAVWriter(std::shared_ptr<FrameGrabber> frameGrabber, QTICMVideoTrack* videoTrack,
               std::shared_ptr<AudioGrabber> audioGrabber, QTAudioTrack* audioTrack, std::int64_t frameCount,
               Rate rate, ExporterProgressHandler* progressHandler, std::shared_ptr<QTExporterState> state);

    // True when every writer that ran kept its success flag. Exceptions of the frame grabber pass
    // on after every actor has stopped.
    bool write();
    // Why the last write failed, in the writer's words ("... No space left on device"); empty when it
    // did not fail or was stopped.
    std::string const& failure() const { return m_failure; }
    // The AAC bit rate of the sound track (bits per second); 0 leaves the encoder's own.
    void setAudioBitRate(std::uint32_t bitsPerSecond) { m_audioBitRate = bitsPerSecond; }
    // Ticks the pictures name a decoded picture for go to the video track as that picture when the
    // track takes it; the caller hands them only where the frames are canvas-sized. Without them
    // (null) every frame is drawn. Not owned. Before write.
    void setPassThrough(PassThroughPictures* pictures) { m_passThrough = pictures; }

    // Frames of sound in one tick, and the length of one tick in the video media's time scale.
    static std::uint32_t audioChunkFrames(double sampleRate, Rate rate);
    static std::uint32_t videoFrameDuration(std::uint32_t mediaTimeScale, Rate rate);

private:
    std::string m_failure;
    std::shared_ptr<FrameGrabber> m_frameGrabber;
    QTICMVideoTrack* m_videoTrack;
    std::shared_ptr<AudioGrabber> m_audioGrabber;
    QTAudioTrack* m_audioTrack;
    std::int64_t m_frameCount;
    Rate m_rate;
    ExporterProgressHandler* m_progressHandler;
    std::shared_ptr<QTExporterState> m_state;
    std::uint32_t m_audioBitRate = 0;
    PassThroughPictures* m_passThrough = nullptr;
};

} // namespace VtRenderLib
