// The clip widget creator on real clips of every kind: the widget kind it makes, which widgets it
// enters in the caller's map, the kinds that get no widget, and the group it refuses.
#include "editor/core/timeline/MediaWidgetCreator.h"

#include "editor/core/widgets/MediaWidget.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/timeline/Media.h"
#include "support/ClipWidgetScene.h"
#include "support/HeadlessWidgetFactory.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using VtEditor::MediaWidget;
using VtEditor::MediaWidgetCreator;
using VtEditorTest::ClipWidgetScene;
using VtTest::ClipKind;

namespace {

// One expected outcome: the widget type for a clip kind, and whether the widget is also entered in
// the map.
struct CreatorCase {
    ClipKind kind;
    // Empty: no widget.
    std::string widgetType;
    // False for a kind that gets a widget but no map entry, as the callout does.
    bool entered;
};

// The result of one creation. The map travels with the widget so that a second creation can start
// from the entries of the first.
struct Made {
    MediaWidget* widget = nullptr;
    MediaWidgetCreator::WidgetMap map;
};

// Runs one creator over a clip, starting from the map in made. The widget passed in is
// overwritten, so a null widget in the result means that this run created nothing, whatever an
// earlier run had made.
Made create(ClipWidgetScene& scene, std::shared_ptr<VtMediaLib::Media const> const& clip, Made made = {}) {
    auto const editRate = std::dynamic_pointer_cast<VtMediaLib::ProjectEditRate const>(scene.p.kinds.project);
    auto const track = clip->parentTrack().lock();
    // A clip on no track has no track widget to sit in, so the scene's region stands in as parent.
    VtEditor::Widget* parent = scene.region;
    if (track)
        parent = scene.trackWidget(track);
    MediaWidgetCreator creator(clip, editRate, &VtEditorTest::HeadlessWidgetFactory::instance(),
                               &scene.controller, parent, made.map, false, true);
    // The clip calls back the creator's overload for its own type, and that call makes the widget.
    // createdWidget is therefore read after it.
    clip->receiveDispatcher(&creator);
    made.widget = creator.createdWidget();
    return made;
}

} // namespace

TEST(MediaWidgetCreatorTest, EachKindGetsItsWidgetEnteredUnderTheClipButACallouts) {
    ClipWidgetScene scene;
    long long start = 0;
    for (CreatorCase const& c : {CreatorCase{ClipKind::Audio, "AudioMediaWidget", true},
                                 CreatorCase{ClipKind::Video, "VideoMediaWidget", true},
                                 CreatorCase{ClipKind::Image, "VideoMediaWidget", true},
                                 CreatorCase{ClipKind::ScreenRecording, "VideoMediaWidget", true},
                                 CreatorCase{ClipKind::Unified, "UnifiedMediaWidget", true},
                                 CreatorCase{ClipKind::TextBox, "TextBoxWidget", true},
                                 CreatorCase{ClipKind::Callout, "CalloutWidget", false},
                                 CreatorCase{ClipKind::Caption, "MultiCaptionWidget", true}}) {
        SCOPED_TRACE(VtTest::kindName(c.kind));
        // Starts are 100 apart and clips last 60, so kinds that share a track do not overlap.
        auto const clip = scene.p.kinds.place(c.kind, 0, start, 60);
        start += 100;
        Made const made = create(scene, clip);
        if (c.widgetType.empty()) {
            EXPECT_EQ(made.widget, nullptr);
            EXPECT_TRUE(made.map.empty());
            continue;
        }
        ASSERT_NE(made.widget, nullptr);
        EXPECT_EQ(made.widget->widgetType(), c.widgetType);
        EXPECT_EQ(made.widget->media(), clip);
        EXPECT_EQ(made.widget->parent(), scene.trackWidget(clip->parentTrack().lock()));
        EXPECT_EQ(made.widget->mediaController(), &scene.controller);
        EXPECT_TRUE(made.widget->receivesUpdates());
        // Checks the absence of an entry as well: a callout has its widget, but the count under
        // its clip must be 0.
        EXPECT_EQ(made.map.count(clip), c.entered ? 1u : 0u);
        if (c.entered)
            EXPECT_EQ(made.map.at(clip), made.widget);
    }
}

TEST(MediaWidgetCreatorTest, TheFollowsModelFlagBecomesTheWidgetsReceivesUpdates) {
    ClipWidgetScene scene;
    auto const clip = scene.p.kinds.place(ClipKind::Video, 0, 0, 60);
    MediaWidgetCreator::WidgetMap map;
    auto const editRate = std::dynamic_pointer_cast<VtMediaLib::ProjectEditRate const>(scene.p.kinds.project);
    // Built by hand because create() always passes true as the last argument, the flag under test
    // here.
    MediaWidgetCreator creator(clip, editRate, &VtEditorTest::HeadlessWidgetFactory::instance(),
                               &scene.controller, scene.trackWidget(clip->parentTrack().lock()), map, false,
                               false);
    clip->receiveDispatcher(&creator);
    MediaWidget* const widget = creator.createdWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->receivesUpdates());
}

TEST(MediaWidgetCreatorTest, TransitionsGetNoWidget) {
    ClipWidgetScene scene;
    for (ClipKind kind : {ClipKind::ImageTransition, ClipKind::AudioTransition}) {
        SCOPED_TRACE(VtTest::kindName(kind));
        // Detached transitions have no parent track, so create() offers the region as parent, and
        // still no widget may come of it.
        Made const made = create(scene, scene.p.kinds.detached(kind, 30));
        EXPECT_EQ(made.widget, nullptr);
        EXPECT_TRUE(made.map.empty());
    }
}

TEST(MediaWidgetCreatorTest, ASoundAlreadyInTheMapGetsNoSecondWidget) {
    ClipWidgetScene scene;
    auto const clip = scene.p.kinds.place(ClipKind::Audio, 0, 0, 60);
    Made first = create(scene, clip);
    ASSERT_NE(first.widget, nullptr);
    // Moving the first result in hands over its map, which already holds the sound. The null
    // widget below is the outcome of this second run.
    Made const second = create(scene, clip, std::move(first));
    EXPECT_EQ(second.widget, nullptr);
    ASSERT_EQ(second.map.size(), 1u);
}

TEST(MediaWidgetCreatorTest, AGroupIsRefusedWithItsMessage) {
    ClipWidgetScene scene;
    auto const group = scene.p.kinds.place(ClipKind::Group, 0, 0, 60);
    try {
        // The exception comes out of the dispatch inside create(). If none is thrown, FAIL ends
        // the test with its own message.
        create(scene, group);
        FAIL() << "a group made a widget";
    } catch (std::runtime_error const& error) {
        // The whole text is compared, so any change to the message, even in its spacing, has to be
        // made here too.
        EXPECT_EQ(std::string(error.what()), "MediaWidgetCreator::dispatchMedia( boost::shared_ptr<const "
                                             "::VtMediaLib::Group> group ) not implemented");
    }
}
