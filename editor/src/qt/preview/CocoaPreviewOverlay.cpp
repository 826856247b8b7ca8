/*
 * Lies over the canvas view as a transparent child widget, opens the right-click menus and lets
 * other presses and keys travel on to the parent. A right press goes through menuForPoint, which
 * looks up the clip under the pointer, adjusts the selection, refreshes the items and returns one
 * of two menus built once in the constructor. A chosen item then calls the overlay event handler,
 * with m_menuEffectNames telling which effect an action stands for. Pointer position and cursor
 * width are published through the shared PreviewPointer. Text is edited in a child widget that is
 * parked out of sight while idle.
 */
#include "editor/qt/preview/CocoaPreviewOverlay.h"

#include "editor/core/dispatchers/AutoframeCandidateFinder.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/factories/Preferences.h"
#include "editor/core/mediafilters/MediaFilter.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/preview/PreviewOverlayDataProvider.h"
#include "editor/core/preview/PreviewOverlayEventHandler.h"
#include "editor/core/preview/states/HasEditableTextOnPreviewDispatcher.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/timeline/EffectUtil.h"
#include "editor/core/userassistance/UserAssistanceManager.h"
#include "editor/qt/preview/CocoaPreviewTextEditor.h"
#include "editor/qt/preview/PreviewPointer.h"
#include "editor/qt/util/LocalizedText.h"
#include "engine/playback/Preview.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/timeline/VisualMedia.h"
#include "vtlog/Log.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <cfloat>
#include <cmath>
#include <set>

namespace VtEditor {

namespace {

using VtMediaLib::EffectDef;

// One row of an effect submenu: the object name for lookup, the title to localize, and a pointer
// to the effect's name. The pointer's identity matters as well, since buildMenus compares it to
// pick out Autoframe.
struct EffectItem {
    char const* name;
    char const* title;
    std::string const* effect;
};

// Its address marks the Autoframe row in buildMenus, so that row must point at this very string
// and not at an equal copy.
std::string const kAutoframe = "Autoframe";

} // namespace

CocoaPreviewOverlay::CocoaPreviewOverlay(QWidget* canvasView, std::shared_ptr<VtRenderLib::Preview> preview,
                                         std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                                         std::shared_ptr<ZuSelectedObjects> selection,
                                         std::shared_ptr<PreviewPointer> pointer)
    : QWidget(canvasView), m_preview(std::move(preview)), m_playheadData(std::move(playhead)),
      m_selectedObjects(std::move(selection)), m_pointer(std::move(pointer)),
      m_currentCursor(Qt::ArrowCursor) {
    setObjectName("CocoaPreviewOverlay");
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking Qt reports moves only while a button is held, and the recorded pointer
    // position would go stale during plain hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(m_currentCursor);
    // Must run before any use of action() or the submenu pointers, which are set in there.
    buildMenus();
    m_previewTextEditor = new CocoaPreviewTextEditor(this);
    // Parks the idle editor far above the visible area at a size of one pixel. FLT_MIN is the
    // smallest positive normal float, not a large negative number, so the cast gives x = 0 and the
    // y of -10000 does the hiding.
    m_previewTextEditor->setGeometry(QRect(static_cast<int>(FLT_MIN), -10000, 1, 1));
}

// The two top menus are created without a parent, so Qt does not delete them with the widget.
// Their submenus and actions go with them, and the text editor goes as a child of the overlay.
CocoaPreviewOverlay::~CocoaPreviewOverlay() {
    delete m_canvasContextMenu;
    delete m_visualMediaContextMenu;
}

// --- menus -----------------------------------------------------------------------------------------------

QAction* CocoaPreviewOverlay::addItem(QMenu* menu, char const* name, QString const& title,
                                      void (CocoaPreviewOverlay::*slot)()) {
    QAction* const item = menu->addAction(title);
    // The object name is the key for action() and for the list in validateMenuItems; a name
    // changed here has to change there too.
    item->setObjectName(name);
    // A null slot leaves the item unconnected, so that the caller can attach its own handler, as
    // the effect submenus do. With the overlay as context object, Qt drops the connection when the
    // overlay is destroyed.
    if (slot)
        QObject::connect(item, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    return item;
}

// Creates both menus once; later openings change only texts, enabled states and the selection. The
// submenu pointers are kept because validation and lookup walk them directly.
void CocoaPreviewOverlay::buildMenus() {
    m_canvasContextMenu = new QMenu();
    m_canvasContextMenu->setObjectName("m_canvasContextMenu");
    addItem(m_canvasContextMenu, "m_importMenuItem", localizedText("Import Media...", "Canvas"),
            &CocoaPreviewOverlay::contextMenuImport);
    addItem(m_canvasContextMenu, "m_adjustCanvasMenuItem", localizedText("Canvas Size...", "Canvas"),
            &CocoaPreviewOverlay::contextAdjustCanvas);
    m_canvasContextMenu->addSeparator();
    addItem(m_canvasContextMenu, "m_canvasHelpMenuItem", localizedText("Canvas Help", "Canvas"),
            &CocoaPreviewOverlay::contextUserAssistance);

    QMenu* const menu = m_visualMediaContextMenu = new QMenu();
    menu->setObjectName("m_visualMediaContextMenu");
    addItem(menu, "m_fitToCanvasMenuItem", localizedText("Scale to Fit", "Canvas"),
            &CocoaPreviewOverlay::contextMenuFitToCanvas);
    addItem(menu, "m_fitTo100PercentMenuItem", localizedText("Scale to 100%", "Canvas"),
            &CocoaPreviewOverlay::contextMenuFitTo100Percent);
    addItem(menu, "m_scaleToForegroundWindow", localizedText("Scale to Front-Most Window", "Canvas"),
            &CocoaPreviewOverlay::contextMenuFitToFrontMostWindow);
    addItem(menu, "m_scaleWithAutoframe", localizedText("Scale with Autoframe", "Canvas"),
            &CocoaPreviewOverlay::contextMenuFitWithAutoframe);
    menu->addSeparator();
    m_arrangeSubMenu = menu->addMenu(localizedText("Arrange", "Canvas"));
    m_arrangeSubMenu->setObjectName("m_arrangeSubMenu");
    addItem(m_arrangeSubMenu, "m_moveToFrontMenuItem", localizedText("Bring to Front", "Canvas"),
            &CocoaPreviewOverlay::contextMenuArrangeMoveToFront);
    addItem(m_arrangeSubMenu, "m_moveForwardMenuItem", localizedText("Bring Forward", "Canvas"),
            &CocoaPreviewOverlay::contextMenuArrangeMoveForward);
    addItem(m_arrangeSubMenu, "m_moveBackwardMenuItem", localizedText("Send Backward", "Canvas"),
            &CocoaPreviewOverlay::contextMenuArrangeMoveBackward);
    addItem(m_arrangeSubMenu, "m_moveToBackMenuItem", localizedText("Send to Back", "Canvas"),
            &CocoaPreviewOverlay::contextMenuArrangeMoveToBack);

    EffectItem const video[] = {
        {"m_dropShadowMenuItem", "Drop Shadow", &EffectDef::dropShadowEffectName},
        {"m_glowMenuItem", "Glow", &EffectDef::glowEffectName},
        {"m_sepiaMenuItem", "Sepia", &EffectDef::sepiaEffectName},
        {"m_reflectionMenuItem", "Reflection", &EffectDef::reflectionEffectName},
        {"m_colorizeMenuItem", "Colorize", &EffectDef::colorizeEffectName},
        {"m_colorAdjustmentMenuItem", "Color Adjustment", &EffectDef::colorAdjustmentEffectName},
        {"m_autoframeMenuItem", "Autoframe", &kAutoframe},
        {"m_windowSpotlightMenuItem", "Window Spotlight", &EffectDef::windowSpotlightEffectName},
        {"m_deviceFrameMenuItem", "Device Frame", &EffectDef::frameEffectName},
        {"m_clipSpeedVideoMenuItem", "Clip Speed", &ClipSpeedUtil::clipSpeedEffectName},
        {"m_chromaKeyMenuItem", "Remove a Color", &EffectDef::chromaKeyEffectName},
    };
    // Clip Speed stands in this table and in the visual one with the same effect name. Effects are
    // therefore looked up by action and not the other way round, and the two rows need different
    // object names.
    EffectItem const audio[] = {
        {"m_clickingMenuItem", "Remove Clicks", &EffectDef::declickerEffectName},
        {"m_clippingMenuItem", "Remove Clipping", &EffectDef::declipperEffectName},
        {"m_dynamicsProcessorMenuItem", "Dynamics", &EffectDef::dynamicsProcessorEffectName},
        {"m_noiseReductionMenuItem", "Noise Reduction", &EffectDef::noiseReductionEffectName},
        {"m_pitchMenuItem", "Pitch", &EffectDef::pitchEffectName},
        {"m_clipSpeedAudioMenuItem", "Clip Speed", &ClipSpeedUtil::clipSpeedEffectName},
    };
    EffectItem const cursor[] = {
        {"m_highlightMenuItem", "Highlight", &EffectDef::cursorHilightEffectName},
        {"m_magnifyMenuItem", "Magnify", &EffectDef::cursorMagnifyEffectName},
        {"m_spotlightMenuItem", "Spotlight", &EffectDef::cursorSpotlightEffectName},
        {"m_lcRingsMenuItem", "Left Click Rings", &EffectDef::leftClickRingsEffectName},
        {"m_lcRippleMenuItem", "Left Click Ripple", &EffectDef::leftClickRippleEffectName},
        {"m_lcScopeMenuItem", "Left Click Scope", &EffectDef::leftClickScopeEffectName},
        {"m_lcTargetMenuItem", "Left Click Target", &EffectDef::leftClickTargetEffectName},
        {"m_lcWarpMenuItem", "Left Click Warp", &EffectDef::leftClickWarpEffectName},
        {"m_rcRingsMenuItem", "Right Click Rings", &EffectDef::rightClickRingsEffectName},
        {"m_rcRippleMenuItem", "Right Click Ripple", &EffectDef::rightClickRippleEffectName},
        {"m_rcScopeMenuItem", "Right Click Scope", &EffectDef::rightClickScopeEffectName},
        {"m_rcTargetMenuItem", "Right Click Target", &EffectDef::rightClickTargetEffectName},
        {"m_rcWarpMenuItem", "Right Click Warp", &EffectDef::rightClickWarpEffectName},
    };
    // Takes the tables by reference to array, so their length is known to the loop. For every row
    // it creates an unconnected item, records the effect name under the action and then connects
    // it, so the name is in the map before the item can trigger.
    auto addEffects = [this](QMenu* submenu, auto const& items) {
        for (EffectItem const& entry : items) {
            QAction* const item = addItem(submenu, entry.name, localizedText(entry.title, "Canvas"), nullptr);
            m_menuEffectNames[item] = *entry.effect;
            // Compares addresses, not text. Autoframe needs a duration worked out at the moment of
            // the click, while the other effects need just their name.
            if (entry.effect == &kAutoframe)
                QObject::connect(item, &QAction::triggered, this,
                                 [this] { contextMenuAddEffectAutoframe(); });
            else
                QObject::connect(item, &QAction::triggered, this, [this, item] { addGenericEffect(item); });
        }
    };
    m_videoFXSubMenu = menu->addMenu(localizedText("Visual Effects", "Canvas"));
    m_videoFXSubMenu->setObjectName("m_videoFXSubMenu");
    addEffects(m_videoFXSubMenu, video);
    m_audioFXSubMenu = menu->addMenu(localizedText("Audio Effects", "Canvas"));
    m_audioFXSubMenu->setObjectName("m_audioFXSubMenu");
    addEffects(m_audioFXSubMenu, audio);
    m_cursorFXSubMenu = menu->addMenu(localizedText("Cursor Effects", "Canvas"));
    m_cursorFXSubMenu->setObjectName("m_cursorFXSubMenu");
    addEffects(m_cursorFXSubMenu, cursor);
    menu->addSeparator();
    addItem(menu, "m_toggleCropModeMenuItem", localizedText("Enable Crop Mode", "Canvas"),
            &CocoaPreviewOverlay::contextMenuToggleCropMode);
    addItem(menu, "m_cropToForegroundWindow", localizedText("Crop to Front-Most Window", "Canvas"),
            &CocoaPreviewOverlay::contextMenuCropToFrontmostWindow);
    menu->addSeparator();
    addItem(menu, "m_deleteMenuItem", localizedText("Delete", "Canvas"),
            &CocoaPreviewOverlay::contextMenuDelete);
    addItem(menu, "m_showHidePropertiesMenuItem", localizedText("Show Properties", "Canvas"),
            &CocoaPreviewOverlay::contextMenuShowProperties);
    addItem(menu, "m_mediaHelpMenuItem", localizedText("Canvas Help", "Canvas"),
            &CocoaPreviewOverlay::contextUserAssistance);
}

// Finds an item by object name: first among the child objects of the top menus, then in the
// submenus' action lists, last in the top menus' own lists. An unknown name gives null, and
// validateMenuItems and the label update use the result unchecked, so the names they pass must
// exist.
QAction* CocoaPreviewOverlay::action(QString const& name) const {
    for (QMenu const* menu : {m_canvasContextMenu, m_visualMediaContextMenu})
        if (auto* const found = menu->findChild<QAction*>(name))
            return found;
    for (QMenu const* menu : {m_arrangeSubMenu, m_videoFXSubMenu, m_audioFXSubMenu, m_cursorFXSubMenu})
        for (QAction* const item : menu->actions())
            if (item->objectName() == name)
                return item;
    for (QMenu const* menu : {m_canvasContextMenu, m_visualMediaContextMenu})
        for (QAction* const item : menu->actions())
            if (item->objectName() == name)
                return item;
    return nullptr;
}

std::string CocoaPreviewOverlay::effectNameOf(QAction const* item) const {
    // Uses find and not the index operator, so asking about an item without an effect returns an
    // empty name and adds no entry to the map.
    auto const found = m_menuEffectNames.find(item);
    return found == m_menuEffectNames.end() ? std::string() : found->second;
}

// Picks the menu for a point in widget coordinates, or null when none may open. It is more than a
// query: it stores the clip in m_contextMenuVMedia, may change the selection, and sets labels and
// enabled states for the opening that follows.
QMenu* CocoaPreviewOverlay::menuForPoint(QPoint const& point) {
    // Both the provider and the handler are the controller's; without them there is nothing to do.
    if (!m_overlayDataProvider || !m_overlayEventHandler)
        return nullptr;
    // None while a window-modal dialog of the window is open.
    if (QWidget* const modal = QApplication::activeModalWidget(); modal && modal != window())
        return nullptr;
    // No menu opens while the controls for resizing the canvas are shown.
    if (m_overlayDataProvider->showCanvasResizingControls())
        return nullptr;
    // Qt counts y downwards from the top, the provider is asked with y counted upwards from the
    // bottom: in a widget 600 high, a click at y = 100 becomes 500.
    Point const windowPoint(point.x(), height() - point.y());
    m_contextMenuVMedia = m_overlayDataProvider->topMostVisualMediaAtWindowPt(windowPoint);
    // No clip under the pointer means bare canvas: the selection stays as it is and the canvas
    // menu is used.
    if (!m_contextMenuVMedia) {
        validateMenuItems();
        return m_canvasContextMenu;
    }
    updateVisualMediaContextMenuLabels();
    // A clip that is already selected leaves the selection untouched, so a right-click on one of
    // several selected clips keeps them all as targets of the menu's commands.
    if (m_selectedObjects && !m_selectedObjects->isMediaSelected(m_contextMenuVMedia))
        m_selectedObjects->selectMedia(m_contextMenuVMedia);
    // Has to follow the selection step, because the enabled states are worked out from the
    // selected clips.
    validateMenuItems();
    return m_visualMediaContextMenu;
}

// Rewrites the two toggle items to name what a click would do now. It runs at each opening of the
// clip menu, as panel and crop mode can change in between. Without a shared visibility value the
// panel counts as hidden.
void CocoaPreviewOverlay::updateVisualMediaContextMenuLabels() {
    bool const shown = m_propertiesPanelVisible && m_propertiesPanelVisible->value;
    action("m_showHidePropertiesMenuItem")
        ->setText(localizedText(shown ? "Hide Properties" : "Show Properties", "Canvas"));
    bool const cropping = m_overlayDataProvider && m_overlayDataProvider->isInCropMode();
    action("m_toggleCropModeMenuItem")
        ->setText(localizedText(cropping ? "Disable Crop Mode" : "Enable Crop Mode", "Canvas"));
}

// Sets the enabled states in passes, and the set of decided items keeps a later pass from
// overruling an earlier one. First come the items that need recordings, then the effects by their
// filters, then everything left in the top menus.
void CocoaPreviewOverlay::validateMenuItems() {
    std::list<std::shared_ptr<VtMediaLib::VisualMedia const>> const selected =
        m_selectedObjects ? m_selectedObjects->selectedVisualMediaList(true)
                          : std::list<std::shared_ptr<VtMediaLib::VisualMedia const>>();
    AutoframeCandidateFinder finder;
    for (auto const& clip : selected)
        finder.addQuery(clip);
    std::size_t const recordings = finder.getResults().size();
    // True when the finder returns as many results as there are selected clips. With three clips
    // and two results it is false and the whole list below is disabled; with nothing selected it
    // is true, as 0 equals 0.
    bool const allRecordings = recordings == selected.size();
    long long const time = m_playheadData ? m_playheadData->playheadTime() : 0;

    char const* const recordingItems[] = {
        "m_autoframeMenuItem",  "m_windowSpotlightMenuItem", "m_scaleToForegroundWindow",
        "m_scaleWithAutoframe", "m_cropToForegroundWindow",  "m_highlightMenuItem",
        "m_magnifyMenuItem",    "m_spotlightMenuItem",       "m_lcRingsMenuItem",
        "m_lcRippleMenuItem",   "m_lcScopeMenuItem",         "m_lcTargetMenuItem",
        "m_lcWarpMenuItem",     "m_rcRingsMenuItem",         "m_rcRippleMenuItem",
        "m_rcScopeMenuItem",    "m_rcTargetMenuItem",        "m_rcWarpMenuItem"};
    std::set<QAction const*> decided;
    for (char const* name : recordingItems) {
        QAction* const item = action(name);
        // Only a refusal is final here. When the test passes, the effects in the list still have
        // to get past their filter, and the scale and crop items are enabled by the last loop.
        if (!allRecordings) {
            item->setEnabled(false);
            decided.insert(item);
        }
    }
    for (auto const& [item, effect] : m_menuEffectNames) {
        if (decided.count(item))
            continue;
        bool accepted = false;
        // One accepting clip is enough to enable the effect. It stays disabled when no filter
        // exists for the name or when nothing is selected, because accepted is then never set.
        if (auto const filter = EffectUtil::filterForEffectName(effect, time))
            for (auto const& clip : selected)
                if (filter->acceptsMedia(clip)) {
                    accepted = true;
                    break;
                }
        // The map holds const pointers as keys, hence the cast; the actions themselves were
        // created as non-const by buildMenus.
        const_cast<QAction*>(item)->setEnabled(accepted);
        decided.insert(item);
    }
    for (QAction* const item : m_arrangeSubMenu->actions())
        item->setEnabled(recordings <= 1);
    // The items persist between openings, so one disabled last time must be enabled again: "Scale
    // with Autoframe" comes back here once the selection qualifies. Entries that open a submenu
    // are passed over.
    for (QMenu const* menu : {m_canvasContextMenu, m_visualMediaContextMenu})
        for (QAction* const item : menu->actions())
            if (!decided.count(item) && !item->menu())
                item->setEnabled(true);
}

// --- events: presses and keys go on to the canvas view -----------------------------------------------------

void CocoaPreviewOverlay::recordPointer(QPointF const& position) {
    // Stores the position with y counted from the bottom, the same flip as in menuForPoint, but
    // keeps the fractions of the event's position.
    if (m_pointer)
        m_pointer->setPosition(VtMediaLib::Point(position.x(), height() - position.y(), 0.0));
}

// Handles the right button completely and ignores the others, which makes Qt offer them to the
// parent canvas view. The position is recorded first, so it is current whichever way the press
// goes.
void CocoaPreviewOverlay::mousePressEvent(QMouseEvent* event) {
    recordPointer(event->position());
    if (event->button() == Qt::RightButton) {
        event->accept();
        // While text is edited the text decides: its own menu on the text, none beside it.
        if (m_previewTextEditor->isEditing()) {
            Point const windowPoint(event->position().x(), height() - event->position().y());
            if (QMenu* const menu = m_previewTextEditor->menuForWindowPoint(windowPoint))
                menu->popup(mapToGlobal(event->position().toPoint()));
            // Leaves even when the text editor offers no menu, so the clip menu cannot open and
            // change the selection in the middle of an edit.
            return;
        }
        // The popup call returns at once and does not wait for a choice; the chosen action arrives
        // later through its triggered signal.
        if (QMenu* const menu = menuForPoint(event->position().toPoint()))
            menu->popup(mapToGlobal(event->position().toPoint()));
        return;
    }
    event->ignore();
}

// Qt delivers the second press of a double-click here instead of to mousePressEvent. A right one
// is swallowed without a menu, the others go on to the canvas view.
void CocoaPreviewOverlay::mouseDoubleClickEvent(QMouseEvent* event) {
    recordPointer(event->position());
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    event->ignore();
}

// Mirrors the press: the right button ends here, and the canvas view gets the release of any
// button whose press it was given.
void CocoaPreviewOverlay::mouseReleaseEvent(QMouseEvent* event) {
    event->setAccepted(event->button() == Qt::RightButton);
}

void CocoaPreviewOverlay::mouseMoveEvent(QMouseEvent* event) {
    recordPointer(event->position());
    // The canvas's own handles (cursor, hover) hear the move as well.
    event->ignore();
    // Asked for after the new position is stored, so a frame drawn in response can already use it.
    if (m_frameRequester)
        m_frameRequester();
}

void CocoaPreviewOverlay::leaveEvent(QEvent* event) {
    // Moves the pointer far outside the canvas, so that the last position at the edge does not go
    // on counting as a hover.
    if (m_pointer)
        m_pointer->setPosition(VtMediaLib::Point(-1.0e6, -1.0e6, 0.0));
    QWidget::leaveEvent(event);
}

void CocoaPreviewOverlay::contextMenuEvent(QContextMenuEvent* event) {
    // The menu opened at the press already.
    event->accept();
}

// An ignored key event travels to the parent, so the canvas view handles keys even while the
// overlay has the focus.
void CocoaPreviewOverlay::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}

// --- cursor ------------------------------------------------------------------------------------------------

void CocoaPreviewOverlay::setCurrentCursor(QCursor const& cursor) {
    m_currentCursor = cursor;
    setCursor(cursor);
    if (m_pointer) {
        QPixmap const image = cursor.pixmap();
        // Standard shapes such as the arrow carry no pixmap, so their width is taken as 16; a
        // custom cursor reports the width of its image.
        m_pointer->setCursorWidth(image.isNull() ? 16 : image.width());
    }
}

// --- actions -----------------------------------------------------------------------------------------------

void CocoaPreviewOverlay::contextMenuImport() {
    // This and the forwarding slots below use the handler unchecked. They rely on menuForPoint,
    // which returns no menu while the handler is unset; code that triggers an action by another
    // route must set the handler first.
    m_overlayEventHandler->contextMenuImportMedia();
}
void CocoaPreviewOverlay::contextAdjustCanvas() {
    m_overlayEventHandler->contextMenuAdjustCanvas();
}
void CocoaPreviewOverlay::contextMenuFitToCanvas() {
    m_overlayEventHandler->scaleSelectedVisualMediasToFit();
}
void CocoaPreviewOverlay::contextMenuFitTo100Percent() {
    m_overlayEventHandler->scaleSelectedVisualMediasTo100Percent();
}
void CocoaPreviewOverlay::contextMenuFitToFrontMostWindow() {
    m_overlayEventHandler->scaleSelectedVisualMediasToFrontMostWindow();
}
void CocoaPreviewOverlay::contextMenuFitWithAutoframe() {
    m_overlayEventHandler->scaleSelectedVisualMediasWithAutoframe();
}
void CocoaPreviewOverlay::contextMenuDelete() {
    m_overlayEventHandler->deleteSelectedMedias();
}
void CocoaPreviewOverlay::contextMenuArrangeMoveToFront() {
    m_overlayEventHandler->moveSelectedItemsToFront();
}
void CocoaPreviewOverlay::contextMenuArrangeMoveForward() {
    m_overlayEventHandler->moveSelectedItemsForward();
}
void CocoaPreviewOverlay::contextMenuArrangeMoveToBack() {
    m_overlayEventHandler->moveSelectedItemsToBack();
}
void CocoaPreviewOverlay::contextMenuArrangeMoveBackward() {
    m_overlayEventHandler->moveSelectedItemsBackward();
}
// Serves all effect items except Autoframe. The lookup finds an entry because addEffects stores
// the name before it connects the item.
void CocoaPreviewOverlay::addGenericEffect(QAction* item) {
    m_overlayEventHandler->addVisualEffectToSelectedVisualMedias(m_menuEffectNames[item]);
}

// Turns the preferred transition duration from seconds into ticks of the project's edit rate and
// passes it on with the request. The preference is read at each click, so a changed setting takes
// effect without rebuilding the menu.
void CocoaPreviewOverlay::contextMenuAddEffectAutoframe() {
    VtMediaLib::ProjectEditRate::EditRate const rate = m_overlayDataProvider->editRate();
    Preferences* const preferences =
        EditorObjectFactory::instance() ? EditorObjectFactory::instance()->preferences() : nullptr;
    // Missing preferences give a duration of 0, and a zero denominator gives a rate of 0; either
    // way the handler is still called, with 0 ticks.
    double const seconds = preferences ? preferences->transitionDuration() : 0.0;
    double const ticksPerSecond =
        rate.denominator() == 0 ? 0.0 : static_cast<double>(rate.numerator()) / rate.denominator();
    // Fractions are cut off, not rounded: at 30000/1001 ticks per second, 2 seconds make about
    // 59.94 and are passed as 59.
    m_overlayEventHandler->applyAutoframeToSelectedVisualMedias(
        static_cast<std::int64_t>(std::trunc(ticksPerSecond * seconds)));
}

void CocoaPreviewOverlay::contextMenuToggleCropMode() {
    m_overlayEventHandler->toggleCropMode();
}
void CocoaPreviewOverlay::contextMenuCropToFrontmostWindow() {
    m_overlayEventHandler->cropToFrontmostWindow();
}

void CocoaPreviewOverlay::contextMenuShowProperties() {
    if (!m_propertiesPanelVisible)
        return;
    // The value is written directly, so observers hear of the change only through the notify call
    // after it. The item's text is not touched here but follows at the next opening.
    m_propertiesPanelVisible->value = !m_propertiesPanelVisible->value;
    m_propertiesPanelVisible->notify();
}

void CocoaPreviewOverlay::contextUserAssistance() {
    AbstractEditorObjectFactory* const factory = EditorObjectFactory::instance();
    // Does nothing when either the factory or its help manager is absent.
    if (UserAssistanceManager* const help = factory ? factory->userAssistanceManager() : nullptr)
        help->showHelpForTag(UserAssistanceManager::canvasTag());
}

// --- text editing ------------------------------------------------------------------------------------------

void CocoaPreviewOverlay::beginTextEditing(std::shared_ptr<PreviewMedia const> const& media, bool selectAll) {
    if (!media)
        return;
    // The clip is asked through a dispatcher whether it has text that can be edited on the canvas;
    // others leave here before the editor is touched.
    HasEditableTextOnPreviewDispatcher editable;
    media->media()->receiveDispatcher(&editable);
    if (!editable.hasEditableText())
        return;
    // Hands the editor its clip and collaborators before it gets the focus and starts, since
    // beginEditing takes nothing but the selectAll flag. Without a data provider the project is
    // passed as null.
    m_previewTextEditor->setup(m_overlayDataProvider ? m_overlayDataProvider->zuProject() : nullptr,
                               m_preview, media, m_playheadData, m_overlayEventHandler,
                               m_previewMousePointTransformer);
    m_previewTextEditor->setFocus(Qt::OtherFocusReason);
    try {
        m_previewTextEditor->beginEditing(selectAll);
    } catch (std::runtime_error const& error) {
        // A text that does not read as RTF is not edited.
        VtLog::error(error.what());
        // Ends the failed attempt and takes the focus back, so that keys reach the canvas view
        // again through the overlay. Exceptions not derived from std::runtime_error are not caught
        // and go on to the caller.
        m_previewTextEditor->endEditing(false);
        setFocus(Qt::OtherFocusReason);
    }
}

// Finishes the edit first, then gives up the focus, and last returns the editor to the parking
// place used by the constructor, where it covers nothing of the canvas.
void CocoaPreviewOverlay::endTextEditing(bool cancelled) {
    m_previewTextEditor->endEditing(cancelled);
    m_previewTextEditor->clearFocus();
    m_previewTextEditor->setGeometry(QRect(static_cast<int>(FLT_MIN), -10000, 1, 1));
}

void CocoaPreviewOverlay::informTextEditingOfShutdown() {
    m_previewTextEditor->informTextEditingOfShutdown();
}

void CocoaPreviewOverlay::textMousePressEvent(Point const& point, MouseEvent* event) {
    m_previewTextEditor->textMousePressEvent(point, event);
    // The overlay accepts focus by click and sends its own keys on to the canvas view, so the
    // editor is given the focus again after every text mouse call to keep the typing in the text.
    m_previewTextEditor->setFocus(Qt::OtherFocusReason);
}

void CocoaPreviewOverlay::textMouseDragEvent(Point const& point) {
    m_previewTextEditor->textMouseDragEvent(point);
    m_previewTextEditor->setFocus(Qt::OtherFocusReason);
}

void CocoaPreviewOverlay::textMouseUpEvent(Point const& point) {
    m_previewTextEditor->textMouseUpEvent(point);
    m_previewTextEditor->setFocus(Qt::OtherFocusReason);
}

} // namespace VtEditor
