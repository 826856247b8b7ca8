/*
 * Keeps a clip's picture current through two levels of watching: one observer reports that the
 * callout's drawing was replaced, the other that something changed inside the present tree. Both
 * end in updateThumbnail(), and the first also moves or drops the second.
 */
#include "editor/qt/widgets/CocoaCalloutWidget.h"

#include "medialib/vector/RecursiveVectorNodeSubject.h"
#include "medialib/vector/VectorNode.h"

namespace VtEditor {

CocoaCalloutWidget::CocoaCalloutWidget(Rect const& geometry, Widget* parent,
                                       std::shared_ptr<VtMediaLib::Callout const> callout,
                                       AbstractWidgetFactory* factory, MediaControllerInterface* controller,
                                       bool receivesUpdates)
    : CocoaMediaWidget<CalloutWidget>(geometry, parent, callout, factory, controller, receivesUpdates),
      m_thumbnailer(std::make_unique<MediaWidgetThumbnailer>(callout, mediaView())) {
    watchDrawing();
    m_vectorNodeAttributeObserver = std::make_unique<
        VtRenderLib::SubObserver<CocoaCalloutWidget, VtMediaLib::Callout::DrawingAttribute const>>(
        this, &CocoaCalloutWidget::calloutVectorNodeChanged, callout->vectorNode());
}

CocoaCalloutWidget::~CocoaCalloutWidget() {
    // The attribute observer goes first, so that no replacement can start a new watch while the
    // old one is taken down.
    m_vectorNodeAttributeObserver.reset();
    m_nodeObserver.reset();
    m_nodeSubject.reset();
}

void CocoaCalloutWidget::watchDrawing() {
    auto const root = callout()->vectorNode()->value();
    // The previous watch is left untouched here; calloutVectorNodeChanged() drops it when the
    // drawing is gone.
    if (!root)
        return;
    auto subject = std::shared_ptr<VtMediaLib::RecursiveVectorNodeSubject>(
        VtMediaLib::RecursiveVectorNodeSubject::create(root));
    // The new observer stands before the old one goes, which detaches it from the old tree.
    auto observer = std::make_unique<VectorNodeObserver>(subject, [this] { updateThumbnail(); });
    // The old observer holds its own share of the old subject, so its detach still has a live
    // subject to call.
    m_nodeObserver = std::move(observer);
    m_nodeSubject = std::move(subject);
}

void CocoaCalloutWidget::calloutVectorNodeChanged(
    std::shared_ptr<VtMediaLib::Callout::DrawingAttribute const> const&) {
    if (callout()->vectorNode()->value()) {
        watchDrawing();
    } else {
        m_nodeObserver.reset();
        m_nodeSubject.reset();
    }
    updateThumbnail();
}

CocoaCalloutWidget::VectorNodeObserver::VectorNodeObserver(
    std::shared_ptr<VtMediaLib::RecursiveVectorNodeSubject> subject, std::function<void()> function)
    : m_function(std::move(function)), m_subject(std::move(subject)) {
    m_subject->attach(this);
}

CocoaCalloutWidget::VectorNodeObserver::~VectorNodeObserver() {
    // The subject was given this object's address, which must not outlive the object there.
    m_subject->detach(this);
}

} // namespace VtEditor
