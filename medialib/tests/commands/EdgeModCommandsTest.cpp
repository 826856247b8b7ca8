// Adding, lengthening and removing edge modifications of an effect as commands of a real project:
// undo gives back exactly the edge state before, redo exactly the one after.
#include "StructuralCommandFixture.h"
#include "effects/EffectTestSupport.h"
#include "medialib/commands/AddLeftEdgeModCmd.h"
#include "medialib/commands/AddRightEdgeModCmd.h"
#include "medialib/commands/MoveLeftEdgeModCmd.h"
#include "medialib/commands/MoveRightEdgeModCmd.h"
#include "medialib/commands/RemoveLeftEdgeModCmd.h"
#include "medialib/commands/RemoveRightEdgeModCmd.h"
#include "medialib/edgemods/AuxEdgeModInfo.h"
#include "medialib/edgemods/EdgeModFunc.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/project/EdgeModCommandHandler.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/timeline/VisualTrack.h"

#include <functional>
#include <sstream>
#include <vector>

using namespace VtMediaLib;
using VtStructuralTest::StructuralFixture;

namespace {

// An edge function that remembers the context it was last given.
class ContextFunc : public EdgeModFunc {
public:
    // The copy takes over the remembered context and the count, so a function copied after
    // setAuxInfo starts with a count above 0.
    EdgeModFunc* clone() const override { return new ContextFunc(*this); }
    double execute(SafeRational, double value) const override { return value; }
    std::string ident() const override { return "ContextFunc"; }
    // Keeps the context of the latest call alone, while the counter adds up. The visual media
    // counts as present if its weak pointer is still alive during the call.
    void setAuxInfo(AuxEdgeModInfo const& info) override {
        timeline = info.timeline();
        hadVisualMedia = !info.visualMedia().expired();
        ++attached;
    }
    void xmlAttributes(XMLOptions&) const override {}

    // Weak, so a function held by an effect does not keep the timeline alive.
    std::weak_ptr<Timeline const> timeline;
    // Starts as true so that a later false proves setAuxInfo really ran.
    bool hadVisualMedia = true;
    int attached = 0;
};

// An effect on a visual track with parameters "level" and "gain"; the "Video" group holds a fade of
// "level" at the start edge, lengths 6 and 3.
struct EdgeProject : StructuralFixture {
    // The effect and both parameters are declared further down but are initialised before this
    // body runs.
    EdgeProject() {
        edit([&](CommandHandler& h) {
            h.newVisualMixer(640, 480);
            auto const track = h.newVisualTrack(-1);
            h.addEffect(track, effect);
            h.edgeModCommandHandler()->addLeftEdgeModification("Video", effect,
                                                               EdgeModification(level, FadeInFunc()));
            h.edgeModCommandHandler()->setLeftEdgeModificationLength("Video", effect, 6);
            // The end edge gets a length but no modification, which is why removing "level" from
            // the end edge fails in a test below.
            h.edgeModCommandHandler()->setRightEdgeModificationLength("Video", effect, 3);
        });
    }

    // Every group with its lengths and modifications (parameter name and function kind), both edges.
    std::string state() const {
        std::ostringstream out;
        auto const groups = effect->edgeModGroupNames();
        // A group is skipped when it has no modifications and both lengths are 0. A group with a
        // length alone is still written, so MoveUnknownGroup produces a visible change.
        for (auto const& group : *groups) {
            // An emptied group left behind by an undo is the same as none.
            if (effect->leftEdgeModifications(group).empty() &&
                effect->rightEdgeModifications(group).empty() &&
                effect->leftEdgeModificationLength(group) == SafeRational(0) &&
                effect->rightEdgeModificationLength(group) == SafeRational(0))
                continue;
            out << group << ": left " << effect->leftEdgeModificationLength(group) << " [";
            // The parameter is written as its address, so the texts can be compared within one
            // EdgeProject but not between two.
            for (auto const& m : effect->leftEdgeModifications(group))
                out << m.parameter().get() << ' ' << m.func().ident() << ';';
            out << "] right " << effect->rightEdgeModificationLength(group) << " [";
            for (auto const& m : effect->rightEdgeModifications(group))
                out << m.parameter().get() << ' ' << m.func().ident() << ';';
            out << "]\n";
        }
        return out.str();
    }

    // Used by the member initialisers below; the project belongs to the base class and is
    // therefore built before them.
    std::weak_ptr<ThreadSafe const> lock() const { return project; }
    std::shared_ptr<EffectsTest::PlainEffect> effect =
        std::make_shared<EffectsTest::PlainEffect>("fx", lock());
    std::shared_ptr<InterpolatingParam<double>> level =
        std::make_shared<InterpolatingParam<double>>(lock(), "level", nullptr);
    std::shared_ptr<InterpolatingParam<double>> gain =
        std::make_shared<InterpolatingParam<double>>(lock(), "gain", nullptr);
};

struct EdgeModCommandsRoundTripCase {
    char const* name;
    // Builds the command on demand, because its effect and parameters belong to a project that
    // exists only once the test body runs.
    std::function<std::shared_ptr<Command>(EdgeProject&)> command;
};

std::vector<EdgeModCommandsRoundTripCase> const kEdgeModCommandsCases = {
    {"AddLeftToNewGroup",
     [](EdgeProject& p) {
         // "Audio" does not exist yet. The undo may leave it behind empty, and state() then leaves
         // it out.
         return AddLeftEdgeModCmd::create(p.effect, "Audio", EdgeModification(p.level, FadeInFunc()));
     }},
    {"AddLeftBesideAnother",
     [](EdgeProject& p) {
         // "Video" already fades "level" at the start edge; "gain" is another parameter, so both
         // can stand side by side.
         return AddLeftEdgeModCmd::create(p.effect, "Video", EdgeModification(p.gain, FadeInFunc()));
     }},
    {"AddRightForTheSameParameter",
     [](EdgeProject& p) {
         // "level" is already used at the start edge. A parameter may appear once per edge, so the
         // end edge still takes it.
         return AddRightEdgeModCmd::create(p.effect, "Video", EdgeModification(p.level, FadeInFunc()));
     }},
    {"MoveLeftLonger",
     [](EdgeProject& p) { return MoveLeftEdgeModCmd::create(p.effect, "Video", SafeRational(2)); }},
    {"MoveRightShorter",
     [](EdgeProject& p) { return MoveRightEdgeModCmd::create(p.effect, "Video", SafeRational(-1)); }},
    {"MoveUnknownGroup",
     [](EdgeProject& p) { return MoveRightEdgeModCmd::create(p.effect, "New", SafeRational(5)); }},
    {"RemoveLeft", [](EdgeProject& p) { return RemoveLeftEdgeModCmd::create(p.effect, "Video", p.level); }},
};

class EdgeModRoundTrip : public ::testing::TestWithParam<EdgeModCommandsRoundTripCase> {};

TEST_P(EdgeModRoundTrip, UndoAndRedoGiveBackTheEdgeState) {
    EdgeProject p;
    std::string const before = p.state();
    ASSERT_TRUE(p.project->execute(GetParam().command(p)));
    std::string const after = p.state();
    // Without this check a command that does nothing would pass the loop below.
    EXPECT_NE(before, after);
    // The second cycle shows that an undo does not use up what the command remembered for the next
    // one.
    for (int cycle = 0; cycle < 2; ++cycle) {
        p.project->undo();
        EXPECT_EQ(p.state(), before) << "undo, cycle " << cycle;
        p.project->redo();
        EXPECT_EQ(p.state(), after) << "redo, cycle " << cycle;
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, EdgeModRoundTrip, ::testing::ValuesIn(kEdgeModCommandsCases),
                         [](auto const& info) { return std::string(info.param.name); });

// The fixture already has "level" at the start edge of "Video". The exception must reach the
// caller of execute and leave the edges as they were.
TEST(EdgeModCommands, ASecondModificationOfAParameterOnTheSameEdgeIsRefused) {
    EdgeProject p;
    std::string const before = p.state();
    EXPECT_THROW(p.project->execute(
                     AddLeftEdgeModCmd::create(p.effect, "Video", EdgeModification(p.level, FadeInFunc()))),
                 VtMediaLibException);
    EXPECT_EQ(p.state(), before);
}

TEST(EdgeModCommands, EveryExecutionGivesTheFunctionFreshContext) {
    EdgeProject p;
    ContextFunc func;
    auto const command = AddRightEdgeModCmd::create(p.effect, "Video", EdgeModification(p.gain, func));
    p.project->execute(command);
    p.project->undo();
    p.project->redo();
    auto const mods = p.effect->rightEdgeModifications("Video");
    ASSERT_EQ(mods.size(), 1u);
    // Looks at the function the effect holds now, not at the local one, which the command was
    // merely built from.
    auto const& attached = dynamic_cast<ContextFunc const&>(mods.front().func());
    EXPECT_EQ(attached.timeline.lock(), p.project->timeline());
    // An effect is no visual clip.
    EXPECT_FALSE(attached.hadVisualMedia);
    // Two executions took place but the count is 1: the redo attached a function that had not been
    // through the first execution.
    EXPECT_EQ(attached.attached, 1);
}

// The command takes a delta: 6 + 4 gives 10, and undo goes back to 6.
TEST(EdgeModCommands, UndoOfAMoveSetsTheLengthReadAtTheFirstExecute) {
    EdgeProject p;
    auto const command = MoveLeftEdgeModCmd::create(p.effect, "Video", SafeRational(4));
    p.project->execute(command);
    EXPECT_EQ(p.effect->leftEdgeModificationLength("Video"), SafeRational(10));
    p.project->undo();
    EXPECT_EQ(p.effect->leftEdgeModificationLength("Video"), SafeRational(6));
    // Changed behind the history's back: redo still sets the first length plus the delta.
    p.edit([&](CommandHandler& h) {
        // With the length set to 1 by hand, adding the delta again would give 5. The expected 10
        // shows that the command uses the 6 it read at first.
        h.edgeModCommandHandler()->setLeftEdgeModificationLength("Video", p.effect, 1);
        command->reexecute(&h);
    });
    EXPECT_EQ(p.effect->leftEdgeModificationLength("Video"), SafeRational(10));
}

TEST(EdgeModCommands, AMoveStartsFromTheLimitedLength) {
    EdgeProject p;
    p.edit([&](CommandHandler& h) {
        // The range lasts 10, but lengths 8 and 4 add up to 12. The left length is then reported
        // as 10 - 4 = 6, although 8 was set.
        h.changeEffectParameterRange(p.effect, Range<RationalTime>(RationalTime(0), RationalTime(10)));
        h.edgeModCommandHandler()->setLeftEdgeModificationLength("Video", p.effect, 8);
        h.edgeModCommandHandler()->setRightEdgeModificationLength("Video", p.effect, 4);
    });
    ASSERT_EQ(p.effect->leftEdgeModificationLength("Video"), SafeRational(6));
    p.project->execute(MoveLeftEdgeModCmd::create(p.effect, "Video", SafeRational(1)));
    // 7 and 4 exceed 10 too: the report limits it to 6 again, whatever was stored.
    p.project->undo();
    // Taking the right length away lifts the limit and lets the stored left length show.
    p.edit([&](CommandHandler& h) {
        h.edgeModCommandHandler()->setRightEdgeModificationLength("Video", p.effect, 0);
    });
    // The undo stored the reported 6, not the 8 set at the start; otherwise 8 would be read here.
    EXPECT_EQ(p.effect->leftEdgeModificationLength("Video"), SafeRational(6));
}

TEST(EdgeModCommands, AFailedRemovalKeepsNothing) {
    EdgeProject p;
    // "level" is modified at the start edge alone, so there is nothing to remove at the end edge
    // and execute throws.
    auto const command = RemoveRightEdgeModCmd::create(p.effect, "Video", p.level);
    EXPECT_THROW(p.project->execute(command), VtMediaLibException);
    // A null parameter marks a command that removed nothing.
    EXPECT_FALSE(command->removedModification().parameter());
}

TEST(EdgeModCommands, RedoOfARemovalKeepsTheModificationForTheNextUndo) {
    EdgeProject p;
    auto const command = RemoveLeftEdgeModCmd::create(p.effect, "Video", p.level);
    p.project->execute(command);
    p.project->undo();
    p.project->redo();
    // The redo has to fill the remembered modification again, because the undo below puts back
    // exactly this one.
    EXPECT_EQ(command->removedModification().parameter(), p.level);
    EXPECT_TRUE(p.effect->leftEdgeModifications("Video").empty());
    p.project->undo();
    EXPECT_EQ(p.effect->leftEdgeModifications("Video").size(), 1u);
}

TEST(EdgeModCommands, DebugFormsCarryTheirEdgesNameAndOnlyTheIdentifier) {
    EdgeProject p;
    EdgeModification const fade(p.level, FadeInFunc());
    // The commands are never executed, so the debug form must also work on a fresh command.
    std::vector<std::pair<std::shared_ptr<Command>, std::string>> const cases = {
        {AddLeftEdgeModCmd::create(p.effect, "Video", fade), "AddLeftEdgeModCmd"},
        {AddRightEdgeModCmd::create(p.effect, "Video", fade), "AddRightEdgeModCmd"},
        {MoveLeftEdgeModCmd::create(p.effect, "Video", SafeRational(1)), "MoveLeftEdgeModCmd"},
        {MoveRightEdgeModCmd::create(p.effect, "Video", SafeRational(1)), "MoveRightEdgeModCmd"},
        {RemoveLeftEdgeModCmd::create(p.effect, "Video", p.level), "RemoveLeftEdgeModCmd"},
        {RemoveRightEdgeModCmd::create(p.effect, "Video", p.level), "RemoveRightEdgeModCmd"},
    };
    // An exact match, including the two spaces before the closing slash, which remain where
    // attributes would stand.
    for (auto const& [command, name] : cases)
        EXPECT_EQ(VtStructuralTest::xmlOf(*command), "<" + name + " id=\"1\"  />\n");
}

} // namespace
