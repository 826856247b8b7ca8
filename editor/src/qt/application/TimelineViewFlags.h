// The View menu's three switches of what the timeline's clips show: names, thumbnails and the
// waveforms of audio. Each flag is an application-wide default; a switch posts "hide..." or
// "show..." on the default notification centre with the window it was given in as object, so every
// clip view of every project window, observing from any object, follows at once. Each command is
// enabled only while the main window is a project window. Main thread only.
#pragma once

#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace VtEditor {

class VeltranoZuPrefs;

class ViewFlagHider {
public:
    // The application's main window: the active window.
    using MainWindowSource = std::function<QWidget*()>;
    // Whether a window is a project window: by default one of the class VtEditor::CocoaMainEditorWindow.
    using ProjectWindowTest = std::function<bool(QWidget const*)>;

    virtual ~ViewFlagHider() = default;

    // The menu item whose check mark follows the flag (set at once); may be null.
    void setMenuItem(QAction* menuItem);
    QAction* menuItem() const { return m_menuItem; }
    void setMainWindowSource(MainWindowSource source) { m_mainWindow = std::move(source); }
    void setProjectWindowTest(ProjectWindowTest test) { m_isProjectWindow = std::move(test); }

    // Switches the flag for the main window.
    void menuPressed();
    // Switches the flag and announces it with the window as object.
    virtual void toggleWindow(QWidget* window) = 0;
    // The check mark: on while the flag is set.
    void updateButtonState();
    bool validateMenuItem(QAction* item) const;

protected:
    explicit ViewFlagHider(VeltranoZuPrefs* prefs);
    VeltranoZuPrefs& prefs() const;
    // Post the notification of the value the flag had, then store its opposite.
    void postThenStore(QWidget* window, bool wasSet, QString const& hide, QString const& show,
                       void (VeltranoZuPrefs::*store)(bool));

private:
    VeltranoZuPrefs* m_prefs;
    QAction* m_menuItem = nullptr;
    MainWindowSource m_mainWindow;
    ProjectWindowTest m_isProjectWindow;
    virtual bool flag() const = 0;
};

class NamesHider : public ViewFlagHider {
public:
    // On the shared prefs, or on the ones given.
    explicit NamesHider(VeltranoZuPrefs* prefs = nullptr) : ViewFlagHider(prefs) {}
    static bool areNamesVisible();
    void toggleWindow(QWidget* window) override;

private:
    bool flag() const override;
};

class ThumbnailHider : public ViewFlagHider {
public:
    explicit ThumbnailHider(VeltranoZuPrefs* prefs = nullptr) : ViewFlagHider(prefs) {}
    static bool areThumbnailsVisible();
    void toggleWindow(QWidget* window) override;

private:
    bool flag() const override;
};

// Stores the new value before it posts, so receivers that read the flag see it.
class WaveformHider : public ViewFlagHider {
public:
    explicit WaveformHider(VeltranoZuPrefs* prefs = nullptr) : ViewFlagHider(prefs) {}
    static bool areWaveformsVisible();
    void toggleWindow(QWidget* window) override;

private:
    bool flag() const override;
};

} // namespace VtEditor
