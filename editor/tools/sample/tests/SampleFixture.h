// The sample as scripts/run makes it, made once for the sample's tests: the recording the real
// recorder makes of our scene through the build's recording script, the package VtSampleProject makes
// of it, the movie the editor's own producer exports of the package (asked over its scripting bus)
// and the picture of the editor's window with the package open. What the recording holds (its click,
// its pointer's path) is read back through the model, as the editor reads it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace VtSampleTest {

struct Rgb {
    int red = 0, green = 0, blue = 0;
};

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

// The cursor image the recording holds at one moment, as the recorder took it from the screen:
// R, G, B, A bytes with the top row first, and the hot spot in pixels from the top left corner.
struct RecordedCursor {
    int width = 0, height = 0;
    double hotSpotX = 0, hotSpotY = 0;
    std::vector<unsigned char> pixels;
};

struct RecordedPoint {
    long long tick = 0;
    double x = 0, y = 0; // in recorded pixels, y down
    std::string image;   // the cursor image shown, as the recording names it ("file:id")
};

// Where the scene's windows lay, from the scene program's file.
struct Scene {
    Box clicked;
    Box notes;
    double clickX = 0, clickY = 0;
    Rgb clickedColour;
    Rgb clickedColourBefore;
};

struct Sample {
    bool made = false;
    // Not made because this machine cannot record (no X server, window manager, session bus or sound
    // server): the tests skip. Any other reason is a fault of the sample, and the tests fail.
    bool unavailable = false;
    std::string why; // why not, when not made
    std::filesystem::path folder;
    std::filesystem::path bundle;
    std::filesystem::path package;
    std::filesystem::path movie;
    std::filesystem::path screenshot;
    Scene scene;
    long long clickTick = -1;     // the recorded click on the timeline (30 ticks a second)
    long long recordingTicks = 0; // the recording's length on the timeline; the bars follow
    long long playheadTick = 0;   // where the package opens
    double playheadZoom = 1;      // how much the zoom enlarges the recording there, in the movie
    // The recorded pointer at every tick of the recording.
    std::vector<RecordedPoint> path;
    // The cursor image at the playhead: whatever the machine's cursor theme drew the pointer with.
    RecordedCursor playheadCursor;
};

// The cursor image the recording shows at a tick; empty where it holds none.
RecordedCursor recordedCursor(Sample const& sample, long long tick);

// Made on the first call; the same afterwards. Never throws: a sample that could not be made says why.
Sample const& sample();

} // namespace VtSampleTest

// In a test body: skips the test where this machine cannot make the sample, fails it where the sample
// could not be made for another reason.
#define VT_REQUIRE_SAMPLE()                                                                                  \
    do {                                                                                                     \
        if (VtSampleTest::sample().unavailable)                                                              \
            GTEST_SKIP() << VtSampleTest::sample().why;                                                      \
        ASSERT_TRUE(VtSampleTest::sample().made) << VtSampleTest::sample().why;                              \
    } while (0)
