// The Qt half of a callout's clip widget: drawn like every clip by its `CocoaMediaView`, with a
// picture of its drawing and no name area. It watches the callout's whole vector-node tree and asks
// for a new picture whenever any node, any parameter or any node's set of children changes; when
// the callout's drawing is replaced by another tree, the watch moves to the new tree. Made by the
// widget factory; main thread only.
#pragma once

#include "editor/qt/widgets/CocoaMediaWidget.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/timeline/Callout.h"
#include "rendering/core/SubObserver.h"

#include <functional>
#include <memory>

namespace VtMediaLib {
class RecursiveVectorNodeSubject;
}

namespace VtEditor {

class CocoaCalloutWidget : public CocoaMediaWidget<CalloutWidget> {
public:
    CocoaCalloutWidget(Rect const& geometry, Widget* parent,
                       std::shared_ptr<VtMediaLib::Callout const> callout, AbstractWidgetFactory* factory,
                       MediaControllerInterface* controller, bool receivesUpdates);
    ~CocoaCalloutWidget() override;

    bool isThumbnailVisible() const { return false; }
    void setThumbnailVisible(bool) {}
    Rect nameRect() const override { return Rect(0, 0, 0, 0); }
    void refreshImage() override {}
    void updateThumbnail() override { m_thumbnailer->updateThumbnail(); }
    // The visible part moved: a picture that waited for the clip to come into view is asked now.
    void rangeBasedContentsNeedsUpdating(VtMediaLib::Range<VtMediaLib::RationalTime> const&) override {
        m_thumbnailer->viewMayHaveMoved();
    }
    // Widened by a zoom, a clip too narrow for its picture before may show it now.
    void widgetResizeEvent(Size const& oldSize) override {
        CocoaMediaWidget<CalloutWidget>::widgetResizeEvent(oldSize);
        m_thumbnailer->viewMayHaveMoved();
    }
    MediaWidgetThumbnailer& thumbnailer() { return *m_thumbnailer; }

    // The callout's drawing was replaced: the watch moves to the new tree and a picture is asked.
    void
    calloutVectorNodeChanged(std::shared_ptr<VtMediaLib::Callout::DrawingAttribute const> const& attribute);

    // Calls its function at every notification of its subject, to which it stays attached for its
    // whole life.
    class VectorNodeObserver : public VtMediaLib::Observer {
    public:
        VectorNodeObserver(std::shared_ptr<VtMediaLib::RecursiveVectorNodeSubject> subject,
                           std::function<void()> function);
        ~VectorNodeObserver() override;
        VectorNodeObserver(VectorNodeObserver const&) = delete;
        VectorNodeObserver& operator=(VectorNodeObserver const&) = delete;

        void observerUpdate() override { m_function(); }

    private:
        std::function<void()> m_function;
        std::shared_ptr<VtMediaLib::RecursiveVectorNodeSubject> m_subject;
    };

private:
    // A subject and an observer over the drawing the callout holds now; none when it holds none.
    void watchDrawing();

    std::unique_ptr<MediaWidgetThumbnailer> m_thumbnailer;
    std::shared_ptr<VtMediaLib::RecursiveVectorNodeSubject> m_nodeSubject;
    std::unique_ptr<VectorNodeObserver> m_nodeObserver;
    std::unique_ptr<VtRenderLib::SubObserver<CocoaCalloutWidget, VtMediaLib::Callout::DrawingAttribute const>>
        m_vectorNodeAttributeObserver;
};

} // namespace VtEditor
