/*
 * Renders the preview in a CGL context of its own, into an offscreen framebuffer sized to the view
 * in device pixels, and shows the result by painting a copy of the pixels with QPainter. A
 * finished frame goes from the frame reader's notifier through a queued call to presentFrame,
 * which keeps it and asks for a repaint, and from there to paintGL. Set-up needs the context
 * first, then the framebuffer, then the preview and its reader; teardown runs the other way.
 * Redraws are requested by marking the dirty tender, which the renderer asks at its refreshes.
 */
#include "editor/cocoa/widgets/CocoaOpenGLPreviewView.h"

#include "actionlib/ZuProject.h"
#include "editor/cocoa/preview/RenderingThreadRegistry.h"
#include "engine/playback/POPreview.h"
#include "rendering/core/AlwaysDirtyTender.h"
#include "rendering/core/CGLException.h"
#include "rendering/core/DirtyTender.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "vtlog/Log.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace VtEditor {

namespace {

// The grey the preview clears to, shown until the first frame arrives.
QColor const kBackground(52, 52, 52);
constexpr int kCaretRedrawMs = 500;

// A thread has one current context of one window-system API: while Qt's context is current on the
// main thread, the renderer's cannot be made current there, and OpenGL calls would reach Qt's
// context instead. For the scope Qt's context is let go; at its end it is made current again.
class QtContextKeeper {
public:
    QtContextKeeper()
        : m_context(QOpenGLContext::currentContext()), m_surface(m_context ? m_context->surface() : nullptr) {
        if (m_context)
            m_context->doneCurrent();
    }
    // The keeper must be declared before any scope that makes the renderer's context current, so
    // that it is destroyed after it and Qt's context comes back last. It also runs when an
    // exception leaves the scope.
    ~QtContextKeeper() {
        if (m_context && m_surface)
            m_context->makeCurrent(m_surface);
    }
    // A copy would make Qt's context current a second time, possibly in the middle of another
    // scope.
    QtContextKeeper(QtContextKeeper const&) = delete;
    QtContextKeeper& operator=(QtContextKeeper const&) = delete;

private:
    // Both are null when no Qt context was current; the destructor then restores nothing.
    QOpenGLContext* m_context;
    QSurface* m_surface;
};

} // namespace

CocoaOpenGLPreviewView::CocoaOpenGLPreviewView(QRect const& frame, QWidget* parent)
    : CocoaWidgetOpenGLView(frame, parent) {
    // Drags and the mouse go to the canvas widget's own view beneath.
    setAcceptDrops(false);
    // Only the interval is set here; the timer runs between beginTextEditing and endTextEditing.
    m_textEditRedrawTimer.setInterval(kCaretRedrawMs);
    QObject::connect(&m_textEditRedrawTimer, &QTimer::timeout, this, [this] { cursorRefreshTimeout(); });
}

CocoaOpenGLPreviewView::~CocoaOpenGLPreviewView() {
    QtContextKeeper const keeper;
    // The window was given a bare pointer to the preview, so it is replaced by null before the
    // preview goes.
    if (RenderingThreadRegistry* window = registry())
        window->registerThreadStopping(nullptr);
    // Needs m_context alive, since it takes the framebuffer away from the preview with that
    // context current.
    releasePreview();
    if (m_context) {
        {
            VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context);
            // Zero until syncFramebuffer has run once; the names can only be deleted while their
            // own context is current.
            if (m_framebuffer.framebuffer != 0) {
                glDeleteFramebuffersEXT(1, &m_framebuffer.framebuffer);
                GLuint const renderbuffers[] = {m_framebuffer.colour, m_framebuffer.depthStencil};
                glDeleteRenderbuffersEXT(2, renderbuffers);
            }
        }
        // The scope above has ended, so the context is no longer held when it is destroyed.
        VtRenderLib::cgl::destroyContext(m_context);
    }
    // Checked apart from the context: if createContext fails, a pixel format is left without a
    // context.
    if (m_pixelFormat)
        VtRenderLib::cgl::destroyPixelFormat(m_pixelFormat);
}

// --- set-up ---------------------------------------------------------------------------------------------

void CocoaOpenGLPreviewView::initializeWithPreviewWidgetInfo(PreviewWidgetInfo const& info) {
    m_project = info.project;
    m_playheadData = info.playheadData;
    m_playState = info.playState;
    m_sharedSelectedObjects = info.selection;
    m_propertiesPanelVisible = info.propertiesPanelVisible;
    m_dirtyTender = info.dirtyTender;
    m_canvasSelectionRect = info.canvasRect;
    // Comes last because it reads the project, playhead data, play state and dirty tender stored
    // above.
    setupPOPreview();
}

// Builds the preview, or replaces one that is not playing. The context and framebuffer are kept
// from one preview to the next, and a new preview takes over the old one's viewport; the first
// gets an empty one. Throws std::runtime_error while the old preview plays, before anything is
// torn down, and passes on the CGLException of makeContext.
void CocoaOpenGLPreviewView::setupPOPreview() {
    QtContextKeeper const keeper;
    VtMediaLib::Rect<int> viewport(0, 0, 0, 0);
    if (m_preview) {
        // Read now, because releasePreview drops the old preview.
        viewport = m_preview->viewport();
        if (m_preview->isPlaying()) {
            // The playing preview stays, and stays registered with the window.
            VtLog::warn("Trying to create a new preview while the old one is still playing!");
            throw std::runtime_error("Trying to create a new preview while the old one is still playing!");
        }
        if (RenderingThreadRegistry* window = registry())
            window->registerThreadStopping(nullptr);
        releasePreview();
    }
    makeContext();
    {
        VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context);
        syncFramebuffer();
    }
    // The renderer asks its tender at every refresh: without one of the window's it draws every time.
    std::shared_ptr<VtRenderLib::DirtyTender> tender = m_dirtyTender;
    if (!tender)
        tender = std::make_shared<VtRenderLib::AlwaysDirtyTender>();
    std::shared_ptr<VtRenderLib::POPreview> const preview(
        VtRenderLib::POPreview::create(m_project, m_project, m_context, m_pixelFormat, m_playheadData,
                                       m_playState, tender),
        [](VtRenderLib::POPreview* going) {
            going->stopRendering();
            delete going;
        });
    if (!preview)
        throw std::runtime_error("Failed to create POPreview");
    auto reader = std::make_shared<PreviewFrameReader>();
    {
        VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context);
        preview->setViewFramebuffer(m_framebuffer.framebuffer);
        // Given by hand because m_frameReader is still empty at this point, so syncFramebuffer had
        // no reader to tell.
        reader->setFramebuffer(m_framebuffer.framebuffer, m_framebuffer.width, m_framebuffer.height);
    }
    // The call may come from a thread other than the view's. Queuing moves presentFrame to the
    // view's thread, and Qt discards queued calls whose receiver has been destroyed.
    reader->setFrameReadyNotifier([this] {
        QMetaObject::invokeMethod(
            this, [this] { presentFrame(); }, Qt::QueuedConnection);
    });
    // Stored only now, so an exception while the new preview was being built leaves m_preview
    // empty rather than half set up.
    m_preview = preview;
    m_renderQueue = preview->renderQueue();
    if (RenderingThreadRegistry* window = registry())
        window->registerThreadStopping(preview.get());
    preview->setViewport(viewport);
    // The canvas overlays (selection, snap guides, rubber band, scale readout) are registered here,
    // in that order, ahead of the frame's read-back once they exist.
    m_frameReader = std::move(reader);
    // The reader already has its framebuffer and notifier here, so it is ready for the first
    // refresh that calls it.
    preview->addPostRenderer(m_frameReader);
    // A refresh before the framebuffer was given drew nowhere.
    updateDirtyTender();
}

// Makes the pixel format and context on the first call and does nothing once a context exists.
// Throws CGLException on failure.
void CocoaOpenGLPreviewView::makeContext() {
    if (m_context)
        return;
    // The first two attributes stand alone, while each size key is followed by its value: 24
    // colour bits and 8 alpha bits. Depth and stencil are not asked for, as syncFramebuffer
    // attaches its own.
    int const attributes[] = {VtRenderLib::cgl::kPFAAccelerated, VtRenderLib::cgl::kPFANoRecovery,
                              VtRenderLib::cgl::kPFAColorSize,   24,
                              VtRenderLib::cgl::kPFAAlphaSize,   8,
                              VtRenderLib::cgl::kPFAEnd};
    int screens = 0;
    VtRenderLib::cgl::Error error = VtRenderLib::cgl::choosePixelFormat(attributes, &m_pixelFormat, &screens);
    // A search without a match can report success and still give a null format, so that case is
    // turned into an error.
    if (error == VtRenderLib::cgl::kNoError && !m_pixelFormat)
        error = VtRenderLib::cgl::kBadPixelFormat;
    if (error != VtRenderLib::cgl::kNoError)
        throw VtRenderLib::CGLException("The preview found no OpenGL pixel format", error);
    error = VtRenderLib::cgl::createContext(m_pixelFormat, nullptr, &m_context);
    if (error == VtRenderLib::cgl::kNoError && !m_context)
        error = VtRenderLib::cgl::kBadContext;
    if (error != VtRenderLib::cgl::kNoError) {
        // Keeps m_context null after a failure, because makeContext, resizeEvent and the
        // destructor all take a non-null value for a usable context.
        m_context = nullptr;
        throw VtRenderLib::CGLException("The preview could not make its OpenGL context", error);
    }
}

// Brings the framebuffer to the view's size in device pixels. The renderer's context must be
// current. With a ratio of 1.5, a view 401 wide gives 601.5, which lround takes to 602.
void CocoaOpenGLPreviewView::syncFramebuffer() {
    qreal const ratio = devicePixelRatioF();
    // At least 1 by 1, since an attachment of zero width or height makes a framebuffer incomplete.
    int const width = std::max(1, static_cast<int>(std::lround(this->width() * ratio)));
    int const height = std::max(1, static_cast<int>(std::lround(this->height() * ratio)));
    if (m_framebuffer.framebuffer != 0 && m_framebuffer.width == width && m_framebuffer.height == height)
        return;
    // The names are made once and later sizes only replace the storage behind them, so the
    // framebuffer name handed to the preview stays valid through every resize.
    if (m_framebuffer.framebuffer == 0) {
        glGenFramebuffersEXT(1, &m_framebuffer.framebuffer);
        glGenRenderbuffersEXT(1, &m_framebuffer.colour);
        glGenRenderbuffersEXT(1, &m_framebuffer.depthStencil);
    }
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, m_framebuffer.colour);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, width, height);
    // The canvas mask is drawn into the stencil.
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, m_framebuffer.depthStencil);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH24_STENCIL8_EXT, width, height);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_framebuffer.framebuffer);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT,
                                 m_framebuffer.colour);
    // One packed renderbuffer serves both the depth and the stencil attachment.
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                 m_framebuffer.depthStencil);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                 m_framebuffer.depthStencil);
    GLenum const status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    // An incomplete framebuffer is logged, not thrown, so the view carries on.
    if (status != GL_FRAMEBUFFER_COMPLETE_EXT)
        VtLog::error("CocoaOpenGLPreviewView: the preview's framebuffer is incomplete (status ", status, ")");
    m_framebuffer.width = width;
    m_framebuffer.height = height;
    // Empty during set-up, where the reader gets the size from setupPOPreview; on later resizes it
    // is told here.
    if (m_frameReader)
        m_frameReader->setFramebuffer(m_framebuffer.framebuffer, width, height);
}

// Detaches the preview from this view and drops it; does nothing without one. Callers hold a
// QtContextKeeper, because the renderer's context is made current inside. m_shownFrame is left
// alone, so paintGL goes on showing the last frame until a new preview delivers one.
void CocoaOpenGLPreviewView::releasePreview() {
    if (!m_preview)
        return;
    if (m_frameReader) {
        // The notifier captures this view, so it is cleared first in case the reader is still held
        // elsewhere.
        m_frameReader->setFrameReadyNotifier({});
        m_preview->removePostRenderer(m_frameReader);
    }
    // A preview someone else still holds must not draw into this view's framebuffer any more.
    m_preview->stopRendering();
    {
        VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context);
        m_preview->setViewFramebuffer(0);
    }
    m_frameReader.reset();
    m_renderQueue.reset();
    m_preview.reset();
}

// Null when the top-level window is no RenderingThreadRegistry, so callers check the result. It is
// looked up each time because the view may be moved to another window.
RenderingThreadRegistry* CocoaOpenGLPreviewView::registry() const {
    return dynamic_cast<RenderingThreadRegistry*>(window());
}

// --- queries ----------------------------------------------------------------------------------------------

std::shared_ptr<VtRenderLib::Preview> CocoaOpenGLPreviewView::preview() const {
    return m_preview;
}

// Rendering counts as enabled unless the tender's dirty lock is on; without a tender there is no
// lock, and toggleRendering does nothing.
bool CocoaOpenGLPreviewView::renderingEnabled() const {
    return !(m_dirtyTender && m_dirtyTender->dirtyLocked());
}

void CocoaOpenGLPreviewView::toggleRendering() {
    if (m_dirtyTender)
        m_dirtyTender->toggleDirtyLock();
}

// --- the overlay view's share ---------------------------------------------------------------------------
// The canvas overlay view takes these once it exists; until then the view only remembers the data
// provider and shows the cursor itself.

void CocoaOpenGLPreviewView::setOverlayDataProvider(PreviewOverlayDataProvider* provider) {
    m_overlayDataProvider = provider;
}

void CocoaOpenGLPreviewView::setOverlayEventHandler(PreviewOverlayEventHandler*) {}

void CocoaOpenGLPreviewView::setPreviewMousePointTransformer(PreviewMousePointTransformer*) {}

void CocoaOpenGLPreviewView::setPropertiesPanelVisible(std::shared_ptr<SharedValue<bool>> const&) {}

void CocoaOpenGLPreviewView::setShowZoomScaleOnMouseOver(bool) {}

void CocoaOpenGLPreviewView::textMousePressEvent(Point const&, MouseEvent*) {}

void CocoaOpenGLPreviewView::textMouseDragEvent(Point const&) {}

void CocoaOpenGLPreviewView::textMouseUpEvent(Point const&) {}

void CocoaOpenGLPreviewView::updateCurrentCursor(QCursor const& cursor) {
    setCursor(cursor);
}

void CocoaOpenGLPreviewView::makeOverlayFirstResponder() {}

void CocoaOpenGLPreviewView::updateChildViews() {
    if (m_dirtyTender)
        m_dirtyTender->setIsDirty();
}

// --- text editing ------------------------------------------------------------------------------------------

void CocoaOpenGLPreviewView::beginTextEditing(std::shared_ptr<PreviewMedia> const&, bool) {
    startTextEditRedrawTimer();
}

void CocoaOpenGLPreviewView::endTextEditing(bool) {
    stopTextEditRedrawTimer();
    makeOverlayFirstResponder();
}

// From here on updateDirtyTender no longer marks the tender; nothing in the class sets the flag
// back.
void CocoaOpenGLPreviewView::informTextEditingOfShutdown() {
    m_shuttingDown = true;
}

void CocoaOpenGLPreviewView::startTextEditRedrawTimer() {
    // Without a tender a tick would have nothing to mark, and restarting a running timer would put
    // off its next tick.
    if (!m_dirtyTender || m_textEditRedrawTimer.isActive())
        return;
    m_textEditRedrawTimer.start();
}

void CocoaOpenGLPreviewView::stopTextEditRedrawTimer() {
    m_textEditRedrawTimer.stop();
}

void CocoaOpenGLPreviewView::cursorRefreshTimeout() {
    // In the background the timer keeps ticking but asks for no redraw; the caret resumes at the
    // first tick after the application is active again.
    if (m_dirtyTender && QGuiApplication::applicationState() == Qt::ApplicationActive)
        m_dirtyTender->setIsDirty();
}

// --- canvas state and post-renderers ---------------------------------------------------------------------
// The selection, scale readout and snap overlays follow the controller's state once they exist.

void CocoaOpenGLPreviewView::attachToControllerState(PreviewWidget::StateGetter const&,
                                                     VtMediaLib::Observable const*) {}

void CocoaOpenGLPreviewView::detachFromControllerState(VtMediaLib::Observable const*) {}

// Added renderers hang on the frame reader, not on the preview. Without a reader the call is
// dropped, not remembered, so it must follow set-up, and a set-up that replaces the preview starts
// with a fresh reader.
void CocoaOpenGLPreviewView::addPostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> const& renderer) {
    if (m_frameReader)
        m_frameReader->addPostRenderer(renderer);
}

void CocoaOpenGLPreviewView::removePostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> const& renderer) {
    if (m_frameReader)
        m_frameReader->removePostRenderer(renderer);
}

// --- redraw requests ---------------------------------------------------------------------------------------

void CocoaOpenGLPreviewView::updateDirtyTender() {
    if (!m_dirtyTender)
        return;
    // During shutdown the tender is only queried and its answer ignored, so no new redraw is
    // requested from here.
    if (!m_shuttingDown)
        m_dirtyTender->setIsDirty();
    else
        m_dirtyTender->isDirty();
}

void CocoaOpenGLPreviewView::resizeEvent(QResizeEvent* event) {
    // Before set-up there is no framebuffer to fit; setupPOPreview sizes it when it makes one.
    if (!m_context) {
        CocoaWidgetOpenGLView::resizeEvent(event);
        return;
    }
    QtContextKeeper const keeper;
    {
        VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context);
        syncFramebuffer();
        // Marked while the context is still locked, right after the storage was replaced, because
        // the new storage holds no picture yet.
        updateDirtyTender();
    }
    CocoaWidgetOpenGLView::resizeEvent(event);
}

void CocoaOpenGLPreviewView::moveEvent(QMoveEvent* event) {
    CocoaWidgetOpenGLView::moveEvent(event);
    updateDirtyTender();
}

// --- frames
// -------------------------------------------------------------------------------------------------

void CocoaOpenGLPreviewView::presentFrame() {
    // A queued call can arrive after releasePreview has dropped the reader.
    if (!m_frameReader)
        return;
    std::shared_ptr<PreviewFrameReader::Frame> frame = m_frameReader->takeFrame(m_shownFrame);
    // With no frame to take, the one on show stays and no repaint is requested.
    if (!frame)
        return;
    m_shownFrame = std::move(frame);
    // Only schedules a paint; several calls before the next one merge, and the latest frame is
    // painted.
    update();
}

void CocoaOpenGLPreviewView::paintGL() {
    QPainter painter(this);
    // Also fills what the frame leaves uncovered, as when the view has grown and the larger frame
    // is not there yet.
    painter.fillRect(rect(), kBackground);
    if (!m_shownFrame)
        return;
    PreviewFrameReader::Frame const& frame = *m_shownFrame;
    // The image wraps the frame's memory without copying it; m_shownFrame keeps that memory alive
    // while it is drawn. Rows are unpadded at 4 bytes a pixel, so a width of 640 gives 2560 bytes
    // a row, and Format_RGB32 ignores the alpha byte.
    QImage image(reinterpret_cast<uchar const*>(frame.pixels.data()), frame.width, frame.height,
                 static_cast<qsizetype>(frame.width) * 4, QImage::Format_RGB32);
    // Frame sizes are in device pixels and the painter works in logical ones: at a ratio of 2, a
    // frame 800 wide covers 400.
    qreal const ratio = devicePixelRatioF();
    // The frame's rows run bottom first: turn it over onto the view.
    QRectF const target(0, 0, frame.width / ratio, frame.height / ratio);
    // Together with the scale this maps y to height − y: for a height of 300, 0 lands at 300 and
    // 300 at 0.
    painter.translate(0, target.height());
    painter.scale(1, -1);
    // Replaces the background instead of blending with it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(target, image);
    // Reached only when a frame was drawn. The count is of paints, so repainting the same frame
    // raises it again.
    m_paintedFrameTime = frame.time;
    ++m_paintedFrames;
}

} // namespace VtEditor
