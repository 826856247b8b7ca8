// The media filters on the real clip kinds of a project, with a callout type list of the test's own
// in the resources folder (the list is read once per process).
#include "actionlib/ActionBin.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/InternalZuProject.h"
#include "actionlib/Modifier.h"
#include "actionlib/TransitionDescription.h"
#include "editor/core/mediafilters/ActionFilter.h"
#include "editor/core/mediafilters/AutoframeFilter.h"
#include "editor/core/mediafilters/CalloutType.h"
#include "editor/core/mediafilters/ClipSpeedFilter.h"
#include "editor/core/mediafilters/EdgeTransitionFilter.h"
#include "editor/core/mediafilters/EffectFilter.h"
#include "editor/core/mediafilters/MediaFilterPair.h"
#include "editor/core/mediafilters/ScreenRecordingFilter.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/datatypes/Settings.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/CalloutDrawings.h"
#include "support/RealClipKinds.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace VtEditor;
using namespace VtMediaLib;
using VtTest::ClipKind;

namespace {

// The resources folder of this program: a callout type list where a "marker-pen" drawing is a
// highlighter, as a template may add.
class CalloutListEnvironment : public ::testing::Environment {
public:
    // Googletest runs this before the first test, so the variable and the file are in place before
    // anything reads the list. As the list is read only once, setting them later would have no
    // effect.
    void SetUp() override {
        ::setenv("VELTRANO_RESOURCES", m_folder.path().c_str(), 1);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test can read it.
        std::ofstream(m_folder.file("calloutindices.plist"))
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>marker-pen</key><dict><key>type</key><string>Highlighter</string></dict>"
               "<key>speech-bubble</key><dict><key>type</key><string>Callout</string></dict>"
               "</dict></plist>\n";
    }
    void TearDown() override { ::unsetenv("VELTRANO_RESOURCES"); }

private:
    // Lives as long as the environment object, which googletest owns and deletes, so the folder
    // outlasts the tests that read from it.
    VtMediaLibTest::ScratchFolder m_folder;
};

::testing::Environment* const kCalloutList = ::testing::AddGlobalTestEnvironment(new CalloutListEnvironment);

// Googletest builds a new fixture for each test, so the project and its clips are never shared
// between tests. The callout type list is shared, as it belongs to the process.
class MediaFiltersTest : public ::testing::Test {
protected:
    // Clips go on track 0 at 100, 200, 300 and so on. With the default duration of 60 that leaves
    // a gap of 40 between neighbours; a duration above 100 would run into the next clip.
    std::shared_ptr<Media> clip(ClipKind kind, long long duration = 60) {
        m_next += 100;
        return kinds.place(kind, 0, m_next, duration);
    }

    // Places a callout and then gives it a drawing whose root is of the given kind, the name that
    // is looked up in the type list. The drawing is changed inside an edit of the project.
    std::shared_ptr<Media> callout(std::string const& rootKind) {
        auto const made = std::dynamic_pointer_cast<Callout>(clip(ClipKind::Callout));
        kinds.edit([&](CommandHandler&) { VtEditorTest::drawCallout(*made, kinds.project, rootKind); });
        return made;
    }

    // An effect of the kind over [start, start + duration) of the clip's parameter time.
    void addEffect(std::shared_ptr<Media> const& media, std::string const& name, long long start,
                   long long duration) {
        auto const effect =
            std::make_shared<GenericEffect>(name, std::weak_ptr<ThreadSafe const>(kinds.project));
        // The second value is a duration, not an end: 40 and 20 cover 40 to 60.
        effect->setParameterRange(Range<RationalTime>(RationalTime(start), RationalTime(duration)));
        kinds.execute(AddEffectCmd::create(std::dynamic_pointer_cast<Effectable>(media), effect));
    }

    VtTest::RealKindsProject kinds;

private:
    long long m_next = 0;
};

// The refusal depends on the type the list gives to the drawing kind, not on the kind's name:
// "marker-pen" is a highlighter only because the test's list says so.
TEST_F(MediaFiltersTest, FrameEffectIsRefusedOnHighlighterCallouts) {
    EffectFilter const frame(EffectDef::frameEffectName, 0, false);
    EXPECT_FALSE(frame.acceptsMedia(callout("marker-pen")));
    EXPECT_TRUE(frame.acceptsMedia(callout("speech-bubble")));
    // A kind the list does not know has no type, and so takes the frame.
    EXPECT_TRUE(frame.acceptsMedia(callout("cloud")));
    EXPECT_EQ("Highlighter", calloutType(*std::dynamic_pointer_cast<Callout const>(callout("marker-pen"))));
    // A callout as the fixture places it, without a drawing from the test, also has an empty type
    // rather than causing a failure.
    EXPECT_EQ("", calloutType(*std::dynamic_pointer_cast<Callout const>(clip(ClipKind::Callout))));

    // The same callout takes a glow, so being a highlighter by type rules out the frame and not
    // effects in general.
    EffectFilter const glow(EffectDef::glowEffectName, 0, false);
    EXPECT_TRUE(glow.acceptsMedia(callout("marker-pen")));
}

// Without the callout type list no callout has a type (a highlighter then takes the frame), nothing
// fails, and the missing list is reported by name. The list is read once per process, so the case
// runs in a fresh one.
TEST_F(MediaFiltersTest, AMissingCalloutListIsReportedAndGivesNoTypes) {
    // The threadsafe style starts the program anew for the child. A merely forked child would
    // inherit a list that an earlier test had already read, and the empty folder would go
    // unnoticed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if the callout got no type and the frame was accepted. The inner
    // block ends before std::exit, which does not destroy local objects, so the scratch folder
    // still gets cleaned up. The message is matched against the child's error output.
    EXPECT_EXIT(
        {
            int status = 1;
            {
                VtMediaLibTest::ScratchFolder const empty;
                ::setenv("VELTRANO_RESOURCES", empty.path().c_str(), 1);
                auto const highlighter = callout("marker-pen");
                bool const typed =
                    !calloutType(*std::dynamic_pointer_cast<Callout const>(highlighter)).empty();
                bool const refused =
                    !EffectFilter(EffectDef::frameEffectName, 0, false).acceptsMedia(highlighter);
                status = typed || refused ? 1 : 0;
            }
            std::exit(status);
        },
        ::testing::ExitedWithCode(0), "The resource list \"calloutindices.plist\" in .* is missing");
}

// Neither drawing kind is in the test's list, so these refusals do not come from a listed type.
// They also cover the glow, which a listed highlighter does accept.
TEST_F(MediaFiltersTest, BlurAndHighlightDrawingsTakeNoEffect) {
    for (std::string const& name :
         {EffectDef::glowEffectName, EffectDef::frameEffectName, EffectDef::sepiaEffectName}) {
        SCOPED_TRACE(name);
        EffectFilter const filter(name, 0, false);
        EXPECT_FALSE(filter.acceptsMedia(callout("blur-rectangle")));
        EXPECT_FALSE(filter.acceptsMedia(callout("highlight-rectangle")));
    }
    EXPECT_FALSE(EffectFilter(EffectDef::glowEffectName, 0, false).acceptsMedia(nullptr));
}

// Pitch needs a clip with sound and glow one with a picture, so a joined clip takes pitch while a
// plain movie clip does not. A caption takes no glow, and an unknown effect name is refused
// without an error.
TEST_F(MediaFiltersTest, EffectKindMustSuitTheClip) {
    struct Case {
        std::string effect;
        ClipKind kind;
        bool accepts;
    } const cases[] = {
        {EffectDef::pitchEffectName, ClipKind::Video, false},
        {EffectDef::pitchEffectName, ClipKind::Unified, true},
        {EffectDef::pitchEffectName, ClipKind::Audio, true},
        {EffectDef::glowEffectName, ClipKind::Audio, false},
        {EffectDef::glowEffectName, ClipKind::Image, true},
        {EffectDef::glowEffectName, ClipKind::Caption, false},
        {"NoSuchEffect", ClipKind::Video, false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.effect + " on " + VtTest::kindName(c.kind));
        // Each case gets a new clip, so no effect from an earlier case can influence the answer.
        EXPECT_EQ(c.accepts, EffectFilter(c.effect, 0, false).acceptsMedia(clip(c.kind)));
    }
}

// With the at-time flag a same-kind effect covering the time refuses; without it only a clip with no
// gap left refuses.
TEST_F(MediaFiltersTest, SameKindEffectsLeaveRoomOrNot) {
    auto const movie = clip(ClipKind::Video);
    long long const start = movie->trackRange().start();
    // The clip shows its file from tick 30: its parameter time runs from 30 to 90.
    addEffect(movie, EffectDef::glowEffectName, 40, 20);
    // The filter must convert timeline time to parameter time. start + 15 is 30 + 15 = 45, inside
    // the effect's 40 to 60, so it refuses. start + 40 is 70, past the effect, so it accepts.
    // Without the flag the free stretches 30 to 40 and 60 to 90 are enough.
    EXPECT_FALSE(EffectFilter(EffectDef::glowEffectName, start + 15, true).acceptsMedia(movie));
    EXPECT_TRUE(EffectFilter(EffectDef::glowEffectName, start + 15, false).acceptsMedia(movie));
    EXPECT_TRUE(EffectFilter(EffectDef::glowEffectName, start + 40, true).acceptsMedia(movie));

    auto const full = clip(ClipKind::Video);
    // An effect with this range leaves no gap on the clip, so the filter refuses even without the
    // at-time flag.
    addEffect(full, EffectDef::glowEffectName, -134217728, -1);
    EXPECT_FALSE(
        EffectFilter(EffectDef::glowEffectName, full->trackRange().start(), false).acceptsMedia(full));
}

// The filter is not const here because acceptsMedia also stores what it found. The other getters
// describe the clip asked about last, so they must be read before the next call.
TEST_F(MediaFiltersTest, ScreenRecordingFilterDescribesTheLastClip) {
    ScreenRecordingFilter filter;
    auto const recording = clip(ClipKind::ScreenRecording);
    // Two effects are added but only the cursor one is counted, hence the expected 1.
    addEffect(recording, EffectDef::cursorHilightEffectName, -134217728, -1);
    addEffect(recording, EffectDef::glowEffectName, -134217728, -1);
    EXPECT_TRUE(filter.acceptsMedia(recording));
    EXPECT_TRUE(filter.mediaHasCursorData());
    EXPECT_NE(nullptr, filter.screenMetaDataProvider());
    EXPECT_EQ(1, filter.numCursorEffects());

    // Refusing a clip must also clear the earlier results, or the movie would seem to have the
    // recording's cursor data and effect count.
    EXPECT_FALSE(filter.acceptsMedia(clip(ClipKind::Video)));
    EXPECT_FALSE(filter.mediaHasCursorData());
    EXPECT_FALSE(filter.mediaSupportsCursorOpacity());
    EXPECT_EQ(0, filter.numCursorEffects());

    // These kinds are no plain movie clips; the filter has to refuse them without failing.
    for (ClipKind kind : {ClipKind::Group, ClipKind::Caption, ClipKind::Audio})
        EXPECT_FALSE(filter.acceptsMedia(clip(kind))) << VtTest::kindName(kind);
}

TEST_F(MediaFiltersTest, PairAsksTheSecondOnlyWhenTheFirstAccepts) {
    auto const recording = clip(ClipKind::ScreenRecording);
    // The test keeps its own pointer to the second filter, because that filter's stored state
    // shows whether it was asked.
    auto const second = std::make_shared<ScreenRecordingFilter>();
    MediaFilterPair const refused(std::make_shared<EffectFilter>(EffectDef::pitchEffectName, 0, false),
                                  second);
    EXPECT_FALSE(refused.acceptsMedia(recording));
    // Still false although the clip is a recording: the pitch effect refused first, so the second
    // filter never looked at it. This check has to come before the accepting pair below, which
    // changes the shared filter.
    EXPECT_FALSE(second->mediaHasCursorData());
    MediaFilterPair const both(std::make_shared<EffectFilter>(EffectDef::cursorHilightEffectName, 0, false),
                               second);
    EXPECT_TRUE(both.acceptsMedia(recording));
    EXPECT_TRUE(second->mediaHasCursorData());
    EXPECT_FALSE(both.acceptsMedia(clip(ClipKind::Video)));
}

// Being a movie is not enough; the clip must be a recording.
TEST_F(MediaFiltersTest, AutoframeTakesRecordingMoviesOnly) {
    AutoframeFilter const filter;
    EXPECT_TRUE(filter.acceptsMedia(clip(ClipKind::ScreenRecording)));
    EXPECT_FALSE(filter.acceptsMedia(clip(ClipKind::Video)));
    EXPECT_FALSE(filter.acceptsMedia(clip(ClipKind::Image)));
}

TEST_F(MediaFiltersTest, ClipSpeedFilterAcceptsUntilClipSpeedIsApplied) {
    auto const movie = clip(ClipKind::Video);
    auto const* metaData = dynamic_cast<SubProject const*>(movie.get());
    // A new clip has no entry at all. The filter creates it, set to false, the first time it is
    // asked, so even a query through a const filter changes the clip's metadata.
    EXPECT_EQ(nullptr, metaData->metaDataAttribute<bool>("clipSpeedAttribute"));
    ClipSpeedFilter const filter;
    EXPECT_TRUE(filter.acceptsMedia(movie));
    auto const flag = metaData->metaDataAttribute<bool>("clipSpeedAttribute");
    ASSERT_NE(nullptr, flag);
    EXPECT_FALSE(flag->value());
    // Both are the same object, so the helper hands out the existing flag and does not make a
    // second one. That is why setting it below changes the filter's answer.
    EXPECT_EQ(flag, ClipSpeedUtil::clipSpeedAttributeForMedia(movie));
    flag->setValue(true);
    EXPECT_FALSE(filter.acceptsMedia(movie));

    // An entry of that name that is not a flag is replaced by one.
    auto const other = clip(ClipKind::Image);
    // Stores text under the flag's name, so looking for a flag finds an entry of the wrong type.
    dynamic_cast<SubProject const*>(other.get())->addMetaData<std::string>("clipSpeedAttribute", "yes");
    EXPECT_TRUE(filter.acceptsMedia(other));
}

// A joined clip's picture and sound take over its flag through commands when it is separated: they
// get their entries, false, with the joined clip's.
TEST_F(MediaFiltersTest, AJoinedClipsFlagComesWithFlagsOfItsPictureAndSound) {
    auto const joined = std::dynamic_pointer_cast<UnifiedMedia const>(clip(ClipKind::Unified));
    ASSERT_NE(nullptr, joined);
    // This call has to come first: it creates the entries that the lookup on the parts below
    // expects to find.
    EXPECT_FALSE(ClipSpeedUtil::clipSpeedAttributeForMedia(joined)->value());
    // An ASSERT inside the lambda leaves only the lambda, and a callback that never ran would
    // check nothing. Counting the finished parts makes both cases visible at the end.
    int parts = 0;
    joined->accessInternals([&](std::shared_ptr<AudioMedia const> const& audio,
                                std::shared_ptr<VisualMedia const> const& visual) {
        // Both pointers are converted to the common base type, so one loop can handle the sound
        // and the picture.
        for (std::shared_ptr<Media const> const& part :
             {std::shared_ptr<Media const>(audio), std::shared_ptr<Media const>(visual)}) {
            auto const flag = ClipSpeedUtil::existingClipSpeedAttribute(part);
            ASSERT_NE(nullptr, flag);
            EXPECT_FALSE(flag->value());
            ++parts;
        }
    });
    EXPECT_EQ(2, parts);
}

TEST_F(MediaFiltersTest, ActionFilterNeedsTheRightBinAndParameters) {
    auto const zu = ZuMediaLib::InternalZuProject::create(kinds.project);
    ZuMediaLib::ActionDescription opacity;
    opacity.addParameterRange(
        ZuMediaLib::ActionDescription::RangeDescription("opacity", ZuMediaLib::OrigToModified(), "0.5"));
    ZuMediaLib::ActionDescription missing;
    missing.addParameterRange(ZuMediaLib::ActionDescription::RangeDescription(
        "nosuchparameter", ZuMediaLib::OrigToModified(), "1"));
    // With no parameters asked for, only the bin decides, which separates that rule from the
    // parameter check.
    ZuMediaLib::ActionDescription const empty;

    auto const movie = clip(ClipKind::Video);
    auto const sound = clip(ClipKind::Audio);
    // The first two lines use the same clip and bin, so only the parameter name makes the
    // difference. After that a movie is refused for the sound bin, a sound clip for the other bin,
    // and a joined clip is accepted for the latter.
    EXPECT_TRUE(ActionFilter(opacity, zu->actionBin(), zu).acceptsMedia(movie));
    EXPECT_FALSE(ActionFilter(missing, zu->actionBin(), zu).acceptsMedia(movie));
    EXPECT_FALSE(ActionFilter(empty, zu->audioActionBin(), zu).acceptsMedia(movie));
    EXPECT_TRUE(ActionFilter(empty, zu->audioActionBin(), zu).acceptsMedia(sound));
    EXPECT_FALSE(ActionFilter(empty, zu->actionBin(), zu).acceptsMedia(sound));
    EXPECT_TRUE(ActionFilter(empty, zu->actionBin(), zu).acceptsMedia(clip(ClipKind::Unified)));
    // A group is not refused but throws, so callers have to keep groups away from this filter or
    // catch the error.
    EXPECT_THROW(ActionFilter(empty, zu->actionBin(), zu).acceptsMedia(clip(ClipKind::Group)),
                 std::runtime_error);
}

TEST_F(MediaFiltersTest, EdgeTransitionFilterNeedsEveryModifiedParameter) {
    ZuMediaLib::TransitionDescription fade;
    fade.addModifier(
        ZuMediaLib::TransitionDescription::ModifierDescription("opacity", FadeInFunc(), FadeOutFunc()));
    // A copy of the fade with one unknown parameter added: the known one still fits the picture,
    // yet a single parameter that the clip lacks is enough for a refusal.
    ZuMediaLib::TransitionDescription missing(fade);
    missing.addModifier(ZuMediaLib::TransitionDescription::ModifierDescription("nosuchparameter",
                                                                               FadeInFunc(), FadeOutFunc()));
    EXPECT_TRUE(EdgeTransitionFilter(fade).acceptsMedia(clip(ClipKind::Image)));
    EXPECT_FALSE(EdgeTransitionFilter(missing).acceptsMedia(clip(ClipKind::Image)));
    EXPECT_FALSE(EdgeTransitionFilter(fade).acceptsMedia(clip(ClipKind::Audio)));
}

// The list the editor ships, found where the program finds it (the resources folder beside the
// programs), gives every drawing kind of the model and the templates its type.
TEST(CalloutIndices, ShippedListTypesTheDrawingKinds) {
    ::unsetenv("VELTRANO_RESOURCES");
    // Reads the file directly instead of through calloutType, whose list is read once per process
    // and may already be the test's own.
    auto const list = Settings::create("calloutindices.plist");
    ASSERT_TRUE(list);
    struct Case {
        char const* kind;
        char const* type;
    } const cases[] = {{"blur-rectangle", "Blur"},          {"highlight-rectangle", "Highlighter"},
                       {"speech-bubble-object", "Callout"}, {"text-rectangle", "Text"},
                       {"arrow-object", "Arrow"},           {"rounded-rectangle-object", "Shape"}};
    for (auto const& c : cases)
        EXPECT_EQ(c.type, list->subValue(c.kind, "type", std::string())) << c.kind;
}

} // namespace
