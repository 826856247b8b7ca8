/*
 * Exercises the behaviour shared by visual clips through a concrete 640 x 480 TestVideo: crop
 * rectangles, the written document, copying, linking, effects, notifications and trimming. Each
 * test builds its clips on the fixture's lock owner, changes them through their parameters or
 * editing calls, and then reads back rectangles, XML text or the update count of a
 * RecordingObserver. Tests that attach an observer detach it before they end, because the observer
 * is declared after the clip and so is destroyed first.
 */
#include "medialib/timeline/VisualMediaImpl.h"

#include "VisualClipTestSupport.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/effects/Blur.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/parameters/LeftInterpolater.h"
#include "medialib/timeline/MediaState.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace VtClipTest;

class VisualMediaImplTest : public testing::Test {
protected:
    std::shared_ptr<TestVideo> video(Range<long long> range = Range<long long>(0, 100)) {
        return std::make_shared<TestVideo>(lock, range);
    }
    // Writes the same four insets to both crops, in the index order left, top, right, bottom. The
    // key frame at time 0 is changed and no second one is added, so the inset holds at the times
    // the tests ask for.
    static void setInsets(VisualMedia& media, double left, double top, double right, double bottom) {
        double const source[4] = {left, top, right, bottom};
        for (int k = 0; k < 4; ++k) {
            media.sourceCropParam()->at(k)->changeKeyFrame(RationalTime(0), source[k]);
            media.geometryCropParam()->at(k)->changeKeyFrame(RationalTime(0), source[k]);
        }
    }
    static std::string xmlOf(XMLable const& object) {
        std::stringstream out;
        object.toXML(out);
        return out.str();
    }
    static void expectRect(Rect<double> const& r, double x, double y, double w, double h) {
        EXPECT_DOUBLE_EQ(r.x(), x);
        EXPECT_DOUBLE_EQ(r.y(), y);
        EXPECT_DOUBLE_EQ(r.width(), w);
        EXPECT_DOUBLE_EQ(r.height(), h);
    }
    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
};

TEST_F(VisualMediaImplTest, UncroppedRectanglesCoverThePicture) {
    auto media = video();
    expectRect(media->sourceCropRectAtTime(5), 0, 0, 640, 480);
    // The source rectangle has its origin at a corner of the picture, the geometry rectangle at
    // its centre, hence -640 / 2 and -480 / 2.
    expectRect(media->geometryCropRectAtTime(SafeRational(5)), -320, -240, 640, 480);
    EXPECT_DOUBLE_EQ(
        media->parameterValueAtTime(std::shared_ptr<InterpolatingParam<double> const>(media->opacity()),
                                    SafeRational(50)),
        1.0);
}

TEST_F(VisualMediaImplTest, InsetsShrinkTheRectanglesWithoutClamping) {
    auto media = video();
    setInsets(*media, 10, 20, 30, 40);
    // The bottom inset moves y, not the top one: x = 10, y = 40, width = 640 - 10 - 30 = 600 and
    // height = 480 - 20 - 40 = 420. The geometry rectangle moves by the same amounts from its
    // centred origin, to -320 + 10 = -310 and -240 + 40 = -200.
    expectRect(media->sourceCropRectAtTime(0), 10, 40, 600, 420);
    expectRect(media->sourceCropRectAtTime(0, TransformMatrix()), 10, 40, 600, 420);
    expectRect(media->geometryCropRectAtTime(SafeRational(0)), -310, -200, 600, 420);

    // Insets wider than the picture give a negative width, 640 - 400 - 400 = -160, and a negative
    // bottom inset reaches outside it, giving height 480 - 0 + 10 = 490. Callers therefore have to
    // cope with such rectangles.
    setInsets(*media, 400, 0, 400, -10);
    expectRect(media->sourceCropRectAtTime(0), 400, -10, -160, 490);
}

TEST_F(VisualMediaImplTest, CountsAreOneAndBothBlocksAreAlwaysWritten) {
    auto media = video(Range<long long>(10, 40));
    EXPECT_EQ(media->numParameters(), 1);
    EXPECT_EQ(media->numAttributes(), 1);
    std::string const xml = xmlOf(*media);
    // A result of 0 means that the document opens with exactly this element, so an added or
    // reordered attribute fails here.
    EXPECT_EQ(xml.find("<VideoMedia id=\"1\" start=\"0\" duration=\"40\" scalar=\"1/1\" mediaStart=\"10/1\" "
                       "mediaDuration=\"40/1\" >\n"),
              0u)
        << xml;
    auto const transformer = xml.find(" <Transformer");
    auto const parameters = xml.find(" <Parameters>\n");
    auto const sourceCrop = xml.find("name=\"sourceCrop\"");
    auto const geometryCrop = xml.find("name=\"geometryCrop\"");
    auto const opacity = xml.find("name=\"opacity\"");
    auto const attributes = xml.find(" <Attributes>\n");
    ASSERT_NE(transformer, std::string::npos) << xml;
    // npos is the largest value of its type, so without this check a missing attributes block
    // would still satisfy the comparison with opacity below.
    ASSERT_NE(attributes, std::string::npos) << xml;
    EXPECT_LT(transformer, parameters);
    EXPECT_LT(parameters, sourceCrop);
    EXPECT_LT(sourceCrop, geometryCrop);
    EXPECT_LT(geometryCrop, opacity);
    EXPECT_LT(opacity, attributes);
    EXPECT_EQ(xml.find("<Effects>"), std::string::npos);

    media->addEffect(std::make_shared<Blur>(lock));
    EXPECT_NE(xmlOf(*media).find(" <Effects>\n"), std::string::npos);
}

// Pins the positions that code indexing into the list would depend on: fifteen transformer values,
// four source crop insets, four geometry crop insets, opacity and toc, 15 + 4 + 4 + 1 + 1 = 25.
TEST_F(VisualMediaImplTest, ParameterListOfEveryVisualClipStartsWithTheFixedTwentyFive) {
    auto media = video();
    auto list = media->parameterVector();
    ASSERT_EQ(list->size(), 25u);
    EXPECT_EQ((*list)[15]->ident(), "sourceCrop0");
    EXPECT_EQ((*list)[19]->ident(), "geometryCrop0");
    EXPECT_EQ((*list)[23]->ident(), "opacity");
    EXPECT_EQ((*list)[24]->ident(), "toc");
}

TEST_F(VisualMediaImplTest, CopyHasNoLinksOrObserversAndItsOwnParameters) {
    auto media = video();
    auto partner = video();
    media->link(partner);
    media->identAttribute()->setValue("clip-7");
    media->toc()->addKeyFrame(RationalTime(3), std::string("Chapter"), RationalTime(0));
    VtTest::RecordingObserver observer;
    media->attach(&observer);

    std::shared_ptr<Media> holder(media->clone());
    // The clone needs a shared owner before this step, which takes the shared pointer and not the
    // raw clone.
    media->setupSharedClone(holder);
    auto copy = std::dynamic_pointer_cast<TestVideo>(holder);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->isLinkedWith(partner));
    EXPECT_EQ(copy->identAttribute()->value(), "clip-7");
    EXPECT_EQ(copy->toc()->numKeyFrames(), 1);
    copy->sourceCropParam()->at(0)->changeKeyFrame(RationalTime(0), 12.0);
    expectRect(media->sourceCropRectAtTime(0), 0, 0, 640, 480);
    // Counted just before the move, so that only an update caused by moving the copy can make the
    // comparison fail.
    int const before = observer.updates;
    copy->move(5);
    EXPECT_EQ(observer.updates, before);
    EXPECT_EQ(media->trackRange().start(), 0);
    media->detach(&observer);
}

// Clips copied from one whose parameters' interpolators were never asked for: an interpolator given to
// one copy's position afterwards animates that copy alone, and the others still move linearly.
TEST_F(VisualMediaImplTest, CopiesOfAClipTakeInterpolatorsOfTheirOwn) {
    auto media = video();
    auto const x = [](TestVideo& clip) {
        return std::const_pointer_cast<InterpolatingParam<double>>(clip.translation()->at(0));
    };
    // Two key frames, 0 at time 0 and 100 at time 10, make the interpolators tell apart at time 5:
    // linear gives 50, left holds the earlier 0.
    x(*media)->changeKeyFrame(RationalTime(0), 0.0);
    x(*media)->addKeyFrame(RationalTime(10), 100.0, RationalTime(0));
    auto const copyOf = [&] { return std::shared_ptr<TestVideo>(media->clone()); };
    auto const first = copyOf();
    auto const second = copyOf();

    // The interpolator is first asked for here, after both copies were made. If the copies shared
    // it with the clip, this change would also show in media and second.
    x(*first)->paramInterpolater()->changeKeyFrame(RationalTime(0), LeftInterpolater<double>::getInstance());

    EXPECT_EQ(x(*first)->valueAtTime(RationalTime(5)), 0.0);
    for (auto const& linear : {media, second}) {
        EXPECT_EQ(x(*linear)->valueAtTime(RationalTime(5)), 50.0);
        EXPECT_EQ(x(*linear)->interpolaterAtTime(RationalTime(5)), LinearInterpolater<double>::getInstance());
    }
    // The documents confirm the same separation: the untouched copy writes the same text as its
    // source, the changed one does not.
    EXPECT_EQ(xmlOf(*second), xmlOf(*media));
    EXPECT_NE(xmlOf(*first), xmlOf(*media));
}

TEST_F(VisualMediaImplTest, NotificationsAreQueuedInADelayAndDroppedWhenSwitchedOff) {
    auto media = video();
    VtTest::RecordingObserver observer;
    media->attach(&observer);
    {
        // The block's end matters: destroying the delay delivers what was queued, and the move and
        // the trim arrive as a single update.
        NotifyDelay delay;
        media->move(1);
        media->trimEnd(1);
        EXPECT_EQ(observer.updates, 0);
    }
    EXPECT_EQ(observer.updates, 1);
    {
        // Unlike the delay, the disabler discards the notification, so the count is still 1 after
        // it has gone out of scope.
        Subject::NotifyDisabler const off = media->subject().disableNotifies();
        media->move(1);
    }
    EXPECT_EQ(observer.updates, 1);
    media->detach(&observer);
}

// A caller counting updates can't take one as proof that a link was made: the count rises to 1
// while the clip stays unlinked.
TEST_F(VisualMediaImplTest, LinkWithItselfChangesNothingButStillNotifies) {
    auto media = video();
    VtTest::RecordingObserver observer;
    media->attach(&observer);
    media->link(media);
    EXPECT_EQ(observer.updates, 1);
    EXPECT_FALSE(media->isLinkedWith(media));
    media->detach(&observer);
}

TEST_F(VisualMediaImplTest, RemovedEffectLosesItsParent) {
    auto media = video();
    auto effect = std::make_shared<Blur>(lock);
    media->addEffect(effect);
    // The cast picks the Effectable part of the clip, whose address may differ from that of the
    // whole object.
    EXPECT_EQ(effect->parentEffectable().lock().get(), static_cast<Effectable*>(media.get()));
    auto removed = media->removeEffect(std::shared_ptr<Effect const>(effect));
    EXPECT_EQ(removed.first, effect);
    EXPECT_EQ(removed.second, 0);
    // The clip is still alive at this point, so an expired parent shows that removal cleared it.
    EXPECT_TRUE(effect->parentEffectable().expired());
}

TEST_F(VisualMediaImplTest, TransformAtTimeIsTheIdentityForANewClip) {
    auto media = video();
    EXPECT_EQ(media->transformAtTime(SafeRational(10)), TransformMatrix());
}

TEST_F(VisualMediaImplTest, VideoTimingUsesTheTemporalEditors) {
    auto media = video(Range<long long>(10, 40));
    // The media starts at 10 and may not start before 0. Trimming by -11 would reach -1 and
    // throws; the trim by -10 then lands exactly on 0, which also shows that the refused trim
    // moved nothing.
    EXPECT_THROW(media->trimStart(-11), ValueException<long long>);
    media->trimStart(-10);
    EXPECT_EQ(media->rationalMediaRange().start(), SafeRational(0));
    EXPECT_EQ(media->trimStartLimit(), 0);

    auto state = std::make_shared<MediaState>(media.get());
    // The end would be 990 + 50 = 1040, past the default maximum of 1000 that TestVideo passes on.
    state->mediaRange = Range<SafeRational>(SafeRational(990), SafeRational(50));
    try {
        media->restoreState(state);
        FAIL();
    } catch (ValueException<SafeRational> const& e) {
        EXPECT_STREQ(e.what(), "restored mediaRange end is greater than maximum");
    }
}

TEST_F(VisualMediaImplTest, CopiedVideoKeepsWorkingEditorsAfterTheSourceIsGone) {
    auto media = video(Range<long long>(10, 40));
    std::shared_ptr<Media> copy(media->clone());
    // Drops the only owner of the source clip. Editors still bound to the source would now work on
    // a destroyed object; the copy's own shorten it from 40 to 35.
    media.reset();
    copy->trimEnd(5);
    EXPECT_EQ(copy->trackRange().duration(), 35);
    EXPECT_EQ(copy->rationalMediaRange().duration(), SafeRational(35));
}

} // namespace
