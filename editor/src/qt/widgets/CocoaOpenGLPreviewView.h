// The canvas of a project window: the view in which the render library's preview shows the
// project. The preview draws on its own render thread with an OpenGL context of this view's (a
// surfaceless context of the renderer's, never shared with Qt) into a framebuffer of this view's,
// with a stencil for the canvas mask, as large as the screen's pixels under the view: on a scaled
// screen the picture is drawn in those pixels, while its viewport, zoom and mouse stay in points.
// After the last drawing step of each frame the frame is read back and handed to the main thread,
// where this view paints it as an image, pixel for pixel. Qt draws the window
// without OpenGL: on Mesa's software rasteriser an OpenGL widget cost four times the paint (see
// bench/preview_seek_bench.cpp), and the main thread keeps no Qt context that would stand in the
// way of the renderer's there. The view owns the preview, its
// context and framebuffer, and keeps the preview registered with its window, which stops the
// rendering when it closes. It asks for a new frame when its size changes and, while text is edited
// on the canvas, every half second for the caret; no frame is rendered before the view is first
// painted on the screen or while it is hidden (a minimised window too), and the one asked for
// meanwhile is rendered when it is painted again. The first
// playback without sound (no output could be opened) is told in a notice over the window that
// leaves the keyboard where it is. Mouse events pass
// through it to the canvas widget. Main thread only, apart from what the render thread does with the preview.
#pragma once

#include "editor/core/widgets/PreviewWidget.h"
#include "editor/qt/preview/PreviewFrameReader.h"
#include "editor/qt/preview/PreviewPointer.h"
#include "rendering/gl/CGL.h"
#include "rendering/gl/OpenGL.h"

#include <QCursor>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <thread>

namespace VtRenderLib {
class POPreview;
}

namespace VtEditor {

class CocoaPreview2dSelectionRenderer;
class CocoaPreviewOverlay;
class CocoaPreviewSelectionRenderer;
class CocoaPreviewSnapRenderer;
class RenderingThreadRegistry;
class ScaleReadoutPostRenderer;
class ShownViewDirtyTender;

class CocoaOpenGLPreviewView : public QWidget {
public:
    explicit CocoaOpenGLPreviewView(QRect const& frame, QWidget* parent = nullptr);
    ~CocoaOpenGLPreviewView() override;

    // --- set-up -----------------------------------------------------------------------------------
    // Keeps the info's objects and makes the preview; what making it throws reaches the caller.
    void initializeWithPreviewWidgetInfo(PreviewWidgetInfo const& info);
    // Makes the preview again with the viewport of the one it replaces. While that one plays it
    // refuses with std::runtime_error and changes nothing. A renderer that cannot be made throws the
    // render library's exception, and the view is left without preview.
    void setupPOPreview();

    // --- queries ----------------------------------------------------------------------------------
    std::shared_ptr<VtRenderLib::Preview> preview() const;
    std::shared_ptr<VtRenderLib::RenderQueue> renderQueue() const { return m_renderQueue; }
    // Null until the first preview is made.
    VtRenderLib::CGLContextObj cglContext() const { return m_context; }
    // False only while a dirty tender holds rendering off; the switch flips the tender's lock.
    bool renderingEnabled() const;
    void toggleRendering();

    // --- what the canvas overlay view takes (remembered here until there is one) --------------------
    void setOverlayDataProvider(PreviewOverlayDataProvider* provider);
    PreviewOverlayDataProvider* overlayDataProvider() const { return m_overlayDataProvider; }
    void setOverlayEventHandler(PreviewOverlayEventHandler* handler);
    void setPreviewMousePointTransformer(PreviewMousePointTransformer* transformer);
    void setPropertiesPanelVisible(std::shared_ptr<SharedValue<bool>> const& visible);
    void setShowZoomScaleOnMouseOver(bool show);
    void textMousePressEvent(Point const& point, MouseEvent* event);
    void textMouseDragEvent(Point const& point);
    void textMouseUpEvent(Point const& point);
    // The cursor over the whole canvas.
    void updateCurrentCursor(QCursor const& cursor);
    void makeOverlayFirstResponder();
    // A repaint of what lies over the frame, which takes a new frame.
    void updateChildViews();

    // --- text editing on the canvas -----------------------------------------------------------------
    void beginTextEditing(std::shared_ptr<PreviewMedia> const& media, bool selectAll);
    void endTextEditing(bool cancelled);
    // The window is going: size changes ask for no frame from now on.
    void informTextEditingOfShutdown();
    // The caret's half-second redraw; one timer at most, none without a dirty tender.
    void startTextEditRedrawTimer();
    void stopTextEditRedrawTimer();
    bool isTextEditRedrawTimerRunning() const { return m_textEditRedrawTimer.isActive(); }
    // A frame for the caret, only while the application is the active one.
    void cursorRefreshTimeout();

    // --- canvas state and post-renderers ------------------------------------------------------------
    void attachToControllerState(PreviewWidget::StateGetter const& currentState,
                                 VtMediaLib::Observable const* observable);
    void detachFromControllerState(VtMediaLib::Observable const* observable);
    // Drawn after the canvas overlays and before the frame is read; nothing without a preview.
    void addPostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> const& renderer);
    void removePostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> const& renderer);

    // --- redraw requests ------------------------------------------------------------------------------
    // Asks for a frame; once shutting down it takes back a request still pending instead.
    void updateDirtyTender();
    // The view never puts a surface under the window and keeps no ignore count.
    void enableUnderlaySurface(bool) {}
    void startIgnoringUpdates() {}
    void stopIgnoringUpdates() {}

    // --- the overlays drawn over the frames (null before the first preview) ----------------------------
    CocoaPreviewOverlay* overlay() const { return m_overlay; }
    std::shared_ptr<CocoaPreviewSelectionRenderer> selectionRenderer() const { return m_selectionRenderer; }
    std::shared_ptr<CocoaPreviewSnapRenderer> snapRenderer() const { return m_snapRenderer; }
    std::shared_ptr<CocoaPreview2dSelectionRenderer> select2dRenderer() const { return m_select2dRenderer; }
    std::shared_ptr<ScaleReadoutPostRenderer> scaleReadoutRenderer() const { return m_scaleReadoutRenderer; }
    std::shared_ptr<PreviewPointer> const& pointer() const { return m_pointer; }

    // --- the frames shown -----------------------------------------------------------------------------
    // The playhead time of the frame painted last, and how many frames were painted.
    long long paintedFrameTime() const { return m_paintedFrameTime; }
    long long paintedFrames() const { return m_paintedFrames; }
    // Whether the frame painted last covers the whole view: after a resize it may not until the
    // next frame comes.
    bool paintedFrameCoversView() const { return m_paintedFrameCovers; }
    // The framebuffer the preview draws into, in the screen's pixels: the view's size in points times
    // its device pixel ratio (empty before the first preview).
    QSize framebufferSize() const { return QSize(m_framebuffer.width, m_framebuffer.height); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Framebuffer {
        GLuint framebuffer = 0;
        GLuint colour = 0;
        GLuint depthStencil = 0;
        int width = 0;
        int height = 0;
        // The device pixel ratio it was sized for.
        double pixelsPerPoint = 1.0;
    };

    RenderingThreadRegistry* registry() const;
    void makeContext();
    // The view's size in the screen's pixels.
    QSize pixelSize() const;
    // Sizes the framebuffer to the view's pixels; the context is locked and current.
    void syncFramebuffer();
    // Gives the framebuffer's renderbuffers storage of that many pixels (an incomplete framebuffer
    // is logged); the context is locked and current on the calling thread, which may be any.
    static void storeFramebuffer(Framebuffer const& names, int width, int height);
    // Takes the storage just given as the framebuffer's size for that ratio; the context is locked
    // and current.
    void adoptFramebufferSize(int width, int height, double ratio);
    // Back on the main thread once the sizing thread gave the framebuffer its first storage.
    void framebufferSized(QSize pixels, double ratio);
    // The framebuffer's names, without storage until it is sized; the context is locked and current.
    void makeFramebufferNames();
    static void prepareSoundOutput();
    // Whether the framebuffer has the view's pixels at the view's ratio.
    bool framebufferFitsView() const;
    // The first paint since the view showed: the framebuffer is sized on a thread of its own, and
    // the view counts as shown once it is.
    void showOnceFramebufferIsSized();
    void releasePreview();
    // Takes the newest frame the render thread read and paints it.
    void presentFrame();
    // The overlay view and the four canvas overlays of a new preview, given what the old ones had.
    void makeOverlays();
    void attachOverlaysToState();
    void detachOverlaysFromState();
    // Once per view: the notice that says playback runs without sound.
    void showSoundOffNotice();

    std::shared_ptr<VtRenderLib::POPreview> m_preview;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playheadData;
    std::shared_ptr<VtRenderLib::SharedPlayState> m_playState;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<ZuSelectedObjects> m_sharedSelectedObjects;
    std::shared_ptr<SharedValue<bool>> m_propertiesPanelVisible;
    // May be null; every use checks.
    std::shared_ptr<VtRenderLib::DirtyTender> m_dirtyTender;
    // What the current preview asks: the window's tender, held off while the view is not shown.
    std::shared_ptr<ShownViewDirtyTender> m_shownTender;
    bool m_soundOffNoticeShown = false;
    std::shared_ptr<VtRenderLib::RenderQueue> m_renderQueue;
    std::shared_ptr<SharedValue<Rect>> m_canvasSelectionRect;
    // The current preview's last drawing step.
    std::shared_ptr<PreviewFrameReader> m_frameReader;
    bool m_shuttingDown = false;
    bool m_framebufferSizingQueued = false;
    // Gives the framebuffer the storage of the view's first paint; ended before the context goes.
    std::thread m_framebufferSizing;
    PreviewOverlayDataProvider* m_overlayDataProvider = nullptr;
    PreviewOverlayEventHandler* m_overlayEventHandler = nullptr;
    PreviewMousePointTransformer* m_pointTransformer = nullptr;
    // Whether the properties panel shows, for the overlay's menu.
    std::shared_ptr<SharedValue<bool>> m_panelVisible;
    std::shared_ptr<PreviewPointer> m_pointer = std::make_shared<PreviewPointer>();
    CocoaPreviewOverlay* m_overlay = nullptr;
    std::shared_ptr<CocoaPreviewSelectionRenderer> m_selectionRenderer;
    std::shared_ptr<CocoaPreviewSnapRenderer> m_snapRenderer;
    std::shared_ptr<CocoaPreview2dSelectionRenderer> m_select2dRenderer;
    std::shared_ptr<ScaleReadoutPostRenderer> m_scaleReadoutRenderer;
    // The controller's state the overlays follow, kept so that a new preview's overlays follow it too.
    PreviewWidget::StateGetter m_stateGetter;
    VtMediaLib::Observable const* m_stateObservable = nullptr;
    QTimer m_textEditRedrawTimer;

    VtRenderLib::CGLPixelFormatObj m_pixelFormat = nullptr;
    VtRenderLib::CGLContextObj m_context = nullptr;
    Framebuffer m_framebuffer;
    // The frame painted, the main thread's until the next one replaces it.
    std::shared_ptr<PreviewFrameReader::Frame> m_shownFrame;
    long long m_paintedFrameTime = -1;
    long long m_paintedFrames = 0;
    bool m_paintedFrameCovers = false;
};

} // namespace VtEditor
