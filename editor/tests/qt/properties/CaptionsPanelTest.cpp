// The inspector's Captions panel on a real caption clip: selecting the clip puts the panel alone into
// the inspector, named "Captions" as its status, with the inspector's title empty and the global
// edit button hidden; outside a project window its button offers to show the caption track.
#include "InspectorFixture.h"
#include "editor/qt/properties/Caption/CaptionsPanelController.h"
#include "support/CaptionClips.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using VtEditorCocoaTest::Inspector;

TEST(CaptionsPanelTest, ACaptionClipBringsTheCaptionsPanelWithItsButton) {
    Inspector inspector;
    auto const clip = inspector.p.kinds.place(VtTest::ClipKind::Caption, 0, 0, 300);
    VtEditorTest::setCaptions(inspector.p, clip, {{0, "One"}, {90, "Two"}});
    inspector.select(clip);
    auto* const view = inspector.inspector();
    auto* const panel = dynamic_cast<VtEditor::CaptionsPanelController*>(inspector.panel("CaptionsPanel"));
    ASSERT_NE(panel, nullptr);
    std::vector<QString> names;
    for (QWidget* shown : view->panelsOnCanvas())
        names.push_back(shown->objectName());
    EXPECT_EQ(names, std::vector<QString>{"CaptionsPanel"});
    EXPECT_EQ(panel->panelType(), VtEditor::e_PanelTypeAudio);
    EXPECT_EQ(panel->selectionStatus(), "Captions");
    EXPECT_EQ(view->titleField()->text(), "");
    EXPECT_TRUE(view->globalEditButton()->isHidden());
    EXPECT_TRUE(panel->mediaLibEffectName().empty());
    ASSERT_TRUE(panel->editButton()->isVisible());
    EXPECT_EQ(panel->editButton()->text(), "Show Caption Track");
    // Without a project window there is no caption track to show: the title stays.
    QTest::mouseClick(panel->editButton(), Qt::LeftButton);
    EXPECT_EQ(panel->editButton()->text(), "Show Caption Track");
}
