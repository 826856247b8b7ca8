// Turns the recorder process's capture options into a ready-to-prepare Recorder: the screen output
// and screen input for the output format, the side-data inputs with their stream data files, the
// system audio input with its writer, and the microphone (and camera) with the camera movie. It
// only creates and hands over: every object goes to the Recorder, an input or a handler, which
// retain it; nothing starts. Called on the Recorder's driving thread before prepare().
#pragma once

#include "recorder/MonolithicHandler.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

namespace KryCapture {
class Recorder;
class VideoCaptureHandler;
} // namespace KryCapture

class RecorderBuilder {
public:
    struct CaptureOptions {
        CaptureOptions();

        // Bit value 1: a microphone; bit value 2: the system audio.
        int32_t soundCaptureMethod = 0;
        // 0 no screen, 1 whole frames, 3 changed rectangles only.
        int32_t screenCaptureMethod = 0;
        // 0 QuickTime movie, 1 SWF movie, 2 KRDR data, 3 KRY2 movie.
        int32_t outputFormat = 2;
        int32_t codecQuality = 1023;
        uint32_t codecType;
        uint32_t pixelFormat;
        int32_t keyFrameInterval = 60;
        float dataRatio = 20.0f;
        int64_t maxBytesBetweenKeyFrames = 2097152;
        int32_t width = 640;
        int32_t height = 480;
        double x = 0.0;
        double y = 0.0;
        int32_t fps = 30;
        // 0 none, 1 the application cursor, 2 the older cursor interface.
        int32_t cursorCapture = 0;
        bool burnInCursor = false;
        std::string cameraFile = "/Users/Shared/CameraCapture.mov";
        uint32_t cameraCodecType;
        int32_t cameraCodecQuality = 512;
        int32_t cameraWidth = 640;
        int32_t cameraHeight = 480;
        int32_t cameraFps;
        int32_t audioSampleRate = 44100;
        int32_t audioBitDepth = 32;
        int32_t audioNumberOfChannels = 2;
        // Not 0: the system audio goes into a movie, else into a WAV file.
        int32_t audioToMovie = 1;
        // The side files and recovery indexes; may be empty.
        std::string recoveryDirectoryPath;
        std::string audioDeviceName;
        std::string videoDeviceName;
        std::string outputFile;
    };

    // What the Recorder does not hold itself. The screen inputs only point at their handler, so the
    // caller keeps `screenHandler` until the Recorder is gone. The side files go to `dataFolder`: the
    // recovery folder, or without one a folder made for this recording alone under the temporary
    // folder (empty when no screen is recorded).
    struct Built {
        std::shared_ptr<KryCapture::MonolithicHandler> screenHandler;
        std::string dataFolder;
    };

    // A new Recorder built from the options in one call. The members go in reverse order, so the
    // Recorder (and with it the screen input that points at the screen handler) goes before the
    // handler that `built` holds.
    struct BuiltRecorder {
        BuiltRecorder();
        BuiltRecorder(BuiltRecorder&&) noexcept;
        // Assigned over, the old handler would go while the old Recorder still points at it.
        BuiltRecorder& operator=(BuiltRecorder&&) = delete;
        ~BuiltRecorder();

        Built built;
        std::unique_ptr<KryCapture::Recorder> recorder;
    };

    // An area without a width or a height reaches to the right or bottom edge of the display under its
    // top-left corner, so that a corner at a display's origin with neither is that whole display; one
    // with neither whose corner lies on no display is the main display. An area with both keeps them.
    // Asks the X server; any thread.
    static void completeScreenArea(CaptureOptions& options);
    // Adds everything to the recorder in input order.
    static Built build(KryCapture::Recorder* recorder, CaptureOptions const& options);
    // A new Recorder with everything added, as build() adds it. A failing build leaves nothing behind.
    static BuiltRecorder buildRecorder(CaptureOptions const& options);
    // The screen output for the output format (the KRY2 movie's cursor images go to the data folder);
    // throws KryException "RecorderBuilder: unknown output format" for any other, and a KryException
    // saying so for an area wider or higher than a movie holds (65535).
    static KryCapture::MonolithicHandler* createScreenHandler(CaptureOptions const& options,
                                                              std::string const& dataFolder);
    // "screen.bif" in the recovery folder; empty without one.
    static std::string screenRecoveryFile(CaptureOptions const& options);
    // A camera stand-in: black frames of the camera size at the camera rate into the handler.
    static void addNullVideoInput(KryCapture::Recorder* recorder, CaptureOptions const& options,
                                  KryCapture::VideoCaptureHandler* handler);

    // The folder of `file` (up to its last "/") joined with "audiotrack0.mov" or "audiotrack0.wav".
    static std::string systemAudioFile(CaptureOptions const& options);
};

// One line per printed field: the label directly followed by the value.
std::ostream& operator<<(std::ostream& out, RecorderBuilder::CaptureOptions const& options);
