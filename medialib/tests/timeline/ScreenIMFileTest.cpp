/*
 * Checks a still clip of a screen recording, which carries eleven recorded parameters such as the
 * cursor location and the changed rectangles. The fixture's source has a still on track 0 and
 * audio on track 1. The accessors, the parameter list and the XML document each offer a different
 * set of the eleven, so a change to one of them has to be weighed against the other two. The
 * remaining tests cover time mapping, copies, lifetime and dispatch.
 */
#include "medialib/timeline/ScreenIMFile.h"

#include "FileClipTestSupport.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/ParameterInstances.h"

#include <vector>

namespace {

using namespace VtFileClipTest;

class ScreenIMFileTest : public FileClipTest {
protected:
    // Index 0 picks the still track of the fixture's source. Index 1 is its audio track, which the
    // constructor refuses.
    std::shared_ptr<ScreenIMFile> still(long long duration = 90) {
        return std::make_shared<ScreenIMFile>(0, duration, project, source, 0u);
    }

    // Every one of the eleven parameters gets a keyframe at parameter time 0.
    static void fill(ScreenIMFile& clip) {
        // One keyframe in each parameter lets the copy test expect a count of exactly 1 for all of
        // them.
        RationalTime const at(0);
        clip.caretLocation()->addKeyFrame(at, Rect<float>(1, 2, 3, 4), at);
        clip.cursorAction()->addKeyFrame(at, 1, at);
        clip.cursorImagePath()->addKeyFrame(at, "/rec/cursor.png", at);
        clip.cursorLocation()->addKeyFrame(at, Point(10, 20, 0), at);
        clip.cursorOpacity()->addKeyFrame(at, 0.5, at);
        clip.recordedCursorOpacity()->addKeyFrame(at, 0.75, at);
        clip.cursorScale()->addKeyFrame(at, 2.0, at);
        clip.dirtyRects()->addKeyFrame(at, {Rect<float>(0, 0, 8, 8)}, at);
        clip.keyboardAction()->addKeyFrame(at, 65, at);
        clip.recordingRegion()->addKeyFrame(at, Rect<float>(0, 0, 640, 480), at);
        clip.topmostWindowCoordinates()->addKeyFrame(at, Rect<float>(5, 5, 100, 100), at);
    }

    // The order matches the list of names in the first test, which pairs the two by index.
    static std::vector<ParameterPtr> parametersOf(ScreenIMFile const& clip) {
        return {clip.caretLocation(),
                clip.cursorAction(),
                clip.cursorImagePath(),
                clip.cursorLocation(),
                clip.cursorOpacity(),
                clip.recordedCursorOpacity(),
                clip.cursorScale(),
                clip.dirtyRects(),
                clip.keyboardAction(),
                clip.recordingRegion(),
                clip.topmostWindowCoordinates()};
    }

    std::shared_ptr<Source> source = sourceOf({stillTrack(), audioTrack()});
};

TEST_F(ScreenIMFileTest, NewStillHasElevenEmptyParametersAndNoMetadata) {
    auto const clip = still();
    std::shared_ptr<ScreenIMFile const> const reader = clip;
    std::vector<std::string> const names{
        "caretLocation",           "cursorAction", "cursorImagePath", "cursorLocation", "cursorOpacity",
        "recordedCursorOpacity",   "cursorScale",  "dirtyRects",      "keyboardAction", "recordingRegion",
        "topmostWindowCoordinates"};
    auto const parameters = parametersOf(*clip);
    ASSERT_EQ(parameters.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(parameters[i]->ident(), names[i]);
        EXPECT_EQ(parameters[i]->numKeyFrames(), 0) << names[i];
    }
    EXPECT_EQ(parametersOf(*reader), parameters) << "const and mutable accessors hand out the same objects";
    EXPECT_EQ(reader->screenMetaData(), nullptr);
    EXPECT_EQ(clip->screenMetaData(), nullptr);
    // The count stays at 1 although the eleven accessors already return parameters, so it doesn't
    // tell how many of those exist.
    EXPECT_EQ(clip->numParameters(), 1);
    EXPECT_EQ(clip->numAttributes(), 1);

    std::string const xml = xmlOf(*clip);
    EXPECT_EQ(xml.find("<ScreenIMFile id=\"1\" start=\"0\" duration=\"90\""), 0u) << xml;
    EXPECT_EQ(attributeOf(xml, "trimStartSum"), "0/1");
    EXPECT_NE(xml.find("name=\"opacity\""), std::string::npos);
    EXPECT_EQ(xml.find("name=\"cursor"), std::string::npos);
}

// The source has two tracks, so index 1 exists but is of the wrong kind, while index 2 is out of
// range and gives an IndexException.
TEST_F(ScreenIMFileTest, StillIsRefusedForAnAudioOrUnknownTrack) {
    try {
        std::make_shared<ScreenIMFile>(0, 1, project, source, 1u);
        FAIL();
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ(e.what(), "trying to make an AbstractIMFile with an invalid source track");
    }
    EXPECT_THROW(std::make_shared<ScreenIMFile>(0, 1, project, source, 2u), IndexException);
}

TEST_F(ScreenIMFileTest, EveryClipTimeReadsTheRecordingAtParameterTimeZero) {
    auto const clip = still();
    for (long long t : {0LL, 45LL, -7LL})
        EXPECT_EQ(clip->effectiveParametricTime(SafeRational(t)), SafeRational(0));
    // A still shows one recorded moment throughout, so the clip time passed in makes no
    // difference. Trimming 10 ticks off the start moves the result to -10, and toParameterTime
    // takes the trim back out, so -10 maps to parameter time 0.
    clip->trimStart(10);
    for (long long t : {0LL, 45LL})
        EXPECT_EQ(clip->effectiveParametricTime(SafeRational(t)), SafeRational(-10));
    EXPECT_EQ(
        clip->toParameterTime(ParameterPtr(clip->opacity()), clip->effectiveParametricTime(SafeRational(3))),
        RationalTime(0));
}

TEST_F(ScreenIMFileTest, DocumentKeepsEightOfTheRecordedParametersInTheirOrder) {
    auto const clip = still();
    fill(*clip);
    clip->toc()->addKeyFrame(RationalTime(0), "Step", RationalTime(0));
    std::string const xml = xmlOf(*clip);
    std::vector<std::string> const written{"opacity",
                                           "toc",
                                           "cursorLocation",
                                           "topmostWindowCoordinates",
                                           "cursorAction",
                                           "cursorImagePath",
                                           "recordingRegion",
                                           "cursorOpacity",
                                           "recordedCursorOpacity",
                                           "cursorScale"};
    // Searching on from the last hit makes the loop check the order as well as the presence. The
    // quote before the name keeps opacity from matching inside cursorOpacity.
    std::size_t at = 0;
    for (std::string const& name : written) {
        auto const found = xml.find("name=\"" + name + "\"", at);
        ASSERT_NE(found, std::string::npos) << name << " after position " << at;
        at = found;
    }
    // These three were given a keyframe too, so they are left out by rule and not for being empty.
    for (char const* name : {"caretLocation", "dirtyRects", "keyboardAction"})
        EXPECT_EQ(xml.find(std::string("name=\"") + name + "\""), std::string::npos) << name;
}

TEST_F(ScreenIMFileTest, ParameterListOffersTheChangedRectanglesButNotCaretOrKeyboard) {
    auto const clip = still();
    auto const list = clip->parameterVector();
    // The nine recorded parameters end the list even though they are empty, and toc comes right
    // before them. dirtyRects is offered here but isn't written to the document.
    std::vector<ParameterPtr> const tail(list->end() - 9, list->end());
    std::vector<ParameterPtr> const expected{clip->cursorLocation(), clip->topmostWindowCoordinates(),
                                             clip->cursorAction(),   clip->cursorImagePath(),
                                             clip->dirtyRects(),     clip->recordingRegion(),
                                             clip->cursorOpacity(),  clip->recordedCursorOpacity(),
                                             clip->cursorScale()};
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(*(list->end() - 10), ParameterPtr(clip->toc()));
    for (ParameterPtr const& p : *list) {
        EXPECT_NE(p, ParameterPtr(clip->caretLocation()));
        EXPECT_NE(p, ParameterPtr(clip->keyboardAction()));
    }
}

TEST_F(ScreenIMFileTest, CopyHasEqualButSeparateParametersThatOutliveTheOriginal) {
    auto clip = still();
    fill(*clip);
    std::shared_ptr<ScreenIMFile> const copy(clip->clone());
    auto const originals = parametersOf(*clip);
    auto const copies = parametersOf(*copy);
    for (std::size_t i = 0; i < originals.size(); ++i) {
        EXPECT_NE(copies[i], originals[i]);
        EXPECT_EQ(copies[i]->numKeyFrames(), 1) << originals[i]->ident();
    }
    // A keyframe added to the copy must not appear in the original, which would happen if the two
    // shared one parameter.
    copy->cursorScale()->addKeyFrame(RationalTime(30), 3.0, RationalTime(0));
    EXPECT_EQ(clip->cursorScale()->numKeyFrames(), 1);
    EXPECT_NE(copy->visualFileMedia(), clip->visualFileMedia());

    clip.reset();
    // The copy's speed still scales its own parameters once the original is gone.
    copy->rationalStretch(SafeRational(2));
    // Time 15 is halfway between the keyframes at 0 (2.0) and 30 (3.0), which gives 2.5 after the
    // stretch as well.
    EXPECT_DOUBLE_EQ(copy->cursorScale()->valueAtTime(RationalTime(15)), 2.5);
    EXPECT_EQ(copy->cursorLocation()->valueAtTime(RationalTime(0)), Point(10, 20, 0));
}

TEST_F(ScreenIMFileTest, ParameterKeptByAReaderOutlivesTheClip) {
    auto clip = still();
    // The accessor shares ownership, so a reader may keep a parameter after the clip is gone. Time
    // 5 lies between 1.0 at 0 and 2.0 at 10, which gives 1.5.
    std::shared_ptr<Parameter<double> const> const scale = clip->cursorScale();
    clip->cursorScale()->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
    clip->cursorScale()->addKeyFrame(RationalTime(10), 2.0, RationalTime(0));
    clip.reset();
    EXPECT_DOUBLE_EQ(scale->valueAtTime(RationalTime(5)), 1.5);
}

TEST_F(ScreenIMFileTest, DispatchReachesTheScreenStillOverloadOnly) {
    auto const clip = still();
    DispatchLog log;
    // The log lists the overloads reached, first for the const and then for the mutable clip. An
    // extra entry from a base type would change the string and fail the test.
    EXPECT_EQ(DispatchLog::of(clip, log), "ScreenIMFile const;ScreenIMFile;");
    EXPECT_EQ(log.clip, static_cast<void const*>(clip.get()));
    EXPECT_EQ(clip->mediaKind(), MediaKind::ScreenIMFile);
    EXPECT_TRUE(clip->isInstanceOf(source));
}

} // namespace
