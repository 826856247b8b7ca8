/*
 * Exercises Group, a clip whose content is a mixer of its own, through its timing, copying, XML,
 * effects, crops and edge modifications. Time passes through two converters: the group turns track
 * time into local time by subtracting its start, and the converter that is the mixer's parent adds
 * parameterTimeOffset to reach the time of the inner tracks. Trims change start and offset
 * together so that inner clips stay put. Most tests build a group, edit it and compare ranges or
 * the written XML; the copy tests check that nothing in the clone still refers to its source.
 */
#include "medialib/timeline/Group.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/effects/Blur.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/EmptyCaptionsParameterGenerator.h"
#include "medialib/timeline/GenericMixer.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/MediaState.h"
#include "support/TestLockOwner.h"
#include "timeline/KindTestSupport.h"
#include "timeline/TimelineTestSupport.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace {

using namespace VtMediaLib;

class GroupTest : public ::testing::Test {
protected:
    // The second number is a length, not an end: group(100, 50) covers ticks 100 to 149.
    std::shared_ptr<Group> group(long long start, long long duration) {
        return Group::create(Range<long long>(start, duration), m_lock);
    }

    // Numeric id attributes are cut out together with their leading space, so the text can be
    // compared with fixed strings that carry no ids.
    static std::string written(Group const& group, int indent) {
        std::ostringstream out;
        XMLOptions options(out);
        group.toXML(options, indent, std::string());
        return std::regex_replace(out.str(), std::regex(" id=\"[0-9]+\""), "");
    }

    // Returns the message of an exception of type E or a type derived from it. Any other exception
    // leaves the helper and fails the test, and a call that does not throw gives a text that
    // matches none of the expected messages.
    template <class E, class F> static std::string messageOf(F&& f) {
        try {
            f();
        } catch (E const& e) {
            return e.what();
        }
        return "no exception";
    }

    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
};

TEST_F(GroupTest, NewGroupDefaults) {
    auto const g = group(100, 300);
    EXPECT_EQ(g->trackRange(), Range<long long>(100, 300));
    // The media range starts at 0 wherever the group lies on its track; here the track start is
    // 100.
    EXPECT_EQ(g->mediaRange(), Range<double>(0.0, 300.0));
    EXPECT_EQ(g->scalar(), 1.0);
    EXPECT_EQ(g->parameterTimeOffset(), 0);
    EXPECT_EQ(g->baseWidthAttr()->value(), 0.0f);
    EXPECT_EQ(g->gain()->value(), 1.0);
    EXPECT_EQ(g->identAttribute()->value(), "");
    EXPECT_EQ(std::dynamic_pointer_cast<GenericMixer const>(g->mixer()) != nullptr, true);
    EXPECT_EQ(g->mixer()->numTracks(), 0);
    EXPECT_EQ(g->numLinks(), 0);
    EXPECT_EQ(g->numEffects(), 0);
    EXPECT_FALSE(g->hasCaptions());
    // Opacity, volume and the crop elements start with one key frame, while toc starts with none.
    // That is why the crop test below removes a key before adding its own, and why toc is left out
    // of the XML of a new group.
    EXPECT_EQ(g->opacity()->numKeyFrames(), 1);
    EXPECT_EQ(g->volume()->numKeyFrames(), 1);
    EXPECT_EQ(g->toc()->numKeyFrames(), 0);
    EXPECT_EQ(g->geometryCropParam()->at(3)->numKeyFrames(), 1);
}

TEST_F(GroupTest, FixedAudioAndVisualAnswers) {
    auto const g = group(0, 10);
    EXPECT_EQ(g->numChannels(), 0);
    EXPECT_TRUE(g->splitChannels().empty());
    EXPECT_EQ(g->attributeSampleRate(), nullptr);
    EXPECT_EQ(g->attributeBitDepth(), nullptr);
    // The size is that of the empty content, so it is zero at a time inside the group as well.
    EXPECT_EQ(g->width(SafeRational(5)), 0.0f);
    EXPECT_EQ(g->height(SafeRational(5)), 0.0f);
}

// A new group has no captions, but once its parameter list has been asked for it has them, as the
// last of 27 entries. Reading the list is therefore not free of side effects.
TEST_F(GroupTest, ParameterListEndsWithTheCaptionsItMakes) {
    auto const g = group(0, 10);
    EXPECT_EQ(g->numParameters(), 27);
    auto const list = g->parameterVector();
    EXPECT_EQ(list->size(), 27u);
    EXPECT_TRUE(g->hasCaptions());
    EXPECT_EQ(list->back(), std::shared_ptr<ParameterInterface const>(g->captions()));
}

TEST_F(GroupTest, CaptionsAreMadeOnceAndSurviveAGeneratorChange) {
    auto const g = group(0, 10);
    auto const first = g->captions();
    // The generator is swapped after the captions exist; the same object must come back, so a new
    // generator does not replace captions that were already handed out.
    g->setCaptionsParameterGenerator(std::make_shared<EmptyCaptionsParameterGenerator>());
    EXPECT_EQ(g->captions(), first);
}

TEST_F(GroupTest, TimesPassToTheInnerTracksShiftedByTheStart) {
    auto const g = group(100, 50);
    EffectTimeConverter const* inner = g->mixer()->timeConverterParent();
    // With start 100 and offset 0, track time 130 becomes local time 130 - 100 = 30, and the inner
    // converter passes 30 on unchanged. parentTimeToEffectTime reaches the same value in one call.
    EXPECT_EQ(g->parentTimeToThisTime(SafeRational(130)), SafeRational(30));
    EXPECT_EQ(inner->parentTimeToThisTime(SafeRational(30)), SafeRational(30));
    EXPECT_EQ(g->parentTimeToEffectTime(SafeRational(130)), SafeRational(30));
    // The inner converter answers in whole ticks: 5/2 becomes 2, and -1/2 becomes 0, where
    // rounding down would give -1.
    EXPECT_EQ(inner->parentTimeToThisTime(SafeRational(5, 2)), SafeRational(2));
    EXPECT_EQ(inner->parentTimeToThisTime(SafeRational(-1, 2)), SafeRational(0));
    EXPECT_EQ(inner->timeConverterParent(), static_cast<EffectTimeConverter const*>(g.get()));
    // The inner converter is tied to its group, so giving it another parent, even null, is refused
    // with an exception.
    EXPECT_THROW(g->mixer()->timeConverterParent()->setTimeConverterParent(nullptr), std::runtime_error);
}

TEST_F(GroupTest, TrimStartKeepsTheInnerClipsInPlace) {
    auto const g = group(100, 50);
    g->trimStart(10);
    EXPECT_EQ(g->trackRange(), Range<long long>(110, 40));
    EXPECT_EQ(g->mediaRange(), Range<double>(10.0, 40.0));
    EXPECT_EQ(g->parameterTimeOffset(), 10);
    // Start and offset both grow by 10, which cancels out: 130 - 110 = 20 local, plus offset 10,
    // is 30, the same inner time as before the trim.
    SafeRational const local = g->parentTimeToThisTime(SafeRational(130));
    EXPECT_EQ(g->mixer()->timeConverterParent()->parentTimeToThisTime(local), SafeRational(30));
    EXPECT_EQ(g->parentTimeToEffectTime(SafeRational(130)), SafeRational(30));

    auto const clip = g->mixer()->timeConverterParent();
    // The clipping form first holds the local time within the 40 ticks of the group and then adds
    // the offset: -3 becomes 0 and gives 10, 45 becomes 40 and gives 50. The end itself is a
    // permitted result.
    EXPECT_EQ(clip->clippingParentTimeToThisTime(SafeRational(-3)), SafeRational(10));
    EXPECT_EQ(clip->clippingParentTimeToThisTime(SafeRational(45)), SafeRational(50));
}

TEST_F(GroupTest, TrimStartBackwardsExtendsTheGroup) {
    auto const g = group(100, 50);
    // A negative trim moves the start back, 100 - 5 = 95, and lengthens the group to 55. The new
    // first tick has local time 0 and inner time 0 + (-5) = -5, so inner times below zero are
    // valid here and are not clipped.
    g->trimStart(-5);
    EXPECT_EQ(g->trackRange(), Range<long long>(95, 55));
    EXPECT_EQ(g->parameterTimeOffset(), -5);
    EXPECT_EQ(
        g->mixer()->timeConverterParent()->parentTimeToThisTime(g->parentTimeToThisTime(SafeRational(95))),
        SafeRational(-5));
}

TEST_F(GroupTest, TrimsRefuseAnEmptyResult) {
    auto const g = group(0, 50);
    // Taking 50 ticks from a group of 50 would leave none. Both trims throw before they change the
    // range, and 49 is the largest trim that still passes, leaving one tick.
    EXPECT_EQ(messageOf<VtMediaLibException>([&] { g->trimEnd(50); }), "invalid trimEnd");
    EXPECT_EQ(messageOf<VtMediaLibException>([&] { g->trimStart(50); }), "invalid trimStart");
    EXPECT_EQ(g->trackRange(), Range<long long>(0, 50));
    g->trimEnd(49);
    EXPECT_EQ(g->trackRange(), Range<long long>(0, 1));
}

TEST_F(GroupTest, StretchIsMeasuredAgainstTheUnstretchedDuration) {
    auto const g = group(0, 45);
    EXPECT_EQ(g->stretch(2.0), 2.0);
    EXPECT_EQ(g->duration(), 90);
    // The factor is absolute and does not build on the previous one: after 2.0 the duration is 90,
    // yet 3.0 gives 45 * 3 = 135, not 270. A factor of 1.0 therefore undoes any stretch.
    EXPECT_EQ(g->stretch(3.0), 3.0);
    EXPECT_EQ(g->duration(), 135);
    EXPECT_EQ(g->stretch(1.0), 1.0);
    EXPECT_EQ(g->duration(), 45);
    EXPECT_EQ(g->scalar(), 1.0);
}

TEST_F(GroupTest, StretchRoundsToWholeTicks) {
    auto const g = group(0, 10);
    EXPECT_EQ(g->trackRangeWithStretch(1.0 / 3.0), Range<long long>(0, 3));
    // 10 / 3 is rounded to 3 ticks, and the factor returned is the one really reached, 3 / 10 =
    // 0.3, not the one asked for. Callers that go on computing need the returned value.
    EXPECT_DOUBLE_EQ(g->stretch(1.0 / 3.0), 0.3);
    EXPECT_EQ(g->duration(), 3);
}

TEST_F(GroupTest, StretchToNothingIsRefused) {
    auto const g = group(0, 10);
    // 10 * 0.01 = 0.1 rounds to 0 ticks. The check comes before any change, so duration and scalar
    // keep their values.
    EXPECT_EQ(messageOf<ValueException<double>>([&] { g->stretch(0.01); }),
              "invalid duration after media stretch (<=0)");
    EXPECT_EQ(g->duration(), 10);
    EXPECT_EQ(g->scalar(), 1.0);
}

TEST_F(GroupTest, RationalEditingIsNotOffered) {
    auto const g = group(5, 10);
    EXPECT_THROW(g->rationalStretch(SafeRational(2)), VtMediaLibException);
    EXPECT_EQ(g->trackRange(), Range<long long>(5, 10));
    EXPECT_EQ(g->scalar(), 1.0);
    // Unlike the stretch itself, this query does not throw. It answers start 1 and length 1 for a
    // group at 5 with 10 ticks, which is not a stretched form of the group's range.
    EXPECT_EQ(g->trackRangeWithRationalStretch(SafeRational(2)), Range<long long>(1, 1));
}

TEST_F(GroupTest, SavedStateGivesBackTheWholeTiming) {
    auto const g = group(100, 50);
    // The trim turns (100, 50) into (110, 40), and the stretch by 2 makes that (110, 80).
    g->trimStart(10);
    g->stretch(2.0);
    auto const saved = g->state();
    ASSERT_NE(saved, nullptr);
    // The track tests a restore for collisions by this range.
    EXPECT_EQ(saved->trackRange, Range<long long>(110, 80));
    std::string const before = written(*g, 0);

    g->trimStart(-25);
    g->trimEnd(5);
    g->stretch(3.0);
    // Guards the comparison after the restore: if the edits had left the text as it was, a restore
    // that did nothing would pass too.
    ASSERT_NE(written(*g, 0), before);
    g->restoreState(saved);
    EXPECT_EQ(written(*g, 0), before);
    EXPECT_EQ(g->scalar(), 2.0);
    EXPECT_EQ(g->parameterTimeOffset(), 10);
    // Track time 130 maps to the same inner time as before the edits.
    EffectTimeConverter const* inner = g->mixer()->timeConverterParent();
    // (130 - 110) + offset 10 = 30. The scalar of 2 does not enter this conversion.
    EXPECT_EQ(inner->parentTimeToThisTime(g->parentTimeToThisTime(SafeRational(130))), SafeRational(30));
    // Stretching again is still measured against the unstretched duration.
    g->stretch(1.0);
    // The restored 80 ticks at scalar 2 stand for 80 / 2 = 40 unstretched ones.
    EXPECT_EQ(g->duration(), 40);
}

TEST_F(GroupTest, NoDefaultShapeAndNoForeignState) {
    auto const g = group(100, 50);
    // The trim moves the group away from its initial shape, so a restore that fell back to that
    // shape would show up in the text.
    g->trimEnd(10);
    std::string const before = written(*g, 0);
    EXPECT_EQ(g->defaultState(), nullptr);
    // A null state and a plain MediaState, which is not what a group saves, are both ignored
    // without an exception.
    g->restoreState(nullptr);
    g->restoreState(std::make_shared<MediaState>());
    EXPECT_EQ(written(*g, 0), before);
}

TEST_F(GroupTest, CopyIsIndependentAndBelongsToItsOwnMixer) {
    auto const source = group(100, 300);
    // One inner track and a changed base width give the copy something to take over that a new
    // group does not have.
    source->mixer()->addTrack(std::make_shared<GenericTrack>(m_lock), -1);
    source->baseWidthAttr()->setValue(640.0f);

    auto const copy = sharedClone(std::shared_ptr<Group const>(source));
    ASSERT_TRUE(copy);
    // Copying leaves the source without captions, as it was.
    EXPECT_FALSE(source->hasCaptions());
    EXPECT_FALSE(copy->hasCaptions());
    EXPECT_NE(copy->mixer(), source->mixer());
    EXPECT_EQ(copy->mixer()->numTracks(), 1);
    // The cloned mixer has to name the copy as its parent. If it still named the source, inner
    // lookups would run through the wrong group.
    EXPECT_EQ(copy->mixer()->parentGroup().lock(), copy);
    EXPECT_EQ(copy->baseWidthAttr()->value(), 640.0f);
    EXPECT_NE(copy->opacity(), source->opacity());
    EXPECT_EQ(copy->numLinks(), 0);
    EXPECT_TRUE(copy->parentTrack().expired());

    // Adding a track to the copy must leave the source at one, which shows that the track list is
    // not shared.
    copy->mixer()->addTrack(std::make_shared<GenericTrack>(m_lock), -1);
    EXPECT_EQ(source->mixer()->numTracks(), 1);
}

TEST_F(GroupTest, CopyOfAGroupWithCaptionsHasItsOwnCopyOfThem) {
    auto const source = group(100, 300);
    source->captions()->addKeyFrame(RationalTime(40), CaptionData("Hello", CaptionData::Lower),
                                    RationalTime(0));

    auto const copy = sharedClone(std::shared_ptr<Group const>(source));
    ASSERT_TRUE(copy->hasCaptions());
    EXPECT_NE(copy->captions(), source->captions());
    // The key at 40 still holds at 45, so the content was copied and not just the parameter
    // object.
    EXPECT_EQ(copy->captions()->valueAtTime(RationalTime(45)), CaptionData("Hello", CaptionData::Lower));
    copy->captions()->addKeyFrame(RationalTime(80), CaptionData("Bye", CaptionData::Upper), RationalTime(0));
    EXPECT_EQ(source->captions()->numKeyFrames(), 1);
}

TEST_F(GroupTest, CopyParametersOutliveTheSource) {
    // The source is destroyed at the end of the inner block. Whatever in the copy still referred
    // to it would be used after its end by the calls that follow.
    std::shared_ptr<Group> copy;
    {
        auto const source = group(0, 10);
        copy = sharedClone(std::shared_ptr<Group const>(source));
    }
    EXPECT_DOUBLE_EQ(copy->parameterValueAtTime(
                         std::shared_ptr<InterpolatingParam<double> const>(copy->opacity()), SafeRational(3)),
                     1.0);
    // There is no value to compare; the call has to get through without the source.
    copy->transformAtTime(SafeRational(2));
}

TEST_F(GroupTest, DeprecatedCropCallsThrow) {
    // The overloads without a matrix throw. Those that take a TransformMatrix are the working
    // ones, as the next test and the crop test show.
    auto const g = group(0, 10);
    EXPECT_EQ(messageOf<std::runtime_error>([&] { g->sourceCropRectAtTime(0); }),
              "deprecated call sourceCropRectAtTime on Group");
    EXPECT_EQ(messageOf<std::runtime_error>([&] { g->geometryCropRectAtTime(SafeRational(0)); }),
              "deprecated call geometryCropRectAtTime on Group");
}

TEST_F(GroupTest, EmptyGroupCropsToNothing) {
    auto const g = group(0, 10);
    // With no inner clips there are no bounds to crop, and the answer is a zero rectangle, not an
    // exception.
    EXPECT_EQ(g->sourceCropRectAtTime(0, TransformMatrix()), Rect<double>(0, 0, 0, 0));
    EXPECT_EQ(g->geometryCropRectAtTime(SafeRational(0), TransformMatrix()), Rect<double>(0, 0, 0, 0));
}

TEST_F(GroupTest, ElementOfANewGroup) {
    auto const g = group(100, 300);
    std::string const text = written(*g, 2);
    // Compares the first line alone, up to and including its line break. The two spaces before the
    // closing bracket belong to the expected format.
    EXPECT_EQ(text.substr(0, text.find('\n') + 1),
              "  <Group start=\"100\" duration=\"300\" scalar=\"1\" mediaStart=\"0\" mediaDuration=\"300\" "
              "baseWidthAttr=\"0\" baseHeightAttr=\"0\"  >\n");
    std::smatch match;
    // The lazy match stops at the first closing tag with this indent, so the captured text cannot
    // run on into a later Parameters block.
    ASSERT_TRUE(
        std::regex_search(text, match, std::regex("   <Parameters>\n((?:.|\n)*?)   </Parameters>\n")));
    std::string const parameters = match[1];
    EXPECT_EQ(std::count(parameters.begin(), parameters.end(), '\n') > 0, true);
    EXPECT_NE(parameters.find("name=\"sourceCrop\""), std::string::npos);
    EXPECT_NE(parameters.find("name=\"volume\""), std::string::npos);
    EXPECT_EQ(parameters.find("name=\"captions\""), std::string::npos);
    EXPECT_EQ(parameters.find("name=\"toc\""), std::string::npos);
    // Writing must not create captions, in contrast to parameterVector, or saving a group would
    // change it.
    EXPECT_FALSE(g->hasCaptions());
    EXPECT_NE(text.find("   <Transformer>\n"), std::string::npos);
    EXPECT_NE(text.find("   <GenericMixer"), std::string::npos);
    EXPECT_EQ(text.find("LinkedMedia"), std::string::npos);
    EXPECT_EQ(text.find("MetaData"), std::string::npos);
    EXPECT_LT(text.find("</Parameters>"), text.find("<Transformer>"));
    EXPECT_LT(text.find("</Transformer>"), text.find("<GenericMixer"));
}

TEST_F(GroupTest, ElementWritesCaptionsBeforeVolumeAndTocLast) {
    auto const g = group(0, 10);
    // Called for its side effect: asking for the captions creates them, and that is enough for
    // them to be written. The toc needs a key frame first.
    g->captions();
    g->toc()->addKeyFrame(RationalTime(0), "chapter", RationalTime(0));
    std::string const text = written(*g, 0);
    auto const opacity = text.find("name=\"opacity\"");
    auto const captions = text.find("name=\"captions\"");
    auto const volume = text.find("name=\"volume\"");
    auto const toc = text.find("name=\"toc\"");
    // find answers npos, the largest value, when there is no match, so a missing toc would pass
    // the last order check unless it is ruled out here.
    ASSERT_NE(captions, std::string::npos);
    ASSERT_NE(toc, std::string::npos);
    EXPECT_LT(opacity, captions);
    EXPECT_LT(captions, volume);
    EXPECT_LT(volume, toc);
}

TEST_F(GroupTest, LinksAreWrittenOnlyWhenPresent) {
    auto const a = group(0, 10), b = group(0, 10);
    a->link(b);
    // Linking works both ways: b knows a although the call was made on a.
    EXPECT_TRUE(b->isLinkedWith(a));
    EXPECT_NE(written(*a, 0).find("<LinkedMedia>"), std::string::npos);
    // Metadata appears in the text after it has been generated; an untouched group writes none.
    a->generateMetaDataMap();
    EXPECT_NE(written(*a, 0).find("MetaData"), std::string::npos);
}

TEST_F(GroupTest, InnerGroupIsWrittenInsideTheOuterMixer) {
    auto const outer = group(0, 100);
    auto const track = std::make_shared<GenericTrack>(m_lock);
    outer->mixer()->addTrack(track, -1);
    track->addMedia(group(0, 10), 0);
    std::string const text = written(*outer, 0);
    auto const mixerAt = text.find("<GenericMixer");
    // The search starts at 1 to step over the outer group's own tag at position 0, which holds
    // because the indent is 0.
    auto const innerAt = text.find("<Group", 1);
    EXPECT_LT(mixerAt, innerAt);
    EXPECT_LT(innerAt, text.find("</GenericMixer>"));
}

} // namespace

namespace {

using namespace VtMediaLib;

class GroupEffectsTest : public ::testing::Test {
protected:
    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
    // Must stay below m_lock: members are initialised in the order of declaration, and this one
    // uses the lock owner.
    std::shared_ptr<Group> m_group = Group::create(Range<long long>(0, 100), m_lock);
};

TEST_F(GroupEffectsTest, EffectsLiveOnTheInnerMixerButBelongToTheGroup) {
    // One effect enters through the group and one through its mixer. Both land in the same list,
    // so the third gets index 2.
    m_group->addEffect(std::make_shared<Blur>(m_lock));
    m_group->mixer()->addEffect(std::make_shared<Blur>(m_lock));
    EXPECT_EQ(m_group->numEffects(), 2);
    auto const third = std::make_shared<Blur>(m_lock);
    EXPECT_EQ(m_group->addEffect(third), 2);
    // The list is the mixer's, but parent and time converter are the group, so an effect is timed
    // by the group's conversion.
    EXPECT_EQ(third->parentEffectable().lock().get(), static_cast<Effectable*>(m_group.get()));
    EXPECT_EQ(third->effectTimeConverter(), static_cast<EffectTimeConverter*>(m_group.get()));
    EXPECT_EQ(m_group->numEffects(), m_group->mixer()->numEffects());

    // Removal gives back the effect with its former index and clears its time converter, so it no
    // longer points at the group.
    auto const removed = m_group->removeEffect(std::shared_ptr<Effect const>(third));
    EXPECT_EQ(removed.first, third);
    EXPECT_EQ(removed.second, 2);
    EXPECT_EQ(third->effectTimeConverter(), nullptr);
}

TEST_F(GroupEffectsTest, CopyTimesItsEffectsThroughTheCopy) {
    m_group->addEffect(std::make_shared<Blur>(m_lock));
    auto const copy = sharedClone(std::shared_ptr<Group const>(m_group));
    ASSERT_EQ(copy->numEffects(), 1);
    // A cloned effect has to be tied to the copy again; otherwise it would take its times from the
    // source group.
    EXPECT_EQ(copy->effectAtIndex(0)->effectTimeConverter(), static_cast<EffectTimeConverter*>(copy.get()));
    EXPECT_EQ(copy->effectAtIndex(0)->parentEffectable().lock().get(), static_cast<Effectable*>(copy.get()));
}

} // namespace

namespace {

using namespace VtMediaLib;

TEST(GroupCropTest, CropsAreTheContentSizeLessTheGeometryInsets) {
    auto const lock = VtTest::TestLockOwner::create();
    auto const group = Group::create(Range<long long>(0, 100), lock);
    auto const track = std::make_shared<GenericTrack>(lock);
    group->mixer()->addTrack(track, -1);
    // A 640 x 480 picture centred on its origin, of a kind the bounds union knows.
    auto const picture = std::make_shared<VtClipTest::ImageFileClip>(lock, 0, 100);
    track->addMedia(picture, 0);
    // The insets run left, top, right, bottom. Width is 640 - 10 - 30 = 600 and height 480 - 20 -
    // 40 = 420.
    double const insets[4] = {10, 20, 30, 40};
    for (int k = 0; k < 4; ++k) {
        auto const element = group->geometryCropParam()->at(k);
        // The element already has a key at time 0, so it is removed before the inset is set at the
        // same time.
        element->removeKeyFrame(RationalTime(0));
        element->addKeyFrame(RationalTime(0), insets[k], RationalTime(0));
    }
    // The source rectangle counts from the lower left corner of the content, hence x = 10 and y =
    // 40, the bottom inset. The geometry rectangle keeps the centred origin: -320 + 10 = -310 and
    // -240 + 40 = -200.
    EXPECT_EQ(group->sourceCropRectAtTime(0, TransformMatrix()), Rect<double>(10, 40, 600, 420));
    EXPECT_EQ(group->geometryCropRectAtTime(SafeRational(0), TransformMatrix()),
              Rect<double>(-310, -200, 600, 420));

    // The source crop does not enter.
    auto const source = group->sourceCropParam()->at(0);
    source->removeKeyFrame(RationalTime(0));
    source->addKeyFrame(RationalTime(0), 99.0, RationalTime(0));
    EXPECT_EQ(group->sourceCropRectAtTime(0, TransformMatrix()), Rect<double>(10, 40, 600, 420));
}

} // namespace

namespace {

using namespace VtMediaLib;

// Counts notifications, so a test can tell one announcement per change from none or several.
class CountingObserver : public Observer {
public:
    void observerUpdate() override { ++count; }
    int count = 0;
};

// The group keeps its edge modifications in a store of its own; every change is announced once,
// a refused one not at all.
TEST(GroupEdgeModsTest, ChangesAreForwardedAndEachIsAnnounced) {
    auto const lock = VtTest::TestLockOwner::create();
    auto const group = Group::create(Range<long long>(0, 100), lock);
    CountingObserver observer;
    group->attach(&observer);
    std::shared_ptr<Parameter<double> const> const opacity = group->opacity();
    std::shared_ptr<Parameter<double> const> const volume = group->volume();

    group->setLeftEdgeModificationLength("Video", SafeRational(10));
    group->addLeftEdgeModification("Video", EdgeModification(opacity, FadeInFunc()));
    group->setRightEdgeModificationLength("Audio", SafeRational(20));
    group->addRightEdgeModification("Audio", EdgeModification(volume, FadeInFunc()));
    // Two lengths and two modifications make four changes. Setting a length counts like adding a
    // modification.
    EXPECT_EQ(observer.count, 4);
    EXPECT_EQ(group->leftEdgeModificationLength("Video"), SafeRational(10));
    EXPECT_EQ(group->rightEdgeModificationLength("Audio"), SafeRational(20));
    ASSERT_EQ(group->leftEdgeModifications("Video").size(), 1U);
    EXPECT_EQ(group->leftEdgeModifications("Video").front().parameter(), opacity);
    // Edges are kept apart within a name: "Video" has a modification on the left and none on the
    // right.
    EXPECT_TRUE(group->rightEdgeModifications("Video").empty());
    auto const names = group->edgeModGroupNames();
    EXPECT_EQ(names->size(), 2U);

    // The same parameter cannot be added twice to one edge under one name, and the refused call
    // leaves the count at 4.
    EXPECT_THROW(group->addLeftEdgeModification("Video", EdgeModification(opacity, FadeInFunc())),
                 VtMediaLibException);
    EXPECT_EQ(observer.count, 4);

    auto const removed = group->removeRightEdgeModification("Audio", volume);
    EXPECT_EQ(removed.parameter(), volume);
    EXPECT_EQ(observer.count, 5);
    EXPECT_TRUE(group->rightEdgeModifications("Audio").empty());
    // The observer is declared after the group and is destroyed first, so it is detached while
    // both still exist.
    group->detach(&observer);
}

} // namespace
