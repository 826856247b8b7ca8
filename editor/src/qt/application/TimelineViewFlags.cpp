/*
 * Switches a stored display flag, announces the change and keeps the menu item's check mark in
 * step. The base class finds the window and the preferences, while each subclass supplies its
 * flag, its notification names and its setter. menuPressed() leads through toggleWindow() to the
 * post, the store and updateButtonState().
 */
#include "editor/qt/application/TimelineViewFlags.h"

#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/util/DefaultNotificationCenter.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace VtEditor {

// The project window is recognised by its class name through Qt's meta-object, so this code needs
// no header of that class.
ViewFlagHider::ViewFlagHider(VeltranoZuPrefs* prefs)
    : m_prefs(prefs), m_mainWindow([] { return QApplication::activeWindow(); }),
      m_isProjectWindow(
          [](QWidget const* window) { return window->inherits("VtEditor::CocoaMainEditorWindow"); }) {}

VeltranoZuPrefs& ViewFlagHider::prefs() const {
    return m_prefs ? *m_prefs : VeltranoZuPrefs::sharedPrefs();
}

void ViewFlagHider::setMenuItem(QAction* menuItem) {
    m_menuItem = menuItem;
    if (m_menuItem)
        m_menuItem->setCheckable(true);
    updateButtonState();
}

void ViewFlagHider::menuPressed() {
    toggleWindow(m_mainWindow ? m_mainWindow() : nullptr);
}

void ViewFlagHider::updateButtonState() {
    if (m_menuItem)
        m_menuItem->setChecked(flag());
}

bool ViewFlagHider::validateMenuItem(QAction*) const {
    QWidget* const window = m_mainWindow ? m_mainWindow() : nullptr;
    // The null test comes first because the default window test dereferences its argument.
    return window && m_isProjectWindow && m_isProjectWindow(window);
}

void ViewFlagHider::postThenStore(QWidget* window, bool wasSet, QString const& hide, QString const& show,
                                  void (VeltranoZuPrefs::*store)(bool)) {
    // Posted before the store, so a receiver called from here that reads the preference still
    // finds the old value; the notification's name tells the new state.
    DefaultNotificationCenter::instance().post(wasSet ? hide : show, window);
    (prefs().*store)(!wasSet);
    updateButtonState();
}

bool NamesHider::areNamesVisible() {
    // Reads the shared preferences even when a hider was made with others.
    return VeltranoZuPrefs::sharedPrefs().displayNames();
}
bool NamesHider::flag() const {
    return prefs().displayNames();
}
void NamesHider::toggleWindow(QWidget* window) {
    postThenStore(window, flag(), "hideNames", "showNames", &VeltranoZuPrefs::setDisplayNames);
}

bool ThumbnailHider::areThumbnailsVisible() {
    return VeltranoZuPrefs::sharedPrefs().displayThumbnails();
}
bool ThumbnailHider::flag() const {
    return prefs().displayThumbnails();
}
void ThumbnailHider::toggleWindow(QWidget* window) {
    postThenStore(window, flag(), "hideThumbnail", "showThumbnail", &VeltranoZuPrefs::setDisplayThumbnails);
}

bool WaveformHider::areWaveformsVisible() {
    return VeltranoZuPrefs::sharedPrefs().displayWaveform();
}
bool WaveformHider::flag() const {
    return prefs().displayWaveform();
}
void WaveformHider::toggleWindow(QWidget* window) {
    bool const wasSet = flag();
    prefs().setDisplayWaveform(!wasSet);
    DefaultNotificationCenter::instance().post(wasSet ? "hideWaveform" : "showWaveform", window);
    updateButtonState();
}

} // namespace VtEditor
