// The editor-object factory the core's tests install in place of the platform's: counts how often
// each service is made, and makes the services the core needs headless (executor running posted
// functions at once on the calling thread, preferences with fixed values, a recording clipboard).
#pragma once

#include "editor/core/application/Executor.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/ClipBoard.h"
#include "editor/core/factories/Preferences.h"
#include "support/HeadlessTimer.h"

#include <memory>
#include <vector>

namespace VtEditorTest {

class TestExecutor : public VtEditor::Executor {
public:
    void executeOnMainThread(std::function<void()> function, std::shared_ptr<VtEditor::ExecutionGuard> guard,
                             bool) override {
        if (!guard || guard->isSafe())
            function();
    }
    void executeOnNewThread(std::function<void()> function) override { function(); }
    bool isOnMainThread() const override { return true; }
};

class TestPreferences : public VtEditor::Preferences {
public:
    double imageDuration() const override { return 5.0; }
    double effectDuration() const override { return 3.0; }
    double transitionDuration() const override { return 1.0; }
    double calloutDuration() const override { return calloutSeconds; }
    double captionDuration() const override { return 4.0; }
    double actionDuration() const override { return actionSeconds; }
    int selectionTypeSelectedAfterSplit() const override { return selectionAfterSplit; }

    int selectionAfterSplit = 0;
    // ----- w43ops: the action length a test sets -----
    double actionSeconds = 1.0;
    // The callout length a test sets.
    double calloutSeconds = 5.0;
};

class TestClipBoard : public VtEditor::ClipBoard {
public:
    void setClipping(std::shared_ptr<VtMediaLib::Clipping> clipping) override {
        clippings.push_back(clipping);
    }

    std::vector<std::shared_ptr<VtMediaLib::Clipping>> clippings;
};

class TestEditorObjectFactory : public VtEditor::AbstractEditorObjectFactory {
public:
    // A timer the test fires by hand.
    VtEditor::Timer* createTimer(double interval, VtEditor::Timer::Callback callback,
                                 std::shared_ptr<VtEditor::Timer::TimerData> data) const override {
        return new HeadlessTimer(interval, std::move(callback), std::move(data));
    }
    VtMediaLib::ScreenMetaDataLoader*
    createScreenMetaDataLoader(std::weak_ptr<VtMediaLib::ProjectEditRate const>) const override {
        return nullptr;
    }
    std::shared_ptr<VtEditor::PreviewMedia>
    createPreviewMedia(std::shared_ptr<VtMediaLib::Media const>) override {
        return {};
    }
    VtEditor::ClipBoard* createClipBoard() const override { return new TestClipBoard(); }
    VtEditor::DragController* createDragController() const override { return nullptr; }
    VtEditor::AbstractWidgetFactory* createWidgetFactory() const override { return nullptr; }
    VtEditor::Executor* createExecutor() const override {
        ++executorsMade;
        return new TestExecutor();
    }
    VtEditor::Preferences* createPreferences() const override { return new TestPreferences(); }
    // English, Deutsch and Français (en, de, fr): support/TestCaptionLanguages.h.
    VtEditor::CaptionLanguageWrapper* createCaptionLanguageWrapper() const override;
    VtEditor::UserAssistanceManager* createUserAssistanceManager() const override { return nullptr; }
    VtEditor::NotificationCenter* createNotificationCenter() const override { return nullptr; }
    VtEditor::UsageTracker* createUsageTracker() const override { return nullptr; }

    mutable int executorsMade = 0;
};

// Installs a TestEditorObjectFactory for the scope of a test and uninstalls it after.
class InstalledTestFactory {
public:
    InstalledTestFactory();
    ~InstalledTestFactory();
    InstalledTestFactory(InstalledTestFactory const&) = delete;
    InstalledTestFactory& operator=(InstalledTestFactory const&) = delete;

    TestEditorObjectFactory& factory() { return m_factory; }

private:
    TestEditorObjectFactory m_factory;
};

} // namespace VtEditorTest
