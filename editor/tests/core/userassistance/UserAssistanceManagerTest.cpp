// The tutorials items of the editor's areas and the help tags they open, on headless widgets with a
// manager and a usage tracker that record what the platform would show and store.
#include "editor/core/userassistance/UserAssistanceManager.h"

#include "editor/core/application/UsageTracker.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "support/HeadlessWidget.h"
#include "support/TestEditorObjectFactory.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace VtEditor;
using VtEditorTest::HeadlessWidget;

namespace {

// Replaces the step that would show help on the platform with one that notes the tag, so a test
// can read which topics were opened and in what order.
class RecordingManager : public UserAssistanceManager {
public:
    // Mutable because the override that appends to it is const.
    mutable std::vector<std::string> opened;

protected:
    void impShowHelpForTag(std::string const& tag) const override { opened.push_back(tag); }
};

// Keeps the usage counts in memory. A key seen for the first time starts at 0 through the map's
// operator[], so amounts can be added without a lookup first.
class RecordingTracker : public UsageTracker {
public:
    void increaseCountForKey(std::string const& key, long long amount) override { counts[key] += amount; }
    void resetWeeklyCounts() override {}
    std::map<std::string, long long> counts;
};

// Makes the manager and the tracker only once asked to; the process keeps what it made.
class HelpFactory : public VtEditorTest::TestEditorObjectFactory {
public:
    // Answers null while provide is false, which lets one factory play both an editor without help
    // and one that has it.
    UserAssistanceManager* createUserAssistanceManager() const override {
        return provide ? new RecordingManager() : nullptr;
    }
    UsageTracker* createUsageTracker() const override { return provide ? new RecordingTracker() : nullptr; }
    bool provide = false;
};

// Lets a unique_ptr release the widget through Widget::deleteWidget instead of a plain delete.
struct WidgetDeleter {
    void operator()(HeadlessWidget* widget) const { Widget::deleteWidget(widget); }
};
using OwnedWidget = std::unique_ptr<HeadlessWidget, WidgetDeleter>;

OwnedWidget newWidget() {
    return OwnedWidget(HeadlessWidget::create(Rect(0, 0, 200, 100)));
}

TEST(UserAssistanceManagerTest, TheHelpTags) {
    // Each row holds a pointer to a static tag function and the text it must answer. The function
    // gives a std::string, so the comparison is by content and not by address.
    struct Case {
        std::string (*tag)();
        char const* text;
    };
    using M = UserAssistanceManager;
    Case const tags[] = {
        {&M::canvasTag, "urlForTutorialViewerCanvas"},
        {&M::propertiesTag, "urlForTutorialViewerProperties"},
        {&M::recorderTag, "urlForTutorialViewerRecorder"},
        {&M::timelineTag, "urlForTutorialViewerTimeline"},
        {&M::annotationsTag, "urlForTutorialViewerAnnotations"},
        {&M::mediaTag, "urlForTutorialViewerMedia"},
        {&M::animationsTag, "urlForTutorialViewerAnimations"},
        {&M::transitionsTag, "urlForTutorialViewerTransitions"},
        {&M::videoFXTag, "urlForTutorialViewerVideoFX"},
        {&M::audioFXTag, "urlForTutorialViewerAudioFX"},
        {&M::cursorFXTag, "urlForTutorialViewerCursorFX"},
        {&M::captionsTag, "urlForTutorialViewerCaptions"},
        {&M::mainTag, "urlForTutorialViewerMain"},
        {&M::gettingStartedTag, "urlForTutorialViewerGettingStarted"},
    };
    // The array takes its size from its rows, so this catches a row that is dropped or added.
    EXPECT_EQ(std::size(tags), 14u);
    for (Case const& c : tags)
        EXPECT_EQ(c.tag(), c.text);
}

// One road, as the process's services are made once: no manager, then the platform's.
TEST(UserAssistanceManagerTest, TutorialsItemsOpenTheirTopicAndCountEachUse) {
    auto const widget = newWidget();
    // No factory has been installed by this test yet, and the request is refused.
    EXPECT_FALSE(
        UserAssistanceManager::addHelpWithTagToWidget(widget.get(), UserAssistanceManager::mediaTag()));

    HelpFactory factory;
    // The process now points at a local object, so the pointer has to be cleared before the
    // factory goes out of scope.
    EditorObjectFactory::setInstance(&factory);
    // A factory is installed but hands out no manager, which must be refused in the same way and
    // leave the widget's menu empty.
    EXPECT_FALSE(
        UserAssistanceManager::addHelpWithTagToWidget(widget.get(), UserAssistanceManager::mediaTag()));
    EXPECT_TRUE(widget->menuTitles().empty());

    // The same request succeeds from here on, so the earlier null answer was not remembered as
    // final.
    factory.provide = true;
    ASSERT_TRUE(
        UserAssistanceManager::addHelpWithTagToWidget(widget.get(), UserAssistanceManager::mediaTag()));
    EXPECT_EQ(widget->menuTitles(), std::vector<std::string>{""});
    // The casts are to references, so a service of another type throws std::bad_cast instead of
    // giving a null pointer to dereference.
    auto& manager = dynamic_cast<RecordingManager&>(*factory.userAssistanceManager());
    auto& tracker = dynamic_cast<RecordingTracker&>(*UsageTracker::instance());

    EXPECT_TRUE(widget->chooseMenuItem(""));
    EXPECT_TRUE(widget->chooseMenuItem(""));
    EXPECT_EQ(manager.opened,
              (std::vector<std::string>{"urlForTutorialViewerMedia", "urlForTutorialViewerMedia"}));
    EXPECT_EQ(tracker.counts[UsageTracker::Tutorial], 2);
    EXPECT_EQ(UsageTracker::Tutorial, "tutorial");

    struct Titled {
        std::string tag;
        char const* title;
    };
    for (Titled const& t : {Titled{UserAssistanceManager::timelineTag(), "Timeline Tutorials"},
                            Titled{UserAssistanceManager::captionsTag(), "Caption Tutorials"},
                            Titled{UserAssistanceManager::canvasTag(), "Canvas Tutorials"}}) {
        SCOPED_TRACE(t.title);
        // A fresh widget for each area, so its menu holds just the one title being checked.
        auto const area = newWidget();
        ASSERT_TRUE(UserAssistanceManager::addHelpWithTagToWidget(area.get(), t.tag));
        EXPECT_EQ(area->menuTitles(), std::vector<std::string>{t.title});
        EXPECT_TRUE(area->chooseMenuItem(t.title));
        // The list keeps growing across areas, so the latest entry is the one this choice opened.
        EXPECT_EQ(manager.opened.back(), t.tag);
    }
    // Two choices on the first widget and one on each of the three areas: 2 + 3 = 5.
    EXPECT_EQ(tracker.counts[UsageTracker::Tutorial], 5);
    EditorObjectFactory::setInstance(nullptr);
}

} // namespace
