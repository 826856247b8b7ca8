// The five clip widget kinds on real clips: their names, what repaints them, the joined clip's parts
// and its double word to the controller when it goes, and the text box's label.
#include "editor/core/widgets/AudioMediaWidget.h"
#include "editor/core/widgets/CalloutWidget.h"
#include "editor/core/widgets/TextBoxWidget.h"
#include "editor/core/widgets/UnifiedMediaWidget.h"
#include "editor/core/widgets/VideoMediaWidget.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "support/ClipWidgetScene.h"

#include <gtest/gtest.h>

using VtEditor::MediaWidget;
using VtEditorTest::ClipWidgetScene;
using VtTest::ClipKind;

namespace {

// One row of the table below: the kind to place on the timeline and the name its widget must
// report. Names are not one to one with kinds, since video, image and screen recording clips share
// one widget type.
struct KindNameCase {
    ClipKind kind;
    std::string widgetType;
};

} // namespace

TEST(MediaWidgetKindsTest, EachKindNamesItselfTheCalloutsToo) {
    ClipWidgetScene scene;
    // Clips are 60 ticks long and start 100 apart (0..60, 100..160, up to 600..660), so two of
    // them on the same track can't overlap.
    long long start = 0;
    for (KindNameCase const& c : {KindNameCase{ClipKind::Audio, "AudioMediaWidget"},
                                  KindNameCase{ClipKind::Video, "VideoMediaWidget"},
                                  KindNameCase{ClipKind::Image, "VideoMediaWidget"},
                                  KindNameCase{ClipKind::ScreenRecording, "VideoMediaWidget"},
                                  KindNameCase{ClipKind::Unified, "UnifiedMediaWidget"},
                                  KindNameCase{ClipKind::TextBox, "TextBoxWidget"},
                                  KindNameCase{ClipKind::Callout, "CalloutWidget"}}) {
        SCOPED_TRACE(c.widgetType);
        MediaWidget* widget = scene.show(scene.p.kinds.place(c.kind, 0, start, 60));
        start += 100;
        EXPECT_EQ(widget->widgetType(), c.widgetType);
        EXPECT_EQ(widget->numMedia(), 1);
    }
}

// Runs once for a sound clip and once for a joined clip, because both carry a gain that is reached
// through the same AudioMedia interface.
TEST(MediaWidgetKindsTest, AGainChangeRepaintsASoundOrJoinedClipsWidget) {
    ClipWidgetScene scene;
    for (ClipKind kind : {ClipKind::Audio, ClipKind::Unified}) {
        SCOPED_TRACE(VtTest::kindName(kind));
        auto clip = scene.p.kinds.place(kind, 1, 0, 60);
        MediaWidget* widget = scene.show(clip);
        // The count is taken after the widget is shown, so repaints that come from showing it
        // don't enter the comparison.
        int const before = ClipWidgetScene::headless(widget).repaintCount();
        // The cast result is used unchecked, so a kind added to the loop must be an AudioMedia as
        // well.
        auto const gain = std::dynamic_pointer_cast<VtMediaLib::AudioMedia const>(clip)->gain();
        scene.p.zu->execute(VtMediaLib::SetAttributeValueCmd<double>::create(gain, 0.25));
        // The count must rise by exactly one for the edit and by one more for its undo. A widget
        // that listened to the gain twice would give before + 2 here.
        EXPECT_EQ(ClipWidgetScene::headless(widget).repaintCount(), before + 1);
        scene.p.zu->undo();
        EXPECT_EQ(ClipWidgetScene::headless(widget).repaintCount(), before + 2);
        // The order matters: the widget goes first, then the redo changes the gain again. No
        // expectation follows, because the check is that the change no longer reaches a widget
        // that is gone.
        VtEditor::Widget::deleteWidget(widget);
        scene.p.zu->redo();
    }
}

TEST(MediaWidgetKindsTest, AJoinedClipsSoundIsItsOwnPart) {
    ClipWidgetScene scene;
    auto joined = std::dynamic_pointer_cast<VtMediaLib::UnifiedMedia const>(
        scene.p.kinds.place(ClipKind::Unified, 0, 0, 60));
    ASSERT_TRUE(joined);
    auto* widget = dynamic_cast<VtEditor::UnifiedMediaWidget*>(scene.show(joined));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->unifiedMedia(), joined);
    auto const sound = VtEditor::UnifiedMediaWidget::audioMedia(joined);
    ASSERT_TRUE(sound);
    // Both pointers are brought to the same base, Media, before their addresses are compared.
    // Under multiple inheritance one object can have a different address for each base, so
    // comparing unlike types could call a single object two.
    EXPECT_NE(static_cast<void const*>(dynamic_cast<VtMediaLib::Media const*>(sound.get())),
              static_cast<void const*>(dynamic_cast<VtMediaLib::Media const*>(joined.get())));

    // The thumbnail starts visible, and two toggles must bring it back to that state.
    EXPECT_TRUE(widget->isThumbnailVisible());
    widget->toggleThumbnail();
    EXPECT_FALSE(widget->isThumbnailVisible());
    widget->toggleThumbnail();
    EXPECT_TRUE(widget->isThumbnailVisible());
}

TEST(MediaWidgetKindsTest, AGoneJoinedClipWidgetTellsItsControllerTwice) {
    ClipWidgetScene scene;
    MediaWidget* widget = scene.show(scene.p.kinds.place(ClipKind::Unified, 0, 0, 60));
    VtEditor::Widget::deleteWidget(widget);
    // The same pointer is expected twice in a row, so a controller must cope with a second call
    // for a widget it has already dropped. The pointer is only compared here, never followed,
    // since the widget no longer exists.
    EXPECT_EQ(scene.controller.deletedWidgets, (std::vector<MediaWidget*>{widget, widget}));
}

TEST(MediaWidgetKindsTest, ATextBoxWidgetsLabelFollowsTheText) {
    ClipWidgetScene scene;
    auto box = std::dynamic_pointer_cast<VtMediaLib::TextBox const>(
        scene.p.kinds.place(ClipKind::TextBox, 0, 0, 60));
    ASSERT_TRUE(box);
    MediaWidget* widget = scene.show(box);
    EXPECT_EQ(widget->label(), "Note");
    int const before = ClipWidgetScene::headless(widget).repaintCount();

    // The text is a parameter with key frames, not a plain attribute, so it is changed by a key
    // frame at time 0. The label must read the new value, and the old one again after the undo.
    scene.p.zu->execute(
        VtMediaLib::ChangeParameterKeyFrameCmd<VtMediaLib::LeftParameter<std::string>>::create(
            box->text(), VtMediaLib::RationalTime(0), std::string("Renamed")));
    EXPECT_EQ(widget->label(), "Renamed");
    // Only a rise is asked for, so the edit may repaint the widget more than once.
    EXPECT_GT(ClipWidgetScene::headless(widget).repaintCount(), before);
    scene.p.zu->undo();
    EXPECT_EQ(widget->label(), "Note");
}

TEST(MediaWidgetKindsTest, ACalloutWidgetHoldsItsCallout) {
    ClipWidgetScene scene;
    auto callout = std::dynamic_pointer_cast<VtMediaLib::Callout const>(
        scene.p.kinds.place(ClipKind::Callout, 0, 0, 60));
    ASSERT_TRUE(callout);
    auto* widget = dynamic_cast<VtEditor::CalloutWidget*>(scene.show(callout));
    ASSERT_NE(widget, nullptr);
    // Compares the pointers, so the widget must hold the very callout that was placed and not an
    // equal one.
    EXPECT_EQ(widget->callout(), callout);
}
