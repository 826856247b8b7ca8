// The options of one region selection, a plain record the host fills before it starts the selection
// and leaves alone until the outcome arrives (the selection's views and layers read it meanwhile).
// Shared between the host, the selector and its views; main thread.
#pragma once

#include "zonecommon/records/AtomicProperty.h"

#include <QColor>
#include <QSizeF>
#include <cstdint>
#include <memory>

namespace Zonepicker {

class PostSelectionController;

class CaptureOptions {
public:
    static std::shared_ptr<CaptureOptions> create() { return std::make_shared<CaptureOptions>(); }

    // Offer other programs' scrolling areas (found through accessibility) with scroll buttons.
    bool showScrollAreas() const { return m_showScrollAreas; }
    void setShowScrollAreas(bool on) { m_showScrollAreas = on; }
    bool showMagnifier() const { return m_showMagnifier; }
    void setShowMagnifier(bool on) { m_showMagnifier = on; }
    // After the release the selection waits with the post-selection panel beside it.
    bool doPostSelection() const { return m_doPostSelection; }
    void setDoPostSelection(bool on) { m_doPostSelection = on; }
    // A selection may cover several screens; otherwise it stays on the screen where it started.
    bool allowSpanDisplays() const { return m_allowSpanDisplays; }
    void setAllowSpanDisplays(bool on) { m_allowSpanDisplays = on; }
    bool hasHelpView() const { return m_hasHelpView; }
    void setHasHelpView(bool on) { m_hasHelpView = on; }
    // The overlay draws the recorded cursor picture.
    bool showCursor() const { return m_showCursor; }
    void setShowCursor(bool on) { m_showCursor = on; }
    QColor crosshairColor() const { return m_crosshairColor.get(); }
    void setCrosshairColor(QColor colour) { m_crosshairColor.set(colour); }
    QColor selectionColor() const { return m_selectionColor.get(); }
    void setSelectionColor(QColor colour) { m_selectionColor.set(colour); }
    float selectionLineWidth() const { return m_selectionLineWidth; }
    void setSelectionLineWidth(float width) { m_selectionLineWidth = width; }
    std::shared_ptr<PostSelectionController> postController() const { return m_postController.get(); }
    void setPostController(std::shared_ptr<PostSelectionController> controller) {
        m_postController.set(std::move(controller));
    }
    // The overlay's audio line says the audio is off.
    bool muted() const { return m_audioMuted; }
    void setMuted(bool muted) { m_audioMuted = muted; }
    bool showAudioStatus() const { return m_showAudioStatus; }
    void setShowAudioStatus(bool on) { m_showAudioStatus = on; }
    // Whether the host records the cursor; the selection does not read it.
    bool captureCursor() const { return m_captureCursor; }
    void setCaptureCursor(bool on) { m_captureCursor = on; }
    // For a video recording: at least 16 x 16, size guides, the "Ready to record" panel, video help.
    bool videoMode() const { return m_videoMode; }
    void setVideoMode(bool on) { m_videoMode = on; }
    bool allowToggleAspectGuides() const { return m_allowToggleAspectGuides; }
    void setAllowToggleAspectGuides(bool on) { m_allowToggleAspectGuides = on; }
    // Which frame picture the magnifier wears: 1 the recorder's, any other the still-capture one.
    int32_t magnifierImage() const { return m_magnifierImage; }
    void setMagnifierImage(int32_t kind) { m_magnifierImage = kind; }
    // Room beyond the panel's own size a side of the selection must offer before the panel goes there.
    QSizeF postControllerSizeOffset() const { return m_postControllerSizeOffset; }
    void setPostControllerSizeOffset(QSizeF offset) { m_postControllerSizeOffset = offset; }

private:
    bool m_showScrollAreas = false;
    bool m_showMagnifier = false;
    bool m_doPostSelection = false;
    bool m_allowSpanDisplays = false;
    bool m_hasHelpView = false;
    bool m_showCursor = false;
    Zonecommon::AtomicProperty<QColor> m_crosshairColor{QColor(Qt::red)};
    Zonecommon::AtomicProperty<QColor> m_selectionColor{QColor(Qt::red)};
    float m_selectionLineWidth = 4.0f;
    Zonecommon::AtomicProperty<std::shared_ptr<PostSelectionController>> m_postController;
    bool m_audioMuted = false;
    bool m_showAudioStatus = false;
    bool m_captureCursor = false;
    bool m_videoMode = true;
    bool m_allowToggleAspectGuides = false;
    int32_t m_magnifierImage = 0;
    QSizeF m_postControllerSizeOffset{0, 0};
};

} // namespace Zonepicker
