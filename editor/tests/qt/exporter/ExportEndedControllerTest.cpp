// "Show in Folder" in the "Export finished" sheet on a desktop where nothing can show the movie: no
// file manager on the session bus, and either no desktop opener (xdg-open) on the PATH or the real one
// finding no program for folders. The user is told, on the project window, which folder holds it.
#include "editor/qt/exporter/ExportEndedController.h"

#include "fixtures/MediaFixtures.h"
#include "qt/exporter/ExportFlowSupport.h"
#include "qt/support/QtTestApplication.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMainWindow>
#include <QMessageBox>
#include <QStandardPaths>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using VtEditor::ExportEndedController;
using VtEditorExportTest::clickButton;
using VtEditorExportTest::visibleAlert;
using VtEditorExportTest::waitFor;

namespace {

// Sets (or, without a value, unsets) environment variables for its lifetime.
class ScopedEnvironment {
public:
    // Saves each old value before changing it. The value is copied because setenv may invalidate
    // what getenv returned, and nullopt marks a variable that was not set, which differs from one
    // set to nothing.
    explicit ScopedEnvironment(
        std::vector<std::pair<char const*, std::optional<std::string>>> const& values) {
        for (auto const& [name, value] : values) {
            char const* const before = std::getenv(name);
            m_saved.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // Restores in reverse order, so a name listed twice ends with the value it had first.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }
    // A copy would restore the same variables a second time, at some later moment.
    ScopedEnvironment(ScopedEnvironment const&) = delete;
    ScopedEnvironment& operator=(ScopedEnvironment const&) = delete;

private:
    // The names are copied as strings, so the destructor does not depend on the caller's list.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// A file manager counts when it is running and also when the bus could start it on request, since
// either could show the folder. Without a session bus there is none.
bool fileManagerOnTheBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    QString const name = QStringLiteral("org.freedesktop.FileManager1");
    return bus.interface()->isServiceRegistered(name).value() ||
           bus.interface()->activatableServiceNames().value().contains(name);
}

TEST(ExportEndedControllerTest, ShowInFolderSaysWhichFolderHoldsTheMovieWhenNothingCanShowIt) {
    // The home is set before the application is made, the same order as in the flow fixture.
    VtEditorCocoaTest::useProgramHome();
    VtEditorCocoaTest::qtApplication();
    // With a file manager there, the folder would really be shown and the alert this test waits
    // for would never come.
    if (fileManagerOnTheBus())
        GTEST_SKIP() << "a file manager answers on this session bus";
    VtMediaLibTest::ScratchFolder scratch;
    fs::path const folder = scratch.path() / "Exported Movies";
    fs::path const movie = folder / "Talk.mp4";
    fs::create_directories(folder);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the sheet refers to it.
    std::ofstream(movie) << "movie";
    // An existing but empty folder: as PATH it offers no programs, and as an XDG folder no desktop
    // entries.
    fs::path const nothing = scratch.path() / "nothing";
    fs::create_directories(nothing);
    // Looked up now, while the real PATH is still in force.
    QString const opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));

    // usesTheOpener marks a case that proves something only if xdg-open is really installed.
    struct Case {
        char const* name;
        bool usesTheOpener;
        std::vector<std::pair<char const*, std::optional<std::string>>> environment;
    };
    std::vector<Case> const cases = {
        {"no opener on the PATH", false, {{"PATH", nothing.string()}}},
        // A plain desktop without a display in the environment: the opener's last resort is a web
        // browser, and there is none by the name it is given.
        {"an opener that finds no program for folders",
         true,
         {{"XDG_CURRENT_DESKTOP", "X-Generic"},
          {"XDG_DATA_HOME", nothing.string()},
          {"XDG_DATA_DIRS", nothing.string()},
          {"XDG_CONFIG_HOME", nothing.string()},
          {"XDG_CONFIG_DIRS", nothing.string()},
          {"BROWSER", "no-such-browser"},
          {"DISPLAY", std::nullopt},
          {"WAYLAND_DISPLAY", std::nullopt}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A missing opener is a failure and not a skip, and the other cases still run.
        if (c.usesTheOpener && opener.isEmpty()) {
            ADD_FAILURE() << "xdg-open (xdg-utils) is not installed";
            continue;
        }
        // Declared before the controller, so the window outlives the controller that shows sheets
        // on it.
        QMainWindow window;
        window.resize(640, 480);
        window.show();
        ExportEndedController controller;
        controller.setDestinationPath(movie.string());
        int ended = 0;
        controller.setHandler([&] { ++ended; });
        controller.displayPostExportSheetOn(&window);
        ASSERT_TRUE(waitFor([] { return visibleAlert(ExportEndedController::successSheetName) != nullptr; }));
        bool told = false;
        {
            // Covers both the click and the wait, so whatever is looked up or started in either
            // sees the bare desktop. The real environment is back before the checks.
            ScopedEnvironment const desktop(c.environment);
            clickButton(*visibleAlert(ExportEndedController::successSheetName), "Show in Folder");
            // The wait ends as soon as the alert appears; the long limit leaves time for the real
            // opener to try its candidates and give up.
            told =
                waitFor([] { return visibleAlert(ExportEndedController::revealFailedAlertName) != nullptr; },
                        std::chrono::seconds(30));
        }
        // The flow ends exactly once, even though showing the folder failed.
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(told) << "nothing tells the user that the movie could not be shown";
        // Without the alert, the pointer fetched below would be null.
        if (!told)
            continue;
        QMessageBox* alert = visibleAlert(ExportEndedController::revealFailedAlertName);
        EXPECT_EQ(alert->parentWidget(), &window) << "the alert is on the project window";
        // The text names only the file; the folder follows in the informative text.
        EXPECT_EQ(alert->text().toStdString(), "No file manager could show \"Talk.mp4\".");
        EXPECT_EQ(alert->informativeText().toStdString(), "It is in the folder " + folder.string());
        clickButton(*alert, "OK");
        // The alert must be gone before the next case, which looks for one of the same name and
        // would find this one.
        EXPECT_TRUE(
            waitFor([] { return visibleAlert(ExportEndedController::revealFailedAlertName) == nullptr; }));
    }
}

} // namespace
