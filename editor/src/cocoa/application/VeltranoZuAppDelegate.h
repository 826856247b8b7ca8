// The hub of the editor process during start-up: it makes the document controller, opens the
// projects the program was started with (or, without any, what the start-up choice says), and clears
// the application's temporary folder. Lives from before the event loop starts to the end of the
// process. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace VtEditor {

class VeltranoZuDocController;

class VeltranoZuAppDelegate {
public:
    VeltranoZuAppDelegate();
    ~VeltranoZuAppDelegate();
    VeltranoZuAppDelegate(VeltranoZuAppDelegate const&) = delete;
    VeltranoZuAppDelegate& operator=(VeltranoZuAppDelegate const&) = delete;

    // Before the first window: makes the document controller and counts the launch.
    void applicationWillFinishLaunching();
    // Opens the packages the program was started with, each displayed; a package that does not open is
    // reported through the document controller. Answers the paths that did not open.
    std::vector<std::string> openFiles(std::vector<std::string> const& paths);
    // Clears the temporary folder and, when no document is open, opens a new untitled project.
    void applicationDidFinishLaunching();

    VeltranoZuDocController* documentController() const { return m_documentController.get(); }
    bool isAutoSaveRecoveryRunning() const { return m_autoSaveRecoveryRunning; }
    // The application's own folder in the temporary folder ($TMPDIR, else /tmp).
    static std::string temporaryFolderPath();

private:
    void openRecorderOrUntitledDoc();

    std::unique_ptr<VeltranoZuDocController> m_documentController;
    bool m_autoSaveRecoveryRunning = false;
};

} // namespace VtEditor
