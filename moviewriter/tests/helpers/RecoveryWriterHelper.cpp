// The program the recovery tests kill: writes a recoverable movie the way the recorder does, a
// video track compressed as it goes and a sound track, each from its own thread and paced in real
// time, until it is killed or the time given runs out. After each frame and each piece of sound it
// prints one line, "video <frame index>" or "audio <sound frames written so far>", so that the test
// knows what had been written when it killed the program.
//
// RecoveryWriterHelper <movie> <index> <seconds>

#include "../RecoverySignals.h"
#include "moviewriter/QTAudioTrack.h"
#include "moviewriter/QTICMVideoTrack.h"
#include "moviewriter/QTWriter.h"
#include "moviewriter/SampleDescription.h"
#include "vtbase/KryImage.h"
#include "vtbase/KryRect.h"
#include "vtbase/PixelBuffer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace VtBase;
using namespace VtRenderLib;
using VtRenderLibTest::frameColour;
using VtRenderLibTest::soundSample;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kFramesPerSecond = 30;
constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kSoundFramesPerPiece = kSampleRate / kFramesPerSecond;

// One write per line, so that the two threads' lines never mix.
void report(char const* kind, long long value) {
    std::string const line = std::string(kind) + " " + std::to_string(value) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) < 0)
        std::_Exit(3);
}

void writeVideo(QTICMVideoTrack& track, std::chrono::steady_clock::time_point start,
                std::chrono::steady_clock::time_point end) {
    std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight * 4);
    KryImage image(kWidth, kHeight, k32BGRAPixelFormat, 4, pixels.data());
    for (int index = 0;; ++index) {
        auto const due = start + std::chrono::microseconds(1000000LL * index / kFramesPerSecond);
        if (due >= end)
            return;
        std::this_thread::sleep_until(due);
        auto const colour = frameColour(index);
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = colour[2];
            pixels[i + 1] = colour[1];
            pixels[i + 2] = colour[0];
            pixels[i + 3] = 0xFF;
        }
        track.compressAndWriteKryImage(image, QTICMVideoTrack::kMediaTimeScale / kFramesPerSecond);
        report("video", index);
    }
}

void writeSound(QTAudioTrack& track, std::chrono::steady_clock::time_point start,
                std::chrono::steady_clock::time_point end) {
    SampleDescriptionHandle const description = std::make_shared<SampleDescription const>(
        SampleDescription::sound(fourCharCode("sowt"), kChannels, 16, kSampleRate));
    std::vector<std::int16_t> piece(std::size_t(kSoundFramesPerPiece) * kChannels);
    for (long long written = 0;;) {
        auto const due = start + std::chrono::microseconds(1000000LL * written / kSampleRate);
        if (due >= end)
            return;
        std::this_thread::sleep_until(due);
        for (int i = 0; i < kSoundFramesPerPiece; ++i)
            for (int c = 0; c < kChannels; ++c)
                piece[std::size_t(i) * kChannels + std::size_t(c)] = soundSample(written + i, c);
        track.writeBuffer(piece.data(), long(piece.size() * sizeof(std::int16_t)), description);
        written += kSoundFramesPerPiece;
        report("audio", written);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: RecoveryWriterHelper <movie> <index> <seconds>\n");
        return 2;
    }
    try {
        auto* writer = new QTWriter(argv[1], kWidth, kHeight, true, argv[2]);
        writer->retain();
        auto* video = new QTICMVideoTrack(writer->nextVideoTrackId()++, KryRectCreate(0, 0, kWidth, kHeight),
                                          0, k32BGRAPixelFormat, 4, writer->movie(), fourCharCode("rle "),
                                          1024, 30, writer->recoveryFile());
        writer->addTrack(video);
        QTAudioTrack* sound = writer->createAudioTrack(kChannels, kSampleRate, 16, 0);
        writer->start();

        auto const start = std::chrono::steady_clock::now();
        auto const end = start + std::chrono::milliseconds(long(std::atof(argv[3]) * 1000));
        std::thread videoThread(writeVideo, std::ref(*video), start, end);
        std::thread soundThread(writeSound, std::ref(*sound), start, end);
        videoThread.join();
        soundThread.join();

        // Only reached when nobody killed the program: finish the movie as the recorder would.
        writer->flushTrackDataToDisk();
        writer->finalizeTracksWithShortestTrackMediaDuration();
        writer->finalizeMovie();
        writer->release();
        report("finished", 0);
        return 0;
    } catch (std::exception const& error) {
        std::fprintf(stderr, "RecoveryWriterHelper: %s\n", error.what());
        return 1;
    }
}
