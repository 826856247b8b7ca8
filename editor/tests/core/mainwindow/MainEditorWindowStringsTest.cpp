// The window's static texts are translated by the localiser the application installs, however late
// it installs it: they are localised on first use, not when the program starts. Each case runs in a
// fresh process, where no text has been asked for yet.
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "support/EditorProject.h"
#include "support/HeadlessMainEditorWindow.h"
#include "support/HeadlessWindowControls.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

using VtEditor::MainEditorWindow;

namespace {

class GermanLocalizer : public VtEditor::Localizer {
public:
    std::string localize(std::string const& key, std::string const&) override {
        static std::map<std::string, std::string> const table = {
            {"Scale timeline to maximum zoom level.", "Zeitleiste auf die größte Zoomstufe bringen."},
            {"Scale timeline to previous zoom level.", "Zeitleiste auf die vorige Zoomstufe bringen."},
        };
        auto const found = table.find(key);
        return found == table.end() ? key : found->second;
    }
};

// The zoom button's tip of a window configured after the localiser was installed.
std::string zoomButtonTipOfANewWindow() {
    VtEditor::Localizer::setInstance(std::make_unique<GermanLocalizer>());
    std::string tip;
    {
        VtEditorTest::InstalledWindowFactory services;
        VtEditorTest::EditorProject project;
        project.addUnifiedMixer(1);
        VtEditorTest::HeadlessMainEditorWindow::Owned window(VtEditorTest::HeadlessMainEditorWindow::create(
            &services.factory(), VtEditor::Rect(0, 0, 1280, 800)));
        window->configure(project.zu);
        tip = dynamic_cast<VtEditorTest::HeadlessImageButtonWidget&>(*window->zoomButton()).toolTip();
    }
    VtEditor::Localizer::setInstance(nullptr);
    return tip;
}

} // namespace

TEST(MainEditorWindowStringsDeathTest, TheZoomButtonsTipIsTranslatedByALocaliserInstalledAfterStart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        std::exit(zoomButtonTipOfANewWindow() == "Zeitleiste auf die größte Zoomstufe bringen." ? 0 : 1),
        testing::ExitedWithCode(0), "");
}

TEST(MainEditorWindowStringsDeathTest, TheZoomTipsAreTranslatedOnFirstUse) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            VtEditor::Localizer::setInstance(std::make_unique<GermanLocalizer>());
            bool const translated = MainEditorWindow::zoomPrevTimelineButtonTooltip() ==
                                        "Zeitleiste auf die vorige Zoomstufe bringen." &&
                                    MainEditorWindow::zoomMaxTimelineButtonTooltip() ==
                                        "Zeitleiste auf die größte Zoomstufe bringen.";
            VtEditor::Localizer::setInstance(nullptr);
            std::exit(translated ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
