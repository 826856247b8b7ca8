// Widgets that follow one model object: attached to it exactly while they receive updates, and
// repainted by a WidgetUpdater while it lives. The model objects are real clips and attributes of
// a real project, changed through commands.
#include "editor/core/widgets/TimelineObjectWidget.h"

#include "editor/core/widgets/WidgetUpdater.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Media.h"
#include "support/EditorProject.h"
#include "support/HeadlessWidget.h"

#include <gtest/gtest.h>

using VtEditor::Rect;
using VtEditor::Widget;
using VtEditorTest::EditorProject;
using VtEditorTest::HeadlessWidget;

namespace {

// A timeline object widget that counts what it hears of its clip.
class CountingObjectWidget : public VtEditor::TimelineObjectWidget, public HeadlessWidget {
public:
    // The clip arrives as a Media, so a run-time cast finds its Observable side; the resulting
    // pointer shares ownership with the one passed in.
    CountingObjectWidget(std::shared_ptr<VtMediaLib::Media const> const& clip, bool receivesUpdates)
        : TimelineObjectWidget(std::dynamic_pointer_cast<VtMediaLib::Observable const>(clip),
                               receivesUpdates),
          HeadlessWidget(Rect(0, 0, 100, 50), nullptr) {}

    void observerUpdate() override { ++updates; }
    bool isSelected() const override { return false; }
    void setOpacity(double) override {}
    void refreshImage() override {}
    std::string label() const override { return "counting"; }

    int updates = 0;
};

// A plain model widget given its subject later, as a track widget is given its track.
class LateSubjectWidget : public VtEditor::VtMediaLibWidget, public HeadlessWidget {
public:
    LateSubjectWidget() : HeadlessWidget(Rect(0, 0, 100, 50), nullptr) {}
    void observerUpdate() override { ++updates; }
    int updates = 0;
};

struct MovableClip {
    // Declared before the clip because the clip's initializer calls into the project; members are
    // also destroyed in reverse, so the clip pointer is released first.
    EditorProject p;
    std::shared_ptr<VtMediaLib::Media> clip = p.movie(0, 0, 60);

    // Moves by an offset from the current place, through the project, so that each move can be
    // undone. The parent is held weakly by the clip and is locked anew for every command.
    void move(long long offset) {
        p.zu->execute(VtMediaLib::MoveCmd::create(clip->parentTrack().lock(), clip, offset));
    }
};

} // namespace

TEST(TimelineObjectWidgetTest, AWidgetHearsItsClipOnlyWhileItReceivesUpdates) {
    MovableClip scene;
    auto* widget = new CountingObjectWidget(scene.clip, false);
    EXPECT_FALSE(widget->receivesUpdates());
    scene.move(10);
    EXPECT_EQ(widget->updates, 0);

    widget->setReceivesUpdates(true);
    // The repeated call must not attach a second time, or the single move below would count twice.
    widget->setReceivesUpdates(true);
    scene.move(10);
    EXPECT_EQ(widget->updates, 1) << "switched on twice, attached once";

    widget->setReceivesUpdates(false);
    widget->setReceivesUpdates(false);
    scene.move(10);
    // An undo changes the clip as much as a move does, so both the move and its undo must go
    // unheard while updates are off.
    scene.p.zu->undo();
    EXPECT_EQ(widget->updates, 1);

    widget->setReceivesUpdates(true);
    // The third move is already undone, so this takes back the second one. It is one change heard
    // after switching on again, which brings the count from 1 to 2.
    scene.p.zu->undo();
    EXPECT_EQ(widget->updates, 2);
    Widget::deleteWidget(widget);
    // Gone and detached: a later change reaches nobody.
    scene.move(5);
}

TEST(TimelineObjectWidgetTest, AWidgetMadeToReceiveUpdatesHearsEveryChangeUntilItGoes) {
    MovableClip scene;
    auto* widget = new CountingObjectWidget(scene.clip, true);
    scene.move(10);
    // Undo and redo each notify once, like the command itself: 1 + 1 + 1 gives the 3 expected
    // below.
    scene.p.zu->undo();
    scene.p.zu->redo();
    EXPECT_EQ(widget->updates, 3);
    EXPECT_EQ(widget->padding(), 0);
    Widget::deleteWidget(widget);
    scene.move(5);
}

TEST(TimelineObjectWidgetTest, ANewSubjectTakesThePlaceOfTheOld) {
    EditorProject p;
    auto first = p.movie(0, 0, 60);
    auto second = p.movie(1, 0, 60);
    auto* widget = new LateSubjectWidget();
    // A null subject is rejected by an exception, and the widget stays usable: the next call gives
    // it a real one.
    EXPECT_THROW(widget->setSubject(nullptr), std::invalid_argument);

    widget->setSubject(std::dynamic_pointer_cast<VtMediaLib::Observable const>(first));
    p.zu->execute(VtMediaLib::MoveCmd::create(first->parentTrack().lock(), first, 5));
    EXPECT_EQ(widget->updates, 1);

    widget->setSubject(std::dynamic_pointer_cast<VtMediaLib::Observable const>(second));
    // The first clip is still alive and really moves here, so an unchanged count can only mean
    // that the widget has detached from it.
    p.zu->execute(VtMediaLib::MoveCmd::create(first->parentTrack().lock(), first, 5));
    EXPECT_EQ(widget->updates, 1) << "the old subject is left";
    p.zu->execute(VtMediaLib::MoveCmd::create(second->parentTrack().lock(), second, 5));
    EXPECT_EQ(widget->updates, 2);
    Widget::deleteWidget(widget);
}

TEST(TimelineObjectWidgetTest, AnUpdaterRepaintsItsWidgetWhileItLives) {
    EditorProject p;
    auto sound = std::dynamic_pointer_cast<VtMediaLib::AudioMedia const>(
        p.kinds.place(VtTest::ClipKind::Audio, 0, 0, 60));
    // Stops the test if the placed clip is not an AudioMedia, since gain() is called on the
    // pointer next.
    ASSERT_TRUE(sound);
    HeadlessWidget* widget = HeadlessWidget::create(Rect(0, 0, 100, 50));
    auto updater =
        std::make_unique<VtEditor::WidgetUpdater<VtMediaLib::Attribute<double>>>(widget, sound->gain());
    // Later counts are compared with this one, so repaints caused by setting up do not matter.
    int const before = widget->repaintCount();

    p.zu->execute(VtMediaLib::SetAttributeValueCmd<double>::create(sound->gain(), 0.5));
    EXPECT_EQ(widget->repaintCount(), before + 1);
    p.zu->undo();
    EXPECT_EQ(widget->repaintCount(), before + 2);

    // Only the updater goes; the widget and the gain attribute live on. The redo changes the gain
    // again, yet the count has to stay at before + 2.
    updater.reset();
    p.zu->redo();
    EXPECT_EQ(widget->repaintCount(), before + 2);
    Widget::deleteWidget(widget);
}
