// The Qt half of a marker's entry in the marker band: the marker's title along the bottom in white
// (at the text opacity the marker controller sets) and, above it, a thumbnail of the frame at the
// marker's time in a picture frame that casts a shadow ("MarkerframeON" while the entry is
// selected). The thumbnail comes from the project window's render queue: it is asked while none has
// arrived, when a refresh is wanted and when the marker moved in time, never while thumbnail updates
// are off; a frame that arrives after the entry has gone is dropped. Made by the widget factory;
// main thread only.
#pragma once

#include "editor/core/widgets/TOCEntryWidget.h"
#include "editor/qt/widgets/CocoaPlainView.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <QImage>
#include <memory>

namespace VtRenderLib {
class PORenderedFrame;
class RenderedFrameReceiver;
} // namespace VtRenderLib

namespace VtEditor {

class CocoaTOCEntryView : public CocoaPlainView {
public:
    explicit CocoaTOCEntryView(QRect const& frame);

    void setEntryWidget(TOCEntryWidget* entry) { m_entry = entry; }
    void setTextOpacity(double opacity);
    double textOpacity() const { return m_textOpacity; }
    void refreshThumbnail();
    QImage const& thumbnail() const { return m_thumbnail; }
    // In the view's coordinates (y downwards).
    QRectF titleRect() const;
    QRectF thumbnailRect() const;
    // A rendered frame for this entry; an empty one changes nothing.
    void receiveImageInfo(std::shared_ptr<VtRenderLib::PORenderedFrame const> const& frame);
    // How many thumbnails this view has asked for.
    int thumbnailRequests() const { return m_requests; }

    static QFont const& titleFont();
    // The frame's shadow: 4 right and 4 down.
    static constexpr double shadowOffset = 4.0;

private:
    void draw(QPainter& painter);
    void drawThumbnail(QPainter& painter);
    void getThumbnailWithSize(int width, int height);

    TOCEntryWidget* m_entry = nullptr;
    QImage m_thumbnail;
    long long m_previousTOCEntryTime = 0;
    double m_textOpacity = 1.0;
    bool m_refreshThumbnail = false;
    int m_requests = 0;
    std::shared_ptr<VtRenderLib::RenderedFrameReceiver> m_receiver;
};

class CocoaTOCEntryWidget : public CocoaWidget, public TOCEntryWidget {
public:
    CocoaTOCEntryWidget(Rect const& geometry, Widget* parent, KeyFramePtr keyFrame,
                        std::shared_ptr<VtMediaLib::Parametric const> owner,
                        std::shared_ptr<VtMediaLib::Parameter<std::string> const> parameter);
    // A thumbnail already asked for is dropped on arrival.
    ~CocoaTOCEntryWidget() override;

    CocoaTOCEntryView* entryView() const { return static_cast<CocoaTOCEntryView*>(view()); }

    void setTextOpacity(double opacity) override;
    void refreshThumbnail() override;
    Rect titleRect() const override;
    Rect thumbnailRect() const override;
};

} // namespace VtEditor
