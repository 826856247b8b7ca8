/*
 * Runs the clip-copying commands against a small project and checks where the copies land, what
 * undo and redo do with them, and what a failure leaves behind. Sources are mapped to target
 * tracks first. Executing the command then makes the copies, hands them to the registered editors
 * and puts them on the targets, shifted so that the earliest source starts at the add time.
 * Comparing the project's written text before and after shows that nothing else changed. The last
 * test takes the single copying step by itself, outside any mapping.
 */
#include "CommandTestSupport.h"
#include "medialib/commands/CloneAddMediasCmd.h"
#include "medialib/commands/CloneCmd.h"
#include "medialib/exceptions/CollisionException.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

using namespace VtMediaLib;
using VtTest::CommandFixture;
using VtTest::Runner;

namespace {

// Nothing is locked here, so a link entry whose clip has died would still count as a link.
bool hasLinks(std::shared_ptr<Media> const& media) {
    return std::as_const(*media).linkBegin() != std::as_const(*media).linkEnd();
}

// Counts its calls and remembers the copies it saw; throws on request.
class CountingEditor : public CloneAddMediasCmd::CloneEditor {
public:
    void editClone(std::shared_ptr<Media> const& clone) override {
        // Recorded before the throw, so a refused copy is counted too; the failure test relies on
        // finding one entry.
        seen.push_back(clone);
        if (fail)
            throw std::runtime_error("editor refuses");
    }
    // Shared pointers keep the seen copies alive, so their addresses cannot be reused while a test
    // compares them.
    std::vector<std::shared_ptr<Media>> seen;
    bool fail = false;
};

// Source clips live on tracks 0 and 1; tracks 2 and 3 are the targets.
class CloneAddCmdTest : public ::testing::Test {
protected:
    CommandFixture f{4, Runner::Project};
};

TEST_F(CloneAddCmdTest, CopiesKeepTheirDistancesAndUndoRedoReplayTheSameCopies) {
    auto const a = f.place(0, 100, 50);
    auto const b = f.place(1, 160, 30, 300);
    CommandFixture::link(a, f.place(1, 100, 50)); // a linked partner that is not copied
    // Ends at 500, well before the copies arrive at 1000, so a target that already holds a clip
    // still accepts them.
    f.place(2, 0, 500);
    auto const editor = std::make_shared<CountingEditor>();

    // The earliest source starts at 100, so both copies shift by 900: a goes from 100 to 1000 and
    // b from 160 to 1060, which keeps the distance of 60.
    auto const cmd = CloneAddMediasCmd::create(1000);
    cmd->addMapping(f.tracks[2], a);
    cmd->addMapping(f.tracks[3], b);
    cmd->addCloneEditor(editor);
    EXPECT_EQ(cmd->additionLength(), 0); // measured on the clips themselves, which end before 1000

    std::shared_ptr<Media> copyA;
    // Captures by reference because it also stores copyA, which the checks after undo and redo
    // compare with the map to prove that no new copy was made.
    auto const copiesLanded = [&] {
        copyA = cmd->cloneMap().at(a);
        auto const copyB = cmd->cloneMap().at(b);
        EXPECT_EQ(copyA->trackRange(), Range<long long>(1000, 50));
        EXPECT_EQ(copyB->trackRange(), Range<long long>(1060, 30));
        EXPECT_EQ(copyB->mediaRange(), b->mediaRange());
        EXPECT_EQ(copyA->parentTrack().lock().get(), f.tracks[2].get());
        EXPECT_EQ(copyB->parentTrack().lock().get(), f.tracks[3].get());
        EXPECT_FALSE(hasLinks(copyA)); // the sources' links stay with the sources
        EXPECT_FALSE(hasLinks(copyB));
        EXPECT_EQ(a->trackRange(), Range<long long>(100, 50)); // sources untouched
        // Each copy once; the maps are ordered by object address, which orders nothing the user sees.
        EXPECT_EQ(std::set<std::shared_ptr<Media>>(editor->seen.begin(), editor->seen.end()),
                  (std::set<std::shared_ptr<Media>>{copyA, copyB}));
        EXPECT_EQ(editor->seen.size(), 2u);
        // Two recorded steps for one copy, so 2 * 2 = 4.
        EXPECT_EQ(cmd->numUndoCommands(), 4u);
    };
    VtTest::roundTrip(f, cmd, VtTest::Change::Required,
                      {copiesLanded,
                       [&](int) {
                           EXPECT_EQ(cmd->clones()->size(), 2u); // the copies stay known after undo
                           EXPECT_EQ(cmd->cloneMap().at(a), copyA);
                       },
                       [&](int) {
                           EXPECT_EQ(cmd->cloneMap().at(a), copyA);
                           EXPECT_EQ(copyA->parentTrack().lock().get(), f.tracks[2].get());
                           EXPECT_EQ(editor->seen.size(), 2u); // editors run once in all
                       }});
}

// The collision is found while mapping, before anything is executed. Ranges are half-open: [200,
// 250) and [50, 100) merely touch [100, 200), while [199, 249) and [50, 101) share one unit with
// it and [120, 130) lies inside.
TEST_F(CloneAddCmdTest, MappingRefusesClipsThatOverlapOnOneTarget) {
    struct Case {
        long long start, duration;
        bool accepted;
    };
    // Against a mapped clip covering [100, 200).
    for (Case const c : {Case{200, 50, true}, Case{50, 50, true}, Case{199, 50, false}, Case{50, 51, false},
                         Case{120, 10, false}}) {
        // A new command for each case, so that a clip accepted earlier cannot collide with the
        // next one.
        auto const cmd = CloneAddMediasCmd::create(0);
        auto const mapped = f.clip(100);
        mapped->setTrackStart(100);
        cmd->addMapping(f.tracks[2], mapped);
        auto const other = f.clip(c.duration);
        other->setTrackStart(c.start);
        if (c.accepted) {
            cmd->addMapping(f.tracks[2], other);
            EXPECT_EQ(cmd->mappedTrack(other), f.tracks[2]) << c.start;
        } else {
            EXPECT_THROW(cmd->addMapping(f.tracks[2], other), CollisionException) << c.start;
            // A refused mapping leaves no entry behind, so the caller can go on using the command.
            EXPECT_EQ(cmd->mappedTrack(other), nullptr) << c.start;
        }
        // Overlap is judged per target track, so the refused clips fit here as well.
        cmd->addMapping(f.tracks[3], other); // another target takes it
    }
}

TEST_F(CloneAddCmdTest, MappingAClipTwiceToOneTrackIsRefusedUnlessItIsEmpty) {
    auto const cmd = CloneAddMediasCmd::create(0);
    auto const clip = f.place(0, 100, 50);
    cmd->addMapping(f.tracks[2], clip);
    // The clip's range [100, 150) overlaps itself, so the ordinary collision rule already refuses
    // the repeat.
    EXPECT_THROW(cmd->addMapping(f.tracks[2], clip), CollisionException);
    // A clip of length 0 covers nothing and so collides with nothing, not even with itself.
    auto const empty = f.clip(0);
    cmd->addMapping(f.tracks[3], empty);
    cmd->addMapping(f.tracks[3], empty);
    EXPECT_EQ(cmd->mappedTrack(empty), f.tracks[3]);
    EXPECT_EQ(cmd->mappedTrack(f.clip(10)), nullptr);
}

TEST_F(CloneAddCmdTest, NothingMappedRecordsNothing) {
    std::string const before = f.written();
    auto const cmd = CloneAddMediasCmd::create(500);
    EXPECT_EQ(cmd->additionLength(), 0);
    // Having nothing to do still counts as success: execute returns true with no step recorded.
    ASSERT_TRUE(f.execute(cmd));
    EXPECT_EQ(cmd->numUndoCommands(), 0u);
    EXPECT_TRUE(cmd->clones()->empty());
    EXPECT_EQ(f.written(), before);
}

TEST_F(CloneAddCmdTest, AClipMappedToTwoTracksIsCopiedOntoEach) {
    auto const a = f.place(0, 100, 50);
    auto const cmd = CloneAddMediasCmd::create(300);
    cmd->addMapping(f.tracks[2], a);
    cmd->addMapping(f.tracks[3], a);
    VtTest::roundTrip(f, cmd);
    // Two copies of the one source, with two steps for each.
    EXPECT_EQ(cmd->numUndoCommands(), 4u);
    EXPECT_EQ(f.tracks[2]->numMedias(), 1);
    EXPECT_EQ(f.tracks[3]->numMedias(), 1);
    // The clone map keeps the copy made last: the one on the target visited last, which is not the
    // first target in map order that mappedTrack answers.
    ASSERT_EQ(cmd->clones()->size(), 1u);
    // Map order follows object addresses and can differ between runs, so the expected track is
    // worked out from mappedTrack instead of being fixed.
    auto const last = cmd->mappedTrack(a) == f.tracks[2] ? f.tracks[3] : f.tracks[2];
    EXPECT_EQ(cmd->clones()->front()->parentTrack().lock().get(), last.get());
}

TEST_F(CloneAddCmdTest, AFailingStepOrEditorLeavesTheProjectAsItWas) {
    auto const a = f.place(0, 100, 50);
    auto const b = f.place(1, 300, 50);
    f.place(3, 1190, 100); // the copy of b would land on [1200, 1250)
    std::string const before = f.written();

    auto const colliding = CloneAddMediasCmd::create(1000);
    // The shift is 900 again: a would land on [1000, 1050), which is free, and b on [1200, 1250),
    // inside the clip at [1190, 1290). Whatever was done for a must be taken back.
    colliding->addMapping(f.tracks[2], a);
    colliding->addMapping(f.tracks[3], b);
    EXPECT_THROW(f.execute(colliding), CollisionException);
    EXPECT_EQ(f.written(), before);

    auto const editor = std::make_shared<CountingEditor>();
    editor->fail = true;
    auto const edited = CloneAddMediasCmd::create(0);
    edited->addMapping(f.tracks[2], a);
    edited->addCloneEditor(editor);
    // The editor's own exception reaches the caller unchanged, after the steps already made are
    // undone.
    EXPECT_THROW(f.execute(edited), std::runtime_error);
    EXPECT_EQ(f.written(), before);
    EXPECT_EQ(editor->seen.size(), 1u);
}

TEST(CloneCmdTest, MakesItsCopyOnceAndWritesBothAddresses) {
    CommandFixture f;
    auto const source = f.clip(40);
    auto const step = CloneCmd<Media>::create(source);
    // The copy is made on execution, not on creation, so there is none to ask for yet.
    EXPECT_EQ(step->getClone(), nullptr);
    f.history.execute(step);
    auto const copy = step->getClone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->trackRange(), source->trackRange());
    f.history.undo();
    f.history.redo();
    // Redo must bring back the same object, because later steps in a history may hold pointers to
    // it.
    EXPECT_EQ(step->getClone(), copy);

    std::stringstream out;
    XMLOptions options(out);
    step->xmlAttributes(options);
    std::stringstream expected;
    // How a pointer prints depends on the platform, so the expected text is streamed the same way
    // instead of being spelled out.
    expected << "cloneable=\"" << static_cast<void const*>(source.get()) << "\" clone=\""
             << static_cast<void const*>(copy.get()) << '"';
    EXPECT_EQ(out.str(), expected.str());
}

} // namespace
