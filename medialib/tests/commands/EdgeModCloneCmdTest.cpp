// Cloning a clip for a cut: the clip keeps its start edge, the clone takes the end edge; undo gives the
// clip its end edge back on its own parameters, redo splits again on the same clone.
#include "medialib/commands/EdgeModCloneCmd.h"

#include "StructuralCommandFixture.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/project/EdgeModCommandHandler.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/timeline/VisualTrack.h"
#include "timeline/TimelineTestSupport.h"

#include <sstream>

using namespace VtMediaLib;
using VtStructuralTest::StructuralFixture;

namespace {

// Each group with its lengths and modifications; "own" marks a modification on the owner's opacity.
std::string edgeState(std::shared_ptr<Media const> const& media) {
    // The reference cast throws std::bad_cast for media without edge modifications, while the
    // pointer cast below would give null, so callers must pass visual media that has both.
    auto const& edges = dynamic_cast<EdgeModifiable const&>(*media);
    auto const opacity = std::dynamic_pointer_cast<VisualMedia const>(media)->opacity();
    // Parameters are compared by pointer, so a modification on the clone that still pointed at the
    // clip's opacity would read "foreign" although the name is the same. The list order is kept in
    // the text.
    auto const list = [&](std::list<EdgeModification> const& mods) {
        std::string text;
        for (auto const& m : mods)
            text += m.parameter()->ident() + (m.parameter() == opacity ? " own " : " foreign ") +
                    m.func().ident() + ";";
        return text;
    };
    std::ostringstream out;
    // The expected texts below rely on the groups coming in name order: addGroups creates LeftOnly
    // first, yet Both is written first.
    auto const groups = edges.edgeModGroupNames();
    for (auto const& group : *groups)
        out << group << ": left " << edges.leftEdgeModificationLength(group) << " ["
            << list(edges.leftEdgeModifications(group)) << "] right "
            << edges.rightEdgeModificationLength(group) << " [" << list(edges.rightEdgeModifications(group))
            << "]\n";
    return out.str();
}

struct CutProject : StructuralFixture {
    // The clip is a member initialised before this body runs, so it already exists when it is put
    // on the track at tick 10.
    CutProject() {
        edit([&](CommandHandler& h) {
            h.newVisualMixer(640, 480);
            h.addMedia(h.newVisualTrack(-1), clip, 10);
        });
    }

    // Covers a group with a modification at the start, at both edges and at the end. The lengths
    // 5, 4, 6 and 7 all differ, so a length that lands on the wrong group or edge shows. Kept out
    // of the constructor because one test needs a clip without groups.
    void addGroups() {
        edit([&](CommandHandler& h) {
            auto* const edges = h.edgeModCommandHandler();
            std::shared_ptr<EdgeModifiable const> const target =
                std::dynamic_pointer_cast<EdgeModifiable const>(clip);
            EdgeModification const fade(clip->opacity(), FadeInFunc());
            edges->addLeftEdgeModification("LeftOnly", target, fade);
            edges->setLeftEdgeModificationLength("LeftOnly", target, 5);
            edges->addLeftEdgeModification("Both", target, fade);
            edges->addRightEdgeModification("Both", target, fade);
            edges->setLeftEdgeModificationLength("Both", target, 4);
            edges->setRightEdgeModificationLength("Both", target, 6);
            edges->addRightEdgeModification("RightOnly", target, fade);
            edges->setRightEdgeModificationLength("RightOnly", target, 7);
        });
    }

    std::shared_ptr<VtTimelineTest::KindImage> clip = VtTimelineTest::KindImage::create(clipLock, 40);
};

TEST(EdgeModCloneCmd, SplitsTheEdgesBetweenTheClipAndItsClone) {
    CutProject p;
    p.addGroups();
    // Taken before the command exists, as the reference for the undo.
    std::string const before = edgeState(p.clip);
    auto const command = EdgeModCloneCmd::create(p.clip);
    ASSERT_TRUE(p.project->execute(command));
    auto const clone = command->mediaClone();
    ASSERT_TRUE(clone);
    // Both had 4 and 6: the clip keeps left 4 and drops to right 0, the clone gets left 0 and
    // right 6. A group that loses its single modification stays listed with length 0, on the clip
    // as on the clone.
    EXPECT_EQ(edgeState(p.clip), "Both: left 4/1 [opacity own FadeInFunc;] right 0/1 []\n"
                                 "LeftOnly: left 5/1 [opacity own FadeInFunc;] right 0/1 []\n"
                                 "RightOnly: left 0/1 [] right 0/1 []\n");
    EXPECT_EQ(edgeState(clone), "Both: left 0/1 [] right 6/1 [opacity own FadeInFunc;]\n"
                                "LeftOnly: left 0/1 [] right 0/1 []\n"
                                "RightOnly: left 0/1 [] right 7/1 [opacity own FadeInFunc;]\n");
    std::string const after = edgeState(p.clip);
    std::string const cloneAfter = edgeState(clone);

    p.project->undo();
    EXPECT_EQ(edgeState(p.clip), before);
    // Undo leaves the clone's edges alone; it does not empty them.
    EXPECT_EQ(edgeState(clone), cloneAfter);
    p.project->redo();
    // Compares pointers: redo must not make a second clone, since later commands may already refer
    // to the first.
    EXPECT_EQ(command->mediaClone(), clone);
    EXPECT_EQ(edgeState(p.clip), after);
    EXPECT_EQ(edgeState(clone), cloneAfter);
}

TEST(EdgeModCloneCmd, AClipWithoutGroupsIsStillCloned) {
    CutProject p;
    std::string const document = p.written();
    auto const command = EdgeModCloneCmd::create(p.clip);
    p.project->execute(command);
    ASSERT_TRUE(command->mediaClone());
    EXPECT_NE(command->mediaClone(), p.clip);
    EXPECT_EQ(edgeState(command->mediaClone()), "");
    // The clone is put on no track, so the written project does not change.
    EXPECT_EQ(p.written(), document);
}

TEST(EdgeModCloneCmd, IsNeverCopied) {
    CutProject p;
    auto const command = EdgeModCloneCmd::create(p.clip);
    // The result is null, not a copy, so code that clones commands has to expect that here.
    EXPECT_EQ(command->clone(), nullptr);
    EXPECT_EQ(VtStructuralTest::xmlOf(*command), "<EdgeModCloneCmd id=\"1\"  />\n");
}

} // namespace
