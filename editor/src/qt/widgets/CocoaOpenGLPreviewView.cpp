#include "editor/qt/widgets/CocoaOpenGLPreviewView.h"

#include "actionlib/ZuProject.h"
#include "editor/qt/preview/CocoaPreview2dSelectionRenderer.h"
#include "editor/qt/preview/CocoaPreviewOverlay.h"
#include "editor/qt/preview/CocoaPreviewSelectionRenderer.h"
#include "editor/qt/preview/CocoaPreviewSnapRenderer.h"
#include "editor/qt/preview/RenderingThreadRegistry.h"
#include "editor/qt/preview/ScaleReadoutPostRenderer.h"
#include "editor/qt/preview/ShownViewDirtyTender.h"
#include "engine/playback/POPlayback.h"
#include "engine/playback/POPreview.h"
#include "rendering/core/AlwaysDirtyTender.h"
#include "rendering/core/CGLException.h"
#include "rendering/core/DirtyTender.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "vtlog/Log.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <pthread.h>
#include <stdexcept>
#include <utility>

namespace VtEditor {

namespace {

// The grey the preview clears to, shown until the first frame arrives.
QColor const kBackground(52, 52, 52);
constexpr int kCaretRedrawMs = 500;

} // namespace

CocoaOpenGLPreviewView::CocoaOpenGLPreviewView(QRect const& frame, QWidget* parent) : QWidget(parent) {
    setGeometry(frame);
    // Every pixel is painted each time.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_textEditRedrawTimer.setInterval(kCaretRedrawMs);
    QObject::connect(&m_textEditRedrawTimer, &QTimer::timeout, this, [this] { cursorRefreshTimeout(); });
}

CocoaOpenGLPreviewView::~CocoaOpenGLPreviewView() {
    if (m_framebufferSizing.joinable())
        m_framebufferSizing.join();
    if (RenderingThreadRegistry* window = registry())
        window->registerThreadStopping(nullptr);
    releasePreview();
    if (m_context) {
        {
            VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context);
            if (m_framebuffer.framebuffer != 0) {
                glDeleteFramebuffersEXT(1, &m_framebuffer.framebuffer);
                GLuint const renderbuffers[] = {m_framebuffer.colour, m_framebuffer.depthStencil};
                glDeleteRenderbuffersEXT(2, renderbuffers);
            }
        }
        VtRenderLib::cgl::destroyContext(m_context);
    }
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
    setupPOPreview();
}

void CocoaOpenGLPreviewView::setupPOPreview() {
    // A view already on the screen renders its new preview's frame at once; any other once it is
    // first painted.
    bool const onScreen = isVisible() && m_shownTender && m_shownTender->shown();
    VtMediaLib::Rect<int> viewport(0, 0, 0, 0);
    if (m_preview) {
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
        // A view not on the screen yet sizes its framebuffer at its first paint, at the size it has
        // then: a window being made is laid out and shown before that.
        VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context);
        if (onScreen)
            syncFramebuffer();
        else
            makeFramebufferNames();
    }
    // The renderer asks its tender at every refresh: without one of the window's it draws every time.
    std::shared_ptr<VtRenderLib::DirtyTender> windowTender = m_dirtyTender;
    if (!windowTender)
        windowTender = std::make_shared<VtRenderLib::AlwaysDirtyTender>();
    auto const tender = std::make_shared<ShownViewDirtyTender>(windowTender);
    tender->setShown(onScreen);
    std::shared_ptr<VtRenderLib::POPreview> const preview(
        VtRenderLib::POPreview::create(m_project, m_project, m_context, m_pixelFormat, m_playheadData,
                                       m_playState, tender),
        [](VtRenderLib::POPreview* going) {
            if (!going)
                return;
            going->stopRendering();
            delete going;
        });
    if (!preview)
        throw std::runtime_error("Failed to create POPreview");
    auto reader = std::make_shared<PreviewFrameReader>();
    {
        VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context);
        preview->setViewFramebuffer(m_framebuffer.framebuffer);
        preview->setPixelsPerPoint(m_framebuffer.pixelsPerPoint);
        reader->setFramebuffer(m_framebuffer.framebuffer, m_framebuffer.width, m_framebuffer.height);
    }
    reader->setFrameReadyNotifier([this] {
        QMetaObject::invokeMethod(
            this, [this] { presentFrame(); }, Qt::QueuedConnection);
    });
    preview->setSoundOffNotifier([this] {
        QMetaObject::invokeMethod(
            this, [this] { showSoundOffNotice(); }, Qt::QueuedConnection);
    });
    m_preview = preview;
    m_shownTender = tender;
    m_renderQueue = preview->renderQueue();
    if (RenderingThreadRegistry* window = registry())
        window->registerThreadStopping(preview.get());
    preview->setViewport(viewport);
    // The canvas overlays (selection, snap guides, rubber band, scale readout), in that order, ahead
    // of the frame's read-back.
    makeOverlays();
    m_frameReader = std::move(reader);
    preview->addPostRenderer(m_frameReader);
    // A refresh before the framebuffer was given drew nowhere.
    updateDirtyTender();
}

void CocoaOpenGLPreviewView::makeContext() {
    if (m_context)
        return;
    int const attributes[] = {VtRenderLib::cgl::kPFAAccelerated, VtRenderLib::cgl::kPFANoRecovery,
                              VtRenderLib::cgl::kPFAColorSize,   24,
                              VtRenderLib::cgl::kPFAAlphaSize,   8,
                              VtRenderLib::cgl::kPFAEnd};
    int screens = 0;
    VtRenderLib::cgl::Error error = VtRenderLib::cgl::choosePixelFormat(attributes, &m_pixelFormat, &screens);
    if (error == VtRenderLib::cgl::kNoError && !m_pixelFormat)
        error = VtRenderLib::cgl::kBadPixelFormat;
    if (error != VtRenderLib::cgl::kNoError)
        throw VtRenderLib::CGLException("The preview found no OpenGL pixel format", error);
    error = VtRenderLib::cgl::createContext(m_pixelFormat, nullptr, &m_context);
    if (error == VtRenderLib::cgl::kNoError && !m_context)
        error = VtRenderLib::cgl::kBadContext;
    if (error != VtRenderLib::cgl::kNoError) {
        m_context = nullptr;
        throw VtRenderLib::CGLException("The preview could not make its OpenGL context", error);
    }
}

QSize CocoaOpenGLPreviewView::pixelSize() const {
    // The screen's pixels under the view: the frame is drawn in them, not in points scaled up.
    qreal const ratio = devicePixelRatioF();
    return QSize(std::max(1, static_cast<int>(std::lround(this->width() * ratio))),
                 std::max(1, static_cast<int>(std::lround(this->height() * ratio))));
}

// The sound output's library is made ready once a canvas has painted its first frame, not before the
// window's first picture: the first Play then finds it ready. Once a process, on the main thread,
// which plays.
void CocoaOpenGLPreviewView::prepareSoundOutput() {
    static bool prepared = false;
    if (!std::exchange(prepared, true))
        QTimer::singleShot(0, [] { VtRenderLib::POPlayback::initializePortAudio(); });
}

void CocoaOpenGLPreviewView::makeFramebufferNames() {
    if (m_framebuffer.framebuffer != 0)
        return;
    glGenFramebuffersEXT(1, &m_framebuffer.framebuffer);
    glGenRenderbuffersEXT(1, &m_framebuffer.colour);
    glGenRenderbuffersEXT(1, &m_framebuffer.depthStencil);
}

bool CocoaOpenGLPreviewView::framebufferFitsView() const {
    QSize const pixels = pixelSize();
    return m_framebuffer.framebuffer != 0 && m_framebuffer.width == pixels.width() &&
           m_framebuffer.height == pixels.height() && m_framebuffer.pixelsPerPoint == devicePixelRatioF();
}

void CocoaOpenGLPreviewView::syncFramebuffer() {
    // The preview keeps its viewport, its zoom and the mouse in the view's points; it draws them
    // over this many pixels.
    double const ratio = devicePixelRatioF();
    QSize const pixels = pixelSize();
    if (m_framebuffer.framebuffer != 0 && m_framebuffer.width == pixels.width() &&
        m_framebuffer.height == pixels.height()) {
        if (m_preview)
            m_preview->setPixelsPerPoint(ratio);
        m_framebuffer.pixelsPerPoint = ratio;
        return;
    }
    makeFramebufferNames();
    storeFramebuffer(m_framebuffer, pixels.width(), pixels.height());
    adoptFramebufferSize(pixels.width(), pixels.height(), ratio);
}

void CocoaOpenGLPreviewView::storeFramebuffer(Framebuffer const& names, int width, int height) {
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, names.colour);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, width, height);
    // The canvas mask is drawn into the stencil.
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, names.depthStencil);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH24_STENCIL8_EXT, width, height);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, names.framebuffer);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT,
                                 names.colour);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                 names.depthStencil);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                 names.depthStencil);
    GLenum const status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE_EXT)
        VtLog::error("CocoaOpenGLPreviewView: the preview's framebuffer is incomplete (status ", status, ")");
}

void CocoaOpenGLPreviewView::adoptFramebufferSize(int width, int height, double ratio) {
    if (m_preview)
        m_preview->setPixelsPerPoint(ratio);
    m_framebuffer.pixelsPerPoint = ratio;
    m_framebuffer.width = width;
    m_framebuffer.height = height;
    if (m_frameReader)
        m_frameReader->setFramebuffer(m_framebuffer.framebuffer, width, height);
}

void CocoaOpenGLPreviewView::makeOverlays() {
    auto* const overlay =
        new CocoaPreviewOverlay(this, m_preview, m_playheadData, m_sharedSelectedObjects, m_pointer);
    overlay->setGeometry(rect());
    overlay->setFrameRequester([this] { updateDirtyTender(); });
    overlay->setOverlayDataProvider(m_overlayDataProvider);
    overlay->setOverlayEventHandler(m_overlayEventHandler);
    overlay->setPreviewMousePointTransformer(m_pointTransformer);
    overlay->setPropertiesPanelVisible(m_panelVisible);
    overlay->setCurrentCursor(m_overlay ? m_overlay->currentCursor() : QCursor(Qt::ArrowCursor));
    delete m_overlay;
    m_overlay = overlay;
    m_overlay->show();

    // The window's crop-mode flag comes in the info's fifth place.
    std::shared_ptr<SharedValue<bool>> const& cropMode = m_propertiesPanelVisible;
    m_selectionRenderer = std::make_shared<CocoaPreviewSelectionRenderer>(m_pointer, m_project,
                                                                          m_sharedSelectedObjects, cropMode);
    m_preview->addPostRenderer(m_selectionRenderer);
    m_snapRenderer = CocoaPreviewSnapRenderer::create();
    m_preview->addPostRenderer(m_snapRenderer);
    m_select2dRenderer = CocoaPreview2dSelectionRenderer::create(m_canvasSelectionRect);
    m_preview->addPostRenderer(m_select2dRenderer);
    m_scaleReadoutRenderer =
        std::make_shared<ScaleReadoutPostRenderer>(m_pointer, m_project, m_sharedSelectedObjects, cropMode);
    m_preview->addPostRenderer(m_scaleReadoutRenderer);
    attachOverlaysToState();
}

void CocoaOpenGLPreviewView::attachOverlaysToState() {
    if (!m_stateGetter || !m_stateObservable)
        return;
    if (m_selectionRenderer)
        m_selectionRenderer->attachToControllerState(m_stateGetter, m_stateObservable);
    if (m_scaleReadoutRenderer)
        m_scaleReadoutRenderer->attachToControllerState(m_stateGetter, m_stateObservable);
    if (m_snapRenderer)
        m_snapRenderer->attachToControllerState(m_stateGetter, m_stateObservable);
}

void CocoaOpenGLPreviewView::detachOverlaysFromState() {
    if (m_selectionRenderer)
        m_selectionRenderer->detachFromControllerState();
    if (m_scaleReadoutRenderer)
        m_scaleReadoutRenderer->detachFromControllerState();
    if (m_snapRenderer)
        m_snapRenderer->detachFromControllerState();
}

void CocoaOpenGLPreviewView::releasePreview() {
    if (!m_preview)
        return;
    // The overlays go with their preview, detached from the controller's state first.
    detachOverlaysFromState();
    for (std::shared_ptr<VtRenderLib::PostRenderer> const& renderer :
         {std::static_pointer_cast<VtRenderLib::PostRenderer>(m_selectionRenderer),
          std::static_pointer_cast<VtRenderLib::PostRenderer>(m_snapRenderer),
          std::static_pointer_cast<VtRenderLib::PostRenderer>(m_select2dRenderer),
          std::static_pointer_cast<VtRenderLib::PostRenderer>(m_scaleReadoutRenderer)})
        if (renderer)
            m_preview->removePostRenderer(renderer);
    if (m_frameReader) {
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
    m_selectionRenderer.reset();
    m_snapRenderer.reset();
    m_select2dRenderer.reset();
    m_scaleReadoutRenderer.reset();
    m_renderQueue.reset();
    m_preview->setSoundOffNotifier({});
    m_preview.reset();
    m_shownTender.reset();
}

RenderingThreadRegistry* CocoaOpenGLPreviewView::registry() const {
    return dynamic_cast<RenderingThreadRegistry*>(window());
}

// --- queries ----------------------------------------------------------------------------------------------

std::shared_ptr<VtRenderLib::Preview> CocoaOpenGLPreviewView::preview() const {
    return m_preview;
}

bool CocoaOpenGLPreviewView::renderingEnabled() const {
    return !(m_dirtyTender && m_dirtyTender->dirtyLocked());
}

void CocoaOpenGLPreviewView::toggleRendering() {
    if (m_dirtyTender)
        m_dirtyTender->toggleDirtyLock();
}

// --- the overlay view's share ---------------------------------------------------------------------------
// Remembered here, so that the overlay view of a later preview gets them too.

void CocoaOpenGLPreviewView::setOverlayDataProvider(PreviewOverlayDataProvider* provider) {
    m_overlayDataProvider = provider;
    if (m_overlay)
        m_overlay->setOverlayDataProvider(provider);
}

void CocoaOpenGLPreviewView::setOverlayEventHandler(PreviewOverlayEventHandler* handler) {
    m_overlayEventHandler = handler;
    if (m_overlay)
        m_overlay->setOverlayEventHandler(handler);
}

void CocoaOpenGLPreviewView::setPreviewMousePointTransformer(PreviewMousePointTransformer* transformer) {
    m_pointTransformer = transformer;
    if (m_overlay)
        m_overlay->setPreviewMousePointTransformer(transformer);
}

void CocoaOpenGLPreviewView::setPropertiesPanelVisible(std::shared_ptr<SharedValue<bool>> const& visible) {
    m_panelVisible = visible;
    if (m_overlay)
        m_overlay->setPropertiesPanelVisible(visible);
}

void CocoaOpenGLPreviewView::setShowZoomScaleOnMouseOver(bool) {}

void CocoaOpenGLPreviewView::textMousePressEvent(Point const& point, MouseEvent* event) {
    if (m_overlay)
        m_overlay->textMousePressEvent(point, event);
}

void CocoaOpenGLPreviewView::textMouseDragEvent(Point const& point) {
    if (m_overlay)
        m_overlay->textMouseDragEvent(point);
}

void CocoaOpenGLPreviewView::textMouseUpEvent(Point const& point) {
    if (m_overlay)
        m_overlay->textMouseUpEvent(point);
}

void CocoaOpenGLPreviewView::updateCurrentCursor(QCursor const& cursor) {
    if (m_overlay)
        m_overlay->setCurrentCursor(cursor);
    else
        setCursor(cursor);
}

void CocoaOpenGLPreviewView::makeOverlayFirstResponder() {
    if (m_overlay)
        m_overlay->setFocus(Qt::OtherFocusReason);
}

void CocoaOpenGLPreviewView::updateChildViews() {
    if (m_dirtyTender)
        m_dirtyTender->setIsDirty();
}

// --- text editing ------------------------------------------------------------------------------------------

void CocoaOpenGLPreviewView::beginTextEditing(std::shared_ptr<PreviewMedia> const& media, bool selectAll) {
    if (m_overlay)
        m_overlay->beginTextEditing(media, selectAll);
    startTextEditRedrawTimer();
}

void CocoaOpenGLPreviewView::endTextEditing(bool cancelled) {
    stopTextEditRedrawTimer();
    if (m_overlay)
        m_overlay->endTextEditing(cancelled);
    makeOverlayFirstResponder();
}

void CocoaOpenGLPreviewView::informTextEditingOfShutdown() {
    m_shuttingDown = true;
    if (m_overlay)
        m_overlay->informTextEditingOfShutdown();
}

void CocoaOpenGLPreviewView::startTextEditRedrawTimer() {
    if (!m_dirtyTender || m_textEditRedrawTimer.isActive())
        return;
    m_textEditRedrawTimer.start();
}

void CocoaOpenGLPreviewView::stopTextEditRedrawTimer() {
    m_textEditRedrawTimer.stop();
}

void CocoaOpenGLPreviewView::cursorRefreshTimeout() {
    if (m_dirtyTender && QGuiApplication::applicationState() == Qt::ApplicationActive)
        m_dirtyTender->setIsDirty();
}

// --- canvas state and post-renderers ---------------------------------------------------------------------

void CocoaOpenGLPreviewView::attachToControllerState(PreviewWidget::StateGetter const& currentState,
                                                     VtMediaLib::Observable const* observable) {
    m_stateGetter = currentState;
    m_stateObservable = observable;
    attachOverlaysToState();
}

void CocoaOpenGLPreviewView::detachFromControllerState(VtMediaLib::Observable const*) {
    detachOverlaysFromState();
    m_stateGetter = {};
    m_stateObservable = nullptr;
}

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
    if (!m_shuttingDown)
        m_dirtyTender->setIsDirty();
    else
        m_dirtyTender->isDirty();
}

void CocoaOpenGLPreviewView::resizeEvent(QResizeEvent* event) {
    // A view not painted since it showed renders nothing: its framebuffer takes the view's size at
    // that paint, once, rather than at every step of a window's first layout and show (each a new
    // framebuffer of the whole view).
    if (m_context) {
        if (m_shownTender && m_shownTender->shown()) {
            VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context);
            syncFramebuffer();
        }
        updateDirtyTender();
    }
    if (m_overlay)
        m_overlay->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void CocoaOpenGLPreviewView::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    updateDirtyTender();
}

void CocoaOpenGLPreviewView::hideEvent(QHideEvent* event) {
    if (m_shownTender)
        m_shownTender->setShown(false);
    QWidget::hideEvent(event);
}

void CocoaOpenGLPreviewView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window restored from minimised (as every recording leaves it) is put back on the screen from
    // what Qt kept of it, without painting this view again: the paint asked for here is the one that
    // lets the renderer draw again.
    if (m_shownTender && !m_shownTender->shown())
        update();
}

void CocoaOpenGLPreviewView::showSoundOffNotice() {
    if (m_soundOffNoticeShown)
        return;
    m_soundOffNoticeShown = true;
    auto* const notice =
        new QMessageBox(QMessageBox::Information, QStringLiteral("Sound Is Off"),
                        QStringLiteral("The project plays without sound."), QMessageBox::Ok, window());
    notice->setInformativeText(QStringLiteral("No audio output could be opened."));
    // The notice takes the keyboard from no one: playing may start from another window that the
    // user is typing in (the caption editor plays its caption as it opens), and a sheet that
    // took the keyboard there would swallow what they type.
    notice->setWindowModality(Qt::NonModal);
    notice->setAttribute(Qt::WA_ShowWithoutActivating);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->show();
}

// --- frames ------------------------------------------------------------------------------------------

void CocoaOpenGLPreviewView::presentFrame() {
    if (!m_frameReader)
        return;
    std::shared_ptr<PreviewFrameReader::Frame> frame = m_frameReader->takeFrame(m_shownFrame);
    if (!frame)
        return;
    m_shownFrame = std::move(frame);
    update();
}

void CocoaOpenGLPreviewView::showOnceFramebufferIsSized() {
    if (std::exchange(m_framebufferSizingQueued, true))
        return;
    // The storage of a framebuffer as large as the view is memory the driver takes and clears, for
    // a window of the screen's size milliseconds of the main thread: a thread of its own gives it,
    // under the context's lock, as the window paints and answers meanwhile. The preview renders
    // nothing before the view counts as shown.
    if (m_framebufferSizing.joinable())
        m_framebufferSizing.join();
    {
        VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context);
        makeFramebufferNames();
    }
    QSize const pixels = pixelSize();
    double const ratio = devicePixelRatioF();
    m_framebufferSizing = std::thread([this, context = m_context, names = m_framebuffer, pixels, ratio] {
        pthread_setname_np(pthread_self(), "CanvasStorage");
        {
            VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(context);
            storeFramebuffer(names, pixels.width(), pixels.height());
        }
        // The view waits for this thread before it goes, so it is there to be told.
        QMetaObject::invokeMethod(
            this, [this, pixels, ratio] { framebufferSized(pixels, ratio); }, Qt::QueuedConnection);
    });
}

void CocoaOpenGLPreviewView::framebufferSized(QSize pixels, double ratio) {
    m_framebufferSizing.join();
    m_framebufferSizingQueued = false;
    if (m_shuttingDown || !m_context)
        return;
    {
        VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context);
        adoptFramebufferSize(pixels.width(), pixels.height(), ratio);
    }
    // Hidden again meanwhile, its next paint counts it as shown.
    if (!m_shownTender || !isVisible())
        return;
    // Resized meanwhile, it takes its new size now.
    if (!framebufferFitsView()) {
        VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context);
        syncFramebuffer();
    }
    updateDirtyTender();
    if (!m_shownTender->shown())
        m_shownTender->setShown(true);
}

void CocoaOpenGLPreviewView::paintEvent(QPaintEvent*) {
    // The first paint after showing comes once the window is on the screen and laid out: only then
    // is the frame the view waits for worth rendering, at the size the view has now. The storage of
    // a framebuffer as large as the view takes the driver milliseconds: made on a thread of its own,
    // it leaves the window's first paint (all of its widgets at once) and the turns after it that much
    // shorter, and nothing is rendered before it is there. A window moved to a screen of another scale is
    // painted again there: the frames follow.
    bool const firstSinceShown = m_shownTender && !m_shownTender->shown();
    if (m_context && !framebufferFitsView() && firstSinceShown) {
        showOnceFramebufferIsSized();
    } else {
        if (m_context && !framebufferFitsView()) {
            VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context);
            syncFramebuffer();
            updateDirtyTender();
        }
        if (firstSinceShown)
            m_shownTender->setShown(true);
    }
    QPainter painter(this);
    if (!m_shownFrame) {
        painter.fillRect(rect(), kBackground);
        m_paintedFrameCovers = false;
        return;
    }
    PreviewFrameReader::Frame const& frame = *m_shownFrame;
    QImage image(reinterpret_cast<uchar const*>(frame.pixels.data()), frame.width, frame.height,
                 static_cast<qsizetype>(frame.width) * 4, QImage::Format_RGB32);
    // Pixel for pixel on the screen: the frame was drawn in its pixels.
    image.setDevicePixelRatio(frame.pixelsPerPoint);
    // Between a resize (or a move to a screen of another scale) and the next frame the frame may
    // not cover the view.
    QSize const pixels = pixelSize();
    m_paintedFrameCovers = frame.pixelsPerPoint == devicePixelRatioF() && image.width() >= pixels.width() &&
                           image.height() >= pixels.height();
    if (!m_paintedFrameCovers)
        painter.fillRect(rect(), kBackground);
    painter.drawImage(QPointF(0, 0), image);
    m_paintedFrameTime = frame.time;
    if (++m_paintedFrames == 1)
        prepareSoundOutput();
}

} // namespace VtEditor
