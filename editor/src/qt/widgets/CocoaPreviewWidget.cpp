/*
 * Joins the core's canvas widget to the OpenGL preview view. A host view receives the mouse, and
 * the handlers here turn each position from y downwards to y upwards before passing it to the
 * core's PreviewWidget. Calls in the other direction mostly go straight to the preview view, which
 * the host view owns and keeps at its own size. The widget itself holds little state: the project
 * taken at initialisation and the canvas-size panel, which needs that project when it is first
 * shown.
 */
#include "editor/qt/widgets/CocoaPreviewWidget.h"

#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/qt/preview/CanvasResizeWindowController.h"
#include "editor/qt/widgets/CocoaCursor.h"
#include "editor/qt/widgets/CocoaDragAdaptor.h"
#include "editor/qt/widgets/CocoaOpenGLPreviewView.h"

namespace VtEditor {

namespace {

// The canvas widget's own view: the preview view fills it and follows its size.
class PreviewHostView : public CocoaWidgetView {
public:
    explicit PreviewHostView(QRect const& frame) : CocoaWidgetView(frame) {
        // The host is the Qt parent and so frees the preview view; the pointers kept here and in
        // the widget are plain references to it.
        m_previewView = new CocoaOpenGLPreviewView(QRect(QPoint(0, 0), frame.size()), this);
        m_previewView->show();
    }

    CocoaOpenGLPreviewView* previewView() const { return m_previewView; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        m_previewView->setGeometry(rect());
        CocoaWidgetView::resizeEvent(event);
    }

private:
    CocoaOpenGLPreviewView* m_previewView;
};

} // namespace

CocoaPreviewWidget::CocoaPreviewWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent, [](QRect const& frame) { return new PreviewHostView(frame); }) {
    // The cast holds because the factory lambda above makes a PreviewHostView and nothing else.
    m_previewView = static_cast<PreviewHostView*>(view())->previewView();
    m_previewView->setGeometry(view()->rect());
    // The preview view and its overlay take no drags: Qt passes them up to this view, whose drag
    // handler hands the editor's own drags (assets from the bin) to the drag adaptor.
    view()->registerForDraggedTypes({CocoaDragAdaptor::pasteboardType()});
}

CocoaPreviewWidget::~CocoaPreviewWidget() {
    // If the window has already taken the panel with it, the QPointer reads null and the delete
    // does nothing; otherwise the panel goes now and does not outlive the widget.
    delete m_canvasSizeController;
}

namespace {

// Mirrors y within the given height and copies the position, modifiers, time, click count and
// button: at height 400, y 30 becomes 370. Mirroring twice gives the old position back, so an
// event must pass through here exactly once on its way to the core.
MouseEvent upward(MouseEvent const& event, double height) {
    return MouseEvent(Point(event.pos().x(), height - event.pos().y()), event.modifiers(), event.time(),
                      event.clickCount(), event.button());
}

} // namespace

// The mirrored event is a local that ends with the call, so the core may not keep its address, and
// changes the core makes to it do not reach the caller's event. The other mouse handlers work the
// same way.
bool CocoaPreviewWidget::mouseDown(MouseEvent* event) {
    MouseEvent canvasEvent = upward(*event, height());
    return PreviewWidget::mouseDown(&canvasEvent);
}

void CocoaPreviewWidget::mouseDragged(MouseEvent* event) {
    MouseEvent canvasEvent = upward(*event, height());
    PreviewWidget::mouseDragged(&canvasEvent);
}

void CocoaPreviewWidget::mouseUp(MouseEvent* event) {
    MouseEvent canvasEvent = upward(*event, height());
    PreviewWidget::mouseUp(&canvasEvent);
}

void CocoaPreviewWidget::mouseMoved(MouseEvent* event) {
    MouseEvent canvasEvent = upward(*event, height());
    PreviewWidget::mouseMoved(&canvasEvent);
}

void CocoaPreviewWidget::mouseEntered(MouseEvent* event) {
    MouseEvent canvasEvent = upward(*event, height());
    PreviewWidget::mouseEntered(&canvasEvent);
}

void CocoaPreviewWidget::mouseExited(MouseEvent* event) {
    MouseEvent canvasEvent = upward(*event, height());
    PreviewWidget::mouseExited(&canvasEvent);
}

// The screen point is first brought into the view, then mirrored as in upward, so a drop and a
// click on the same spot give the same canvas point. In a view 400 high, a point 100 below the top
// has y 300.
Point CocoaPreviewWidget::canvasPointFromGlobal(Point const& global) const {
    Point const inView = mapFromGlobal(global);
    return Point(inView.x(), height() - inView.y());
}

void CocoaPreviewWidget::initializeImp(PreviewWidgetInfo info) {
    // Kept for the canvas-size panel, which is built much later; this has to run before
    // showAdjustCanvasControls, or the panel is made with a null project.
    m_project = info.project;
    m_previewView->initializeWithPreviewWidgetInfo(info);
}

// The widget keeps no copy of this pointer and takes no ownership of it; the same goes for the
// event handler and the point transformer below.
void CocoaPreviewWidget::setOverlayDataProvider(PreviewOverlayDataProvider* provider) {
    m_previewView->setOverlayDataProvider(provider);
}

void CocoaPreviewWidget::setPreviewOverlayEventHandler(PreviewOverlayEventHandler* handler) {
    m_previewView->setOverlayEventHandler(handler);
}

void CocoaPreviewWidget::setPreviewMousePointTransformer(PreviewMousePointTransformer* transformer) {
    m_previewView->setPreviewMousePointTransformer(transformer);
}

void CocoaPreviewWidget::setPropertiesPanelVisible(std::shared_ptr<SharedValue<bool>> visible) {
    m_previewView->setPropertiesPanelVisible(visible);
}

std::shared_ptr<VtRenderLib::Preview> CocoaPreviewWidget::preview() {
    return m_previewView->preview();
}

void CocoaPreviewWidget::beginTextEditing(std::shared_ptr<PreviewMedia> media, bool selectAll) {
    m_previewView->beginTextEditing(media, selectAll);
}

// Point and event go on as given. Unlike the mouse handlers above, the text calls mirror nothing,
// so the caller supplies points already in the form the preview view expects.
void CocoaPreviewWidget::textMousePressEvent(Point const& point, MouseEvent* event) {
    m_previewView->textMousePressEvent(point, event);
}

void CocoaPreviewWidget::textMouseDragEvent(Point const& point) {
    m_previewView->textMouseDragEvent(point);
}

void CocoaPreviewWidget::textMouseUpEvent(Point const& point) {
    m_previewView->textMouseUpEvent(point);
}

void CocoaPreviewWidget::endTextEditing(bool cancelled) {
    m_previewView->endTextEditing(cancelled);
}

void CocoaPreviewWidget::informTextEditingOfShutdown() {
    m_previewView->informTextEditingOfShutdown();
}

void CocoaPreviewWidget::setShowZoomScaleOnMouseOver(bool show) {
    m_previewView->setShowZoomScaleOnMouseOver(show);
}

void CocoaPreviewWidget::enableUnderlaySurface(bool enable) {
    m_previewView->enableUnderlaySurface(enable);
}

void CocoaPreviewWidget::showAdjustCanvasControls(std::shared_ptr<SharedValue<bool>> enabled,
                                                  std::shared_ptr<PreviewControllerStateInfo> info) {
    // The project, the enabled value and the parent window are bound when the panel is made; later
    // calls reuse the panel and hand it only the new state info. Should its window have been
    // destroyed, the pointer is null again and a new panel is made.
    if (!m_canvasSizeController)
        m_canvasSizeController =
            new CanvasResizeWindowController(m_project, enabled, m_previewView->window());
    // The position below is worked out from the panel's width and height, so its size has to be
    // settled first.
    m_canvasSizeController->adjustSize();
    // Screen y grows downwards, so subtracting the panel's height rests its lower edge on the
    // preview's bottom edge. With that corner at (100, 700), a preview 800 wide and a panel of 300
    // by 60, the panel goes to x = 100 + 250 = 350 and y = 640.
    QPoint const bottomLeft = m_previewView->mapToGlobal(QPoint(0, m_previewView->height()));
    m_canvasSizeController->move(bottomLeft.x() +
                                     (m_previewView->width() - m_canvasSizeController->width()) / 2,
                                 bottomLeft.y() - m_canvasSizeController->height());
    // The panel gets its state before it is shown, so it does not first appear with the values of
    // an earlier showing.
    m_canvasSizeController->beginAdjustingCanvasWithPreviewStateInfo(info);
    m_canvasSizeController->show();
    m_canvasSizeController->raise();
}

CanvasResizeWindowController* CocoaPreviewWidget::canvasSizeController() const {
    return m_canvasSizeController;
}

// The panel closes itself.
void CocoaPreviewWidget::hideAdjustCanvasControls() {}

// Without a panel the answer is false, both before the first showing and after the panel's window
// is gone.
bool CocoaPreviewWidget::shouldPreserveAspectRatio() {
    return m_canvasSizeController && m_canvasSizeController->shouldPreserveAspectRatio();
}

void CocoaPreviewWidget::startIgnoringUpdates() {
    m_previewView->startIgnoringUpdates();
}

void CocoaPreviewWidget::stopIgnoringUpdates() {
    m_previewView->stopIgnoringUpdates();
}

void CocoaPreviewWidget::attachToControllerState(StateGetter currentState,
                                                 VtMediaLib::Observable const* observable) {
    m_previewView->attachToControllerState(currentState, observable);
}

void CocoaPreviewWidget::detachFromControllerState(VtMediaLib::Observable const* observable) {
    m_previewView->detachFromControllerState(observable);
}

void CocoaPreviewWidget::addPostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> renderer) {
    m_previewView->addPostRenderer(renderer);
}

void CocoaPreviewWidget::removePostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> renderer) {
    m_previewView->removePostRenderer(renderer);
}

std::shared_ptr<VtRenderLib::RenderQueue> CocoaPreviewWidget::renderQueue() {
    return m_previewView->renderQueue();
}

void CocoaPreviewWidget::toggleRendering() {
    m_previewView->toggleRendering();
}

bool CocoaPreviewWidget::renderingEnabled() const {
    return m_previewView->renderingEnabled();
}

void CocoaPreviewWidget::update() {
    CocoaWidget::update();
    m_previewView->updateChildViews();
}

// The request goes to the overlay inside the preview view, not to the host view that stands for
// this widget elsewhere.
void CocoaPreviewWidget::makeFirstResponder() {
    m_previewView->makeOverlayFirstResponder();
}

void CocoaPreviewWidget::setCursorRect(Cursor* cursor, Rect const&) {
    // A cursor with no Qt counterpart gives null here, and the shape in use then stays.
    if (QCursor const* shape = CocoaCursor::qtCursor(cursor))
        m_previewView->updateCurrentCursor(*shape);
}

// The view's own top-left corner, y 0, mirrored as in upward: height - 0.
Point CocoaPreviewWidget::upperLeftCorner() const {
    return Point(0, height());
}

} // namespace VtEditor
