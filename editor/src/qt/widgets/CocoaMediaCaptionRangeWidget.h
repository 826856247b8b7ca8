// The Qt half of one lane of the caption strip: the captions of one clip over a stretch of its
// media. The lane shows the "TOCPattern" texture, the clip's name in a dark strip along the top,
// one gradient block per caption (purple for the selected caption, red for one shorter than 2 s or
// longer than 7 s at the project's rate while compliance is shown, nothing for an empty caption),
// the clip's sound as a waveform over the blocks, a grey line at each boundary and the lane's two
// side lines. A sound clip's waveform (its coordinator, with the peak loader that opens the file) is
// made when the lane is first drawn: a strip holds a lane for every stretch of the timeline, most of
// them out of view. Made by the widget factory; main thread only.
#pragma once

#include "editor/core/widgets/MediaCaptionRangeWidget.h"
#include "editor/qt/waveforms/MediaWaveformDrawingCoordinator.h"
#include "editor/qt/waveforms/WaveformProviders.h"
#include "editor/qt/widgets/CocoaMediaView.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "medialib/datatypes/ProjectEditRate.h"

#include <memory>

namespace VtMediaLib {
class AMFile;
class Media;
} // namespace VtMediaLib

namespace VtEditor {

class CocoaMediaCaptionRangeWidget;

class CocoaMediaCaptionRangeView : public CocoaMediaView {
public:
    explicit CocoaMediaCaptionRangeView(QRect const& frame);

    void setMediaCaptionRangeWidget(CocoaMediaCaptionRangeWidget* widget) { m_rangeWidget = widget; }

    // The name strip's height along the top.
    static constexpr double nameStripHeight = 15.0;
    // Shortest and longest compliant caption, in seconds.
    static constexpr long long shortestSeconds = 2;
    static constexpr long long longestSeconds = 7;
    // Whether a caption of that many ticks is compliant at that rate (ticks per second).
    static bool isCompliantDuration(long long ticks, VtMediaLib::ProjectEditRate::EditRate const& rate);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void draw(QPainter& painter, QRectF const& dirty);

    CocoaMediaCaptionRangeWidget* m_rangeWidget = nullptr;
};

class CocoaMediaCaptionRangeWidget : public CocoaWidget,
                                     public MediaCaptionRangeWidget,
                                     public WaveformColorProvider,
                                     public WaveformMediaRangeProvider,
                                     public VisibleMediaRangeProvider {
public:
    CocoaMediaCaptionRangeWidget(Rect const& geometry, Widget* parent,
                                 std::shared_ptr<VtMediaLib::CaptionableMedia const> clip,
                                 VtMediaLib::Range<long long> const& range, AbstractWidgetFactory* factory,
                                 std::shared_ptr<VtMediaLib::CommandHistory const> history);
    ~CocoaMediaCaptionRangeWidget() override;

    CocoaMediaCaptionRangeView* rangeView() const { return static_cast<CocoaMediaCaptionRangeView*>(view()); }
    // Null until the lane is first drawn, and for a clip without a sound file.
    MediaWaveformDrawingCoordinator* waveformCoordinator() const { return m_coordinator.get(); }
    // Makes the waveform's coordinator if the clip has sound and it is not made yet, and starts
    // loading the peaks in view.
    void startWaveform();
    // The sound file of a clip that can take captions: a sound clip's, a joined clip's sound part's;
    // null for every other kind.
    static std::shared_ptr<VtMediaLib::AMFile const> amFileForCaptionableMedia(VtMediaLib::Media const& clip);

    VtMediaLib::Color waveformColor() const override;
    // The caption range over the file's scalar, from the file's media start: the waveform spans the
    // lane; empty without a sound file.
    VtMediaLib::Range<double> waveformMediaRange() const override;
    VtMediaLib::Range<VtMediaLib::RationalTime> visibleMediaRange() const override;
    void widgetResizeEvent(Size const& size) override;
    void setImpTimeScaleController(TimeScaleControllerInterface* timeScale) override;
    void visibleRangeChanged(VtMediaLib::Range<VtMediaLib::RationalTime> const& range) override;
    void updateSourceDependentContent();

private:
    std::shared_ptr<VtMediaLib::AMFile const> m_audio;
    std::unique_ptr<MediaWaveformDrawingCoordinator> m_coordinator;
};

} // namespace VtEditor
