// The headless halves of the clip widget kinds: what the drawing layer would show is kept in
// members a test reads (fades, highlights, the visible range asked for, the effect category shown).
// The thumbnail lies at the left of the content area and the name right of it; the effect drawer's
// handle is the drawer's top 4 pixels. Made by the headless widget factory; main thread only.
#pragma once

#include "editor/core/widgets/AudioMediaWidget.h"
#include "editor/core/widgets/CalloutWidget.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/MultiCaptionWidget.h"
#include "editor/core/widgets/TOCMarkerRailWidget.h"
#include "editor/core/widgets/TextBoxWidget.h"
#include "editor/core/widgets/UnifiedMediaWidget.h"
#include "editor/core/widgets/VideoMediaWidget.h"
#include "support/HeadlessWidget.h"

#include <string>
#include <vector>

namespace VtEditorTest {

// What the drawing layer was told, shared by every headless clip widget kind; animated moves are
// counted before they end at once.
struct HeadlessMediaDrawing {
    int fadeOuts = 0;
    int fadeIns = 0;
    int highlights = 0;
    int unhighlights = 0;
    int thumbnailUpdates = 0;
    int imageRefreshes = 0;
    int animatedMoves = 0;
    bool beingDragged = false;
    std::vector<std::string> effectsApplied;
    std::vector<VtMediaLib::Range<VtMediaLib::RationalTime>> rangesRedrawn;
    std::vector<std::shared_ptr<VtMediaLib::Source const>> sourcesToBringOnline;
};

template <class Kind>
class HeadlessMediaWidget : public Kind, public HeadlessWidget, public HeadlessMediaDrawing {
public:
    template <class Clip>
    HeadlessMediaWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent, Clip clip,
                        VtEditor::AbstractWidgetFactory* factory,
                        VtEditor::MediaControllerInterface* controller, bool receivesUpdates)
        : Kind(std::move(clip), factory, controller, receivesUpdates), HeadlessWidget(geometry, parent) {}

    void setImpBeingDragged(bool dragged) override { beingDragged = dragged; }
    VtEditor::Rect thumbnailRect() const override {
        VtEditor::Rect const content = this->contentRect();
        return VtEditor::Rect(content.x(), content.y(), 20, content.height());
    }
    VtEditor::Rect nameRect() const override {
        VtEditor::Rect const content = this->contentRect();
        return VtEditor::Rect(content.x() + 22, content.y(), 30, 12);
    }
    void effectApplied(std::string const& category) override { effectsApplied.push_back(category); }
    void impFadeThumbnailOut() override { ++fadeOuts; }
    void impFadeThumbnailIn() override { ++fadeIns; }
    void impHighlight() override { ++highlights; }
    void impUnhighlight() override { ++unhighlights; }
    void impHighlightEdges() override {}
    void impFlashThenFadeHighlight() override {}
    void impUpdateHighLights() override {}
    void updateThumbnail() override { ++thumbnailUpdates; }
    void rangeBasedContentsNeedsUpdating(VtMediaLib::Range<VtMediaLib::RationalTime> const& range) override {
        rangesRedrawn.push_back(range);
    }
    void bringSourceOnline(std::shared_ptr<VtMediaLib::Source const> source) override {
        sourcesToBringOnline.push_back(std::move(source));
    }
    bool inEffectDrawerHandle(VtEditor::Point const& point) const override {
        VtEditor::DecoratedWidget const* drawer = this->effectDrawerWidget();
        if (!drawer)
            return false;
        VtEditor::Rect const place = drawer->geometry();
        return VtEditor::Rect(place.x(), place.y(), place.width(), 4).contains(point);
    }
    void setGeometryWithAnimation(VtEditor::Rect const& rect, std::function<void()> onDone) override {
        ++animatedMoves;
        HeadlessWidget::setGeometryWithAnimation(rect, std::move(onDone));
    }
    void setOpacity(double opacity) override { m_opacity = opacity; }
    void refreshImage() override { ++imageRefreshes; }

    double drawnOpacity() const { return m_opacity; }

private:
    double m_opacity = 1.0;
};

using HeadlessAudioMediaWidget = HeadlessMediaWidget<VtEditor::AudioMediaWidget>;
using HeadlessVideoMediaWidget = HeadlessMediaWidget<VtEditor::VideoMediaWidget>;
using HeadlessCalloutWidget = HeadlessMediaWidget<VtEditor::CalloutWidget>;

class HeadlessUnifiedMediaWidget : public HeadlessMediaWidget<VtEditor::UnifiedMediaWidget> {
public:
    using HeadlessMediaWidget<VtEditor::UnifiedMediaWidget>::HeadlessMediaWidget;

    bool isThumbnailVisible() const override { return m_thumbnailVisible; }
    void setThumbnailVisible(bool visible) override { m_thumbnailVisible = visible; }

private:
    bool m_thumbnailVisible = true;
};

// Shows the text box's text at its start, as the drawing layer would.
class HeadlessTextBoxWidget : public HeadlessMediaWidget<VtEditor::TextBoxWidget> {
public:
    using HeadlessMediaWidget<VtEditor::TextBoxWidget>::HeadlessMediaWidget;

    std::string impText() const override;
};

// A caption clip titled "Captions", as the platform's text reads.
class HeadlessMultiCaptionWidget : public HeadlessMediaWidget<VtEditor::MultiCaptionWidget> {
public:
    using HeadlessMediaWidget<VtEditor::MultiCaptionWidget>::HeadlessMediaWidget;

    std::string impText() const override { return "Captions"; }
};

class HeadlessTOCMarkerRailWidget : public VtEditor::TOCMarkerRailWidget, public HeadlessWidget {
public:
    HeadlessTOCMarkerRailWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent,
                                std::shared_ptr<VtMediaLib::Media const> clip)
        : TOCMarkerRailWidget(std::move(clip)), HeadlessWidget(geometry, parent) {}
};

} // namespace VtEditorTest
