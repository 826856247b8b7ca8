// A movie recorded from the private X server's screen with a tone, read back by SWFParse, by the
// tests' own reader (every frame composed by depth and compared with what was captured; the sound
// decoded and compared with the tone), by file(1) and by python3-yaswfp.
#include "CaptureTestSupport.h"
#include "recorder/CaptureBuffer.h"
#include "recorder/CapturePosition.h"
#include "recorder/FrameBuffer.h"
#include "recorder/ScreenCapture.h"
#include "recorder/swf/FSWFStream.h"
#include "recorder/swf/RealTimeSWFCapture.h"
#include "recorder/swf/SWFParse.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"
#include "swf/SwfTestReader.h"
#include "swf/SwfTestSupport.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace fs = std::filesystem;
using KryCaptureTest::Held;
using KryCaptureTest::Rgb;

namespace {

// Window, capture format and comparison share this size, and kWidth is also the row stride of both
// pictures.
constexpr int kWidth = 640, kHeight = 480;
constexpr double kTone = 440.0, kToneAmplitude = 8000.0;

// Returns what the command prints on standard output, or an empty string if it can't be started.
// The command goes through the shell, so callers quote their paths.
std::string run(std::string const& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    if (!pipe)
        return out;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), int(buffer.size()), pipe.get()) != nullptr)
        out += buffer.data();
    return out;
}

// Depends on the sample index alone, so the audio thread and the later comparison compute the same
// values without sharing a buffer. 22050 is the sample rate.
int16_t toneAt(size_t sample) {
    return int16_t(std::lround(kToneAmplitude * std::sin(2.0 * M_PI * kTone * double(sample) / 22050.0)));
}

TEST(SwfRoundTrip, AScreenRecordingWithAToneReadsBackAsCaptured) {
    VT_REQUIRE_XVFB();
    // Found from the test binary's own path, two levels up, so the working directory doesn't
    // matter.
    fs::path const resources =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "veltrano";
    ASSERT_TRUE(fs::exists(resources / "zephtel_player.swf"));
    SwfTest::ResourcesFolder resourcesFolder(resources);
    // Ids come from a counter shared by the process. An earlier test may have moved it, and the
    // bitmap ids are checked against 1500 below.
    FCharacterIds::Restart();

    auto const folder = KryCaptureTest::freshTestFolder("swf-roundtrip");
    std::string const output = (folder / "screen.swf").string();
    KryCaptureTest::XTestClient client;
    ASSERT_TRUE(client.connected());
    unsigned long const window = client.createWindow(0, 0, kWidth, kHeight);
    client.drawPattern(window, kWidth, kHeight, 5);
    // The pattern must have reached the screen before the first capture, which is taken without
    // drawing anything else.
    client.sync();

    VtBase::tagKryImageFormat format{kWidth, kHeight, KryCapture::nativePixelFormat(), 4};
    Held<KryCapture::CapturePosition> position(0.0, 0.0);
    Held<KryCapture::FullFrameCapture> screen(&format, position.get());
    Held<KryCapture::RealTimeSWFCapture> handler(output, kWidth, kHeight, 60, format.pixelFormat, 0, "",
                                                 false);
    handler->addInput(static_cast<KryCapture::AudioInput*>(nullptr));
    handler->startCapture();

    // Frames of one and two periods; the tone arrives meanwhile in pieces of odd sizes.
    std::vector<int> const periods = {1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 1, 3, 1, 1};
    int totalPeriods = 0;
    for (int p : periods)
        totalPeriods += p;
    // One period is 1/10 s, or 2205 samples. The periods add up to 18, so the tone has 39690
    // samples and lasts 1.8 s.
    size_t const toneSamples = size_t(totalPeriods) * 2205;
    // The thread works on handler and toneSamples by reference, so it has to be joined before
    // either goes away.
    std::thread audio([&] {
        std::vector<uint8_t> bytes(toneSamples * 2);
        for (size_t i = 0; i < toneSamples; ++i) {
            // The cast to unsigned keeps the two's complement bits, which are then stored low byte
            // first.
            uint16_t const v = uint16_t(toneAt(i));
            bytes[2 * i] = uint8_t(v);
            bytes[2 * i + 1] = uint8_t(v >> 8);
        }
        for (size_t at = 0; at < bytes.size();) {
            // 1234 bytes are 617 samples, which don't divide a block of 2205, so blocks have to be
            // put together across calls. The last piece is the 404 bytes left over.
            size_t const piece = std::min<size_t>(1234, bytes.size() - at);
            handler->audioEvent(nullptr, bytes.data() + at, uint32_t(piece), {});
            at += piece;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });

    std::vector<std::vector<uint8_t>> captured;
    uint32_t seed = 11;
    // A fixed seed and unsigned wrap-around give the same rectangles on each run, so a failure can
    // be repeated.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    Held<KryCapture::CaptureBuffer> buffer(&format, KryCapture::CaptureBuffer::WithFrame);
    for (size_t f = 0; f < periods.size(); ++f) {
        if (f > 0) {
            // Frame 0 shows the bare pattern; after that frame 1 gets two rectangles, frame 2
            // three, frame 3 one, and so on.
            for (int k = 0; k < int(f % 3) + 1; ++k) {
                // x + w can reach 799 and y + h 539, so some rectangles run over the window's edge
                // and are clipped there.
                int const x = int(next() % 600), y = int(next() % 440), w = int(next() % 200) + 1,
                          h = int(next() % 100) + 1;
                client.fillRect(window, x, y, w, h, Rgb{uint8_t(next()), uint8_t(next()), uint8_t(next())});
            }
            // Without the sync the capture could run before the server has drawn the rectangles.
            client.sync();
        }
        screen->capture(buffer->frame.get());
        buffer->duration = periods[f];
        // buffer is reused for the next frame, so the expected pixels are copied, and this happens
        // before the handler gets the buffer.
        std::vector<uint8_t> const pixels(buffer->frame->data(),
                                          buffer->frame->data() + kWidth * kHeight * 4);
        // A frame of n periods is stored n times, so captured has one picture for each ShowFrame:
        // periods 1, 1, 2 fill entries 0, 1, 2 and 3.
        for (int p = 0; p < periods[f]; ++p)
            captured.push_back(pixels);
        handler->videoEvent(nullptr, buffer.get());
    }
    // The whole tone has to be delivered before the recording is stopped, or the sample count
    // checked below would fall short.
    audio.join();
    handler->stoppingCapture();
    handler->stopCapture();
    client.destroyWindow(window);

    // SWFParse walks it to the End tag.
    struct Count {
        int showFrames = 0, tags = 0;
    } count;
    ASSERT_TRUE(SWFParse::WalkFile(
        output,
        [](SWFParse::ISWFIterator&, int code, uint32_t, void* user, int) {
            auto* c = static_cast<Count*>(user);
            ++c->tags;
            c->showFrames += code == 1;
        },
        nullptr, &count, 0));
    EXPECT_EQ(count.showFrames, totalPeriods);
    // The merge makes the movie 18 pixels taller, so the picture comparison below stops at
    // kHeight.
    EXPECT_EQ(SWFParse::MovieSize(output), std::make_pair(kWidth, kHeight + 18));

    // Our own reader: the pictures exactly as captured (alpha aside), the tone within the coder's error.
    auto const movie = SwfTest::readMovie(output);
    ASSERT_TRUE(movie.ok) << movie.error;
    EXPECT_EQ(movie.fileLength, movie.fileSize);
    // SWFParse and the test reader must agree on the number of tags, End included.
    EXPECT_EQ(int(movie.tags.size()), count.tags);
    EXPECT_EQ(movie.frameCount, totalPeriods);
    SwfTest::Player player(movie);
    ASSERT_EQ(player.frames(), totalPeriods);
    for (int f = 0; f < totalPeriods; ++f) {
        // Mismatches are counted, so a bad frame gives one failure and not up to 307200.
        int wrong = 0;
        auto const& shown = player.frame(f);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                uint8_t const* p = captured[size_t(f)].data() + (size_t(y) * kWidth + size_t(x)) * 4;
                // Captured pixels lie as blue, green, red and a fourth byte that is ignored; the
                // player's are 0xRRGGBB.
                uint32_t const expected = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
                wrong += shown[size_t(y) * kWidth + size_t(x)] != expected;
            }
        EXPECT_EQ(wrong, 0) << "frame " << f;
    }
    // The player template is in, below the recording's ids.
    EXPECT_FALSE(movie.tagsOf(39).empty());
    // A bitmap's body starts with its id, low byte first.
    for (auto const* tag : movie.tagsOf(36))
        EXPECT_GT(tag->body[0] | tag->body[1] << 8, 1500);

    auto const& sound = player.sound();
    ASSERT_EQ(sound.size(), toneSamples);
    double signal = 0, noise = 0;
    int crossings = 0;
    for (size_t i = 0; i < sound.size(); ++i) {
        double const want = toneAt(i);
        signal += want * want;
        noise += (sound[i] - want) * (sound[i] - want);
        // Zero counts as positive, so a sample that is exactly 0 can't produce two crossings.
        if (i > 0 && (sound[i - 1] < 0) != (sound[i] < 0))
            ++crossings;
    }
    // The floor of 1 avoids a division by zero if the sound came back exact. 15 dB means the noise
    // has less than about 1/32 of the signal's power.
    double const snr = 10.0 * std::log10(signal / std::max(noise, 1.0));
    EXPECT_GT(snr, 15.0) << "3-bit ADPCM of the tone";
    // A sine crosses zero twice in a period: 440 Hz over 1.8 s gives about 1584 crossings. This
    // catches a wrong speed apart from the noise measure.
    double const frequency = crossings / 2.0 / (double(sound.size()) / 22050.0);
    EXPECT_NEAR(frequency, kTone, kTone * 0.02);

    // Outside readers.
    EXPECT_NE(run("file -b '" + output + "'").find("Macromedia Flash data, version 8"), std::string::npos);
    std::string const script =
        "import sys\n"
        "from yaswfp import swfparser\n"
        "p = swfparser.SWFParser(open(sys.argv[1], 'rb'))\n"
        "r = p.header.FrameSize  # xmin, xmax, ymin, ymax\n"
        "failing = sum(1 for t in p.tags if type(t).__name__ == 'FailingObject')\n"
        "# The merge writes End in the long form too; the parser stops after its first two bytes.\n"
        "end = p._src.tell() + 4 == len(open(sys.argv[1], 'rb').read())\n"
        "print(p.header.Version, (r[1] - r[0]) // 20, (r[3] - r[2]) // 20, p.header.FrameCount,"
        " sum(1 for t in p.tags if t.name == 'ShowFrame'), failing, end)\n";
    fs::path const scriptPath = folder / "walk.py";
    {
        // The file must be closed, and so flushed, before Python opens it; the scope takes care of
        // that.
        std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(scriptPath.c_str(), "w"), &std::fclose);
        std::fputs(script.c_str(), out.get());
    }
    // Error output is joined in, so a Python traceback appears in the failed comparison.
    std::string const said = run("/usr/bin/python3 '" + scriptPath.string() + "' '" + output + "' 2>&1");
    // In order: version, width, height, frame count from the header, ShowFrames counted, tags that
    // failed to parse, and whether the parser stopped at the end of the file.
    EXPECT_EQ(said,
              "8 640 498 " + std::to_string(totalPeriods) + " " + std::to_string(totalPeriods) + " 0 True\n");
}

} // namespace
