// The window-picking mode: on every screen the desktop dims and the pictures of that screen's windows
// spread out so that none overlaps; the picture under the mouse is highlighted with its name, and a
// click on one chooses its window. Escape, a right click or a click beside the pictures cancels. The
// pictures glide back before the outcome is told, once every screen finished. Made and owned by the
// controller; main thread only.
#pragma once

#include "zonecommon/windows/WindowInfo.h"
#include "zonepicker/entry/SelectionProtocols.h"
#include "zonepicker/windows/MultiScreenWindowManager.h"

#include <memory>
#include <vector>

namespace Zonepicker {

class ExposeSelectorView;

class ExposeSelector : public MultiScreenWindowManager, public SelectorProtocol {
public:
    // None when the controller, the pictures or the window list is missing.
    static std::unique_ptr<ExposeSelector>
    create(SelectionProtocol* controller, std::vector<QImage> const* pictures,
           std::shared_ptr<std::vector<Zonecommon::WindowInfo>> windowInfos,
           std::shared_ptr<CaptureOptions> options, Zonecommon::ScreenList screens);
    ~ExposeSelector() override;

    void startSelecting() override;
    void endSelecting();
    void animationComplete() override;
    void startModifyingRect(QRectF) override {}
    void setCursorImage(QImage) override {}
    void setCursorPosition(QPointF) override {}
    bool shouldConstrainToSingleScreen() const override { return m_shouldConstrainToSingleScreen; }
    void setShouldConstrainToSingleScreen(bool constrain) override {
        m_shouldConstrainToSingleScreen = constrain;
    }

    void hideSelectionWindows() { closeWindows(); }
    void giveWindowInfosToViews();
    void setViewCursorLocations();
    void polledMouseLocationChangedWithPoint(QPointF point) override;
    void mouseUp(QMouseEvent* event) override;
    void rightMouseUp(QMouseEvent* event) override;
    void keyDown(QKeyEvent* event) override;

    static bool isIgnoredWindow(Zonecommon::WindowInfo const& window);
    QRectF getWindowRectForPoint(QPointF point) const;
    QRectF getScreenRectForPoint(QPointF point) const;

    ExposeSelectorView* view(size_t index) const;
    int32_t windowIDToCapture() const { return m_windowIDToCapture; }
    QPointF currentScreenLocation() const { return m_currentScreenLocation; }

private:
    ExposeSelector(SelectionProtocol* controller, std::vector<QImage> pictures,
                   std::shared_ptr<std::vector<Zonecommon::WindowInfo>> windowInfos,
                   std::shared_ptr<CaptureOptions> options, Zonecommon::ScreenList screens);

    SelectionProtocol* m_parent;
    QPointF m_currentScreenLocation{0, 0};
    std::vector<QImage> m_screenImagesArray;
    std::shared_ptr<std::vector<Zonecommon::WindowInfo>> m_windowInfoArray;
    uint32_t m_viewsDoneAnimating = 0;
    int32_t m_windowIDToCapture = -1;
    bool m_shouldConstrainToSingleScreen = false;
};

} // namespace Zonepicker
