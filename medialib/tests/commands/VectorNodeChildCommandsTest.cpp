// Attaching and detaching child nodes of a drawing as commands of a real project.
#include "StructuralCommandFixture.h"
#include "medialib/commands/AddVectorNodeChildCmd.h"
#include "medialib/commands/RemoveVectorNodeChildCmd.h"
#include "medialib/vector/VectorNode.h"

#include <stdexcept>
#include <utility>
#include <vector>

using namespace VtMediaLib;
using VtStructuralTest::StructuralFixture;

namespace {

// A parent node with the children x, y and z, attached in that order. The fixture's own list keeps
// the children alive besides the drawing.
struct Drawing : StructuralFixture {
    Drawing() {
        for (auto const* name : {"x", "y", "z"})
            children.push_back(node(name));
        edit([&](CommandHandler& h) {
            for (auto const& child : children)
                h.addVectorNodeChild(parent, child);
        });
    }

    // The node gets a weak pointer to the project, so it does not keep the project alive.
    refcount_ptr<VectorNode> node(char const* name) const {
        return refcount_ptr<VectorNode>(
            VectorNode::create(std::weak_ptr<ThreadSafe const>(project), "rect", name));
    }

    // Returns plain addresses to compare identity and order. They own nothing, so the nodes must
    // be held elsewhere while the result is used.
    std::vector<VectorNode const*> order() const {
        std::vector<VectorNode const*> result;
        for (auto const& child : std::as_const(*parent.get()).children())
            result.push_back(child.get());
        return result;
    }

    // Initialized before the constructor body runs, which attaches the children to it.
    refcount_ptr<VectorNode> parent = node("parent");
    std::vector<refcount_ptr<VectorNode>> children;
};

TEST(VectorNodeChildCommands, UndoingARemovalAppendsTheChild) {
    Drawing d;
    // The addresses are taken now because the list that holds the nodes is emptied further down.
    VectorNode const* x = d.children[0].get();
    VectorNode const* y = d.children[1].get();
    VectorNode const* z = d.children[2].get();
    d.project->execute(RemoveVectorNodeChildCmd::create(d.parent, d.children[0]));
    EXPECT_EQ(d.order(), (std::vector<VectorNode const*>{y, z}));
    // The drawing no longer holds x; the command does.
    d.children.clear();
    d.project->undo();
    // Undo appends, so x comes back last instead of at the front: the same nodes, but not the old
    // order. Redo then finds x by identity, not by its former position.
    EXPECT_EQ(d.order(), (std::vector<VectorNode const*>{y, z, x}));
    d.project->redo();
    EXPECT_EQ(d.order(), (std::vector<VectorNode const*>{y, z}));
}

// The new child goes to the end, so here taking it off and appending it again does give back the
// exact order both ways.
TEST(VectorNodeChildCommands, AnAddedChildIsTakenOffAndAppendedAgain) {
    Drawing d;
    auto const before = d.order();
    auto const w = d.node("w");
    d.project->execute(AddVectorNodeChildCmd::create(d.parent, w));
    auto after = before;
    after.push_back(w.get());
    EXPECT_EQ(d.order(), after);
    d.project->undo();
    EXPECT_EQ(d.order(), before);
    d.project->redo();
    EXPECT_EQ(d.order(), after);
}

// The node exists but has no parent. The exception reaches the caller through the project, and the
// existing children keep their order.
TEST(VectorNodeChildCommands, RemovingANodeThatIsNoChildChangesNothing) {
    Drawing d;
    auto const before = d.order();
    try {
        d.project->execute(RemoveVectorNodeChildCmd::create(d.parent, d.node("stranger")));
        ADD_FAILURE() << "nothing thrown";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "VectorNode::removeChild: child doesn't exist");
    }
    EXPECT_EQ(d.order(), before);
}

// Takes the middle child, so the remaining order shows which node was removed. The clone is
// executed while the original is not, yet the change appears in the same drawing, because both
// refer to the same parent and child.
TEST(VectorNodeChildCommands, ACloneActsOnTheSameNodes) {
    Drawing d;
    auto const command = RemoveVectorNodeChildCmd::create(d.parent, d.children[1]);
    std::shared_ptr<Command> const copy(command->clone());
    d.project->execute(copy);
    EXPECT_EQ(d.order(), (std::vector<VectorNode const*>{d.children[0].get(), d.children[2].get()}));
    EXPECT_EQ(VtStructuralTest::xmlOf(*command), "<RemoveVectorNodeChildCmd id=\"1\"  />\n");
    EXPECT_EQ(command->description(), "");
}

} // namespace
