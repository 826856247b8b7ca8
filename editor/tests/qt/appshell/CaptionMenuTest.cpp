// Edit > Add Captions and Remove Captions in a real project window: with a sound clip selected the
// first is on and puts blank captions on the clip and opens the caption editor; then only the second
// is on, and it takes them off again.
#include "AppShellTestSupport.h"
#include "editor/qt/application/VeltranoZuMenuBar.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
// The editor window's header reads its marker title editor inline.
#include "editor/core/widgets/EditDelegate.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/CaptionableMedia.h"

#include <QAction>
#include <gtest/gtest.h>

using VtEditor::EditorDocument;
using VtEditor::VeltranoZuMenuBar;

namespace {

class CaptionMenuTest : public AppShellTest::DelegateTest {
protected:
    void SetUp() override {
        DelegateTest::SetUp();
        if (IsSkipped())
            return;
        launch();
    }
};

TEST_F(CaptionMenuTest, AddCaptionsPutsThemOnTheSelectedSoundAndRemoveCaptionsTakesThemOff) {
    EditorDocument* document = openDocument();
    ASSERT_TRUE(document);
    std::string const sound = m_scratch.file("voice.wav");
    VtMediaLibTest::writeMedia(sound, {}, {VtMediaLibTest::AudioShape{88200, 44100, 1, "pcm_s16le"}});
    auto const project = document->project();
    auto load = VtMediaLib::LoadSourceCmd::create(sound);
    project->execute(load);
    auto const clip = VtMediaLib::TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(0));
    project->execute(
        VtMediaLib::AddMediaCmd::create(VtEditor::Veltrano::unifiedMixer(project)->trackAtIndex(0), clip, 0));
    auto const captionable = std::dynamic_pointer_cast<VtMediaLib::CaptionableMedia const>(clip);
    ASSERT_TRUE(captionable) << "a sound clip carries captions";
    auto* const root = document->mainEditorWindow();
    VeltranoZuMenuBar* const menus = VeltranoZuMenuBar::of(document->window());
    ASSERT_TRUE(menus);
    QAction* const add = menus->action("addCaptions:");
    QAction* const remove = menus->action("removeCaptions:");

    EXPECT_FALSE(menus->validate(add)) << "nothing is selected";
    root->editDelegate()->selectAllMedia();
    EXPECT_TRUE(menus->validate(add));
    EXPECT_FALSE(menus->validate(remove));
    add->trigger();
    EXPECT_GT(captionable->captions()->numKeyFrames(), 0);
    EXPECT_TRUE(root->isCaptionEditorOpen());

    EXPECT_FALSE(menus->validate(add));
    ASSERT_TRUE(menus->validate(remove));
    remove->trigger();
    EXPECT_EQ(captionable->captions()->numKeyFrames(), 0);
    EXPECT_TRUE(menus->validate(add));
}

} // namespace
