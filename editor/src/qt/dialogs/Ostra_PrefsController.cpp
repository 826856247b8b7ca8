/*
 * Registers panes by name, builds the window on the first show and swaps pane views in and out of
 * its central place. A show restores the remembered pane or falls back to the next one that loads;
 * a toolbar click goes through the same loading method, which also records the choice. The views
 * outlive their stay in the window, so each swap and the teardown first detach the current view.
 * The toolbar and its items belong to the window, and the pointers to them are valid only as long
 * as it exists.
 */
#include "editor/qt/dialogs/Ostra_PrefsController.h"

#include "editor/core/util/Localizer.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuBundleInfoHelper.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/util/FormatText.h"
#include "editor/qt/util/LocalizedText.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QToolBar>
#include <QWidget>
#include <limits>

namespace VtEditor {

namespace {

// The window ends any editing before it closes, so that a value being typed reaches its default.
class PreferencesWindow : public QMainWindow {
protected:
    void closeEvent(QCloseEvent* event) override {
        // Losing the focus makes a QLineEdit emit editingFinished, which must happen while the
        // window is still open.
        if (QWidget* focused = focusWidget())
            focused->clearFocus();
        // Accepting only hides the window, as it is not set to delete itself on close; the next
        // show finds it with its pane in place.
        event->accept();
    }
};

void centre(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect const area = screen->availableGeometry();
    // On an area of 1920x1040 at the origin the centre is (959, 519), so a 350x200 window goes to
    // (784, 419).
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
}

void bringForward(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

Ostra_PrefsController::Ostra_PrefsController(std::vector<std::unique_ptr<PreferencePane>> panes) {
    for (std::unique_ptr<PreferencePane>& pane : panes)
        activatePaneWithPaneController(std::move(pane));
}

Ostra_PrefsController::~Ostra_PrefsController() {
    // Done before the members are destroyed, so that the view is detached while its pane
    // controller in m_owned still lives.
    destroyPreferencesWindow();
}

QString Ostra_PrefsController::lastPaneDefaultsKey() {
    return QString::fromStdString(VeltranoZuBundleInfoHelper::bundleIdentifier()) +
           "_Preferences_Last_Pane_Defaults_Key";
}

void Ostra_PrefsController::activatePaneWithPaneController(std::unique_ptr<PreferencePane> pane) {
    if (!pane)
        return;
    // The name and the raw pointer are taken before the move, which leaves pane null. The map only
    // refers to the controller; m_owned keeps it alive.
    QString const name = pane->paneName();
    m_panesOrder.append(name);
    m_preferencePanes[name] = pane.get();
    m_owned.push_back(std::move(pane));
}

void Ostra_PrefsController::setPanesOrder(QStringList const& order) {
    // Panes left out stay registered and can still be loaded by name, but get no toolbar item when
    // a window is next built. With panes A and B, the order B, X leaves just B.
    m_panesOrder.clear();
    for (QString const& name : order)
        if (m_preferencePanes.count(name))
            m_panesOrder.append(name);
}

PreferencePane* Ostra_PrefsController::pane(QString const& name) const {
    auto const found = m_preferencePanes.find(name);
    return found == m_preferencePanes.end() ? nullptr : found->second;
}

QAction* Ostra_PrefsController::toolbarItem(QString const& name) const {
    auto const found = m_prefsToolbarItems.find(name);
    return found == m_prefsToolbarItems.end() ? nullptr : found->second;
}

void Ostra_PrefsController::showPreferencesWindow() {
    createPreferencesWindowAndDisplay(true);
}

void Ostra_PrefsController::createPreferencesWindowAndDisplay(bool display) {
    if (m_prefsWindow) {
        // A visible window stays where the user put it; only a hidden one is centred again.
        if (alwaysOpensCentered && !m_prefsWindow->isVisible())
            centre(*m_prefsWindow);
        bringForward(*m_prefsWindow);
        return;
    }
    m_prefsWindow = std::make_unique<PreferencesWindow>();
    m_prefsWindow->setObjectName("PreferencesWindow");
    // Titled and closable; it neither zooms nor goes to the dock.
    m_prefsWindow->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    m_prefsWindow->setWindowTitle(localizedText("Preferences", "Preferences"));
    // An empty placeholder without the "preferencePane" mark, so takePaneOut() deletes it when the
    // first pane comes in.
    m_prefsWindow->setCentralWidget(new QWidget());
    m_prefsWindow->resize(350, 200);
    centre(*m_prefsWindow);
    // Needed before any pane loads: loading checks the pane's item and decides on the window title
    // by the number of items.
    createPrefsToolbar();

    UserDefaults& defaults = UserDefaults::standard();
    if (!m_panesOrder.isEmpty())
        defaults.registerDefaults({{lastPaneDefaultsKey(), m_panesOrder.front()}});
    QString const last = defaults.stringValue(lastPaneDefaultsKey());
    // With the order A, B, C and B remembered, B is tried first, then A, then C, until one loads.
    // A remembered name that is no longer in the order is passed over.
    bool loaded = m_panesOrder.contains(last) && loadPrefsPaneNamed(last, false);
    for (qsizetype i = 0; !loaded && i < m_panesOrder.size(); ++i)
        if (m_panesOrder[i] != last)
            loaded = loadPrefsPaneNamed(m_panesOrder[i], false);
    if (!loaded) {
        QMessageBox box(QMessageBox::Warning, QString(), localizedText("Preferences", "Preferences"));
        box.setObjectName("PreferencesNotAvailableAlert");
        box.setInformativeText(
            formatWithObjects(localizedText("Preferences are not available for %@.", "Preferences"),
                              {QString::fromStdString(VeltranoZuBundleInfoHelper::bundleName())}));
        box.addButton(localizedText("OK", ""), QMessageBox::AcceptRole);
        prepareAlert(box);
        box.exec();
        // Without this the next show would take the early return above and bring up an empty
        // window instead of trying the panes again.
        destroyPreferencesWindow();
        return;
    }
    if (display)
        bringForward(*m_prefsWindow);
}

void Ostra_PrefsController::createPrefsToolbar() {
    m_prefsToolbarItems.clear();
    // The group is a child of the window and the items are children of the group, so deleting the
    // window frees them all. Being exclusive, it unticks the old item when another is ticked.
    auto* group = new QActionGroup(m_prefsWindow.get());
    group->setExclusive(true);
    for (QString const& name : m_panesOrder) {
        PreferencePane* shown = pane(name);
        if (!shown)
            continue;
        auto* item = new QAction(shown->paneIcon(), name, group);
        // The object name carries the pane name to prefsToolbarItemClicked(), which loads by it.
        item->setObjectName(name);
        item->setCheckable(true);
        if (!shown->paneToolTip().isEmpty())
            item->setToolTip(shown->paneToolTip());
        QObject::connect(item, &QAction::triggered, m_prefsWindow.get(),
                         [this, item] { prefsToolbarItemClicked(item); });
        m_prefsToolbarItems[name] = item;
    }
    m_prefsToolbar = new QToolBar(m_prefsWindow.get());
    m_prefsToolbar->setObjectName(QString::fromStdString(VeltranoZuBundleInfoHelper::bundleIdentifier()) +
                                  "_Preferences_Toolbar_Identifier");
    m_prefsToolbar->setMovable(false);
    m_prefsToolbar->setFloatable(false);
    m_prefsToolbar->toggleViewAction()->setVisible(false);
    m_prefsToolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    // Display mode 1: icon and label.
    m_prefsToolbar->setToolButtonStyle(toolbarDisplayMode == 1 ? Qt::ToolButtonTextUnderIcon
                                                               : Qt::ToolButtonIconOnly);
    for (QString const& name : m_panesOrder)
        if (QAction* item = toolbarItem(name))
            m_prefsToolbar->addAction(item);
    // With a single pane there is nothing to choose, so the toolbar stays out unless asked for. It
    // is still a child of the window and would appear with it if not hidden.
    if (m_prefsToolbarItems.size() > 1 || alwaysShowsToolbar)
        m_prefsWindow->addToolBar(Qt::TopToolBarArea, m_prefsToolbar);
    else
        m_prefsToolbar->hide();
}

void Ostra_PrefsController::takePaneOut() {
    // The pane views belong to their controllers: the window gives them back and drops anything else.
    QWidget* content = m_prefsWindow->takeCentralWidget();
    if (!content)
        return;
    // The mark is set by loadPrefsPaneNamed() and tells a pane's view from a placeholder.
    if (!content->property("preferencePane").toBool()) {
        delete content;
        return;
    }
    content->hide();
    // A view that remained a child of the window would be deleted along with it.
    content->setParent(nullptr);
}

bool Ostra_PrefsController::loadPrefsPaneNamed(QString const& name, bool animate) {
    if (!m_prefsWindow) {
        QApplication::beep();
        return false;
    }
    PreferencePane* shown = pane(name);
    QWidget* view = shown ? shown->paneView() : nullptr;
    // Returning here leaves the pane on show and the remembered name untouched.
    if (!view)
        return false;
    view->setProperty("preferencePane", true);
    if (animate) {
        // The old pane goes before the window changes size.
        takePaneOut();
        m_prefsWindow->setCentralWidget(new QWidget());
    }
    // The larger value counts in each direction: a hint of 400x180 and a minimum of 300x220 give
    // 400x220. A visible toolbar 50 high then makes the frame 400x270.
    QSize const size = view->sizeHint().expandedTo(view->minimumSize());
    int const toolbarHeight =
        m_prefsToolbar && m_prefsToolbar->isVisible() && m_prefsToolbar->parentWidget() == m_prefsWindow.get()
            ? m_prefsToolbar->sizeHint().height()
            : 0;
    // setCentralWidget() deletes the widget it replaces, so the old view must be out first. After
    // an animated swap this removes the placeholder set above.
    takePaneOut();
    m_prefsWindow->setCentralWidget(view);
    view->show();
    QSize const frame(size.width(), size.height() + toolbarHeight);
    QPoint const topLeft = m_prefsWindow->geometry().topLeft();
    // The limits of the previous pane are lifted first; one fixed at 400x270 would otherwise hold
    // the window at that size.
    m_prefsWindow->setMinimumSize(0, 0);
    m_prefsWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_prefsWindow->resize(frame);
    // Moves by whatever the corner shifted during the resize. The difference is applied to pos(),
    // which includes the window frame, while geometry() does not.
    m_prefsWindow->move(m_prefsWindow->pos() + (topLeft - m_prefsWindow->geometry().topLeft()));
    m_prefsWindow->setMinimumSize(frame);
    // A direction that may not be resized gets a maximum equal to its minimum, which fixes it.
    m_prefsWindow->setMaximumSize(shown->allowsHorizontalResizing() ? QWIDGETSIZE_MAX : frame.width(),
                                  shown->allowsVerticalResizing() ? QWIDGETSIZE_MAX : frame.height());
    // prefsToolbarItemClicked() compares against this title to recognise the pane already shown.
    if (m_prefsToolbarItems.size() > 1 || alwaysShowsToolbar)
        m_prefsWindow->setWindowTitle(name);
    // Reached only after a successful swap, so a pane that failed to load is not remembered.
    UserDefaults::standard().setObject(lastPaneDefaultsKey(), name);
    if (QAction* item = toolbarItem(name))
        item->setChecked(true);
    return true;
}

void Ostra_PrefsController::prefsToolbarItemClicked(QAction* item) {
    if (!m_prefsWindow || !item)
        return;
    // The pane already shown stays.
    if (item->objectName() == m_prefsWindow->windowTitle())
        return;
    loadPrefsPaneNamed(item->objectName(), true);
}

void Ostra_PrefsController::destroyPreferencesWindow() {
    // Makes a repeated call harmless, such as the destructor's after an explicit one, and guards
    // takePaneOut(), which uses the window unchecked.
    if (!m_prefsWindow)
        return;
    takePaneOut();
    m_prefsWindow.reset();
    // The toolbar and its items went with the window, so the pointers are cleared to keep
    // toolbarItem() and prefsToolbar() from handing out dead ones.
    m_prefsToolbar = nullptr;
    m_prefsToolbarItems.clear();
}

} // namespace VtEditor
