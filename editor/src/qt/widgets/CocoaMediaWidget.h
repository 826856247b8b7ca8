// The Qt half of the clip widget kinds (movie, sound, joined, callout, text box). Every kind shows
// itself through one `CocoaMediaView` (the rounded gradient box, the name, the thumbnail); picture
// clips get their thumbnail from a `MediaWidgetThumbnailer`, sound and joined clips their waveform
// from a `MediaWaveformDrawingCoordinator`. The common part keeps the drop highlight (a gradient
// frame over the visible part of the clip) and picks the waveform's colour. The core kind lays the
// widget out and handles its input. Made by the widget factory; main thread only.
#pragma once

#include "editor/core/widgets/AudioMediaWidget.h"
#include "editor/core/widgets/CalloutWidget.h"
#include "editor/core/widgets/MediaControllerInterface.h"
#include "editor/core/widgets/TextBoxWidget.h"
#include "editor/core/widgets/UnifiedMediaWidget.h"
#include "editor/core/widgets/VideoMediaWidget.h"
#include "editor/qt/waveforms/MediaWaveformDrawingCoordinator.h"
#include "editor/qt/waveforms/WaveformProviders.h"
#include "editor/qt/widgets/CocoaMediaView.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "editor/qt/widgets/decorations/MediaWidgetThumbnailer.h"
#include "medialib/datatypes/Color.h"
#include "medialib/timeline/AudioMedia.h"

#include <memory>
#include <optional>
#include <string>

namespace VtEditor {

class CocoaDecoratedWidget;

// What every clip kind shares: the highlight over the clip while something is dragged onto it.
class CocoaMediaWidgetCommon {
public:
    // The highlight covers the visible part of the clip, full height; its frame reaches up to 16
    // points past that part on the left and stays within the clip.
    static Rect highlightRect(Rect const& visible, Rect const& geometry);
    static Rect decorationRect(Rect const& visible, Rect const& geometry);
    // Dimmed (alpha 100) for clips slower than 2/7 or faster than 10; brighter when selected.
    static VtMediaLib::Color waveformColor(bool selected, VtMediaLib::Media const& clip);
    static VtMediaLib::Color waveformColorForSpeed(bool selected, double speed);

    void impHighlight(MediaWidget& widget);
    // Brackets at both ends of the clip while an edge transition is dragged over it.
    void impHighlightEdges(MediaWidget& widget);
    void impUnhighlight();
    void impFlashThenFadeHighlight();
    void impUpdateHighLights(MediaWidget& widget);
    // The user locates the missing file of the clip's source in the panel the asset bin's "Update
    // File..." shows; the source comes online with the chosen file when it fits. The project is that
    // of the window showing the view, else the current document's.
    static void locateFileOf(std::shared_ptr<VtMediaLib::Source const> const& source, QWidget const* view);
    // The clip widget's size changed: the highlight keeps its bottom on the clip's bottom.
    void followResize(MediaWidget& widget);
    // The clip changed: while an effect drag marks the clip as one its effect would apply to, the
    // drop highlight shows green, and its own colours again once the mark is gone.
    void followEffectMark(MediaWidget& widget);
    CocoaDecoratedWidget* highlightWidget() const { return m_highlightWidget; }

private:
    // The highlight goes once its fade of that many seconds is over.
    void release(double seconds);

    CocoaDecoratedWidget* m_highlightWidget = nullptr;
    // The highlight shows the colours of a clip the dragged effect would apply to.
    bool m_effectHighlighted = false;
};

template <class Kind>
class CocoaMediaWidget : public CocoaWidget, public Kind, public CocoaMediaWidgetCommon {
public:
    template <class Clip>
    CocoaMediaWidget(Rect const& geometry, Widget* parent, Clip clip, AbstractWidgetFactory* factory,
                     MediaControllerInterface* controller, bool receivesUpdates)
        : CocoaWidget(geometry, parent, [](QRect const& frame) { return new CocoaMediaView(frame); }),
          Kind(std::move(clip), factory, controller, receivesUpdates) {
        mediaView()->setMediaWidget(this);
    }
    ~CocoaMediaWidget() override {
        if (CocoaMediaView* view = mediaView()) {
            view->cancelThumbnailFade();
            view->setMediaWidget(nullptr);
        }
    }

    CocoaMediaView* mediaView() const { return static_cast<CocoaMediaView*>(view()); }

    void setOpacity(double) override {}
    void refreshImage() override { CocoaWidget::update(); }
    void setImpBeingDragged(bool) override {}
    Rect thumbnailRect() const override {
        return mediaView() ? CocoaWidget::MakeRectFromNSRect(mediaView()->thumbnailRect()) : Rect(0, 0, 0, 0);
    }
    Rect nameRect() const override {
        return mediaView() ? CocoaWidget::MakeRectFromNSRect(mediaView()->nameRect()) : Rect(0, 0, 0, 0);
    }
    void effectApplied(std::string const& name) override {
        if (mediaView())
            mediaView()->effectApplied(name);
    }
    void impFadeThumbnailOut() override {
        if (mediaView())
            mediaView()->fadeThumbnailOut();
    }
    void impFadeThumbnailIn() override {
        if (mediaView())
            mediaView()->fadeThumbnailIn();
    }
    void impHighlight() override { CocoaMediaWidgetCommon::impHighlight(*this); }
    void impUnhighlight() override { CocoaMediaWidgetCommon::impUnhighlight(); }
    void impHighlightEdges() override { CocoaMediaWidgetCommon::impHighlightEdges(*this); }
    void impFlashThenFadeHighlight() override { CocoaMediaWidgetCommon::impFlashThenFadeHighlight(); }
    void impUpdateHighLights() override { CocoaMediaWidgetCommon::impUpdateHighLights(*this); }
    void updateThumbnail() override {}
    void rangeBasedContentsNeedsUpdating(VtMediaLib::Range<VtMediaLib::RationalTime> const&) override {}
    void bringSourceOnline(std::shared_ptr<VtMediaLib::Source const> source) override {
        CocoaMediaWidgetCommon::locateFileOf(source, mediaView());
    }
    bool inEffectDrawerHandle(Point const& point) const override {
        return mediaView() && mediaView()->pointInDrawerHandle(QPointF(point.x(), point.y()));
    }
    void widgetResizeEvent(Size const& oldSize) override {
        Kind::widgetResizeEvent(oldSize);
        followResize(*this);
    }
    void observerUpdate() override {
        Kind::observerUpdate();
        followEffectMark(*this);
    }
};

// The sound of a clip as a waveform: the parts of the kinds that show one.
template <class Kind>
class CocoaWaveformMediaWidget : public CocoaMediaWidget<Kind>,
                                 public WaveformColorProvider,
                                 public WaveformMediaRangeProvider,
                                 public VisibleMediaRangeProvider {
public:
    template <class Clip>
    CocoaWaveformMediaWidget(Rect const& geometry, Widget* parent, Clip clip,
                             std::shared_ptr<VtMediaLib::AudioMedia const> audio,
                             AbstractWidgetFactory* factory, MediaControllerInterface* controller,
                             bool receivesUpdates)
        : CocoaMediaWidget<Kind>(geometry, parent, std::move(clip), factory, controller, receivesUpdates),
          m_audio(std::move(audio)) {}

    VtMediaLib::Color waveformColor() const override {
        return CocoaMediaWidgetCommon::waveformColor(this->isHighlighted(), *this->media());
    }
    VtMediaLib::Range<VtMediaLib::RationalTime> visibleMediaRange() const override {
        return this->mediaController() ? MediaWidget::visibleMediaRange()
                                       : VtMediaLib::Range<VtMediaLib::RationalTime>();
    }
    VtMediaLib::Range<double> waveformMediaRange() const override { return m_audio->mediaRange(); }
    MediaWaveformDrawingCoordinator* waveformCoordinator() const { return m_coordinator.get(); }

    void rangeBasedContentsNeedsUpdating(VtMediaLib::Range<VtMediaLib::RationalTime> const& range) override {
        if (m_coordinator)
            m_coordinator->rangeBasedContentsNeedsUpdating(range);
    }
    void widgetResizeEvent(Size const& oldSize) override {
        CocoaMediaWidget<Kind>::widgetResizeEvent(oldSize);
        if (m_coordinator)
            m_coordinator->widgetResizeEvent(oldSize);
    }
    // The waveform follows the zoom of the controller the widget has now.
    void setMediaController(MediaControllerInterface* controller) override {
        CocoaMediaWidget<Kind>::setMediaController(controller);
        if (m_coordinator)
            m_coordinator->setTimeScaleController(controller);
    }
    void updateSourceDependentContent() override {
        if (!m_coordinator)
            return;
        m_coordinator->updateSourceDependentContent();
        rangeBasedContentsNeedsUpdating(visibleMediaRange());
    }

protected:
    // After the kind is complete. The coordinator asks the providers at once and opens the sound
    // file, so it is made when the clip is first drawn, and then told what part of the clip shows.
    void startWaveform() {
        this->mediaView()->setBeforeFirstPaint([this] {
            if (m_coordinator)
                return;
            m_coordinator = std::make_unique<MediaWaveformDrawingCoordinator>(
                m_audio, this->mediaView(), this, this, this, this->mediaController(), this);
            m_coordinator->rangeBasedContentsNeedsUpdating(this->visibleMediaRange());
        });
    }
    ~CocoaWaveformMediaWidget() override { m_coordinator.reset(); }

private:
    std::shared_ptr<VtMediaLib::AudioMedia const> m_audio;
    std::unique_ptr<MediaWaveformDrawingCoordinator> m_coordinator;
};

class CocoaAudioMediaWidget : public CocoaWaveformMediaWidget<AudioMediaWidget> {
public:
    CocoaAudioMediaWidget(Rect const& geometry, Widget* parent,
                          std::shared_ptr<VtMediaLib::AudioMedia const> clip, AbstractWidgetFactory* factory,
                          MediaControllerInterface* controller, bool receivesUpdates);
    ~CocoaAudioMediaWidget() override = default;
};

class CocoaUnifiedMediaWidget : public CocoaWaveformMediaWidget<UnifiedMediaWidget> {
public:
    CocoaUnifiedMediaWidget(Rect const& geometry, Widget* parent,
                            std::shared_ptr<VtMediaLib::UnifiedMedia const> clip,
                            AbstractWidgetFactory* factory, MediaControllerInterface* controller,
                            bool receivesUpdates);
    ~CocoaUnifiedMediaWidget() override = default;

    bool isThumbnailVisible() const override { return CocoaMediaView::isThumbnailVisible(); }
    void setThumbnailVisible(bool) override {}
    void updateThumbnail() override { m_thumbnailer->updateThumbnail(); }
    void rangeBasedContentsNeedsUpdating(VtMediaLib::Range<VtMediaLib::RationalTime> const& range) override;
    // Widened by a zoom, a clip too narrow for its thumbnail before may show it now.
    void widgetResizeEvent(Size const& oldSize) override {
        CocoaWaveformMediaWidget<UnifiedMediaWidget>::widgetResizeEvent(oldSize);
        m_thumbnailer->viewMayHaveMoved();
    }
    MediaWidgetThumbnailer& thumbnailer() { return *m_thumbnailer; }

private:
    std::unique_ptr<MediaWidgetThumbnailer> m_thumbnailer;
};

class CocoaVideoMediaWidget : public CocoaMediaWidget<VideoMediaWidget> {
public:
    CocoaVideoMediaWidget(Rect const& geometry, Widget* parent, MediaPtr clip, AbstractWidgetFactory* factory,
                          MediaControllerInterface* controller, bool receivesUpdates);

    void updateThumbnail() override { m_thumbnailer->updateThumbnail(); }
    // The visible part moved: a thumbnail that waited for the clip to come into view is asked now.
    void rangeBasedContentsNeedsUpdating(VtMediaLib::Range<VtMediaLib::RationalTime> const&) override {
        m_thumbnailer->viewMayHaveMoved();
    }
    void widgetResizeEvent(Size const& oldSize) override {
        CocoaMediaWidget<VideoMediaWidget>::widgetResizeEvent(oldSize);
        m_thumbnailer->viewMayHaveMoved();
    }
    MediaWidgetThumbnailer& thumbnailer() { return *m_thumbnailer; }

private:
    std::unique_ptr<MediaWidgetThumbnailer> m_thumbnailer;
};

// Shows the text box's text as its name.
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
extern template class CocoaWaveformMediaWidget<AudioMediaWidget>;
extern template class CocoaWaveformMediaWidget<UnifiedMediaWidget>;

} // namespace VtEditor
