// The preferences window: one preference pane at a time under a toolbar with one item per pane.
// Choosing an item swaps its pane in, the window taking the pane's size with its top-left corner kept;
// the pane shown last is remembered in the defaults across runs. Panes whose controller is missing
// are skipped; with no loadable pane the user is told and no window stays. The controller owns its
// pane controllers and the window (made on the first show, then only hidden and shown). Main thread
// only.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QMainWindow;
class QToolBar;
class QWidget;

namespace VtEditor {

// What every pane controller answers.
class PreferencePane {
public:
    virtual ~PreferencePane() = default;
    // The pane's view, made on the first call; null when it cannot be made.
    virtual QWidget* paneView() = 0;
    // The pane's name: its toolbar item, the window's title while it shows, the remembered pane.
    virtual QString paneName() const = 0;
    virtual QIcon paneIcon() const = 0;
    // Empty for none.
    virtual QString paneToolTip() const = 0;
    virtual bool allowsHorizontalResizing() const = 0;
    virtual bool allowsVerticalResizing() const = 0;
};

class Ostra_PrefsController {
public:
    // Activates each pane controller in order; a missing one is skipped.
    explicit Ostra_PrefsController(std::vector<std::unique_ptr<PreferencePane>> panes);
    ~Ostra_PrefsController();
    Ostra_PrefsController(Ostra_PrefsController const&) = delete;
    Ostra_PrefsController& operator=(Ostra_PrefsController const&) = delete;

    void activatePaneWithPaneController(std::unique_ptr<PreferencePane> pane);
    // Keeps the names of loaded panes, in the given order; other names are dropped.
    void setPanesOrder(QStringList const& order);
    QStringList const& panesOrder() const { return m_panesOrder; }

    void showPreferencesWindow();
    void createPreferencesWindowAndDisplay(bool display);
    void destroyPreferencesWindow();
    // Swaps the pane in; false without a window or pane view.
    bool loadPrefsPaneNamed(QString const& name, bool animate);
    void prefsToolbarItemClicked(QAction* item);

    // None before the first show and after a failed one.
    QMainWindow* preferencesWindow() const { return m_prefsWindow.get(); }
    QToolBar* prefsToolbar() const { return m_prefsToolbar; }
    QAction* toolbarItem(QString const& name) const;
    PreferencePane* pane(QString const& name) const;

    // The defaults key of the pane shown last.
    static QString lastPaneDefaultsKey();

    unsigned toolbarDisplayMode = 1;
    unsigned toolbarSizeMode = 0;
    bool usesTexturedWindow = false;
    bool alwaysShowsToolbar = false;
    bool alwaysOpensCentered = true;

private:
    void createPrefsToolbar();
    void takePaneOut();

    std::unique_ptr<QMainWindow> m_prefsWindow;
    std::vector<std::unique_ptr<PreferencePane>> m_owned;
    std::map<QString, PreferencePane*> m_preferencePanes;
    QStringList m_panesOrder;
    QToolBar* m_prefsToolbar = nullptr;
    std::map<QString, QAction*> m_prefsToolbarItems;
};

} // namespace VtEditor
