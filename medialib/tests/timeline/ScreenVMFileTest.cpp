/*
 * Exercises the clip made for a screen-recording track: which tracks it accepts, how it hands out
 * the recorded streams as editable layers, and what copies and XML carry of those layers. The
 * fixture installs an in-memory loader for the side files and builds a source that holds no clips,
 * and the tests then make their own through clip(). Creating a clip and setting up its metadata
 * are two steps, and between them the stream accessors throw. Once metadata is there, a layer is
 * made on first request, sits over the recorded stream and takes the edits.
 */
#include "medialib/timeline/ScreenVMFile.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/DiffParameter.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "support/MemoryScreenMetaDataLoader.h"
#include "support/TestLockOwner.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>

using namespace VtMediaLib;

namespace {

// Plays two roles at once: Source::create takes it both as lock owner and as edit rate. The lock
// side counts read holds, which lets tests check that a call gave back what it took.
class ScreenProject : public VtTest::TestLockOwner, public ProjectEditRate {
public:
    // Equal to the 600/1 rate of the tracks below, so a track tick and a project tick have the
    // same length.
    EditRate editRate() const override { return EditRate(600, 1); }
};

using RectList = std::list<Rect<float>>;
constexpr int kNoClipKind = 9; // a track kind the source makes no clip for

// The type is a plain int so that kNoClipKind, which is no named track type, can be passed as
// well. The side files decide whether a video track counts as a screen recording.
MediaFileStats::TrackStats screenTrackStats(int type, std::list<std::string> sideFiles) {
    MediaFileStats::TrackStats t;
    t.type = static_cast<MediaFileStats::TrackType>(type);
    t.range = Range<long long>(0, 6000);
    t.rangeEditRate = MediaFileStats::Rate(600, 1);
    t.rect = Rect<int>(0, 0, 1280, 720);
    t.metaData = std::move(sideFiles);
    return t;
}

// These paths must match those served in SetUp. Neither the keyboard nor the caret has a file
// here, yet their layers can still be requested and edited.
const std::list<std::string> kSideFiles = {"/rec/cursorlocation.dat", "/rec/cursoraction.dat",
                                           "/rec/frontmost.dat", "/rec/dirtyrect.dat",
                                           "/rec/cursorImageData.dat"};

// The fixed text for a call that does not throw makes a comparison with an expected message fail
// readably. Exceptions not derived from std::exception pass through to the test framework.
std::string screenVMFileMessageOf(std::function<void()> const& call) {
    try {
        call();
    } catch (std::exception const& error) {
        return error.what();
    }
    return "no exception";
}

class ScreenVMFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader is registered for the whole class, not for one clip, and only its address is
        // handed over.
        ScreenMetaData::setLazyLoader(&loader);
        // The two keyframes differ, so a test can tell a recorded value from an edited one:
        // (2,2,0) at 300 is what an untouched layer must show.
        loader.serve<Point>("/rec/cursorlocation.dat", {{0, Point(1, 1, 0)}, {300, Point(2, 2, 0)}});
        loader.serve<int>("/rec/cursoraction.dat", {{120, 1}});
        loader.serve<double>("/rec/cursorImageData.dat", {{0, 1.0}});
        loader.serve<Rect<float>>("/rec/frontmost.dat", {{0, Rect<float>(0, 0, 800, 600)}});
        loader.serve<RectList>("/rec/dirtyrect.dat", {{0, {Rect<float>(0, 0, 1280, 720)}}});
        source = sourceWithoutClips(screenTrackStats(MediaFileStats::Video, kSideFiles));
    }

    // The screen track is made a video track only once the source exists: a source keeps the clips it
    // makes and each clip keeps its source, so the tests' clips are the only ones.
    std::shared_ptr<Source> sourceWithoutClips(MediaFileStats::TrackStats screenTrack) {
        auto stats = std::make_shared<MediaFileStats>();
        stats->setFilename("/rec/screen.mov");
        auto const type = screenTrack.type;
        // With this kind in place, Source::create finds no track to make a clip for. The real type
        // is put back afterwards.
        screenTrack.type = static_cast<MediaFileStats::TrackType>(kNoClipKind);
        stats->addTrackStats(screenTrack);
        // Track 1 keeps the unusable kind for good. It gives the refusal test a track that exists
        // but is invalid, while index 2 is out of range.
        stats->addTrackStats(screenTrackStats(kNoClipKind, {}));
        auto made = Source::create(project, project, stats);
        // Changes the statistics object the source was given, so clips created from now on see the
        // real type.
        stats->trackStats(0).type = type;
        return made;
    }
    // The loader is a member of the fixture and dies with it, so the registered pointer must be
    // cleared first or it would dangle into the next test.
    void TearDown() override { ScreenMetaData::setLazyLoader(nullptr); }

    // A clip of the screen track with the recording's metadata set up, as the source makes it.
    std::shared_ptr<ScreenVMFile> clip(bool withMetaData = true) {
        // Covers 3000 of the track's 6000 ticks, so limits taken from the clip's range differ from
        // those taken from the source.
        auto made = ScreenVMFile::create(Range<long long>(0, 3000), project, source, 0);
        if (withMetaData)
            made->setupScreenMetaData(project);
        return made;
    }

    static std::string written(ScreenVMFile const& clip) {
        std::ostringstream out;
        XMLOptions options(out);
        clip.toXML(options, 0, "");
        return out.str();
    }

    // Members are destroyed in reverse order: the source goes first, then the loader, then the
    // project that both were set up around.
    std::shared_ptr<ScreenProject> project = std::make_shared<ScreenProject>();
    VtTest::MemoryScreenMetaDataLoader loader;
    std::shared_ptr<Source> source;
};

} // namespace

TEST_F(ScreenVMFileTest, ANewClipHasUnitCursorFactorsAndNoMetaDataYet) {
    auto const c = clip(false);
    EXPECT_EQ(c->description(), "ScreenVMFile");
    // The attribute itself exists from the start; only its value is null.
    EXPECT_EQ(c->screenMetaData()->value(), nullptr);
    // The media limits come from the source's range, not from the shorter range the clip was
    // created with.
    EXPECT_EQ(c->minMediaStart(), double(source->timeRange().start()));
    EXPECT_EQ(c->maxMediaEnd(), double(source->timeRange().end()));
    for (auto const& factor : {c->cursorOpacity(), c->cursorScale()}) {
        // Must hold before the keyframe is fetched and dereferenced below.
        ASSERT_EQ(factor->numKeyFrames(), 1);
        auto const keyframe = factor->keyframeAtTime(RationalTime(0));
        EXPECT_EQ(keyframe->value(), 1.0);
        EXPECT_EQ(keyframe->leadInLength(), RationalTime(0));
    }
    EXPECT_EQ(c->cursorOpacity()->ident(), "cursorOpacity");
    EXPECT_EQ(c->cursorScale()->ident(), "cursorScale");
    // A negative fraction comes back unchanged, so the time is neither clamped to the clip nor
    // rounded to a tick.
    EXPECT_EQ(c->effectiveParametricTime(SafeRational(-7, 3)), SafeRational(-7, 3));
    // The qualified call bypasses virtual dispatch and gives the base class's count; the screen
    // clip adds nothing to it.
    EXPECT_EQ(c->numAttributes(), c->VideoMedia::numAttributes());
    EXPECT_EQ(project->readHolds(), 0);
}

TEST_F(ScreenVMFileTest, OnlyAScreenTrackWithSideDataMakesAClip) {
    char const* const refused = "trying to make a ScreenVMFile with an invalid source track";
    EXPECT_EQ(
        screenVMFileMessageOf([&] { ScreenVMFile::create(Range<long long>(0, 10), project, source, 1); }),
        refused);
    // An index past the two tracks fails in the track lookup, with a different exception from the
    // one for a track of the wrong kind.
    EXPECT_THROW(ScreenVMFile::create(Range<long long>(0, 10), project, source, 2), IndexException);

    // A video track without side files is refused too, so the track type alone is not enough.
    auto const plain = sourceWithoutClips(screenTrackStats(MediaFileStats::Video, {}));
    EXPECT_EQ(
        screenVMFileMessageOf([&] { ScreenVMFile::create(Range<long long>(0, 10), project, plain, 0); }),
        refused);
}

TEST_F(ScreenVMFileTest, EveryStreamIsHandedOutAsOneEditLayerOverTheRecording) {
    auto const c = clip();
    // The const reference selects the const overloads. Both overloads must share one layer,
    // whichever is called first.
    ScreenVMFile const& readOnly = *c;
    auto const first = readOnly.cursorLocation();
    EXPECT_EQ(c->cursorLocation(), first);
    EXPECT_EQ(readOnly.cursorLocation(), first);
    // The accessor returns the general parameter type; the cast reaches srcParam(), which tells
    // what the layer lies over.
    auto const layer = std::dynamic_pointer_cast<DiffParameter<Point> const>(first);
    ASSERT_NE(layer, nullptr);
    auto const metaData = c->screenMetaData()->value();
    EXPECT_EQ(layer->srcParam(), metaData->cursorLocation());
    EXPECT_EQ(layer->ident(), "cursorLocation");

    // The recorded opacity needs a name of its own because cursorOpacity() on the clip already
    // means the clip's adjustable factor.
    auto const recordedOpacity =
        std::dynamic_pointer_cast<DiffParameter<double> const>(c->recordedCursorOpacity());
    ASSERT_NE(recordedOpacity, nullptr);
    EXPECT_EQ(recordedOpacity->ident(), "recordedCursorOpacity");
    EXPECT_EQ(recordedOpacity->srcParam(), metaData->cursorOpacity());
    ScreenMetaDataProvider const& provider = *c;
    EXPECT_EQ(provider.cursorOpacity(), c->cursorOpacity()) << "the clip's own factor, never a layer";
    EXPECT_EQ(provider.keyboardAction(), c->keyboardAction());
    EXPECT_EQ(provider.caretLocation(), c->caretLocation());

    // Edits go into the layer; the recording keeps its values.
    c->cursorAction()->changeKeyFrame(RationalTime(120), 2);
    EXPECT_EQ(c->cursorAction()->valueAtTime(RationalTime(120)), 2);
    EXPECT_EQ(metaData->cursorAction()->valueAtTime(RationalTime(120)), 1);
}

TEST_F(ScreenVMFileTest, WithoutMetaDataStreamsFailAndTheRestWorks) {
    auto const c = clip(false);
    char const* const none = "ScreenVMFile returnOrCreate - no metaData";
    ScreenVMFile const& readOnly = *c;
    // Const and non-const overloads are listed separately, since either may be the first to ask
    // for a layer and both must check for metadata.
    const std::vector<std::function<void()>> streams = {
        [&] { readOnly.cursorLocation(); },
        [&] { c->cursorLocation(); },
        [&] { readOnly.topmostWindowCoordinates(); },
        [&] { c->topmostWindowCoordinates(); },
        [&] { readOnly.cursorAction(); },
        [&] { c->cursorAction(); },
        [&] { readOnly.cursorImagePath(); },
        [&] { c->cursorImagePath(); },
        [&] { readOnly.dirtyRects(); },
        [&] { c->dirtyRects(); },
        [&] { readOnly.recordingRegion(); },
        [&] { c->recordingRegion(); },
        [&] { readOnly.recordedCursorOpacity(); },
        [&] { readOnly.caretLocation(); },
        [&] { c->caretLocation(); },
        [&] { readOnly.keyboardAction(); },
        [&] { c->keyboardAction(); },
    };
    for (auto const& stream : streams)
        EXPECT_EQ(screenVMFileMessageOf(stream), none);
    // The parameter list contains stream layers, so building it fails as well, whereas looking up
    // an ordinary parameter below does not.
    EXPECT_EQ(screenVMFileMessageOf([&] { c->parameterVector(); }), none);
    EXPECT_TRUE(c->hasParameter(c->opacity()));
    EXPECT_TRUE(c->hasParameter(c->translation()->at(0)));
    EXPECT_NE(c->visualFileMedia(), nullptr);

    // A layer made while metadata was there still needs it.
    auto const withData = clip();
    withData->cursorLocation();
    // The layer for this stream already exists, so the failure that follows shows that metadata is
    // checked before an existing layer is returned.
    withData->screenMetaData()->setValue(nullptr);
    EXPECT_EQ(screenVMFileMessageOf([&] { withData->cursorLocation(); }), none);
}

TEST_F(ScreenVMFileTest, ParameterListEndsWithSixLayersAndTheCursorFactors) {
    auto const c = clip();
    std::vector<std::string> tail;
    std::vector<std::shared_ptr<const ParameterInterface>> firstList;
    {
        auto const list = c->parameterVector();
        // Guards the step back of ten from the end, which would be undefined on a shorter list.
        ASSERT_GE(list->size(), 10u);
        for (auto it = list->end() - 10; it != list->end(); ++it)
            tail.push_back((*it)->ident());
        // Holding the parameters keeps them alive after the list itself is gone, so equal pointers
        // in the second list really mean the same objects and not reused addresses.
        firstList.assign(list->begin(), list->end());
    }
    EXPECT_EQ(tail, (std::vector<std::string>{"opacity", "toc", "cursorLocation", "topmostWindowCoordinates",
                                              "cursorAction", "cursorImagePath", "dirtyRects",
                                              "recordingRegion", "cursorOpacity", "cursorScale"}));
    auto const again = c->parameterVector();
    // The form with four iterators also fails when the two lists differ in length.
    EXPECT_TRUE(std::equal(firstList.begin(), firstList.end(), again->begin(), again->end()));
    EXPECT_EQ(c->numParameters(), static_cast<int>(firstList.size()));
    EXPECT_TRUE(c->hasParameter(c->cursorLocation()));
    // The arguments create these two layers, yet they stay out of the parameter list: only six
    // streams are part of it.
    EXPECT_FALSE(c->hasParameter(c->keyboardAction()));
    EXPECT_FALSE(c->hasParameter(c->recordedCursorOpacity()));
}

TEST_F(ScreenVMFileTest, ACopyCarriesItsOwnLayersAndSharesTheMetaData) {
    auto const c = clip();
    c->cursorLocation()->changeKeyFrame(RationalTime(0), Point(9, 9, 0));
    // Called for its effect only: the layer has to exist before cloning so that the copy's one can
    // be compared with it.
    c->recordedCursorOpacity();
    const std::shared_ptr<ScreenVMFile> copy(c->clone());
    // The very same attribute object is shared, not just its value, which is why a later setValue
    // on either clip reaches both.
    EXPECT_EQ(copy->screenMetaData(), c->screenMetaData());
    EXPECT_NE(copy->visualFileMedia(), c->visualFileMedia());
    EXPECT_NE(copy->cursorOpacity(), c->cursorOpacity());
    EXPECT_NE(copy->cursorLocation(), c->cursorLocation());
    EXPECT_EQ(copy->cursorLocation()->valueAtTime(RationalTime(0)), Point(9, 9, 0));
    EXPECT_NE(copy->recordedCursorOpacity(), c->recordedCursorOpacity());

    copy->cursorLocation()->changeKeyFrame(RationalTime(300), Point(7, 7, 0));
    EXPECT_EQ(c->cursorLocation()->valueAtTime(RationalTime(300)), Point(2, 2, 0));

    *copy = *c; // clips are not assignable
    // Had the assignment copied anything, the original's (2,2,0) would show here instead of the
    // copy's own edit.
    EXPECT_EQ(copy->cursorLocation()->valueAtTime(RationalTime(300)), Point(7, 7, 0));

    // New metadata reaches both clips, but layers made before stay on the old recording.
    auto const oldLayer = std::dynamic_pointer_cast<DiffParameter<Point> const>(c->cursorLocation());
    const std::shared_ptr<ScreenMetaData const> other(c->screenMetaData()->value()->clone());
    copy->screenMetaData()->setValue(other);
    EXPECT_EQ(c->screenMetaData()->value(), other);
    EXPECT_EQ(std::dynamic_pointer_cast<DiffParameter<Point> const>(c->cursorLocation())->srcParam(),
              oldLayer->srcParam());
    // This layer is first requested after the switch, so it is made over the new metadata, unlike
    // the one above.
    EXPECT_EQ(std::dynamic_pointer_cast<DiffParameter<int> const>(c->keyboardAction())->srcParam(),
              other->keyboardAction());
}

TEST_F(ScreenVMFileTest, TheCopiedCursorFactorsOutliveTheClipTheyWereCopiedFrom) {
    auto c = clip();
    const std::shared_ptr<ScreenVMFile> copy(c->clone());
    // The test holds the only owner of this clip, so the original is destroyed here and anything
    // in the copy still pointing at it would dangle.
    c.reset();
    // A lead-in of 0 makes the factor step from 1.0 to 2.0 instead of ramping. The read below is
    // at 199/2 = 99.5, half a tick early, and already gives 2.0.
    copy->cursorScale()->addKeyFrame(RationalTime(100), 2.0, RationalTime(0));
    // Within one tick of the clip's time before a keyframe its value shows: the copy's speed is asked.
    EXPECT_EQ(copy->cursorScale()->valueAtTime(RationalTime(199, 2)), 2.0);
}

TEST_F(ScreenVMFileTest, TheElementWritesOnlyEditedLayersAroundTheCursorFactors) {
    auto const c = clip();
    c->parameterVector(); // makes six layers, none edited
    const std::string plain = written(*c);
    EXPECT_NE(plain.find("<ScreenVMFile id=\"1\""), std::string::npos);
    EXPECT_NE(plain.find(" trackNumber=\"0\" src=\""), std::string::npos);
    EXPECT_EQ(plain.find("DiffParameter"), std::string::npos);
    auto const opacityAt = plain.find("name=\"cursorOpacity\"");
    auto const scaleAt = plain.find("name=\"cursorScale\"");
    ASSERT_NE(opacityAt, std::string::npos);
    EXPECT_LT(opacityAt, scaleAt);

    // The three edits are made in the reverse of the expected order in the XML, so the order found
    // there comes from the writer and not from the sequence of edits.
    c->keyboardAction()->addKeyFrame(RationalTime(30), 1, RationalTime(0));
    c->dirtyRects()->addKeyFrame(RationalTime(30), {Rect<float>(0, 0, 1, 1)}, RationalTime(0));
    c->cursorAction()->addKeyFrame(RationalTime(60), 1, RationalTime(0));
    const std::string edited = written(*c);
    auto const actionAt = edited.find("name=\"cursorAction\"");
    auto const dirtyAt = edited.find("name=\"dirtyRects\"");
    auto const keyboardAt = edited.find("name=\"keyboardAction\"");
    auto const editedScaleAt = edited.find("name=\"cursorScale\"");
    // A failed find gives the largest possible position. Once this one is known to be real, the
    // chain of comparisons below also proves that the other three names were found.
    ASSERT_NE(keyboardAt, std::string::npos);
    EXPECT_LT(actionAt, editedScaleAt);
    EXPECT_LT(editedScaleAt, dirtyAt);
    EXPECT_LT(dirtyAt, keyboardAt);
    // Writing the element twice and editing in between must leave no read hold behind.
    EXPECT_EQ(project->readHolds(), 0);
}
