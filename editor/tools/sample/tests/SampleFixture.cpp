/*
 * Builds, once per test program, the recording, project, exported movie and screenshot that the
 * sample tests share, and hands them out as one read-only value. The build runs outside programs
 * in a fixed order, each step feeding the next: the recording gives the scene and the pointer's
 * path, the project gives the playhead, and the movie is measured at that playhead. A step that
 * fails stores its reason and ends the build early, so the fields filled so far stay readable.
 * Cursor images are looked up in the recording's bundle by tick.
 */
#include "SampleFixture.h"

#include "ProgramScreen.h"
#include "actionlib/LumrecStatsLoader.h"
#include "krycursordata/CursorImages.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "screenmetadataloader/MacScreenMetaDataLoader.h"
#include "support/PulseServer.h"
#include "support/TestProcess.h"
#include "support/XvfbServer.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace VtSampleTest {

namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string, so a missing status file simply fails the
// comparison with "recorded\n" in make().
std::string readText(fs::path const& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keys may come in any order, and one that is absent leaves its field at the default.
Scene readScene(fs::path const& file) {
    Scene scene;
    std::ifstream in(file);
    std::string key;
    while (in >> key) {
        if (key == "clicked")
            in >> scene.clicked.x >> scene.clicked.y >> scene.clicked.width >> scene.clicked.height;
        else if (key == "notes")
            in >> scene.notes.x >> scene.notes.y >> scene.notes.width >> scene.notes.height;
        else if (key == "click")
            in >> scene.clickX >> scene.clickY;
        else if (key == "clickedColour")
            in >> scene.clickedColour.red >> scene.clickedColour.green >> scene.clickedColour.blue;
        else if (key == "clickedColourBefore")
            in >> scene.clickedColourBefore.red >> scene.clickedColourBefore.green >>
                scene.clickedColourBefore.blue;
        // Drops the rest of the line, using key as a throwaway buffer. This also skips the values
        // of keys not read here, such as "path" and "clickSeconds", which would otherwise be taken
        // for keys.
        std::getline(in, key);
    }
    return scene;
}

// The recording as the editor reads it: its click, its length and its pointer at every tick.
void readRecording(Sample& sample) {
    using namespace VtMediaLib;
    // Static, so the address registered on the next line stays valid after this function returns.
    static LumrecStatsLoader bundles;
    MediaFileStats::addStatsLoader(&bundles);
    static auto* const sideFiles = new ScreenMetaDataLoader_NS::MacScreenMetaDataLoader();
    ScreenMetaData::setLazyLoader(sideFiles);
    auto const project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    auto const load = LoadSourceCmd::create(sample.bundle.string());
    project->execute(load);
    auto const screen =
        load->source() ? std::dynamic_pointer_cast<ScreenVMFile const>(load->source()->mediaForTrackNumber(0))
                       : nullptr;
    // Null both when the source did not load and when its track 0 is some other kind of media.
    if (!screen) {
        sample.why = "the recording does not load as a screen recording";
        return;
    }
    sample.recordingTicks = screen->trackRange().duration();
    auto const actions = screen->cursorAction();
    auto const times = actions->keyframeTimes();
    // Takes the first keyframe whose value has its lowest bit set; once clickTick is no longer
    // negative, later ones are passed over. Keyframe times are in the parameter's own time and are
    // converted to the recording's.
    for (RationalTime const& time : *times)
        if (sample.clickTick < 0 && (actions->keyframeAtTime(time)->value() & 1) != 0)
            sample.clickTick = RationalUtil::toVtTime(screen->fromParameterTime(actions, time));
    auto const places = screen->cursorLocation();
    auto const images = screen->cursorImagePath();
    // One entry is added for each tick from 0, so an entry's index equals its tick.
    // recordedCursor() relies on this when it indexes path directly.
    for (long long tick = 0; tick < sample.recordingTicks; ++tick) {
        Point const at = places->valueAtTime(screen->toParameterTime(places, SafeRational(tick)));
        sample.path.push_back(
            {tick, at.x(), at.y(), images->valueAtTime(screen->toParameterTime(images, SafeRational(tick)))});
    }
}

} // namespace

// The recording's value names the cursor data file in the bundle and the image's id in it.
RecordedCursor recordedCursor(Sample const& sample, long long tick) {
    RecordedCursor cursor;
    if (tick < 0 || tick >= (long long)sample.path.size())
        return cursor;
    // The value has the form file:id, for example "cursors:12" for image 12 of the file "cursors".
    // Searching from the end lets the file part hold colons itself.
    std::string const& value = sample.path[std::size_t(tick)].image;
    std::string::size_type const colon = value.rfind(':');
    if (colon == std::string::npos)
        return cursor;
    std::uint64_t id = 0;
    std::string const digits = value.substr(colon + 1);
    auto const [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // The whole rest must be a number: "12" passes, while "", "12x" and a value too large for 64
    // bits return the default cursor.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return cursor;
    auto const file =
        KryCursorData::CursorImages::read((sample.bundle / value.substr(0, colon)).string(), {id});
    auto const image = file->image(id);
    if (!image)
        return cursor;
    cursor.width = int(image->width());
    cursor.height = int(image->height());
    // The file counts the hot spot from the lower left corner.
    cursor.hotSpotX = image->hotSpotX();
    // Turned to count from the top: in an image 32 high, a hot spot 28 above the bottom lies 4
    // below the top.
    cursor.hotSpotY = image->height() - image->hotSpotY();
    // Four bytes a pixel, copied so that the cursor doesn't depend on the file object, which ends
    // with this function.
    cursor.pixels.assign(image->pixels(), image->pixels() + std::size_t(cursor.width) * cursor.height * 4);
    return cursor;
}

namespace {

// The clicked window's width in the movie's frame at the playhead against its recorded width.
double zoomAt(Sample const& sample) {
    std::string bytes;
    KryCaptureTest::runProgram({"ffmpeg", "-v", "error", "-i", sample.movie.string(), "-vf",
                                "select=eq(n\\," + std::to_string(sample.playheadTick) + ")", "-vsync", "0",
                                "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"},
                               {}, &bytes);
    // The raw frame has no row marks, so columns are worked out from this width; the movie must be
    // 1280 pixels wide for them to be right.
    int const width = 1280;
    int left = width, right = -1;
    Rgb const& want = sample.scene.clickedColour;
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
        int const x = int((i / 3) % std::size_t(width));
        // The tolerance of 30 absorbs what encoding does to the colour. For a recorded 240 140 20,
        // red from 210, green from 110 to 170 and blue up to 50 still count.
        if (std::abs(std::uint8_t(bytes[i]) - want.red) <= 30 &&
            std::abs(std::uint8_t(bytes[i + 1]) - want.green) <= 30 &&
            std::abs(std::uint8_t(bytes[i + 2]) - want.blue) <= 30) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    // Matching columns 200 to 979 span 780 pixels, which over a recorded width of 520 gives a zoom
    // of 1.5. With no match, or a single column, the result is 1.0, so an unreadable frame also
    // reads as unzoomed.
    return right > left ? double(right - left + 1) / sample.scene.clicked.width : 1.0;
}

Sample make() {
    Sample sample;
    sample.folder = fs::temp_directory_path() / ("vt-sample-test-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(sample.folder);
    fs::create_directories(sample.folder);
    // Set ahead of the checks on the surroundings, so that each early return below reports a
    // missing environment and not a failure.
    sample.unavailable = true;
    if (!KryCaptureTest::XvfbServer::shared().ensureWindowManager()) {
        sample.why = KryCaptureTest::XvfbServer::shared().why();
        return sample;
    }
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        sample.why = "no session bus (scripts/test starts one)";
        return sample;
    }
    // The editor and the recording share one sound server of the test's: its null sink carries the
    // recording's tone, and the editor's preview has an output.
    if (!KryCaptureTest::PulseServer::shared().running()) {
        sample.why = KryCaptureTest::PulseServer::shared().why();
        return sample;
    }

    fs::path const recording = sample.folder / "recording";
    std::string output;
    KryCaptureTest::runProgram({VT_RECORD_SAMPLE_SCRIPT, VT_RECORDER_PATH, VT_KELOCODEC_PATH,
                                VT_SAMPLE_SCENE_PATH, recording.string()},
                               {}, &output);
    std::string const status = readText(recording / "status");
    if (status != "recorded\n") {
        sample.why = "no recording: " + output;
        // The script names what would not start; a recorder or scene that ran and failed is a fault.
        sample.unavailable = false;
        // One of these phrases in the status text marks the sample as unavailable again; an empty
        // status matches none and stays a fault.
        for (char const* surroundings :
             {"is not installed", "private X server", "window manager", "sound server"})
            sample.unavailable = sample.unavailable || status.find(surroundings) != std::string::npos;
        return sample;
    }
    sample.unavailable = false;
    sample.bundle = recording / "Sample Recording.vlrec";
    sample.scene = readScene(recording / "scene.txt");
    readRecording(sample);
    // readRecording() returns nothing, so a reason in why is its only sign of failure.
    if (!sample.why.empty())
        return sample;

    fs::path const made = sample.folder / "sample";
    if (KryCaptureTest::runProgram(
            {VT_SAMPLE_PROJECT_PATH, "--recording", sample.bundle.string(), made.string()}, {}, &output) !=
        0) {
        sample.why = "VtSampleProject failed: " + output;
        return sample;
    }
    sample.package = made / "sample.vlproj";
    std::smatch playhead;
    std::string const prefs = readText(sample.package / "docPrefs");
    // Takes the digits of the string that follows the key, so "<string>95" gives tick 95. Without
    // a match playheadTick keeps its default.
    if (std::regex_search(prefs, playhead, std::regex("DocPrefPlayheadTime</key>\\s*<string>([0-9]+)")))
        sample.playheadTick = std::stoll(playhead[1]);

    // The editor on the shared test server, each run with a runtime folder of its own.
    auto environment = ProgramScreen::editorEnvironment(sample.folder);
    environment.push_back({"XDG_RUNTIME_DIR", ProgramScreen::privateRuntimeFolder(sample.folder).string()});
    sample.movie = made / "sample.mp4";
    if (KryCaptureTest::runProgram({VT_EXPORT_SAMPLE_SCRIPT, VT_VELTRANO_PATH, sample.package.string(),
                                    sample.movie.string(), (sample.folder / "export.log").string()},
                                   environment, &output) != 0) {
        sample.why = "the export failed: " + output + readText(sample.folder / "export.log");
        return sample;
    }
    // Needs the movie, the scene's colour and the playhead, and the cursor lookup needs the path,
    // so both wait until those are filled.
    sample.playheadZoom = zoomAt(sample);
    sample.playheadCursor = recordedCursor(sample, sample.playheadTick);
    sample.screenshot = made / "sample-window.png";
    if (KryCaptureTest::runProgram(
            {VT_VELTRANO_PATH, "--screenshot", sample.screenshot.string(), sample.package.string()},
            environment, &output) != 0 ||
        !fs::exists(sample.screenshot)) {
        sample.why = "no screenshot: " + output;
        return sample;
    }
    // Reached only when each step has succeeded; the early returns leave why set instead.
    sample.made = true;
    return sample;
}

} // namespace

// The first call does all the work and later calls return the same object, even after a failure,
// so a failed build is not tried again. The reference is valid until static objects are destroyed
// at exit.
Sample const& sample() {
    // The recording, the package and the movie are the test program's alone: gone at its end.
    struct Made {
        Sample sample = make();
        ~Made() {
            // Passing an error code keeps remove_all from throwing on a file system error, which
            // in a destructor would end the program.
            std::error_code ignored;
            fs::remove_all(sample.folder, ignored);
        }
    };
    static Made const made;
    return made.sample;
}

} // namespace VtSampleTest
