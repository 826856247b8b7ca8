// One widget of the caption track: the stretch of the timeline in which one captionable clip's
// captions are the ones shown. It hands mouse events to the caption track editor, puts resize
// cursors on the boundaries between captions, and tells the platform half which part of the
// captions it shows; the platform half (which derives from it) draws them. Made by the widget
// factory for the caption track editor, which releases it; main thread only.
#pragma once

#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/SelectedCaptionTester.h"
#include "editor/core/widgets/Widget.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"

#include <memory>

namespace VtMediaLib {
class CaptionableMedia;
class CommandHistory;
} // namespace VtMediaLib

namespace VtEditor {

class AbstractWidgetFactory;
class TimeScaleControllerInterface;
class UpdateResponder;

class MediaCaptionRangeWidget : public virtual Widget {
public:
    // The range is the stretch in ticks from the clip's start on its track.
    MediaCaptionRangeWidget(std::shared_ptr<VtMediaLib::CaptionableMedia const> clip,
                            VtMediaLib::Range<long long> const& range, AbstractWidgetFactory* factory,
                            std::shared_ptr<VtMediaLib::CommandHistory const> history);
    ~MediaCaptionRangeWidget() override;

    std::shared_ptr<VtMediaLib::CaptionableMedia const> const& media() const { return m_clip; }
    VtMediaLib::Range<long long> const& mediaCaptionRange() const { return m_range; }
    // Stores a different range; nothing is redrawn.
    void setMediaCaptionRange(VtMediaLib::Range<long long> const& range);
    // The parameter times of the captions in view.
    VtMediaLib::Range<VtMediaLib::RationalTime> const& visibleRange() const { return m_visibleRange; }
    TimeScaleControllerInterface* timeScaleController() const { return m_timeScale; }
    void setTimeScaleController(TimeScaleControllerInterface* timeScale);
    // None is owned.
    void setMouseHandler(MouseHandler<MediaCaptionRangeWidget>* handler) { m_mouseHandler = handler; }
    void setSelectionTester(SelectedCaptionTester* tester) { m_selectionTester = tester; }
    // Whether the platform marks captions whose duration is not compliant; a change redraws.
    bool showsCompliance() const { return m_showsCompliance; }
    void setShowsCompliance(bool shows);

    // Empty without a tester.
    virtual SelectedKeyFrame<VtMediaLib::CaptionData> selectedCaption() const;
    // Recomputes the visible range; tells the platform when it changed (always with force).
    void updateVisibleRange(bool force);
    // The resize cursor, five pixels wide from two left of it, on every boundary inside the widget.
    void setCursorsForKeyframes();

    bool mouseDown(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;
    void mouseUp(MouseEvent* event) override;
    void widgetResizeEvent(Size const& newSize) override;
    // The caption under the pointer is selected (as by a press with the menu button) before the
    // context menu's items are asked whether they apply.
    void updateMenuBeforeOpening(MouseEvent* event) override;
    std::string widgetType() override;

    // The platform half.
    virtual void setImpTimeScaleController(TimeScaleControllerInterface* timeScale) = 0;
    virtual void visibleRangeChanged(VtMediaLib::Range<VtMediaLib::RationalTime> const& range) = 0;

private:
    void captionDataChanged();

    std::shared_ptr<VtMediaLib::CaptionableMedia const> m_clip;
    VtMediaLib::Range<long long> m_range;
    AbstractWidgetFactory* m_factory;
    MouseHandler<MediaCaptionRangeWidget>* m_mouseHandler = nullptr;
    TimeScaleControllerInterface* m_timeScale = nullptr;
    SelectedCaptionTester* m_selectionTester = nullptr;
    bool m_showsCompliance = true;
    std::unique_ptr<UpdateResponder> m_captionsObserver;
    std::unique_ptr<UpdateResponder> m_volumeObserver;
    VtMediaLib::Range<VtMediaLib::RationalTime> m_visibleRange;
    std::shared_ptr<VtMediaLib::CommandHistory const> m_history;
    int m_lastTransaction = -1;
};

} // namespace VtEditor
