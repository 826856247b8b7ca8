// The transparent view over the canvas: it draws nothing (the preview draws everything), records
// where the pointer is for the overlays the render thread draws, shows the canvas cursor, opens the
// canvas's context menus (one for an empty spot, one for a clip, each item a named action that calls
// the canvas controller's overlay handler) and hosts the hidden text editor of in-place text
// editing. Presses, drags, releases and keys pass on to the canvas view and so to the canvas widget
// and its controller. Made and replaced by the canvas view with its preview; main thread only.
#pragma once

#include "editor/core/widgets/SharedValue.h"

#include <QCursor>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QAction;
class QMenu;

namespace VtMediaLib {
class VisualMedia;
}

namespace VtRenderLib {
class Preview;
class SharedPlayheadData;
} // namespace VtRenderLib

namespace VtEditor {

class CocoaPreviewTextEditor;
class MouseEvent;
class PreviewMedia;
class PreviewMousePointTransformer;
class PreviewOverlayDataProvider;
class PreviewOverlayEventHandler;
class PreviewPointer;
class ZuSelectedObjects;
class Point;

class CocoaPreviewOverlay : public QWidget {
public:
    CocoaPreviewOverlay(QWidget* canvasView, std::shared_ptr<VtRenderLib::Preview> preview,
                        std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                        std::shared_ptr<ZuSelectedObjects> selection,
                        std::shared_ptr<PreviewPointer> pointer);
    ~CocoaPreviewOverlay() override;

    void setOverlayDataProvider(PreviewOverlayDataProvider* provider) { m_overlayDataProvider = provider; }
    void setOverlayEventHandler(PreviewOverlayEventHandler* handler) { m_overlayEventHandler = handler; }
    void setPreviewMousePointTransformer(PreviewMousePointTransformer* transformer) {
        m_previewMousePointTransformer = transformer;
    }
    // Asks for a new frame, so that the handle under the pointer follows it.
    void setFrameRequester(std::function<void()> requester) { m_frameRequester = std::move(requester); }
    void setPropertiesPanelVisible(std::shared_ptr<SharedValue<bool>> visible) {
        m_propertiesPanelVisible = std::move(visible);
    }

    // --- text editing ---
    void beginTextEditing(std::shared_ptr<PreviewMedia const> const& media, bool selectAll);
    void endTextEditing(bool cancelled);
    void informTextEditingOfShutdown();
    void textMousePressEvent(VtEditor::Point const& point, MouseEvent* event);
    void textMouseDragEvent(VtEditor::Point const& point);
    void textMouseUpEvent(VtEditor::Point const& point);
    CocoaPreviewTextEditor* textEditor() const { return m_previewTextEditor; }

    // --- cursor ---
    void setCurrentCursor(QCursor const& cursor);
    QCursor currentCursor() const { return m_currentCursor; }

    // --- context menus ---
    // The menu a right-click at the point (this view's pixels, y down) opens, labels and enabled
    // states brought up to date; null when there is none. A clip there is selected first.
    QMenu* menuForPoint(QPoint const& point);
    QMenu* canvasContextMenu() const { return m_canvasContextMenu; }
    QMenu* visualMediaContextMenu() const { return m_visualMediaContextMenu; }
    // The action of a menu item by its name ("m_dropShadowMenuItem").
    QAction* action(QString const& name) const;
    void validateMenuItems();
    void updateVisualMediaContextMenuLabels();
    // The effect an item adds; empty for items that add none.
    std::string effectNameOf(QAction const* item) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildMenus();
    QAction* addItem(QMenu* menu, char const* name, QString const& title,
                     void (CocoaPreviewOverlay::*slot)());
    void recordPointer(QPointF const& position);
    // --- actions ---
    void contextMenuImport();
    void contextAdjustCanvas();
    void contextMenuFitToCanvas();
    void contextMenuFitTo100Percent();
    void contextMenuFitToFrontMostWindow();
    void contextMenuFitWithAutoframe();
    void contextMenuDelete();
    void contextMenuArrangeMoveToFront();
    void contextMenuArrangeMoveForward();
    void contextMenuArrangeMoveToBack();
    void contextMenuArrangeMoveBackward();
    void contextMenuAddEffectAutoframe();
    void contextMenuToggleCropMode();
    void contextMenuCropToFrontmostWindow();
    void contextMenuShowProperties();
    void contextUserAssistance();
    void addGenericEffect(QAction* item);

    PreviewOverlayDataProvider* m_overlayDataProvider = nullptr;
    PreviewOverlayEventHandler* m_overlayEventHandler = nullptr;
    PreviewMousePointTransformer* m_previewMousePointTransformer = nullptr;
    std::shared_ptr<SharedValue<bool>> m_propertiesPanelVisible;
    QMenu* m_canvasContextMenu = nullptr;
    QMenu* m_visualMediaContextMenu = nullptr;
    QMenu* m_arrangeSubMenu = nullptr;
    QMenu* m_videoFXSubMenu = nullptr;
    QMenu* m_audioFXSubMenu = nullptr;
    QMenu* m_cursorFXSubMenu = nullptr;
    std::shared_ptr<VtRenderLib::Preview> m_preview;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playheadData;
    std::shared_ptr<ZuSelectedObjects> m_selectedObjects;
    std::shared_ptr<PreviewPointer> m_pointer;
    std::shared_ptr<VtMediaLib::VisualMedia const> m_contextMenuVMedia;
    QCursor m_currentCursor;
    std::map<QAction const*, std::string> m_menuEffectNames;
    CocoaPreviewTextEditor* m_previewTextEditor = nullptr;
    std::function<void()> m_frameRequester;
};

} // namespace VtEditor
