// The overlay of one screen while the user picks a region: the frozen screen picture, grey and at half
// brightness, with the selection in full colour framed in the selection colour just outside its
// pixels; the crosshair, the magnifier and the size readout; the size guide; the "Ready to record"
// panel centred in the selection; up to three scroll-area buttons with tooltips; and the recorded
// cursor picture where asked. It holds no selection logic: the selection core pushes every change in.
// It also keeps the nine cursor rectangles around the selection (handles and the move area).
// Coordinates: origin at the lower left of the screen it covers, y upward, one picture pixel a point.
// Owned by its selection window; main thread only.
#pragma once

#include "zonepicker/entry/SelectionProtocols.h"
#include "zonepicker/layers/AspectGridLayer.h"
#include "zonepicker/layers/CrosshairLayer.h"
#include "zonepicker/layers/FixedSizeLayer.h"
#include "zonepicker/layers/TooltipTextLayer.h"
#include "zonepicker/windows/SelectorView.h"

#include <array>
#include <optional>
#include <vector>

namespace Zonecommon {
class KryHoverButton;
}

namespace Zonepicker {

class CGZonepickerView : public SelectorView {
public:
    // The frame is (0, 0, screen width, screen height).
    CGZonepickerView(QRectF frame, std::shared_ptr<CaptureOptions> options, Zonecommon::ScreenList screens,
                     QWidget* parent = nullptr);
    ~CGZonepickerView() override;
    static SelectorViewFactory factory();

    void setDelegate(ScrollButtonHandlerProtocol* delegate) { m_delegate = delegate; }
    ScrollButtonHandlerProtocol* delegate() const { return m_delegate; }

    // The picture of this screen: in colour inside the selection and in the magnifier, grey and darkened
    // outside. Set it before the first selection.
    void setFullScreenImage(QImage picture);
    void setSelectionImage(QImage picture);
    void setBackgroundImage(QImage picture);
    // The picture in grey at half brightness.
    static QImage copyGrayscaleImage(QImage const& picture);
    // The recorded cursor picture with its lower left corner at the location (view coordinates); only
    // with the option showCursor.
    void setCursorAtLocation(QImage cursor, QPointF location);

    // A new selection in view coordinates; occlusion rectangles hide scroll buttons they mostly cover.
    // Animated, it moves there from the selection shown before; the first stands there at once.
    void setSelectionRect(QRectF rect, bool animate, int32_t scrollDirection,
                          std::optional<std::vector<QRectF>> const& occlusionRects, int32_t aspectMode);
    QRectF selectionRect() const { return m_rectSelection; }

    void setCurrentScreenLocation(QPointF location) { m_currentScreenLocation = location; }
    QPointF currentScreenLocation() const { return m_currentScreenLocation; }
    // Moves crosshair and magnifier; true when the point lies on a shown scroll button.
    bool setCursorLocation(QPointF point);
    bool setUpButtonTooltips(QPointF point);

    void hideCrosshairs(bool hide);
    void setMagnifierShowing(bool showing) { m_crosshairLayer->setMagnifierShowing(showing); }
    void setVertCrosshairShowing(bool showing) { m_crosshairLayer->setVertCrosshairShowing(showing); }
    void setHorizCrosshairShowing(bool showing) { m_crosshairLayer->setHorizCrosshairShowing(showing); }
    void fadeMagnifier(bool faded) { m_crosshairLayer->setMagnifierFaded(faded); }
    // Asks for the "Ready to record" panel, or not: it shows while asked for and the selection holds
    // it, also as the selection changes afterwards.
    void showReadyLayer(bool show);

    void setSnapGrid(QRectF rect, int32_t corner);
    void clearViewsSnapGrid();
    QRectF snapGrid() const { return m_aspectSnapGrid; }
    QRectF rawSnapGridRect() const { return m_rawSnapGridRect; }
    bool snapGridSnapped() const { return m_aspectLayer->snapped(); }
    void setSnapGridSnapped(bool snapped) { m_aspectLayer->setSnapped(snapped); }
    bool shouldShowSnapGrid() const { return m_shouldShowSnapGrid; }
    void setShouldShowSnapGrid(bool show) { m_shouldShowSnapGrid = show; }
    void setAspectGridShowing(bool show) { m_shouldShowSnapGrid = show; }

    // The nine rectangles around the selection: index row * 3 + column, rows and columns from the lower
    // left; 4 is the inside (move), the corners 0, 2, 6, 8. Nothing changes while the mouse is down.
    void customResetCursorRects();
    int32_t cursorRectIndexAtPt(QPointF point) const;
    std::array<QRectF, 9> const& cursorRects() const { return m_rectCursor; }
    void reset();

    std::vector<TextRun> audioStatusString() const;
    // The host's news that the audio was switched on or off.
    void muteStateChanged(bool muted);
    // Tells every overlay that shows the audio line.
    static void postAudioMuteStatusChanged(bool muted);

    // The cursor a shown pointer wears outside the cursor rectangles; Qt::BlankCursor hides it.
    void setBaseCursor(Qt::CursorShape shape);
    Qt::CursorShape baseCursor() const { return m_baseCursor; }

    bool isMouseDown() const { return m_isMouseDown; }

    // Parts for the view's own checks.
    std::shared_ptr<Layer> const& selectionLayer() const { return m_selectionLayer; }
    std::shared_ptr<Layer> const& backgroundLayer() const { return m_backgroundLayer; }
    std::shared_ptr<CrosshairLayer> const& crosshairLayer() const { return m_crosshairLayer; }
    std::shared_ptr<AspectGridLayer> const& aspectLayer() const { return m_aspectLayer; }
    std::shared_ptr<FixedSizeLayer> const& readyLayer() const { return m_readyBackgroundLayer; }
    std::shared_ptr<TextLayer> const& readyTextLayer() const { return m_readyTextLayer; }
    std::shared_ptr<TextLayer> const& audioStatusLayer() const { return m_audioStatusLayer; }
    std::array<Zonecommon::KryHoverButton*, 3> scrollButtons() const {
        return {m_verticalScrollButton, m_horizontalScrollButton, m_bothScrollButton};
    }
    std::array<std::shared_ptr<TooltipTextLayer>, 3> scrollTips() const {
        return {m_verticalScrollTipLayer, m_horizontalScrollTipLayer, m_bothScrollTipLayer};
    }
    // A button's frame in view coordinates.
    QRectF buttonFrame(Zonecommon::KryHoverButton const* button) const;

protected:
    void afterMouseDown(QMouseEvent* event) override;
    void afterMouseUp(QMouseEvent* event) override;
    void mouseMovedWithoutButton(QMouseEvent* event) override;

private:
    void updateReadyLayer();
    void getReadyToRecordHUDLayer();
    void setupScrollingButtons();
    void placeButton(Zonecommon::KryHoverButton* button, QRectF frame,
                     std::optional<std::vector<QRectF>> const& occlusionRects);
    void updateCursorShape(QPointF viewPoint);

    ScrollButtonHandlerProtocol* m_delegate = nullptr;
    std::shared_ptr<Layer> m_selectionLayer;
    std::shared_ptr<CrosshairLayer> m_crosshairLayer;
    std::shared_ptr<Layer> m_backgroundLayer;
    std::shared_ptr<AspectGridLayer> m_aspectLayer;
    std::shared_ptr<FixedSizeLayer> m_readyBackgroundLayer;
    std::shared_ptr<TextLayer> m_readyTextLayer;
    std::shared_ptr<TextLayer> m_audioStatusLayer;
    std::shared_ptr<Layer> m_cursorPictureLayer;
    std::shared_ptr<TooltipTextLayer> m_verticalScrollTipLayer;
    std::shared_ptr<TooltipTextLayer> m_horizontalScrollTipLayer;
    std::shared_ptr<TooltipTextLayer> m_bothScrollTipLayer;
    Zonecommon::KryHoverButton* m_verticalScrollButton = nullptr;
    Zonecommon::KryHoverButton* m_horizontalScrollButton = nullptr;
    Zonecommon::KryHoverButton* m_bothScrollButton = nullptr;
    QRectF m_rectSelection;
    QRectF m_selectionFrame;
    bool m_readyLayerWanted = false;
    QRectF m_aspectSnapGrid;
    QRectF m_rawSnapGridRect;
    int32_t m_displayDimensionsCorner = -1;
    bool m_shouldShowSnapGrid = false;
    bool m_isMouseDown = false;
    QPointF m_currentScreenLocation;
    std::array<QRectF, 9> m_rectCursor{};
    float m_selectionLineWidth = 0;
    QSize m_pictureSize;
    // The screen's device pixels per point, as its picture has them.
    double m_picturePixelRatio = 1.0;
    Qt::CursorShape m_baseCursor = Qt::ArrowCursor;
};

} // namespace Zonepicker
