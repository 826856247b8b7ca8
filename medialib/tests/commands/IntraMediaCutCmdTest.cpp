// Cutting a range out of a clip and splitting a clip at a time, through a real project: the pieces and
// their linked partners, the effects' edge modifications at the new edges, the refusals, and the
// written project document after execute and two cycles of undo and redo.
#include "medialib/commands/IntraMediaCutCmd.h"

#include "CommandTestSupport.h"
#include "effects/EffectTestSupport.h"
#include "medialib/commands/SplitCmd.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/effects/Effect.h"
#include "medialib/exceptions/LinkException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/project/EdgeModCommandHandler.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/VisualMedia.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace VtMediaLib;
using VtTest::CommandFixture;
using VtTest::Runner;
using VtTest::SetUpCommand;

namespace {

// A Range is built from a start and a duration but printed here with its end, so Range(200, 100)
// reads "200..300".
std::string rangeText(Range<long long> const& r) {
    return std::to_string(r.start()) + ".." + std::to_string(r.end());
}

// The clips of a track as "start..end" in track order.
std::string clipsOf(Track const& track) {
    std::string text;
    // Each clip is followed by a space, the last one too, so the expected texts end in a space and
    // an empty track gives an empty text.
    for (auto it = track.mediaBegin(); it != track.mediaEnd(); ++it)
        text += rangeText(it->second->trackRange()) + ' ';
    return text;
}

// An effect kind whose copy carries its edge modifications and lengths, as the catalogue effects' do.
class EdgeEffect : public EffectsTest::PlainEffect {
public:
    using PlainEffect::PlainEffect;
    // The piece behind a cut is a copy of the clip with copies of its effects. The edge lengths
    // that the tests expect on that piece depend on this constructor carrying them over.
    EdgeEffect(EdgeEffect const& other) : PlainEffect(other) {
        // Held in a local for the whole loop: a temporary owner inside the range expression could
        // be gone before the first pass.
        auto const groups = other.edgeModGroupNames();
        for (auto const& group : *groups) {
            for (auto const& m : other.leftEdgeModifications(group))
                addLeftEdgeModification(group, m);
            for (auto const& m : other.rightEdgeModifications(group))
                addRightEdgeModification(group, m);
            setLeftEdgeModificationLength(group, other.leftEdgeModificationLength(group));
            setRightEdgeModificationLength(group, other.rightEdgeModificationLength(group));
        }
    }
    // Without this override a copy made through the base class would be a PlainEffect and skip the
    // constructor above.
    EdgeEffect* clone() const override { return new EdgeEffect(*this); }
};

struct Project : CommandFixture {
    Project() : CommandFixture(3, Runner::Project) {}

    // Runs a setup edit as a command of the project.
    void edit(std::function<void(CommandHandler&)> run) {
        execute(std::make_shared<SetUpCommand>(std::move(run)));
    }

    // An effect on `clip` covering its own ticks [from, to), with a fade group "Video" of the given lengths.
    std::shared_ptr<Effect> addEffect(std::shared_ptr<Media> const& clip, long long from, long long to,
                                      SafeRational left, SafeRational right) {
        auto effect = std::make_shared<EdgeEffect>("fx", std::weak_ptr<ThreadSafe const>(project));
        // An effect's range is given in the time of a clip parameter, not in clip ticks, so it is
        // converted through the clip's first parameter. The clip must have at least one. Ticks 150
        // to 300 go in as start 150 and duration 150.
        auto const first = clip->parameterVector()->front();
        effect->setParameterRange(clip->toParameterTimeRange(first, Range<SafeRational>(from, to - from)));
        edit([&](CommandHandler& h) {
            h.addEffect(std::dynamic_pointer_cast<Effectable const>(clip), effect);
            auto* const edges = h.edgeModCommandHandler();
            // Both edges get a modification of the same parameter, and only then their lengths,
            // which are what edgeLengths reads back.
            edges->addLeftEdgeModification("Video", effect, EdgeModification(level, FadeInFunc()));
            edges->addRightEdgeModification("Video", effect, EdgeModification(level, FadeInFunc()));
            edges->setLeftEdgeModificationLength("Video", effect, left);
            edges->setRightEdgeModificationLength("Video", effect, right);
        });
        return effect;
    }

    // The initializer uses the project of the base class, which is complete before the members are
    // built. The effects added through one fixture share this parameter.
    std::shared_ptr<InterpolatingParam<double>> level = std::make_shared<InterpolatingParam<double>>(
        std::weak_ptr<ThreadSafe const>(project), "level", nullptr);
};

// Each effect's "Video" lengths as "left/right", in effect order.
std::string edgeLengths(Media const& clip) {
    // The cast to a reference throws if the clip cannot hold effects. Lengths print as fractions
    // with a bar between left and right, so 5 and 7 give "5/1|7/1 ".
    auto const& effects = dynamic_cast<Effectable const&>(clip);
    std::ostringstream out;
    for (int i = 0; i < effects.numEffects(); ++i) {
        auto const effect = effects.effectAtIndex(i);
        out << effect->leftEdgeModificationLength("Video") << '|'
            << effect->rightEdgeModificationLength("Video") << ' ';
    }
    return out.str();
}

// The range is a start and a duration; a duration of 0 stands for a split at the start. The
// expected text covers track 0 alone, as the test works out track 1 from the range.
struct CutCase {
    std::string name;
    Range<long long> range;
    std::string track0;
};

// The clip that is cut lies at 100..400 between two others that must stay. The range 101 with
// duration 298 ends at 399 and so leaves one tick on either side.
std::vector<CutCase> const kCuts = {
    {"SplitInside", {250, 0}, "0..50 100..250 250..400 500..600 "},
    {"CutARange", {200, 100}, "0..50 100..200 300..400 500..600 "},
    {"SplitOneTickAfterStart", {101, 0}, "0..50 100..101 101..400 500..600 "},
    {"CutAllButTheEdgeTicks", {101, 298}, "0..50 100..101 399..400 500..600 "},
};

class IntraMediaCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(IntraMediaCut, CutsTheClipAndItsLinkedClipAndLinksThePieces) {
    Project p;
    p.place(0, 0, 50);
    auto const clip = p.place(0, 100, 300);
    auto const partner = p.place(1, 100, 300);
    CommandFixture::link(clip, partner);
    p.place(0, 500, 100);
    auto const range = GetParam().range;
    // A split is written as a cut of no duration, and both commands offer the same way to get the
    // created clips.
    auto const command = range.duration() == 0 ? SplitCmd::create(p.tracks[0], range.start())
                                               : IntraMediaCutCmd::create(p.tracks[0], range);

    VtTest::roundTrip(p, command);

    EXPECT_EQ(clipsOf(*p.tracks[0]), GetParam().track0);
    // The partner has the same ticks as the clip, so it leaves 100 to the start of the cut and the
    // end of the cut to 400. For the cut 200..300 that gives "100..200 300..400 ".
    std::string const track1 = rangeText(Range<long long>(100, range.start() - 100)) + ' ' +
                               rangeText(Range<long long>(range.end(), 400 - range.end())) + ' ';
    EXPECT_EQ(clipsOf(*p.tracks[1]), track1);
    auto const created = command->getCreatedMedias();
    // One new clip per track: the front one belongs to the clip that was cut, the back one to its
    // partner. The originals remain as the first pieces and are not listed.
    ASSERT_EQ(created->size(), 2u);
    auto const cloneOfClip = created->front();
    auto const cloneOfPartner = created->back();
    // The same objects came back with the redo, each on its own track.
    EXPECT_EQ(p.tracks[0]->mediaAtTime(range.end()).second, cloneOfClip);
    // The end of a range does not belong to it. After a split at 250 the tick 250 therefore finds
    // the piece 250..400 and not 100..250.
    EXPECT_EQ(p.tracks[1]->mediaAtTime(range.end()).second, cloneOfPartner);
    EXPECT_TRUE(cloneOfClip->isLinkedWith(cloneOfPartner));
    EXPECT_TRUE(cloneOfPartner->isLinkedWith(cloneOfClip));
    EXPECT_TRUE(clip->isLinkedWith(partner));
    // Links join the pieces on the same side of the cut. A link from the first piece to the
    // partner's second piece would tie together clips at different times.
    EXPECT_FALSE(clip->isLinkedWith(cloneOfPartner));
    // Each piece shows its own part of the media: the clone starts as far into the media as it was cut.
    EXPECT_EQ(cloneOfClip->trackRange(), Range<long long>(range.end(), 400 - range.end()));
}

INSTANTIATE_TEST_SUITE_P(Cuts, IntraMediaCut, ::testing::ValuesIn(kCuts),
                         [](auto const& info) { return info.param.name; });

// A refused command. For a split only the start of the range is used, and the exception carries
// that time; for a cut it carries the whole range.
struct RefusalCase {
    std::string name;
    Range<long long> range;
    bool split;
    std::string message;
};

// The clips lie at 100..400 and 500..600. A cut ending at 400 counts as spanning, because tick 400
// is no longer in the clip. A cut from the gap at 450 into the clip at 550 also gets the spanning
// message, while 420..450, with both ends in the gap, gets the one about its start.
std::vector<RefusalCase> const kRefusals = {
    {"SplitAtTheClipStart", {100, 0}, true, "unable to split"},
    {"SplitAtTheClipEnd", {400, 0}, true, "unable to split"},
    {"SplitInAGap", {450, 0}, true, "unable to split"},
    {"SplitBeforeEveryClip", {-5, 0}, true, "unable to split"},
    {"CutEndingAtTheClipEnd", {200, 200}, false, "range for intramedia cut spans multiple medias"},
    {"CutOverTwoClips", {300, 250}, false, "range for intramedia cut spans multiple medias"},
    {"CutFromAGapIntoAClip", {450, 100}, false, "range for intramedia cut spans multiple medias"},
    {"CutInsideAGap", {420, 30}, false, "intramedia cut range doesn't start in a media"},
    {"CutFromTheClipStart", {100, 50}, false, "trying to do an intramedia cut on clip boundaries"},
    {"EmptyCutAtTheClipStart", {100, 0}, false, "trying to do an intramedia cut on clip boundaries"},
};

class IntraMediaCutRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(IntraMediaCutRefusal, ThrowsAndChangesNothing) {
    Project p;
    auto const clip = p.place(0, 100, 300);
    CommandFixture::link(clip, p.place(1, 100, 300));
    p.place(0, 500, 100);
    std::string const before = p.written();
    auto const& c = GetParam();
    if (c.split) {
        auto const command = SplitCmd::create(p.tracks[0], c.range.start());
        // Caught by hand instead of with EXPECT_THROW, because the message and the value inside
        // the exception are checked too.
        try {
            p.execute(command);
            ADD_FAILURE() << "no exception";
        } catch (ValueException<long long> const& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(e.getValue(), c.range.start());
        }
        // A refused command must not report any clips as created.
        EXPECT_TRUE(command->getCreatedMedias()->empty());
    } else {
        auto const command = IntraMediaCutCmd::create(p.tracks[0], c.range);
        try {
            p.execute(command);
            ADD_FAILURE() << "no exception";
        } catch (ValueException<Range<long long>> const& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(e.getValue(), c.range);
        }
        EXPECT_TRUE(command->getCreatedMedias()->empty());
    }
    EXPECT_TRUE(p.written() == before);
}

INSTANTIATE_TEST_SUITE_P(Refusals, IntraMediaCutRefusal, ::testing::ValuesIn(kRefusals),
                         [](auto const& info) { return info.param.name; });

TEST(IntraMediaCutLinks, ALinkedClipElsewhereOnItsTrackIsRefusedAndNothingChanges) {
    Project p;
    auto const clip = p.place(0, 100, 300);
    // Linked while both lay at 100, then the partner was laid at 150 without its link being told.
    auto const partner = p.clip(300);
    // The partner is on no track yet, so its start is set through ParentlessMedia. It then equals
    // the clip's 100 at the moment of linking.
    ParentlessMedia(partner).setTrackStart(100);
    CommandFixture::link(clip, partner);
    p.tracks[1]->addMedia(partner, 150);
    std::string const before = p.written();
    auto const command = SplitCmd::create(p.tracks[0], 250);
    // 250 lies inside both 100..400 and 150..450, so the partner could be split there. The refusal
    // comes from the two clips no longer lying at the same place.
    EXPECT_THROW(p.execute(command), LinkException);
    EXPECT_TRUE(p.written() == before);
    EXPECT_EQ(clipsOf(*p.tracks[0]), "100..400 ");
    EXPECT_EQ(clipsOf(*p.tracks[1]), "150..450 ");
}

TEST(IntraMediaCutEffects, EffectsAcrossTheSplitLoseThatEdgeOnly) {
    Project p;
    auto const clip = p.place(0, 100, 300);
    // In the clip's own ticks (the split falls at 150): across the split, ending at it, starting at it.
    p.addEffect(clip, 0, 300, 5, 7);
    p.addEffect(clip, 0, 150, 4, 6);
    p.addEffect(clip, 150, 300, 3, 2);
    // Fractional lengths keep their fraction of a tick.
    p.addEffect(clip, 10, 290, SafeRational(5, 2), SafeRational(7, 3));
    auto const command = SplitCmd::create(p.tracks[0], 250);

    VtTest::roundTrip(p, command);

    // The clip has no linked partner here, so the front of the list is its second piece.
    auto const piece = command->getCreatedMedias()->front();
    // The effect across the split keeps 5 on the first piece and 7 on the second, with 0 at the
    // new edges. For the fractional one the new edges keep what is left over whole ticks: 7/3
    // becomes 1/3 and 5/2 becomes 1/2. The effects that merely touch the split keep both lengths
    // on both pieces.
    EXPECT_EQ(edgeLengths(*clip), "5/1|0/1 4/1|6/1 3/1|2/1 5/2|1/3 ");
    EXPECT_EQ(edgeLengths(*piece), "0/1|7/1 4/1|6/1 3/1|2/1 1/2|7/3 ");
}

// An effect without an end that begins before its clip (as one a script adds can) runs to the last
// tick: a split inside the clip takes it across, with no overflow on the way.
TEST(IntraMediaCutEffects, AnEffectWithoutEndFromBeforeTheClipRunsAcrossTheSplit) {
    Project p;
    auto const clip = p.place(0, 100, 300);
    auto effect = std::make_shared<EdgeEffect>("fx", std::weak_ptr<ThreadSafe const>(p.project));
    auto const first = clip->parameterVector()->front();
    // The duration of -1 means that there is no end, and the start lies 30 ticks before the clip.
    // An end worked out as start plus duration would be wrong for such a range.
    effect->setParameterRange(clip->toParameterTimeRange(first, Range<SafeRational>(-30, -1)));
    p.edit(
        [&](CommandHandler& h) { h.addEffect(std::dynamic_pointer_cast<Effectable const>(clip), effect); });
    auto const command = SplitCmd::create(p.tracks[0], 250);

    VtTest::roundTrip(p, command);

    EXPECT_EQ(clipsOf(*p.tracks[0]), "100..250 250..400 ");
    // The second piece has to carry the effect as well, since it has no end before the split.
    EXPECT_EQ(dynamic_cast<Effectable const&>(*command->getCreatedMedias()->front()).numEffects(), 1);
}

TEST(IntraMediaCutEffects, AnEffectInsideTheCutRangeKeepsItsEdgesOnBothPieces) {
    Project p;
    auto const clip = p.place(0, 100, 300);
    p.addEffect(clip, 120, 180, 5, 7); // ticks 220..280 on the track, inside the cut 200..300
    auto const command = IntraMediaCutCmd::create(p.tracks[0], Range<long long>(200, 100));

    VtTest::roundTrip(p, command);

    // The cut runs from 100 to 200 in the clip's own ticks and the effect from 120 to 180, so
    // neither new edge falls inside the effect and no length is dropped.
    EXPECT_EQ(edgeLengths(*clip), "5/1|7/1 ");
    EXPECT_EQ(edgeLengths(*command->getCreatedMedias()->front()), "5/1|7/1 ");
    EXPECT_EQ(clipsOf(*p.tracks[0]), "100..200 300..400 ");
}

TEST(IntraMediaCutXml, NamesTheTrackTheClipAndTheRange) {
    Project p;
    auto const clip = p.place(0, 100, 300);
    auto const command = SplitCmd::create(p.tracks[0], 250);
    // The command was given a track and a time but no clip. It is run before it is written, so
    // that the clip it found can be named.
    p.execute(command);
    std::ostringstream out;
    XMLOptions options(out);
    command->toXML(options, 0, std::string());
    std::ostringstream expected;
    // Both addresses are taken from the Track and Media pointers themselves. A cast from another
    // base class could give a different address for the same object.
    expected << "track=\"" << static_cast<void const*>(p.tracks[0].get()) << "\" media=\""
             << static_cast<void const*>(clip.get()) << "\" start=\"250\" duration=\"0\"";
    // The text is searched for two fragments, so further attributes do not matter. A split is
    // written under the name of the cut, with a duration of 0.
    EXPECT_NE(out.str().find("<IntraMediaCutCmd"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(expected.str()), std::string::npos) << out.str();
}

} // namespace

namespace {

TEST(IntraMediaCutEdges, TheClipKeepsItsStartEdgeAndItsEndEdgeGoesToTheLastPiece) {
    Project p;
    auto const clip = p.place(0, 100, 300);
    // This is the clip itself seen through another interface, so after the cut it shows the edges
    // of the first piece.
    std::shared_ptr<EdgeModifiable const> const edges = std::dynamic_pointer_cast<EdgeModifiable const>(clip);
    auto const opacity = std::dynamic_pointer_cast<VisualMedia const>(clip)->opacity();
    p.edit([&](CommandHandler& h) {
        h.edgeModCommandHandler()->addLeftEdgeModification("Fade", edges,
                                                           EdgeModification(opacity, FadeInFunc()));
        h.edgeModCommandHandler()->addRightEdgeModification("Fade", edges,
                                                            EdgeModification(opacity, FadeInFunc()));
        h.edgeModCommandHandler()->setLeftEdgeModificationLength("Fade", edges, 5);
        h.edgeModCommandHandler()->setRightEdgeModificationLength("Fade", edges, 7);
    });
    auto const command = IntraMediaCutCmd::create(p.tracks[0], Range<long long>(200, 50));

    VtTest::roundTrip(p, command);

    auto const& last = dynamic_cast<EdgeModifiable const&>(*command->getCreatedMedias()->front());
    EXPECT_EQ(edges->leftEdgeModificationLength("Fade"), SafeRational(5));
    // At the new edge of a clip the modifications go away together with their length. The cut
    // 200..250 leaves the pieces 100..200 with the start fade of 5 and 250..400 with the end fade
    // of 7.
    EXPECT_EQ(edges->rightEdgeModificationLength("Fade"), SafeRational(0));
    EXPECT_TRUE(edges->rightEdgeModifications("Fade").empty());
    EXPECT_EQ(last.leftEdgeModificationLength("Fade"), SafeRational(0));
    EXPECT_TRUE(last.leftEdgeModifications("Fade").empty());
    EXPECT_EQ(last.rightEdgeModificationLength("Fade"), SafeRational(7));
    EXPECT_EQ(last.rightEdgeModifications("Fade").size(), 1u);
}

} // namespace
