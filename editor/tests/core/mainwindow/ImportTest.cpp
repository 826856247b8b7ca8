// Importing and placing media through the project window: files written by the test with FFmpeg,
// loaded by the real commands into a real project, the clips placed on the editor's tracks.
#include "editor/core/project/ProjectDocumentFile.h"
#include "editor/core/project/StepNames.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "engine/playback/SharedPlayState.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"
#include "support/HeadlessMainEditorWindow.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

using VtEditor::MainEditorWindow;
using VtEditor::Rect;
using VtEditorTest::EditorProject;
using VtEditorTest::HeadlessMainEditorWindow;
using VtTest::ClipKind;

namespace {

// Binary mode keeps the bytes as given, and the unnamed stream closes at the end of the statement,
// so the file is complete when the function returns. A file already at the path is replaced. A
// failed open goes unnoticed here and would show only in the test that uses the file.
void writeBytes(std::string const& path, std::string const& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The headless window with a caption file reader in place of the caption library's (which this
// tree does not have yet): a file ending in ".srt" reads as one caption clip of 90 ticks; the
// user's choice to cancel is a field.
class CaptionReadingWindow : public HeadlessMainEditorWindow {
public:
    using HeadlessMainEditorWindow::HeadlessMainEditorWindow;

    // The path is noted before it is judged, so readPaths also holds files that are then refused.
    // Tests use this to tell a file that never reached the reader from one the reader turned down.
    // The file itself is not opened: the name alone decides the answer.
    CaptionFileContents readCaptionFile(std::string const& path, VtEditor::RTFHandler*) override {
        readPaths.push_back(path);
        // The length is checked first because size() is unsigned: for a name of 3 characters,
        // size() - 4 would wrap to a huge position and substr would throw.
        if (path.size() < 4 || path.substr(path.size() - 4) != ".srt")
            return {};
        CaptionFileContents contents;
        contents.read = true;
        // A cancelled reading still counts as read and still carries a clip, so a test that finds
        // nothing added shows that the window heeds this flag and not a missing clip.
        contents.cancelled = cancel;
        // The clip is the same whatever the file says: "Hello" from 0 for 90 ticks. Tests compare
        // with these values and not with the text they wrote to disk.
        contents.clip = std::make_shared<VtMediaLib::Caption>(
            "Hello", VtMediaLib::CaptionData::Position(0), 90,
            std::weak_ptr<VtMediaLib::ThreadSafe const>(project()), false);
        return contents;
    }
    // Stands in for the user picking a canvas size. Nothing here clears the flag again, so a test
    // must do its imports with the unchosen canvas first.
    void chooseCanvasSize() { m_canvasSizeChosen = true; }

    // Looked up at each reading, so it must be set before the import it is meant for.
    bool cancel = false;
    std::vector<std::string> readPaths;
};

// Each test gets its own project, scratch folder and window, so undo counts and loaded files start
// afresh. The order of the fields matters: the file paths are built from the folder, and the
// window, declared last, is destroyed before the project and the factory it works with.
class ImportTest : public ::testing::Test {
protected:
    ImportTest() {
        // Four empty tracks, indexes 0 to 3, are in place before the window is given the project.
        p.addUnifiedMixer(4);
        window.reset(new CaptionReadingWindow(&services.factory(), Rect(0, 0, 1280, 800)));
        window->configure(p.zu);
        // The first number of the shape sets the length: the movie takes 30 ticks on the timeline
        // and the second file, below, 15. The sums in the placing tests rest on these two lengths.
        VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{30, 64, 48, 30, "libx264"}}, {});
        VtMediaLibTest::writeMedia(second, {VtMediaLibTest::VideoShape{15, 64, 48, 30, "libx264"}}, {});
        static char const garbage[] = "\x00\x00\x00\x14garbage\xff\xfe\x80 not a movie";
        // The length is passed explicitly because the bytes begin with a zero, at which a string
        // built from the bare pointer would end. The 1 taken off is the literal's own closing
        // zero. The bytes are not valid UTF-8 either, which keeps this file away from the caption
        // reader.
        writeBytes(damaged, std::string(garbage, sizeof(garbage) - 1));
    }

    bool loaded(std::string const& path) const { return p.zu->sourceBin()->isFileLoaded(path); }
    std::shared_ptr<VtMediaLib::Mixer const> unified() const { return p.unifiedMixer(); }

    VtEditorTest::InstalledWindowFactory services;
    EditorProject p;
    VtMediaLibTest::ScratchFolder folder;
    std::string const movie = folder.file("movie.mov");
    std::string const second = folder.file("second.mov");
    std::string const damaged = folder.file("damaged.mov");
    std::unique_ptr<CaptionReadingWindow, HeadlessMainEditorWindow::GiveUp> window;
};

} // namespace

// The playhead is held between 0 and the end of the last clip, both included: with a clip of 0 to
// 100, asking for 100 gives 100, while 250 gives 100 and -5 gives 0.
TEST_F(ImportTest, ThePlayheadStaysOnTheTimeline) {
    window->setPlayheadTime(40);
    EXPECT_EQ(0, window->playheadTime()) << "an empty timeline has only 0";
    p.placeOnUnified(ClipKind::Image, 0, 0, 100);
    struct Case {
        long long asked;
        long long got;
    } const cases[] = {{-5, 0}, {0, 0}, {40, 40}, {100, 100}, {250, 100}};
    for (Case const& c : cases) {
        window->setPlayheadTime(c.asked);
        EXPECT_EQ(c.got, window->playheadTime()) << c.asked;
    }
}

TEST_F(ImportTest, ASecondImportOfAFileLoadsNothing) {
    // Starts at a value the call is not expected to give, so that the 0 below shows the status was
    // written and not merely left alone.
    int status = 5;
    EXPECT_TRUE(window->importSource(movie, status));
    EXPECT_EQ(0, status);
    EXPECT_TRUE(loaded(movie));
    EXPECT_EQ(VtEditor::SharedProjectViewState::MediaViewName,
              window->projectViewState()->selectedViewName());
    int const entries = p.undoEntries();

    status = 5;
    // False with status 0 means the file was already there, while a failed load gives false with
    // -1. A caller must look at the status to tell the two apart.
    EXPECT_FALSE(window->importSource(movie, status));
    EXPECT_EQ(0, status);
    EXPECT_EQ(entries, p.undoEntries());
}

TEST_F(ImportTest, AFileThatFailsToLoadGivesStatusMinusOne) {
    int status = 0;
    EXPECT_FALSE(window->importSource(damaged, status));
    EXPECT_EQ(-1, status);
    EXPECT_FALSE(loaded(damaged));
}

TEST_F(ImportTest, OfThreeFilesOneDamagedTwoLoadAndTheThirdIsReported) {
    int count = 0;
    // The damaged file stands in the middle, so the second movie loads only if the import goes on
    // after a failure. The result is false as soon as one file fails, while the count holds those
    // that loaded. The failures come in one report.
    EXPECT_FALSE(window->importSources({movie, damaged, second}, count));
    EXPECT_EQ(2, count);
    EXPECT_TRUE(loaded(movie));
    EXPECT_TRUE(loaded(second));
    ASSERT_EQ(1u, window->reportedImports.size());
    EXPECT_EQ(std::vector<std::string>{damaged}, window->reportedImports[0]);
    EXPECT_TRUE(window->readPaths.empty()) << "a file that is no text is never read as captions";
}

TEST_F(ImportTest, ACaptionFileBecomesACaptionClipAtZeroOnTop) {
    std::string const captions = folder.file("talk.srt");
    VtMediaLibTest::writeText(captions, "1\n00:00:00,000 --> 00:00:03,000\nHello, world\n\n");
    // This clip fills track 0 from 0 to 60, so a caption at 0 has to go to track 1 to lie on top.
    auto const below = p.placeOnUnified(ClipKind::Image, 0, 0, 60);
    // The timeline's widgets note what they read of the clip in its metadata; let them, first.
    window->updateTimeline();
    // Counted after the clip is placed and the widgets are updated, so the difference later is the
    // import's alone.
    int const entries = p.undoEntries();
    auto const before = p.snapshot();

    int count = 0;
    EXPECT_TRUE(window->importSources({movie, captions}, count));
    EXPECT_EQ(1, count) << "a caption file is no imported medium";
    EXPECT_TRUE(window->reportedImports.empty());
    EXPECT_EQ(std::vector<std::string>{captions}, window->readPaths);

    auto const top = unified()->trackAtIndex(1);
    ASSERT_EQ(1, top->numMedias());
    auto const caption = top->mediaBegin()->second;
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<VtMediaLib::Caption const>(caption));
    EXPECT_EQ(0, caption->trackRange().start());
    EXPECT_EQ(90, caption->trackRange().duration());
    // The movie and the caption came in with one call, so a single undo must take both back and
    // leave the document equal to the snapshot.
    EXPECT_EQ(entries + 1, p.undoEntries()) << "the caption joins the import's undo step";
    p.zu->undo();
    EXPECT_EQ(before.document, p.document());
}

TEST_F(ImportTest, ACancelledCaptionFileAddsNothingAndIsNotReported) {
    std::string const captions = folder.file("talk.srt");
    VtMediaLibTest::writeText(captions, "1\n00:00:00,000 --> 00:00:03,000\nHello\n\n");
    window->cancel = true;
    int count = 0;
    // Cancelling is the user's decision and no failure: the import returns true, with a count of 0
    // and no report.
    EXPECT_TRUE(window->importSources({captions}, count));
    EXPECT_EQ(0, count);
    EXPECT_TRUE(window->reportedImports.empty());
    EXPECT_EQ(0, unified()->trackAtIndex(0)->numMedias());
}

TEST_F(ImportTest, TextThatIsNoCaptionFileIsReported) {
    std::string const notes = folder.file("notes.txt");
    VtMediaLibTest::writeText(notes, "Grüße, not captions\n");
    int count = 0;
    EXPECT_FALSE(window->importSources({notes}, count));
    // The text is valid UTF-8, so it is offered to the reader, which refuses it for its ending.
    // Only then is it reported, unlike the damaged movie, which never gets that far.
    EXPECT_EQ(std::vector<std::string>{notes}, window->readPaths);
    ASSERT_EQ(1u, window->reportedImports.size());
    EXPECT_EQ(std::vector<std::string>{notes}, window->reportedImports[0]);
}

TEST_F(ImportTest, WhichFilesAreUTF8Text) {
    std::string const euro = "\xe2\x82\xac"; // three bytes
    // A block of 4096 bytes ends inside the sign: its bytes go on with the next block.
    std::string const acrossBlocks = std::string(4095, 'a') + euro + "b";
    // Two literals are split because a hex escape takes in every hex digit after it: "\xff"
    // followed directly by "def" would be read as one oversized escape. Among the refused cases,
    // \x80 has no lead byte before it, \xc3 is followed by a byte that cannot continue it, and
    // \xe2\x82 lacks its third byte. The 5000 letters put the bad pair past the first block of
    // 4096.
    struct Case {
        char const* name;
        std::string bytes;
        bool text;
    } const cases[] = {
        {"empty", "", true},
        {"ascii", "1\n00:00:00,000 --> 00:00:01,000\nHi\n", true},
        {"accents",
         "Gr\xc3\xbc\xc3\x9f"
         "e",
         true},
        {"acrossBlocks", acrossBlocks, true},
        {"invalidByte",
         "abc\xff"
         "def",
         false},
        {"loneContinuation", "abc\x80", false},
        {"invalidInSecondBlock", std::string(5000, 'a') + "\xc3\x28", false},
        {"cutAtTheEnd", "abc\xe2\x82", false},
    };
    for (Case const& c : cases) {
        std::string const path = folder.file(std::string(c.name) + ".txt");
        writeBytes(path, c.bytes);
        EXPECT_EQ(c.text, MainEditorWindow::isUTF8TextFile(path)) << c.name;
    }
    EXPECT_FALSE(MainEditorWindow::isUTF8TextFile(movie)) << "a movie";
    // A path that cannot be read as a regular file gives a plain false, so callers need not check
    // for existence first.
    EXPECT_FALSE(MainEditorWindow::isUTF8TextFile(folder.file("missing.txt")));
    EXPECT_FALSE(MainEditorWindow::isUTF8TextFile(folder.path().string())) << "a folder";
}

TEST_F(ImportTest, APipeIsNeverRead) {
    std::string const pipe = folder.file("pipe.srt");
    // This must stop the test on failure: with no pipe made, the path would be missing, and a
    // missing file also gives false, so the check below would pass without testing anything.
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    // Opening a pipe with no writer would block; it is no regular file, so it is not opened.
    EXPECT_FALSE(MainEditorWindow::isUTF8TextFile(pipe));
}

TEST_F(ImportTest, TheReportNamesTwentyFilesAtMost) {
    std::vector<std::string> paths;
    std::string names;
    for (int i = 1; i <= 21; ++i) {
        paths.push_back("/media/take" + std::to_string(i) + ".mov");
        // Only the file name is expected, without its folder, and the 21st is left out of the
        // expected text.
        if (i <= 20)
            names += "\n    take" + std::to_string(i) + ".mov";
    }
    std::string const heading = "The following files are unsupported or damaged:";
    std::vector<std::string> const twenty(paths.begin(), paths.begin() + 20);
    // Exactly twenty names fit with no closing dots; the 21st path adds the "..." line in place of
    // its name.
    EXPECT_EQ(heading + names, MainEditorWindow::unsupportedImportText(twenty));
    EXPECT_EQ(heading + names + "\n    ...", MainEditorWindow::unsupportedImportText(paths));
    EXPECT_EQ(heading + "\n    ok.mov",
              MainEditorWindow::unsupportedImportText({"/a/bad\xff.mov", "/a/ok.mov"}))
        << "a name that is not UTF-8 is left out";
}

TEST_F(ImportTest, ASourceAtThePlayheadStartsFromTheHighestTrackWithAClipThere) {
    int status = 0;
    ASSERT_TRUE(window->importSource(movie, status));
    auto const source = p.zu->sourceBin()->sourceForFile(movie);
    p.placeOnUnified(ClipKind::Image, 0, 0, 300);
    p.placeOnUnified(ClipKind::Image, 1, 0, 100);
    p.placeOnUnified(ClipKind::Image, 2, 0, 100);

    // Track 2 has a clip at 50, track 3 none: from track 2 up, to the first track free there.
    window->setPlayheadTime(50);
    // The highest track with a clip at 50 is track 2, which is taken there, so the 30 ticks of the
    // movie go to track 3 as 50..80.
    window->addSourceAtPlayhead(source, 50, false, true);
    EXPECT_EQ("[0..300 ][0..100 ][0..100 ][50..80 ]", p.unifiedLayout());

    // No clip of tracks 1 to 3 at 200 (one ending there does not count): from track 0 up.
    for (long long const playhead : {100LL, 200LL}) {
        // At 100 the clips on tracks 1 and 2 have just ended, so the search starts at track 0,
        // finds it taken up to 300 and settles on track 1. At 200 the same happens, as the clip
        // just placed ended at 130. The second argument stays 50 while the clips land at 100 and
        // 200, so the start comes from the playhead.
        window->setPlayheadTime(playhead);
        window->addSourceAtPlayhead(source, 50, false, true);
    }
    EXPECT_EQ("[0..300 ][0..100 100..130 200..230 ][0..100 ][50..80 ]", p.unifiedLayout());
}

TEST_F(ImportTest, ARecordingOnTheTimelineTakesThePreferredCanvasUntilTheUserChoseOne) {
    window->canvasWidth = 800;
    window->canvasHeight = 600;
    window->setPlayheadTime(0);
    // The second argument is the number of ticks trimmed from the recording; 0 places all 30.
    auto const source = window->importSourceAddToTimeline(movie, 0);
    ASSERT_NE(nullptr, source);
    auto const timeline = p.zu->timeline();
    EXPECT_EQ(800.0f, timeline->attributeWidth()->value());
    EXPECT_EQ(600.0f, timeline->attributeHeight()->value());
    EXPECT_EQ(0, window->playheadTime());
    EXPECT_EQ(30, timeline->endTime()) << "placed at the end of an empty timeline, whole";

    window->chooseCanvasSize();
    window->canvasWidth = 1920;
    window->canvasHeight = 1080;
    // The new preference of 1920 by 1080 must be passed over now that a size is chosen. The clip
    // adds 15 - 5 = 10 ticks after the 30 already there, which gives the end of 40.
    window->importSourceAddToTimeline(second, 5);
    EXPECT_EQ(800.0f, timeline->attributeWidth()->value()) << "the size the user chose stays";
    EXPECT_EQ(600.0f, timeline->attributeHeight()->value());
    EXPECT_EQ(40, timeline->endTime()) << "at the end, 15 ticks less the 5 trimmed";
}

// A preferred canvas past what a project holds (a settings file edited by hand) is held to the largest
// side, and the project saves and reads back.
TEST_F(ImportTest, APreferredCanvasPastWhatAProjectHoldsIsHeldToTheLargestSide) {
    // One side is infinite and the other finite but far too large, so both kinds of excess are
    // tried; each must come out as 65535, which a float holds exactly.
    window->canvasWidth = std::numeric_limits<double>::infinity();
    window->canvasHeight = 1e9;
    ASSERT_NE(nullptr, window->importSourceAddToTimeline(movie, 0));
    auto const timeline = p.zu->timeline();
    EXPECT_EQ(65535.0f, timeline->attributeWidth()->value());
    EXPECT_EQ(65535.0f, timeline->attributeHeight()->value());
    VtMediaLibTest::ScratchFolder saved;
    std::filesystem::path const package = saved.path() / "Preferred.vlproj";
    std::filesystem::create_directories(package);
    // A result of 0 means the project was written with the limited canvas.
    EXPECT_EQ(VtEditor::ProjectDocumentFile::writeOutXML(*p.zu, package.string(), false, true), 0);
}

// One step, named after the recording it placed, whether or not it set the canvas first.
TEST_F(ImportTest, ARecordingAddedToTheTimelineIsOneUndoStepNamedAddMedia) {
    window->canvasWidth = 800;
    window->canvasHeight = 600;
    // The unchosen case has to run first, since the choice cannot be taken back within the test.
    // Both passes share one project, so the snapshot and the end of the timeline are taken anew in
    // each.
    for (bool const canvasChosen : {false, true}) {
        SCOPED_TRACE(canvasChosen ? "the canvas chosen" : "the canvas set to the preference");
        if (canvasChosen)
            window->chooseCanvasSize();
        auto const before = p.snapshot();
        long long const end = p.zu->timeline()->endTime();
        window->importSourceAddToTimeline(canvasChosen ? second : movie, 10);
        // With 10 ticks trimmed, the movie adds 30 - 10 = 20 and the second file 15 - 10 = 5.
        EXPECT_EQ(end + (canvasChosen ? 5 : 20), p.zu->timeline()->endTime());
        EXPECT_EQ("Add Media", VtEditor::StepNames::undoStepName(*p.zu->commandHistory()));
        p.expectOneUndoStep(before);
    }
}

TEST_F(ImportTest, TheDefaultMediaAreTheFolderFilesWithADefaultExtension) {
    // A folder of its own keeps the fixture's movies, the damaged one among them, out of the
    // search.
    VtMediaLibTest::ScratchFolder media;
    std::string const take = media.file("take.mov");
    std::string const picture = media.file("picture.png");
    std::string const notes = media.file("notes.txt");
    VtMediaLibTest::writeMedia(take, {VtMediaLibTest::VideoShape{10, 64, 48, 30, "libx264"}}, {});
    VtMediaLibTest::writePng(picture, 16, 12);
    VtMediaLibTest::writeText(notes, "notes");
    std::filesystem::create_directory(media.file("inner"));
    // The extension is one of the defaults, so only its place in a subfolder can keep this picture
    // from loading.
    VtMediaLibTest::writePng(media.file("inner/deep.png"), 16, 12);
    window->mediaPath = media.path().string();
    window->defaultExtensions = {".mov", ".png"};

    window->loadDefaultMedia();
    EXPECT_TRUE(loaded(take));
    EXPECT_TRUE(loaded(picture));
    EXPECT_FALSE(loaded(notes));
    EXPECT_FALSE(loaded(media.file("inner/deep.png"))) << "not from subfolders";
}

TEST_F(ImportTest, AskingTheUserStopsPlaybackAndImportsTheChosenFiles) {
    window->playState()->setIsPlaying(true);
    // With no paths chosen the call still returns true, and playback has stopped all the same: it
    // is the asking that stops it, not an import.
    EXPECT_TRUE(window->importSourcesAskUser()) << "no file chosen";
    EXPECT_FALSE(window->playState()->isPlaying());
    window->chosenImportPaths = {movie, damaged};
    EXPECT_FALSE(window->importSourcesAskUser());
    EXPECT_TRUE(loaded(movie));
    EXPECT_EQ(1u, window->reportedImports.size());
}

TEST_F(ImportTest, TheXMLOfTheSelectedClips) {
    auto const clip = p.placeOnUnified(ClipKind::Image, 0, 0, 100);
    // With nothing selected the result is an empty string, not an empty XML element.
    EXPECT_EQ("", window->xmlOfSelectedMedia());
    window->selection()->selectMedia(clip);
    std::string const xml = window->xmlOfSelectedMedia();
    // Looks only for the start of some markup, so changes to the XML's contents do not break this
    // test.
    EXPECT_NE(std::string::npos, xml.find("<")) << xml;
}
