// The Qt half of the clip widget kinds (movie, sound, joined, callout, text box), in the plain
// look: a fill of the kind's colour, the clip's name, the trim strips at both ends, an outline
// while the clip is selected and another while it is highlighted. The core kind lays the widget
// out and handles its input; this half draws and keeps what the drawing shows. Made by the widget
// factory; main thread only.
#pragma once

#include "editor/cocoa/widgets/CocoaPlainView.h"
#include "editor/cocoa/widgets/CocoaWidget.h"
#include "editor/core/widgets/AudioMediaWidget.h"
#include "editor/core/widgets/CalloutWidget.h"
#include "editor/core/widgets/TextBoxWidget.h"
#include "editor/core/widgets/UnifiedMediaWidget.h"
#include "editor/core/widgets/VideoMediaWidget.h"

#include <QColor>
#include <string>

class QPainter;

namespace VtEditor {

// What the plain drawing of a clip shows besides its clip's own state.
struct CocoaMediaLook {
    QColor fill;
    bool highlighted = false;
    bool beingDragged = false;
    bool thumbnailFaded = false;
    // The category of the effect last applied, shown until the next repaint asks again.
    std::string effectApplied;

    void draw(QPainter& painter, MediaWidget& widget, QRect const& bounds) const;
    // The name's place: the content's top line.
    static Rect nameRect(MediaWidget const& widget);
    // The effect drawer's handle: its top 4 pixels.
    static bool inEffectDrawerHandle(MediaWidget const& widget, Point const& point);
};

template <class Kind> class CocoaMediaWidget : public CocoaWidget, public Kind {
public:
    template <class Clip>
    CocoaMediaWidget(Rect const& geometry, Widget* parent, Clip clip, AbstractWidgetFactory* factory,
                     MediaControllerInterface* controller, bool receivesUpdates, QColor fill)
        : CocoaWidget(geometry, parent,
                      [this](QRect const& frame) {
                          return new CocoaPlainView(frame, [this](QPainter& painter) {
                              m_look.draw(painter, *this, view()->rect());
                          });
                      }),
          Kind(std::move(clip), factory, controller, receivesUpdates) {
        m_look.fill = fill;
    }

    CocoaMediaLook const& look() const { return m_look; }

    void setImpBeingDragged(bool beingDragged) override { change(m_look.beingDragged, beingDragged); }
    // The plain look has no thumbnail: an empty strip at the content's left edge.
    Rect thumbnailRect() const override {
        Rect const content = this->contentRect();
        return Rect(content.x(), content.y(), 0, content.height());
    }
    Rect nameRect() const override { return CocoaMediaLook::nameRect(*this); }
    void effectApplied(std::string const& category) override {
        m_look.effectApplied = category;
        CocoaWidget::update();
    }
    void impFadeThumbnailOut() override { change(m_look.thumbnailFaded, true); }
    void impFadeThumbnailIn() override { change(m_look.thumbnailFaded, false); }
    void impHighlight() override { change(m_look.highlighted, true); }
    void impUnhighlight() override { change(m_look.highlighted, false); }
    void impHighlightEdges() override { CocoaWidget::update(); }
    void impFlashThenFadeHighlight() override { CocoaWidget::update(); }
    void impUpdateHighLights() override { CocoaWidget::update(); }
    void updateThumbnail() override { CocoaWidget::update(); }
    void rangeBasedContentsNeedsUpdating(VtMediaLib::Range<VtMediaLib::RationalTime> const&) override {
        CocoaWidget::update();
    }
    // Finding a missing file is the editor window's dialog; the plain look draws the clip offline.
    void bringSourceOnline(std::shared_ptr<VtMediaLib::Source const>) override { CocoaWidget::update(); }
    bool inEffectDrawerHandle(Point const& point) const override {
        return CocoaMediaLook::inEffectDrawerHandle(*this, point);
    }
    void setOpacity(double opacity) override { setViewOpacity(opacity); }
    void refreshImage() override { CocoaWidget::update(); }

private:
    void change(bool& shown, bool value) {
        shown = value;
        CocoaWidget::update();
    }

    CocoaMediaLook m_look;
};

using CocoaVideoMediaWidget = CocoaMediaWidget<VideoMediaWidget>;
using CocoaAudioMediaWidget = CocoaMediaWidget<AudioMediaWidget>;
using CocoaCalloutWidget = CocoaMediaWidget<CalloutWidget>;

class CocoaUnifiedMediaWidget : public CocoaMediaWidget<UnifiedMediaWidget> {
public:
    using CocoaMediaWidget<UnifiedMediaWidget>::CocoaMediaWidget;

    bool isThumbnailVisible() const override { return m_thumbnailVisible; }
    void setThumbnailVisible(bool visible) override { m_thumbnailVisible = visible; }

private:
    bool m_thumbnailVisible = true;
};

// Shows the text box's text.
class CocoaTextBoxWidget : public CocoaMediaWidget<TextBoxWidget> {
public:
    using CocoaMediaWidget<TextBoxWidget>::CocoaMediaWidget;

    std::string impText() const override;
};

extern template class CocoaMediaWidget<VideoMediaWidget>;
extern template class CocoaMediaWidget<AudioMediaWidget>;
extern template class CocoaMediaWidget<CalloutWidget>;
extern template class CocoaMediaWidget<UnifiedMediaWidget>;
extern template class CocoaMediaWidget<TextBoxWidget>;

} // namespace VtEditor
