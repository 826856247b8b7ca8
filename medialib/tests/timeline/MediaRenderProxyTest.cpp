/*
 * Checks the audio and visual render views that AudioMediaRenderProxy and VisualMediaRenderProxy
 * make over a clip, a joined clip or a group. The tests build the media, wrap it through the
 * fixture's view helper and compare the view's answers with those of the media itself. A view
 * reads its media live, so edits made after its creation show through it, and it shares ownership
 * of that media. Creation has three outcomes here: a view, a null for media that names no kind, or
 * an exception for a kind that lacks the wanted side.
 */
#include "ClipTestSupport.h"
#include "KindTestSupport.h"
#include "effects/EffectTestSupport.h"
#include "medialib/timeline/AudioMediaRenderProxy.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMediaRenderProxy.h"
#include "support/RecordingObserver.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace VtClipTest;

// A video whose width grows with time, to tell time 0 from other times.
class GrowingVideo : public ScreenVideoClip {
public:
    using ScreenVideoClip::ScreenVideoClip;
    // Time 0 gives 10 and time 5 gives 15, so the width a caller gets back tells which time was
    // asked for.
    float width(SafeRational time) const override { return 10.0f + static_cast<float>(time.asDouble()); }
};

class MediaRenderProxyTest : public testing::Test {
protected:
    // The two sides take separate media ranges so that a test can tell which member an answer came
    // from.
    std::shared_ptr<UnifiedMedia> joined(Range<long long> audioMedia, Range<long long> visualMedia) {
        return std::make_shared<UnifiedMedia>(std::make_shared<AudioFileClip>(lock, audioMedia),
                                              std::make_shared<VideoFileClip>(lock, visualMedia), lock, true);
    }
    // The unique_ptr owns the view from here on and is empty when create answers null, which is
    // why tests assert it before use. An exception thrown by create passes through to the caller.
    template <class View> static std::unique_ptr<View> view(std::shared_ptr<Media const> const& media) {
        return std::unique_ptr<View>(View::create(media));
    }

    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
    Range<long long> const range{0, 40};
};

TEST_F(MediaRenderProxyTest, AudioViewAnswersFromTheLiveClip) {
    auto const clip = std::make_shared<AudioFileClip>(lock, Range<long long>(10, 40));
    auto const audio = view<AudioMediaRenderProxy>(clip);
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->media(), clip);
    EXPECT_EQ(audio->trackRange(), clip->trackRange());
    EXPECT_EQ(audio->mediaRange(), Range<double>(10, 40));
    EXPECT_EQ(audio->volume(), std::as_const(*clip).volume());

    // The clip starts at track tick 0. The move takes it to 5, then the trim takes 3 off the
    // front: the track range becomes 8 for 37 ticks, and the media range goes from 10 for 40 to 13
    // for 37. The view was made before both edits, so it must not have kept a copy of the ranges.
    clip->move(5);
    clip->trimStart(3);
    EXPECT_EQ(audio->trackRange(), Range<long long>(8, 37));
    EXPECT_EQ(audio->mediaRange(), Range<double>(13, 37));
    // The same question through the base type must reach the same live answer.
    EXPECT_EQ(static_cast<MediaRenderProxy const&>(*audio).trackRange(), Range<long long>(8, 37));

    VtTest::RecordingObserver observer;
    // The observer is attached through the view, yet the change comes from the clip. After the
    // detach a second move must leave the count at 1.
    audio->attach(&observer);
    clip->move(1);
    EXPECT_EQ(observer.updates, 1);
    audio->detach(&observer);
    clip->move(1);
    EXPECT_EQ(observer.updates, 1);
}

TEST_F(MediaRenderProxyTest, ViewsOfAJoinedClipAnswerTheMediaRangeOfTheirSide) {
    // The ranges differ in both start and duration, so a view that read the wrong member would
    // fail: sound is 10 for 50, picture 12 for 48.
    auto const both = joined(Range<long long>(10, 50), Range<long long>(12, 48));
    auto const audio = view<AudioMediaRenderProxy>(both);
    auto const visual = view<VisualMediaRenderProxy>(both);
    ASSERT_TRUE(audio && visual);
    EXPECT_EQ(audio->mediaRange(), Range<double>(10, 50));
    EXPECT_EQ(visual->mediaRange(), Range<double>(12, 48));
    EXPECT_EQ(audio->trackRange(), both->trackRange());
    EXPECT_EQ(visual->trackRange(), Range<long long>(0, 48));
    EXPECT_EQ(audio->volume(), std::as_const(*both).volume());
    EXPECT_EQ(visual->opacity(), std::as_const(*both).opacity());
}

TEST_F(MediaRenderProxyTest, ViewsOfAGroupAnswerTheGroupsOwnValues) {
    auto const group = Group::create(Range<long long>(5, 30), lock);
    auto const audio = view<AudioMediaRenderProxy>(group);
    auto const visual = view<VisualMediaRenderProxy>(group);
    ASSERT_TRUE(audio && visual);
    EXPECT_EQ(audio->mediaRange(), group->mediaRange());
    EXPECT_EQ(visual->mediaRange(), group->mediaRange());
    EXPECT_EQ(audio->volume(), std::as_const(*group).volume());
    // No clip was put in this group, and its view reports a width of 0.
    EXPECT_FLOAT_EQ(visual->width(), 0.0f);
    EXPECT_EQ(visual->geometryCropParam(), std::as_const(*group).geometryCropParam());
    EXPECT_EQ(visual->scale(), group->scale());
}

TEST_F(MediaRenderProxyTest, EachViewRefusesTheKindsWithoutItsPart) {
    // One row per kind. The two flags say which views must succeed, and false means that creation
    // must throw. Caption has neither side, so both of its views are refused.
    struct Case {
        char const* kind;
        // A factory instead of a finished clip, so that the loop builds the media when it reaches
        // the row.
        std::function<std::shared_ptr<Media const>()> make;
        bool audible;
        bool visible;
    };
    Case const cases[] = {
        {"AMFile", [&] { return std::make_shared<AudioFileClip>(lock, range); }, true, false},
        {"AudioTransition", [&] { return std::make_shared<AudioTransitionClip>(lock, range); }, true, false},
        {"Caption", [&] { return std::make_shared<DispatchingAs<TestClip, Caption>>(lock, range, 0, 100); },
         false, false},
        {"Callout", [&] { return std::make_shared<CalloutClip>(lock, range); }, false, true},
        {"IMFile", [&] { return std::make_shared<ImageFileClip>(lock, 0, 40); }, false, true},
        {"ImageTransition", [&] { return std::make_shared<ImageTransitionClip>(lock, 0, 40); }, false, true},
        {"ScreenIMFile", [&] { return std::make_shared<ScreenImageClip>(lock, 0, 40); }, false, true},
        {"ScreenVMFile", [&] { return std::make_shared<ScreenVideoClip>(lock, range); }, false, true},
        {"StandardVMFile", [&] { return std::make_shared<VideoFileClip>(lock, range); }, false, true},
        {"TextBox", [&] { return std::make_shared<TextBoxClip>(lock, 0, 40); }, false, true},
    };
    for (Case const& c : cases) {
        auto const media = c.make();
        if (c.audible) {
            EXPECT_EQ(view<AudioMediaRenderProxy>(media)->media(), media) << c.kind;
        } else {
            // The failure line after the creation is reached only if nothing was thrown.
            // ADD_FAILURE does not leave the test, so the remaining rows still run and kind tells
            // which row went wrong.
            try {
                view<AudioMediaRenderProxy>(media);
                ADD_FAILURE() << "audio view of " << c.kind;
            } catch (VtMediaLibException const& e) {
                EXPECT_STREQ(e.what(),
                             "attempting to make a AudioMediaRenderProxy from an incompatible type");
            }
        }
        if (c.visible) {
            EXPECT_EQ(view<VisualMediaRenderProxy>(media)->media(), media) << c.kind;
        } else {
            // Same pattern for the visual side, whose message names the visual view.
            try {
                view<VisualMediaRenderProxy>(media);
                ADD_FAILURE() << "visual view of " << c.kind;
            } catch (VtMediaLibException const& e) {
                EXPECT_STREQ(e.what(),
                             "attempting to make a VisualMediaRenderProxy from an incompatible type");
            }
        }
    }
}

TEST_F(MediaRenderProxyTest, AClipThatNamesNoKindGetsNoView) {
    // Unlike the refused kinds above, this clip gives a null and no exception, so code that
    // creates views has to handle both.
    auto const effect = std::make_shared<MixerEffectClip>(lock, range);
    EXPECT_EQ(AudioMediaRenderProxy::create(effect), nullptr);
    EXPECT_EQ(VisualMediaRenderProxy::create(effect), nullptr);
}

TEST_F(MediaRenderProxyTest, VisualViewForwardsThePictureQuestions) {
    auto const clip = std::make_shared<GrowingVideo>(lock, Range<long long>(0, 40));
    auto const picture = view<VisualMediaRenderProxy>(clip);
    ASSERT_TRUE(picture);
    // First makes sure that the clip's width really varies with time. The view's width takes no
    // time and must answer for time 0, which is 10 and not 15.
    EXPECT_FLOAT_EQ(clip->width(SafeRational(5)), 15.0f);
    EXPECT_FLOAT_EQ(picture->width(), 10.0f);
    EXPECT_EQ(picture->opacity(), std::as_const(*clip).opacity());
    EXPECT_EQ(picture->translation(), clip->translation());
    EXPECT_EQ(picture->anchor(), clip->anchor());
    // A key frame of 7 at time 10 on the first translation component, so that the matrices
    // compared below are not just those of an untouched clip.
    clip->nonConstTranslation()->at(0)->addKeyFrame(RationalTime(10), 7.0, RationalTime(0));
    TransformMatrix const viewed = picture->calcTransformAtTime(clip.get(), SafeRational(10));
    TransformMatrix const own = clip->calcTransformAtTime(clip.get(), SafeRational(10));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_DOUBLE_EQ(viewed.at(i, j), own.at(i, j));
    // Both sides get the same parameter object and the same time, so any difference would come
    // from the view's forwarding.
    std::shared_ptr<Parameter<double> const> const opacity = std::as_const(*clip).opacity();
    EXPECT_DOUBLE_EQ(picture->transformedDoubleParameterValueAtTime(opacity, SafeRational(3)),
                     clip->transformedDoubleParameterValueAtTime(opacity, SafeRational(3)));
}

TEST_F(MediaRenderProxyTest, ViewListsTheClipsEffectsInOrder) {
    auto const clip = std::make_shared<VideoFileClip>(lock, range);
    auto const first = std::make_shared<EffectsTest::PlainEffect>(std::string("Comic"), lock);
    auto const second = std::make_shared<EffectsTest::PlainEffect>(std::string("Sepia"), lock);
    // Effects must come back in the order they were added, with index 0 for the first.
    clip->addEffect(first);
    clip->addEffect(second);
    auto const picture = view<VisualMediaRenderProxy>(clip);
    ASSERT_EQ(picture->numEffects(), 2);
    EXPECT_EQ(picture->effectAtIndex(0), first);
    EXPECT_EQ(picture->effectAtIndex(1), second);
    // The clip was never placed on a track, so the weak pointer to its parent has nothing to lock.
    EXPECT_FALSE(picture->parentTrack().lock());
}

TEST_F(MediaRenderProxyTest, AViewKeepsItsClipAliveUntilItIsDeleted) {
    auto clip = std::make_shared<AudioFileClip>(lock, range);
    // A weak pointer watches the clip without keeping it alive. Once the local pointer is reset
    // the view is the remaining owner, so the clip lives until the view is deleted too.
    std::weak_ptr<AudioFileClip> const watch = clip;
    auto audio = view<AudioMediaRenderProxy>(clip);
    clip.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(audio->trackRange(), range);
    audio.reset();
    EXPECT_TRUE(watch.expired());
}

} // namespace
