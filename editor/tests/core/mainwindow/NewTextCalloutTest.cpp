// The window's new text callout on a real project: the default text callout (or one holding the given
// text) pasted at the playhead like a copied clip, one undo step, lasting the callout preference.
#include "editor/core/callouts/DefaultTextCallout.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeUtil.h"
#include "support/EditorProject.h"
#include "support/HeadlessErrorDialog.h"
#include "support/HeadlessMainEditorWindow.h"

#include <gtest/gtest.h>

namespace {

using VtEditorTest::HeadlessMainEditorWindow;

// Creates text callouts through the window and reads them back from the project's unified mixer.
// The fixture empties the list of shown errors, adds the mixer and only then creates and
// configures the window. Each test triggers one callout, with newTextCallout or pasteText, and
// callouts() collects the results as pairs of clip and text for comparison.
class NewTextCalloutTest : public ::testing::Test {
protected:
    NewTextCalloutTest() {
        // The list is reached through a static call and so is shared between tests; entries from
        // an earlier one would break the check that no error was shown.
        VtEditorTest::HeadlessErrorDialog::shown().clear();
        p.addUnifiedMixer(2);
        window.reset(HeadlessMainEditorWindow::create(&services.factory(), VtEditor::Rect(0, 0, 1280, 800)));
        window->configure(p.zu);
    }

    // The callouts of the unified mixer and the text of each one's text box.
    std::vector<std::pair<std::shared_ptr<VtMediaLib::Callout const>, std::string>> callouts() const {
        // The tracks are searched in index order and clips that are not callouts are skipped, so
        // the video clip placed by a test does not add to the count.
        std::vector<std::pair<std::shared_ptr<VtMediaLib::Callout const>, std::string>> found;
        auto const mixer = p.unifiedMixer();
        for (int i = 0; i < mixer->numTracks(); ++i)
            for (auto const& clip : mixer->trackAtIndex(unsigned(i))->allMedias())
                if (auto const callout = std::dynamic_pointer_cast<VtMediaLib::Callout const>(clip)) {
                    auto const box = VtMediaLib::VectorNodeUtil::findFirstNodeOfKind(
                        callout->vectorNode()->value(), "rtf-textbox");
                    found.emplace_back(callout, box->parameter<std::string>("text")->valueAtTime(0));
                }
        return found;
    }

    VtEditorTest::InstalledWindowFactory services;
    VtEditorTest::EditorProject p;
    HeadlessMainEditorWindow::Owned window;
};

TEST_F(NewTextCalloutTest, TheDefaultCalloutLandsAtThePlayheadInOneStep) {
    p.placeOnUnified(VtTest::ClipKind::Video, 0, 0, 90);
    window->setPlayheadTime(40);
    // The snapshot is taken after the video clip and the playhead are set, so the single undo step
    // covers the callout alone.
    auto const before = p.snapshot();
    // An empty string asks for the default text. The callout runs from 40 for 5 x 30 = 150 ticks,
    // to 190, so it overlaps the clip that ends at 90.
    window->newTextCallout(std::string());
    auto const made = callouts();
    ASSERT_EQ(1u, made.size());
    EXPECT_EQ(VtEditor::defaultCalloutText(), made[0].second) << "the default text";
    EXPECT_EQ(40, made[0].first->trackRange().start());
    EXPECT_EQ(150, made[0].first->trackRange().duration()) << "5 seconds at 30 ticks a second";
    EXPECT_TRUE(VtEditorTest::HeadlessErrorDialog::shown().empty());
    p.expectOneUndoStep(before);
}

TEST_F(NewTextCalloutTest, PastedTextBecomesTheCalloutsText) {
    std::string const rich = "{\\rtf1\\ansi\\fs30 Hello}";
    window->pasteText(rich);
    auto const made = callouts();
    ASSERT_EQ(1u, made.size());
    // The text must come back unchanged, with its RTF markup, not reduced to the visible word.
    EXPECT_EQ(rich, made[0].second);
}

} // namespace
