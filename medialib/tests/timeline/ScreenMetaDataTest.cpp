/*
 * Checks an object that maps the side files of a screen recording to parameters, loading a stream
 * on its first read and keeping the result. Setters store a file name, and some also reload a
 * stream that was already read. Loads go through one shared loader, which the fixture installs
 * before a test and removes after it. This loader works in memory and records its calls, so a test
 * can tell a real load from a kept answer. Later tests cover the parameter list, copies, parent
 * times and the XML document, where names are made relative to the document's folder.
 */
#include "medialib/timeline/ScreenMetaData.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "parameters/ParameterTestSupport.h"
#include "parameters/TestParametric.h"
#include "support/MemoryScreenMetaDataLoader.h"
#include "support/TestLockOwner.h"
#include "support/XmlReadBack.h"
#include "vtlog/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace VtMediaLib;
using VtTest::MemoryScreenMetaDataLoader;

namespace {

namespace fs = std::filesystem;

// A real folder for what the metadata asks the file system itself (folders, the region file).
class TempFolder {
public:
    // The process id keeps parallel runs apart, and the counter keeps the folders within one
    // process apart.
    TempFolder() {
        path = fs::temp_directory_path() /
               ("vt-screenmeta-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        fs::create_directories(path);
    }
    ~TempFolder() {
        // The overload with an error code is used because an exception leaving a destructor would
        // end the process.
        std::error_code error;
        fs::remove_all(path, error);
    }
    std::string touch(std::string const& leaf) const {
        std::ofstream((path / leaf).string()) << "x";
        return (path / leaf).string();
    }
    fs::path path;

private:
    static inline int s_counter = 0;
};

class ScreenMetaDataTest : public ::testing::Test {
protected:
    void SetUp() override { ScreenMetaData::setLazyLoader(&loader); }
    // The installed pointer is shared by all metadata objects and points into this fixture, so it
    // has to be cleared before the fixture is destroyed.
    void TearDown() override { ScreenMetaData::setLazyLoader(nullptr); }

    // Each call replaces the fixture's file. An object made earlier then has no live file owner
    // and its relative names read as missing, so a test that makes several objects should use
    // absolute names or finish with one before making the next.
    std::shared_ptr<ScreenMetaData> make(std::string const& container = "/rec/movie.mov") {
        file = std::make_shared<VtTest::FixedFileRepresentation>(container);
        return std::shared_ptr<ScreenMetaData>(ScreenMetaData::create(lock, file, {}, parent));
    }

    // The lock has to be declared before parent, whose initializer uses it, because members are
    // initialized in the order of their declaration.
    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
    std::shared_ptr<VtMediaLibTest::TestParametric> parent =
        std::make_shared<VtMediaLibTest::TestParametric>(lock);
    std::shared_ptr<VtTest::FixedFileRepresentation> file;
    MemoryScreenMetaDataLoader loader;
    // The missing and unreadable side files below are reported as warnings and errors.
    VtLog::ScopedThreshold logged{VtLog::Level::warn};
};

// The loop ends at the first time that has no keyframe. It relies on firstKeyFrameTime returning
// such a time for an empty parameter, and on nextKeyFrameTime doing so after the last keyframe.
template <class T> std::vector<std::pair<RationalTime, T>> keyframesOf(Parameter<T> const& p) {
    std::vector<std::pair<RationalTime, T>> result;
    for (RationalTime t = p.firstKeyFrameTime(); p.hasKeyFrameAtTime(t); t = p.nextKeyFrameTime(t))
        result.emplace_back(t, p.keyframeAtTime(t)->value());
    return result;
}

// A call that doesn't throw yields a fixed text, so a comparison with an expected message fails
// instead of passing unnoticed. Exceptions outside the standard family aren't caught here.
std::string messageOf(std::function<void()> const& call) {
    try {
        call();
    } catch (std::exception const& error) {
        return error.what();
    }
    return "no exception";
}

char const* const kNoLoader = "attempting to lazy load screen meta data without a loader.";

} // namespace

TEST_F(ScreenMetaDataTest, StreamsNeedAnInstalledLoaderEvenOnceLoaded) {
    auto const metaData = make();
    metaData->setCursorLocation("/rec/cursorlocation.dat");
    loader.serve<Point>("/rec/cursorlocation.dat", {{0, Point(1, 2, 0)}});

    ScreenMetaData::setLazyLoader(nullptr);
    EXPECT_EQ(messageOf([&] { metaData->cursorLocation(); }), kNoLoader);
    EXPECT_EQ(messageOf([&] { metaData->hasCursorLocation(); }), kNoLoader);

    ScreenMetaData::setLazyLoader(&loader);
    auto const loaded = metaData->cursorLocation();
    EXPECT_EQ(loaded->valueAtTime(RationalTime(0)), Point(1, 2, 0));

    // The stream is already loaded by now, yet the accessor still throws: the check for a loader
    // comes before the kept parameter is returned.
    ScreenMetaData::setLazyLoader(nullptr);
    EXPECT_EQ(messageOf([&] { metaData->cursorLocation(); }), kNoLoader);
}

TEST_F(ScreenMetaDataTest, EachStreamLoadsThroughItsOperationUnderItsParameterName) {
    // Each row pairs a setter with its accessor, the loader operation it must use and the name the
    // parameter must carry. Streams with the same value type can share an operation, such as
    // loadInts for cursorAction and keyboardAction. The recording region isn't in the table
    // because it follows other rules and has its own tests.
    struct Case {
        void (ScreenMetaData::*setter)(std::string const&);
        std::function<std::shared_ptr<const ParameterInterface>(ScreenMetaData const&)> accessor;
        char const* operation;
        char const* name;
    };
    const std::vector<Case> cases = {
        {&ScreenMetaData::setCaretLocation, [](auto& m) { return m.caretLocation(); }, "loadRects",
         "caretLocation"},
        {&ScreenMetaData::setCursorAction, [](auto& m) { return m.cursorAction(); }, "loadInts",
         "cursorAction"},
        {&ScreenMetaData::setCursorImagePath, [](auto& m) { return m.cursorImagePath(); },
         "loadCursorImagePaths", "cursorImagePath"},
        {&ScreenMetaData::setCursorLocation, [](auto& m) { return m.cursorLocation(); }, "loadPoints",
         "cursorLocation"},
        {&ScreenMetaData::setCursorOpacity, [](auto& m) { return m.cursorOpacity(); }, "loadCursorOpacity",
         "recordedCursorOpacity"},
        {&ScreenMetaData::setDirtyRects, [](auto& m) { return m.dirtyRects(); }, "loadRectCollection",
         "dirtyRects"},
        {&ScreenMetaData::setKeyboardAction, [](auto& m) { return m.keyboardAction(); }, "loadInts",
         "keyboardAction"},
        {&ScreenMetaData::setTopmostWindowCoordinates, [](auto& m) { return m.topmostWindowCoordinates(); },
         "loadRects", "topmostWindowCoordinates"},
        {&ScreenMetaData::setSlideTitles, [](auto& m) { return m.slideTitles(); }, "loadStrings",
         "slideTitles"},
        {&ScreenMetaData::setSlideTexts, [](auto& m) { return m.slideTexts(); }, "loadStrings", "slideTexts"},
        {&ScreenMetaData::setSlideComments, [](auto& m) { return m.slideComments(); }, "loadStrings",
         "slideComments"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        loader.calls.clear();
        auto const metaData = make();
        loader.addFile("/abs/side.dat");
        (metaData.get()->*c.setter)("/abs/side.dat");
        auto const first = c.accessor(*metaData);
        ASSERT_EQ(loader.calls.size(), 1u);
        EXPECT_EQ(loader.calls[0].operation, c.operation);
        EXPECT_EQ(loader.calls[0].path, "/abs/side.dat");
        EXPECT_EQ(first->ident(), c.name);
        EXPECT_EQ(c.accessor(*metaData), first) << "a loaded stream is kept";
        EXPECT_EQ(loader.calls.size(), 1u);
    }
}

TEST_F(ScreenMetaDataTest, RelativeNamesResolveBesideTheContainerByTheirLeaf) {
    const TempFolder folder;
    const std::string take = (folder.path / "take").string();
    fs::create_directories(take);
    struct Case {
        std::string container;
        std::string name;
        std::string expected;
    };
    // A relative name loses its folder part: sub/x.dat beside /rec/movie.mov becomes /rec/x.dat.
    // When the container is itself a folder, the file is looked for inside it, which is why take
    // is created on disk. An absolute name is used unchanged.
    const std::vector<Case> cases = {
        {"/rec/movie.mov", "sub/x.dat", "/rec/x.dat"},
        {"/rec/movie.mov", "x.dat", "/rec/x.dat"},
        {take, "sub/x.dat", take + "/x.dat"},
        {"/rec/movie.mov", "/elsewhere/x.dat", "/elsewhere/x.dat"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.container + " + " + c.name);
        loader.calls.clear();
        loader.addFile(c.expected);
        auto const metaData = make(c.container);
        metaData->setCursorAction(c.name);
        EXPECT_TRUE(metaData->hasCursorAction());
        metaData->cursorAction();
        ASSERT_EQ(loader.calls.size(), 1u);
        EXPECT_EQ(loader.calls[0].path, c.expected);
    }
}

TEST_F(ScreenMetaDataTest, AnEmptyNameIsAbsentForPresenceButLoadsTheContainerFolder) {
    auto const metaData = make();
    EXPECT_FALSE(metaData->hasCaretLocation());
    EXPECT_TRUE(loader.existsQueries.empty()) << "an empty name needs no look at the files";

    // A load treats an empty name differently from the presence check: it joins the container's
    // folder with nothing and so asks for /rec itself.
    loader.addFile("/rec");
    loader.serve<Rect<float>>("/rec", {{0, Rect<float>(0, 0, 0, 0)}});
    auto const caret = metaData->caretLocation();
    ASSERT_EQ(loader.calls.size(), 1u);
    EXPECT_EQ(loader.calls[0].path, "/rec");
    EXPECT_EQ(caret->numKeyFrames(), 1);
}

TEST_F(ScreenMetaDataTest, AMissingFileIsReportedOnceAndRemembered) {
    auto const metaData = make();
    metaData->setDirtyRects("/rec/dirtyrect.dat");

    testing::internal::CaptureStderr();
    auto const first = metaData->dirtyRects();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Veltrano [warn] filename /rec/dirtyrect.dat doesn't exist\n"
              "Veltrano [error] ScreenMetaDataImpl: Trying to load an invalid file path:dirtyRects\n");
    EXPECT_EQ(first->numKeyFrames(), 0);
    EXPECT_EQ(first->ident(), "dirtyRects");
    EXPECT_TRUE(loader.calls.empty());

    // The file exists from here on, but the empty parameter from the failed read is kept, so
    // neither the loader nor the log sees another attempt.
    loader.serve<std::list<Rect<float>>>("/rec/dirtyrect.dat", {{0, {Rect<float>(1, 1, 1, 1)}}});
    loader.existsQueries.clear();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(metaData->dirtyRects(), first);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(loader.existsQueries.empty());
    EXPECT_TRUE(loader.calls.empty());
}

TEST_F(ScreenMetaDataTest, AnUnreadableFileBecomesAnEmptyStepParameter) {
    auto const metaData = make();
    metaData->setSlideTexts("/rec/slideTexts.dat");
    loader.failOn("/rec/slideTexts.dat");

    testing::internal::CaptureStderr();
    auto const texts = metaData->slideTexts();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Veltrano [error] unreadable side file /rec/slideTexts.dat:slideTexts\n");
    // A standard exception from the loader is logged together with the stream name and doesn't
    // reach the caller. The empty parameter takes the stream's place and is kept, so the loader is
    // called just once.
    EXPECT_EQ(texts->numKeyFrames(), 0);
    EXPECT_EQ(texts->ident(), "slideTexts");
    EXPECT_EQ(texts->interpolaterParam(), nullptr) << "a step parameter";
    EXPECT_EQ(metaData->slideTexts(), texts);
    EXPECT_EQ(loader.calls.size(), 1u);
}

TEST_F(ScreenMetaDataTest, AFailureOutsideTheStandardFamilyPassesAndIsNotCached) {
    // Throws an int, which a handler for std::exception doesn't catch. The counter is mutable
    // because the load functions are const.
    class ThrowingLoader : public MemoryScreenMetaDataLoader {
    public:
        std::shared_ptr<Parameter<Point>> loadPoints(std::string const&, std::string const&,
                                                     std::weak_ptr<const ThreadSafe>,
                                                     std::weak_ptr<const ProjectEditRate>) const override {
            ++attempts;
            throw 42;
        }
        mutable int attempts = 0;
    } throwing;
    throwing.addFile("/rec/cursorlocation.dat");
    ScreenMetaData::setLazyLoader(&throwing);
    auto const metaData = make();
    metaData->setCursorLocation("/rec/cursorlocation.dat");
    EXPECT_THROW(metaData->cursorLocation(), int);
    EXPECT_THROW(metaData->cursorLocation(), int);
    // Two attempts show that nothing was stored when the exception passed through, so the next
    // read tries again.
    EXPECT_EQ(throwing.attempts, 2);
}

TEST_F(ScreenMetaDataTest, WithoutALiveFileOwnerARelativeNameReadsAsMissing) {
    auto const metaData = make();
    metaData->setCursorAction("cursoraction.dat");
    loader.addFile("/rec/cursoraction.dat");
    // The metadata doesn't keep the file alive. Without it there is no folder to resolve the name
    // against, so the file isn't found although the loader has /rec/cursoraction.dat.
    file.reset();
    EXPECT_FALSE(metaData->hasCursorAction());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(metaData->cursorAction()->numKeyFrames(), 0);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(loader.calls.empty());
}

TEST_F(ScreenMetaDataTest, RecordingRegionDefaultsToThePictureSizeFixedAtFirstUse) {
    auto const metaData = make();
    auto const none = make();
    metaData->setDefaultDimensions(1280, 720);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto const region = metaData->recordingRegion();
    EXPECT_EQ(testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(region->numKeyFrames(), 1);
    EXPECT_EQ(region->keyframeAtTime(RationalTime(0))->value(), Rect<float>(0, 0, 1280, 720));
    EXPECT_EQ(region->ident(), "recordingRegion");
    EXPECT_FALSE(metaData->hasRecordingRegion());

    // The first read stored the region, so the new size comes too late and 1280 by 720 stays. An
    // object that was given no size gets a rectangle of zero width and height.
    metaData->setDefaultDimensions(640, 480);
    EXPECT_EQ(metaData->recordingRegion()->valueAtTime(RationalTime(0)), Rect<float>(0, 0, 1280, 720));
    EXPECT_EQ(none->recordingRegion()->valueAtTime(RationalTime(5)), Rect<float>(0, 0, 0, 0));

    // A name whose file is missing also gives the default, without a message.
    auto const missing = make();
    missing->setRecordingRegion("/nowhere/recordingregion.dat");
    loader.addFile("/nowhere/recordingregion.dat"); // the loader's answer is not what counts here
    EXPECT_EQ(missing->recordingRegion()->numKeyFrames(), 1);
    EXPECT_TRUE(loader.calls.empty());
}

TEST_F(ScreenMetaDataTest, RecordingRegionFromAFileAndRetriedWhenUnreadable) {
    const TempFolder folder;
    // Whether the region file exists is asked of the real file system, so an entry in the loader
    // isn't enough and a real file is needed.
    const std::string path = folder.touch("recordingregion.dat");
    auto const metaData = make((folder.path / "movie.mov").string());
    // setParameterFilename picks the stream by the leaf of the path, so recordingregion.dat
    // becomes the file of the region.
    metaData->setParameterFilename(path);
    EXPECT_EQ(metaData->recordingRegionFilename(), path);

    loader.failOn(path);
    // Unlike slideTexts above, an unreadable region passes the exception on and stores nothing,
    // which the two loader calls show.
    EXPECT_THROW(metaData->recordingRegion(), std::runtime_error);
    EXPECT_THROW(metaData->recordingRegion(), std::runtime_error);
    EXPECT_EQ(loader.calls.size(), 2u);

    loader.failing.clear();
    loader.serve<Rect<float>>(path, {{0, Rect<float>(10, 20, 300, 200)}});
    EXPECT_EQ(metaData->recordingRegion()->valueAtTime(RationalTime(0)), Rect<float>(10, 20, 300, 200));
    EXPECT_EQ(loader.calls.back().name, "recordingRegion");
}

TEST_F(ScreenMetaDataTest, AReloadingSetterReplacesTheKeyframesOfTheHeldParameter) {
    auto const metaData = make();
    loader.serve<Point>("/rec/a/cursorlocation.dat", {{0, Point(1, 1, 0)}, {10, Point(2, 2, 0)}});
    loader.serve<Point>("/rec/b/cursorlocation.dat", {{5, Point(7, 7, 0)}});
    metaData->setCursorLocation("/rec/a/cursorlocation.dat");
    auto const held = metaData->cursorLocation();
    // The lead-in of 3 is set so that the reload can be seen to drop it: the keyframe read from
    // the second file has a lead-in of 0.
    std::const_pointer_cast<Parameter<Point>>(held)->changeKeyFrameLeadInLength(RationalTime(10),
                                                                                RationalTime(3));

    // The cursor location has been read, so its setter loads the new file at once and puts the
    // keyframes into the existing parameter. Whoever holds it sees one keyframe at 5 in place of
    // those at 0 and 10.
    metaData->setCursorLocation("/rec/b/cursorlocation.dat");
    EXPECT_EQ(metaData->cursorLocation(), held);
    auto const keyframes = keyframesOf(*held);
    ASSERT_EQ(keyframes.size(), 1u);
    EXPECT_EQ(keyframes[0].first, RationalTime(5));
    EXPECT_EQ(held->keyframeAtTime(RationalTime(5))->leadInLength(), RationalTime(0));

    testing::internal::CaptureStderr();
    metaData->setCursorLocation("/rec/c/cursorlocation.dat");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        err.find("Veltrano [error] ScreenMetaDataImpl: Trying to load an invalid file path:cursorLocation\n"),
        std::string::npos)
        << err;
    // After a failed reload the metadata switches to a new empty parameter, while the held one
    // still has its keyframe from the second file.
    auto const replaced = metaData->cursorLocation();
    EXPECT_NE(replaced, held);
    EXPECT_EQ(replaced->numKeyFrames(), 0);
    EXPECT_EQ(held->numKeyFrames(), 1) << "holders keep the data they had";
}

TEST_F(ScreenMetaDataTest, AKeepingSetterOnlyRenamesTheFile) {
    auto const metaData = make();
    loader.serve<std::string>("/rec/slideTitles.dat", {{0, "Intro"}});
    metaData->setSlideTitles("/rec/slideTitles.dat");
    auto const titles = metaData->slideTitles();

    // Slide titles don't reload: the parameter read before stays in use, although the loader has
    // no file of the new name. The presence check goes by the new name and so answers false.
    metaData->setSlideTitles("/other/slideTitles.dat");
    EXPECT_EQ(metaData->slideTitles(), titles);
    EXPECT_EQ(titles->valueAtTime(RationalTime(0)), "Intro");
    EXPECT_EQ(metaData->slideTitlesFilename(), "/other/slideTitles.dat");
    EXPECT_FALSE(metaData->hasSlideTitles());
    EXPECT_EQ(loader.calls.size(), 1u);
}

TEST_F(ScreenMetaDataTest, SettersOfUnreadStreamsLoadNothingAndNeedNoLoader) {
    auto const metaData = make();
    // With no loader installed, a setter that tried to load would throw, so the next three calls
    // prove that they just store the name.
    ScreenMetaData::setLazyLoader(nullptr);
    metaData->setCursorLocation("/rec/cursorlocation.dat");
    metaData->setCursorAction("/rec/cursoraction.dat");
    metaData->setKeyboardAction("/rec/keys.dat");
    EXPECT_EQ(metaData->cursorLocationFilename(), "/rec/cursorlocation.dat");
    EXPECT_TRUE(loader.calls.empty());

    // A reloading setter on a loaded stream does need one; the new name is stored first.
    ScreenMetaData::setLazyLoader(&loader);
    loader.addFile("/rec/cursorlocation.dat");
    metaData->cursorLocation();
    ScreenMetaData::setLazyLoader(nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(messageOf([&] { metaData->setCursorLocation("/rec/2.dat"); }), kNoLoader);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(metaData->cursorLocationFilename(), "/rec/2.dat");
}

TEST_F(ScreenMetaDataTest, RecordedCursorOpacityIsReadFromTheCursorDataBesideTheMovie) {
    auto const metaData = make();
    // This name is preset without a setter call. It is relative, so it resolves to
    // /rec/cursorImageData.dat beside the movie.
    EXPECT_EQ(metaData->cursorOpacityFilename(), "cursorImageData.dat");
    loader.serve<double>("/rec/cursorImageData.dat", {{0, 0.5}});
    EXPECT_TRUE(metaData->hasCursorOpacity());
    auto const opacity = metaData->cursorOpacity();
    EXPECT_EQ(opacity->ident(), "recordedCursorOpacity");
    EXPECT_EQ(opacity->valueAtTime(RationalTime(3)), 0.5);
    EXPECT_EQ(loader.calls.at(0).path, "/rec/cursorImageData.dat");
}

TEST_F(ScreenMetaDataTest, ParameterListHoldsTheStreamsWhoseFilesExist) {
    auto const metaData = make();
    // The opacity name is preset, but a stream counts only when its file exists, so the count goes
    // from 0 to 1 once the file is added.
    EXPECT_EQ(metaData->numParameters(), 0);
    loader.addFile("/rec/cursorImageData.dat");
    EXPECT_EQ(metaData->numParameters(), 1);

    metaData->setParameterFilename("/rec/cursorlocation.dat");
    metaData->setParameterFilename("/rec/frontmost.dat");
    metaData->setParameterFilename("/rec/slideNotes.dat");
    loader.addFile("/rec/cursorlocation.dat");
    loader.addFile("/rec/slideNotes.dat");
    {
        // The list lives in a block of its own because it holds the read lock until it is
        // destroyed. frontmost.dat was named but not added to the loader, so its stream is missing
        // from the list.
        auto const list = metaData->parameterVector();
        std::vector<std::string> names;
        for (auto const& p : *list)
            names.push_back(p->ident());
        EXPECT_EQ(names,
                  (std::vector<std::string>{"cursorLocation", "recordedCursorOpacity", "slideComments"}));
        EXPECT_EQ(lock->readHolds(), 1) << "the list holds the read lock";
        EXPECT_EQ((*list)[0], metaData->cursorLocation());
    }
    EXPECT_EQ(lock->readHolds(), 0);
    EXPECT_EQ(metaData->numParameters(), 3);
    EXPECT_EQ(metaData->paramWithName("slideComments"), metaData->slideComments());
}

TEST_F(ScreenMetaDataTest, ValidityNeedsTheFiveFilesEveryRecordingHas) {
    using Setter = void (ScreenMetaData::*)(std::string const&);
    // isValid looks at names and not at files: x.dat isn't in the loader and still counts. Each
    // round below leaves out one of the five and sets three other names, which must not make up
    // for it.
    const std::vector<Setter> required = {
        &ScreenMetaData::setTopmostWindowCoordinates, &ScreenMetaData::setCursorLocation,
        &ScreenMetaData::setCursorAction, &ScreenMetaData::setCursorImagePath,
        &ScreenMetaData::setDirtyRects};
    auto const all = make();
    for (Setter s : required)
        (all.get()->*s)("x.dat");
    EXPECT_TRUE(all->isValid());
    for (std::size_t missing = 0; missing < required.size(); ++missing) {
        auto const metaData = make();
        for (std::size_t i = 0; i < required.size(); ++i)
            if (i != missing)
                (metaData.get()->*required[i])("x.dat");
        metaData->setSlideTitles("t.dat");
        metaData->setRecordingRegion("r.dat");
        metaData->setKeyboardAction("k.dat");
        EXPECT_FALSE(metaData->isValid()) << missing;
    }
}

TEST_F(ScreenMetaDataTest, ACopyDeepCopiesLoadedStreamsAndLoadsTheOthersLater) {
    auto const source = make();
    loader.serve<Point>("/rec/cursorlocation.dat", {{0, Point(1, 1, 0)}});
    loader.serve<int>("/rec/cursoraction.dat", {{3, 1}});
    source->setCursorLocation("/rec/cursorlocation.dat");
    source->setCursorAction("/rec/cursoraction.dat");
    auto const original = source->cursorLocation();

    // Cursor location has been read and cursor action hasn't. The copy gets its own cursor
    // location with the same keyframes, but for cursor action just the file name, which it loads
    // on its first read as the second loader call.
    const std::shared_ptr<ScreenMetaData> copy(source->clone());
    EXPECT_EQ(copy->cursorOpacityFilename(), "cursorImageData.dat");
    EXPECT_EQ(copy->cursorActionFilename(), "/rec/cursoraction.dat");
    auto const copied = copy->cursorLocation();
    EXPECT_NE(copied, original);
    EXPECT_EQ(keyframesOf(*copied), keyframesOf(*original));
    EXPECT_EQ(copied->ident(), "cursorLocation");
    std::const_pointer_cast<Parameter<Point>>(copied)->addKeyFrame(RationalTime(9), Point(), RationalTime(0));
    EXPECT_EQ(original->numKeyFrames(), 1);
    EXPECT_EQ(loader.calls.size(), 1u) << "copying reads nothing";

    EXPECT_EQ(copy->cursorAction()->valueAtTime(RationalTime(3)), 1);
    EXPECT_EQ(loader.calls.size(), 2u);
}

TEST_F(ScreenMetaDataTest, TimesAreTheParentsAndACopyCanBeReparented) {
    auto const metaData = make();
    // The offset of 100 maps 5 to 105, and the start of 7 maps global time 10 to 3. The clipping
    // variant gives 10000 - 7 = 9993, as this parent leaves the time unclipped.
    parent->parameterOffset = 100;
    parent->start = 7;
    EXPECT_EQ(metaData->toParameterTime(nullptr, SafeRational(5)), RationalTime(105));
    EXPECT_EQ(metaData->fromParameterTime(nullptr, RationalTime(105)), SafeRational(5));
    EXPECT_EQ(metaData->fromGlobalToParametricTime(SafeRational(10)), SafeRational(3));
    EXPECT_EQ(metaData->clippingFromGlobalToParametricTime(SafeRational(10000)), SafeRational(9993));
    EXPECT_EQ(metaData->rationalScalar(), SafeRational(1));

    const std::shared_ptr<ScreenMetaData> copy(metaData->clone());
    auto other = std::make_shared<VtMediaLibTest::TestParametric>(lock);
    // setParent acts on the copy alone. The new parent has no offset, so 5 stays 5 there and is
    // still 105 on the original.
    copy->setParent(file, other);
    EXPECT_EQ(copy->toParameterTime(nullptr, SafeRational(5)), RationalTime(5));
    EXPECT_EQ(metaData->toParameterTime(nullptr, SafeRational(5)), RationalTime(105));

    char const* const noParent = "ScreenMetaDataImpl: parentParametric is NULL";
    // The metadata doesn't keep its parent alive, and a parent that is gone gives the same message
    // as one that was not passed in.
    other.reset();
    EXPECT_EQ(messageOf([&] { copy->toParameterTime(nullptr, SafeRational(5)); }), noParent);
    EXPECT_EQ(messageOf([&] { copy->clippingFromGlobalToParametricTime(SafeRational(5)); }), noParent);
    const std::shared_ptr<ScreenMetaData> orphan(ScreenMetaData::create(lock, {}, {}));
    EXPECT_EQ(messageOf([&] { orphan->fromParameterTime(nullptr, RationalTime(1)); }), noParent);
}

TEST_F(ScreenMetaDataTest, TheLockIsTheProjectsAndAGoneProjectIsReported) {
    auto const metaData = make();
    EXPECT_EQ(&metaData->mutex(), &lock->mutex());
    // The metadata doesn't own the lock holder either. Once that is gone there is no mutex to hand
    // out, so the call throws instead of returning a dangling reference.
    lock.reset();
    EXPECT_THROW(metaData->mutex(), VtMediaLibException);
    EXPECT_THROW(metaData->parameterVector(), VtMediaLibException);
}

// --- the project document ---

namespace {
// With an empty relativeTo no base folder is set, and the names are written as they were stored.
std::string documentOf(ScreenMetaData const& metaData, int indent, std::string const& relativeTo = "") {
    std::ostringstream out;
    XMLOptions options(out);
    if (!relativeTo.empty())
        options.setRelativePath(relativeTo);
    metaData.toXML(options, indent, "");
    return out.str();
}
} // namespace

TEST_F(ScreenMetaDataTest, ANewObjectWritesSixEmptyParameterFiles) {
    auto const metaData = make();
    // Six entries are written even when their names are empty. The slide and keyboard entries need
    // a name to appear, and the preset opacity name isn't written.
    EXPECT_EQ(documentOf(*metaData, 0),
              "<ScreenMetaData id=\"1\"  >\n"
              " <ParameterFile filename=\"\" paramName=\"topmostWindowCoordinates\"/>\n"
              " <ParameterFile filename=\"\" paramName=\"cursorLocation\"/>\n"
              " <ParameterFile filename=\"\" paramName=\"cursorAction\"/>\n"
              " <ParameterFile filename=\"\" paramName=\"cursorImagePath\"/>\n"
              " <ParameterFile filename=\"\" paramName=\"dirtyRects\"/>\n"
              " <ParameterFile filename=\"\" paramName=\"recordingRegion\"/>\n"
              "</ScreenMetaData>\n");
    EXPECT_TRUE(loader.calls.empty());
}

TEST_F(ScreenMetaDataTest, AllNamesSetWriteTenLinesWithPathsRelativeToTheDocument) {
    auto const metaData = make();
    metaData->setCaretLocation("/doc/caret.dat");
    metaData->setCursorAction("/doc/media/cursoraction.dat");
    metaData->setCursorImagePath("/doc/media/cursorImageData.dat");
    metaData->setCursorLocation("/other/cursorlocation.dat");
    metaData->setDirtyRects("/doc/media/dirty & \"rects\".dat");
    metaData->setKeyboardAction("/doc/keys.dat");
    metaData->setRecordingRegion("/doc/region.dat");
    metaData->setTopmostWindowCoordinates("/doc/frontmost.dat");
    metaData->setSlideTitles("/doc/titles.dat");
    metaData->setSlideTexts("/doc/texts.dat");
    metaData->setSlideComments("/doc/notes.dat");
    // Eleven names are set but ten lines come out, because the caret file isn't written.
    // /doc/frontmost.dat becomes ./frontmost.dat, while /other/cursorlocation.dat lies outside the
    // document's folder and stays absolute. The ampersand and the quotes are escaped so that the
    // attribute stays well formed.
    EXPECT_EQ(documentOf(*metaData, 2, "/doc"),
              "  <ScreenMetaData id=\"1\"  >\n"
              "   <ParameterFile filename=\"./frontmost.dat\" paramName=\"topmostWindowCoordinates\"/>\n"
              "   <ParameterFile filename=\"/other/cursorlocation.dat\" paramName=\"cursorLocation\"/>\n"
              "   <ParameterFile filename=\"./media/cursoraction.dat\" paramName=\"cursorAction\"/>\n"
              "   <ParameterFile filename=\"./media/cursorImageData.dat\" paramName=\"cursorImagePath\"/>\n"
              "   <ParameterFile filename=\"./media/dirty &amp; &quot;rects&quot;.dat\" "
              "paramName=\"dirtyRects\"/>\n"
              "   <ParameterFile filename=\"./region.dat\" paramName=\"recordingRegion\"/>\n"
              "   <ParameterFile filename=\"./titles.dat\" paramName=\"slideTitles\"/>\n"
              "   <ParameterFile filename=\"./texts.dat\" paramName=\"slideTexts\"/>\n"
              "   <ParameterFile filename=\"./notes.dat\" paramName=\"slideComments\"/>\n"
              "   <ParameterFile filename=\"./keys.dat\" paramName=\"keyboardAction\"/>\n"
              "  </ScreenMetaData>\n");
}

// Side files sit beside the recording, whose name the user chose.
class ScreenMetaDataEscapingTest : public ScreenMetaDataTest,
                                   public ::testing::WithParamInterface<VtTest::NastyText> {};

TEST_P(ScreenMetaDataEscapingTest, SideFileNamesReadBackUnchanged) {
    // The text is tried once in a folder name below the document and once as a leaf elsewhere, so
    // both the relative and the absolute form are read back. Parsing undoes the escaping, and the
    // attribute must then hold the very text that went in.
    const std::string dirtyRects = "/doc/" + GetParam().text + "_data/dirtyrect.dat";
    const std::string titles = "/elsewhere/" + GetParam().text + ".dat";
    auto const metaData = make();
    metaData->setDirtyRects(dirtyRects);
    metaData->setSlideTitles(titles);
    const VtTest::XmlElement document = VtTest::parseXml(documentOf(*metaData, 0, "/doc"));
    VtTest::XmlElement const* rects =
        VtTest::elementWith(document, "ParameterFile", "paramName", "dirtyRects");
    VtTest::XmlElement const* slides =
        VtTest::elementWith(document, "ParameterFile", "paramName", "slideTitles");
    ASSERT_NE(rects, nullptr);
    ASSERT_NE(slides, nullptr);
    EXPECT_EQ(rects->attribute("filename"), "./" + GetParam().text + "_data/dirtyrect.dat");
    EXPECT_EQ(slides->attribute("filename"), titles);
}

// Each text becomes a named test of its own, so a failure shows which one didn't read back.
INSTANTIATE_TEST_SUITE_P(NastyTexts, ScreenMetaDataEscapingTest, ::testing::ValuesIn(VtTest::nastyTexts()),
                         VtTest::nastyTextName);
