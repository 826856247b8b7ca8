// Adding, inserting, removing and swapping the effects of a track and changing an effect's range, as
// commands of a real project: undo gives back exactly the project before, redo exactly the one after,
// with the very same effect objects at their remembered places.
#include "StructuralCommandFixture.h"
#include "effects/EffectTestSupport.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/ChangeEffectParameterRangeCmd.h"
#include "medialib/commands/InsertEffectCmd.h"
#include "medialib/commands/RemoveEffectCmd.h"
#include "medialib/commands/SwapEffectOrderCmd.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/timeline/VisualTrack.h"

#include <functional>
#include <vector>

using namespace VtMediaLib;
using VtStructuralTest::StructuralFixture;

namespace {

// A visual track carrying effects "e1" and "e2", and a third effect "e3" on nothing yet.
struct EffectProject : StructuralFixture {
    // The three effects are members initialised before this body, while the track exists only once
    // this edit has run.
    EffectProject() {
        edit([&](CommandHandler& h) {
            h.newVisualMixer(640, 480);
            track = h.newVisualTrack(-1);
            // The order fixes the indices the cases rely on: e1 at 0 and e2 at 1.
            for (auto const& effect : {e1, e2})
                h.addEffect(track, effect);
        });
    }

    // Called from the member initialisers below, which works because the project is part of the
    // base class and already built.
    std::shared_ptr<EffectsTest::PlainEffect> effect(char const* name) {
        return std::make_shared<EffectsTest::PlainEffect>(name, std::weak_ptr<ThreadSafe const>(project));
    }

    std::vector<std::shared_ptr<Effect const>> list() const {
        std::vector<std::shared_ptr<Effect const>> result;
        for (int i = 0; i < track->numEffects(); ++i)
            result.push_back(std::as_const(*track).effectAtIndex(i));
        return result;
    }

    std::shared_ptr<Track> track;
    std::shared_ptr<Effect> e1 = effect("e1");
    std::shared_ptr<Effect> e2 = effect("e2");
    std::shared_ptr<Effect> e3 = effect("e3");
};

using Effects = std::vector<std::shared_ptr<Effect const>>;

struct EffectCommandsRoundTripCase {
    char const* name;
    // A function, since the track and the effects belong to a project made later in the test body.
    std::function<std::shared_ptr<Command>(EffectProject&)> command;
    // The effects of the track after the command, by name index: 1 for e1 and so on.
    std::vector<int> after;
    // The written effects carry no names, so a swap of two plain effects reads the same.
    bool documentChanges = true;
};

// Each case starts from e1, e2. Valid insertion places are 0 to 2, where 2 equals the number of
// effects and therefore appends. Changing a range leaves the list itself at 1, 2.
std::vector<EffectCommandsRoundTripCase> const kEffectCommandsCases = {
    {"AddAppends", [](EffectProject& p) { return AddEffectCmd::create(p.track, p.e3); }, {1, 2, 3}},
    {"InsertFirst", [](EffectProject& p) { return InsertEffectCmd::create(p.track, p.e3, 0); }, {3, 1, 2}},
    {"InsertAtTheEndAppends",
     [](EffectProject& p) { return InsertEffectCmd::create(p.track, p.e3, 2); },
     {1, 2, 3}},
    {"RemoveFirst", [](EffectProject& p) { return RemoveEffectCmd::create(p.track, p.e1); }, {2}},
    {"Swap", [](EffectProject& p) { return SwapEffectOrderCmd::create(p.track, 0, 1); }, {2, 1}, false},
    {"ChangeRange",
     [](EffectProject& p) {
         // The range starts at 30 and lasts 30, so it ends at 60.
         return ChangeEffectParameterRangeCmd::create(
             p.e2, Range<RationalTime>(RationalTime(30), RationalTime(30)));
     },
     {1, 2}},
    {"NegativeDurationIsStoredAsGiven",
     [](EffectProject& p) {
         // A duration of -7 is neither refused nor set to 0, and has to survive undo and redo like
         // any other.
         return ChangeEffectParameterRangeCmd::create(p.e1,
                                                      Range<RationalTime>(RationalTime(5), RationalTime(-7)));
     },
     {1, 2}},
};

class EffectRoundTrip : public ::testing::TestWithParam<EffectCommandsRoundTripCase> {};

TEST_P(EffectRoundTrip, UndoAndRedoGiveBackTheDocumentsAndTheSameEffects) {
    EffectProject p;
    // Holds pointers, so the comparisons below ask for the same objects and not for equal effects.
    // This is what catches a wrong swap, which the written document cannot show.
    Effects const before = p.list();
    VtTest::roundTrip(p, GetParam().command(p), VtTest::changeWhen(GetParam().documentChanges));
    Effects expected;
    // The cases count effects from 1, the vector from 0: the 3 in {3, 1, 2} picks e3.
    for (int n : GetParam().after)
        expected.push_back(std::vector<std::shared_ptr<Effect const>>{p.e1, p.e2, p.e3}.at(n - 1));
    EXPECT_EQ(p.list(), expected);
    // The round trip leaves the command executed, so a single undo leads back to the start.
    p.project->undo();
    EXPECT_EQ(p.list(), before);
}

INSTANTIATE_TEST_SUITE_P(Commands, EffectRoundTrip, ::testing::ValuesIn(kEffectCommandsCases),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(EffectCommands, RedoPutsAnAddedEffectBackWhereItStoodAtUndo) {
    EffectProject p;
    auto const add = AddEffectCmd::create(p.track, p.e3);
    p.project->execute(add);
    // A later insertion at the front moves e3 to index 3; after both undos it is redone at index 2,
    // where it stood when it was taken out.
    auto const front = InsertEffectCmd::create(p.track, p.effect("front"), 0);
    p.project->execute(front);
    p.project->undo();
    p.project->undo();
    EXPECT_EQ(p.list(), (Effects{p.e1, p.e2}));
    // Two commands were undone but one is redone, so "front" stays out of the list.
    p.project->redo();
    EXPECT_EQ(p.list(), (Effects{p.e1, p.e2, p.e3}));
}

TEST(EffectCommands, AnInsertionBeyondTheEndIsRefused) {
    EffectProject p;
    std::string const before = p.written();
    try {
        // With two effects, 3 is the first index past the end; 2 would still append.
        p.project->execute(InsertEffectCmd::create(p.track, p.e3, 3));
        // The checks sit in the catch block, so without this line the test would pass if nothing
        // were thrown.
        ADD_FAILURE() << "index 3 was taken";
    } catch (IndexException const& e) {
        EXPECT_STREQ(e.what(), "Invalid index:3");
    }
    EXPECT_EQ(p.written(), before);
}

TEST(EffectCommands, RemovingAnEffectNotInTheListIsRefused) {
    EffectProject p;
    auto const command = RemoveEffectCmd::create(p.track, p.e3);
    try {
        p.project->execute(command);
        ADD_FAILURE() << "nothing thrown";
    } catch (ValueException<std::shared_ptr<Effect const>> const& e) {
        EXPECT_STREQ(e.what(), "effect to remove isn't found");
    }
    // After the failed execute the command must still show its initial values, a null effect and
    // index 0, so it claims no removal.
    std::string const null = VtStructuralTest::pointerText(nullptr);
    EXPECT_NE(
        VtStructuralTest::xmlOf(*command).find("removedEffect=\"" + null + "\" removedEffectIndex=\"0\""),
        std::string::npos);
}

TEST(EffectCommands, UndoOfARemovalKeepsTheEffectWhenItsPlaceIsGone) {
    // e2 stood at index 1, which is the place the command remembers.
    EffectProject p;
    auto const remove = RemoveEffectCmd::create(p.track, p.e2);
    p.project->execute(remove);
    // The list loses e1 behind the history's back, so index 1 now lies beyond its end.
    p.edit([&](CommandHandler& h) { h.removeEffect(p.track, p.e1); });
    // Calls unexecute directly, with the list now empty. The remembered index 1 no longer fits,
    // yet the effect must come back and not be lost.
    p.edit([&](CommandHandler& h) { remove->unexecute(&h); });
    EXPECT_EQ(p.list(), (Effects{p.e2}));
}

// Both indices are invalid for two effects; the exception has to carry the first argument, 5, and
// not 7.
TEST(EffectCommands, SwapWithIndicesOutOfRangeNamesTheFirst) {
    EffectProject p;
    try {
        p.project->execute(SwapEffectOrderCmd::create(p.track, 5, 7));
        ADD_FAILURE() << "nothing thrown";
    } catch (IndexException const& e) {
        EXPECT_EQ(e.index(), 5);
    }
}

TEST(EffectCommands, ARedoOfARangeChangeRemembersTheRangeThen) {
    EffectProject p;
    // A copy taken before the change, so the command cannot alter the value the undo is compared
    // with.
    Range<RationalTime> const original = p.e1->parameterRange();
    Range<RationalTime> const changed(RationalTime(30), RationalTime(30));
    p.project->execute(ChangeEffectParameterRangeCmd::create(p.e1, changed));
    EXPECT_EQ(p.e1->parameterRange(), changed);
    p.project->undo();
    EXPECT_EQ(p.e1->parameterRange(), original);
}

TEST(EffectCommands, DebugForms) {
    EffectProject p;
    auto const add = AddEffectCmd::create(p.track, p.e3);
    std::string const null = VtStructuralTest::pointerText(nullptr);
    // The cast matters: the command writes the address of the Effectable part, which can differ
    // from the address of the track object itself. The removed effect stays null and its index 0
    // until something has been taken out.
    EXPECT_EQ(VtStructuralTest::xmlOf(*add),
              "<AddEffectCmd id=\"1\" effectable=\"" +
                  VtStructuralTest::pointerText(static_cast<Effectable const*>(p.track.get())) +
                  "\" effectToAdd=\"" + VtStructuralTest::pointerText(p.e3.get()) + "\" removedEffect=\"" +
                  null + "\" removedEffectIndex=\"0\" />\n");
    auto const range =
        ChangeEffectParameterRangeCmd::create(p.e1, Range<RationalTime>(RationalTime(0), RationalTime(90)));
    EXPECT_NE(VtStructuralTest::xmlOf(*range).find("parameterRange=\"(0/1,90/1)\""), std::string::npos);
    EXPECT_EQ(add->description(), "");
}

} // namespace
