/*
 * Clicks the inspector's save button on a callout in a real project and checks the library folder,
 * the beep count and the project around the clicks. The fixture starts the annotation library
 * before it builds the inspector. The test then places a drawing the library does not hold,
 * selects it and moves the playhead from outside the clip to inside it. The file list, the
 * document text and the undo count taken before the first click are the baseline for the later
 * checks.
 */
#include "AnnotationLibraryFixture.h"
#include "editor/qt/properties/CocoaProperty.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parser/VectorNodeParser.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"
#include "qt/properties/InspectorFixture.h"

#include <QAbstractButton>

namespace {

namespace fs = std::filesystem;
using VtMediaLib::VectorNode;

// The inspector's save button over a real project's callout, with the library in the test's folders.
class InspectorSaveAnnotationTest : public VtEditorCocoaTest::AnnotationLibraryTest {
protected:
    void SetUp() override {
        AnnotationLibraryTest::SetUp();
        start();
        inspector = std::make_unique<VtEditorCocoaTest::Inspector>();
    }
    void TearDown() override {
        // The inspector goes first, while the library set up beneath it still stands.
        inspector.reset();
        AnnotationLibraryTest::TearDown();
    }
    // A thought bubble with its own outline width over [100, 160) of the first visual track.
    std::shared_ptr<VtMediaLib::Callout const> placeBubble() {
        VtEditorTest::EditorProject& p = inspector->p;
        std::ifstream in(builtIn("Callout") / "Thought.xml");
        VtMediaLib::refcount_ptr<VectorNode> const drawing = VtMediaLib::VectorNodeParser::create()->parse(
            in, std::weak_ptr<VtMediaLib::ThreadSafe const>(p.kinds.project));
        // The bubble needs a look of its own: the provider refuses a drawing it already lists, so
        // an unchanged built-in one would only beep.
        drawing->children().front()->parameter<double>("stroke-width")->changeKeyFrame(0, 21.0);
        auto const clip =
            std::dynamic_pointer_cast<VtMediaLib::Callout>(p.kinds.detached(VtTest::ClipKind::Callout, 60));
        clip->vectorNode()->setValue(VtMediaLib::refcount_ptr<VectorNode const>(drawing));
        auto const track = p.kinds.track(VtTest::TrackFamily::Visual, 0);
        // Starting at 100 with a length of 60 the clip ends at 160, so 40 lies before it and 130
        // inside.
        p.kinds.edit([&](VtMediaLib::CommandHandler& h) { h.addMedia(track, clip, 100); });
        return clip;
    }
    void playheadAt(long long time) {
        inspector->playhead->setPlayheadTime(time);
        inspector->tick();
    }

    std::unique_ptr<VtEditorCocoaTest::Inspector> inspector;
};

TEST_F(InspectorSaveAnnotationTest, SaveWritesOneFileWhileThePlayheadIsOverTheCalloutAndThenOnlyBeeps) {
    auto const callout = placeBubble();
    inspector->select(callout);
    VtEditor::PropertiesViewController* const view = inspector->inspector();
    QAbstractButton* const save = view->saveButton();
    ASSERT_NE(save, nullptr);
    std::vector<std::string> const before = filesIn(userFolder("Callout"));
    std::string const document = inspector->p.document();
    int const steps = inspector->p.undoEntries();

    // Before the callout: nothing is saved.
    playheadAt(40);
    EXPECT_FALSE(view->isPlayheadOverObject());
    EXPECT_TRUE(view->isAnnotationSavable());
    save->click();
    EXPECT_EQ(filesIn(userFolder("Callout")), before);

    playheadAt(130);
    EXPECT_TRUE(view->isPlayheadOverObject());
    save->click();
    EXPECT_EQ(filesIn(userFolder("Callout")).size(), before.size() + 1);
    // This zero covers the click at 40 as well: away from the callout a click is silent.
    EXPECT_EQ(beeps, 0);

    // The first save put this look into the library, so the same drawing now counts as a
    // duplicate.
    save->click();
    EXPECT_EQ(filesIn(userFolder("Callout")).size(), before.size() + 1);
    EXPECT_EQ(beeps, 1);
    // Saving is no edit of the project.
    EXPECT_EQ(inspector->p.document(), document);
    EXPECT_EQ(inspector->p.undoEntries(), steps);
}

} // namespace
