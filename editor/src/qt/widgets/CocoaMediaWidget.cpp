/*
 * Puts a fading highlight over a timeline clip, picks waveform colours, and builds the sound,
 * joined, movie and text box clip widgets. A clip has at most one current highlight, a child
 * widget held in m_highlightWidget: the two highlight calls create it only while that pointer is
 * null, and the update, resize and effect mark calls return at once without it. Ending the
 * highlight starts its fade and clears the pointer immediately, so a new one can appear while the
 * old one is still fading. The highlight covers only the visible part of the clip, so its place
 * and its decoration's rectangle both depend on the scroll position.
 */
#include "editor/qt/widgets/CocoaMediaWidget.h"

#include "editor/core/application/EditorColorManager.h"
#include "editor/core/dispatchers/MediaNameDispatcher.h"
#include "editor/core/dragndrop/DraggedEffectApplier.h"
#include "editor/core/widgets/WeakWidgetPtr.h"
#include "editor/qt/documents/MissingFileDialogs.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/widgets/CocoaDecoratedWidget.h"
#include "editor/qt/widgets/CocoaEdgeTransitionWidget.h"
#include "editor/qt/widgets/decorations/CocoaGradientFrameDecoration.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "rendering/text/RtfReader.h"

#include <QTimer>
#include <algorithm>

namespace VtEditor {

// An explicit instantiation compiles all the template's member bodies for that base, used or not,
// so a core widget that lacks something a member calls stops the build here.
template class CocoaMediaWidget<VideoMediaWidget>;
template class CocoaMediaWidget<AudioMediaWidget>;
template class CocoaMediaWidget<CalloutWidget>;
template class CocoaMediaWidget<UnifiedMediaWidget>;
template class CocoaMediaWidget<TextBoxWidget>;
template class CocoaWaveformMediaWidget<AudioMediaWidget>;
template class CocoaWaveformMediaWidget<UnifiedMediaWidget>;

namespace {

// How far the highlight's frame reaches left of the visible part of a clip scrolled off screen.
constexpr double kFrameReach = 16.0;
constexpr int kHighlightRings = 5;
// Used both for the fades and for the delay before the faded widget is deleted, so changing it
// keeps the two in step.
constexpr double kHighlightFadeSeconds = 0.2;
constexpr double kHighlightOpacity = 0.8;
// Waveforms of clips played this far from their own speed are dimmed.
constexpr double kSlowestNormalSpeed = 2.0 / 7.0;
constexpr double kFastestNormalSpeed = 10.0;
VtMediaLib::Color const kEffectHighlightColor(0, 255, 0, 255);

} // namespace

// --- the common part

Rect CocoaMediaWidgetCommon::highlightRect(Rect const& visible, Rect const& geometry) {
    // In the clip's coordinates. With 800 visible from x 300 of a 2000 wide clip this gives x 300
    // and width 800; the height is the clip's, whatever the visible height.
    return Rect(std::max(visible.x(), 0.0), 0, std::min(visible.width(), geometry.width()),
                geometry.height());
}

// In the highlight widget's own coordinates, whose origin is the left end of the visible part.
// Scrolled by 10, the frame starts at -10, which is the clip's true left edge; scrolled by 300, it
// starts at -16, so its left side lies outside the widget and no false clip edge shows.
Rect CocoaMediaWidgetCommon::decorationRect(Rect const& visible, Rect const& geometry) {
    double const x = visible.x() < kFrameReach ? -visible.x() : -kFrameReach;
    double const end = std::min(geometry.width() - visible.x(), visible.x() + visible.width() + kFrameReach);
    return Rect(x, 0, end - x, geometry.height());
}

VtMediaLib::Color CocoaMediaWidgetCommon::waveformColor(bool selected, VtMediaLib::Media const& clip) {
    return waveformColorForSpeed(selected, clip.scalar());
}

// Both limits still count as normal: 10 is drawn at full strength, 0.25 (below about 0.286) is
// dimmed. A dimmed waveform looks the same selected or not, and a negative speed falls under the
// lower limit too.
VtMediaLib::Color CocoaMediaWidgetCommon::waveformColorForSpeed(bool selected, double speed) {
    if (speed < kSlowestNormalSpeed || speed > kFastestNormalSpeed)
        return VtMediaLib::Color(132, 132, 132, 100);
    return selected ? VtMediaLib::Color(181, 181, 181, 255) : VtMediaLib::Color(132, 132, 132, 255);
}

void CocoaMediaWidgetCommon::impHighlight(MediaWidget& widget) {
    m_effectHighlighted = false;
    if (m_highlightWidget)
        return;
    Rect const visible = widget.visibleRect();
    Rect const geometry = widget.geometry();
    m_highlightWidget = new CocoaDecoratedWidget(highlightRect(visible, geometry), &widget);
    // The decoration goes in first and so is number 0, the index by which later updates find it.
    m_highlightWidget->addDecoration(
        new CocoaGradientFrameDecoration(EditorColorManager::dragDestinationHighlightTopColor(),
                                         EditorColorManager::dragDestinationHighlightBottomColor(),
                                         kHighlightRings, decorationRect(visible, geometry)));
    m_highlightWidget->fadeIn(kHighlightFadeSeconds, kHighlightOpacity);
}

void CocoaMediaWidgetCommon::impHighlightEdges(MediaWidget& widget) {
    if (m_highlightWidget)
        return;
    Rect const visible = widget.visibleRect();
    Rect const geometry = widget.geometry();
    m_highlightWidget = new CocoaDecoratedWidget(highlightRect(visible, geometry), &widget);
    // The rectangle spans the whole clip rather than the visible part: scrolled by 300, a 2000
    // wide clip gives x -300 and width 2000, so the edges stay at the clip's real ends.
    m_highlightWidget->addDecoration(new CocoaEdgeTransitionDecoration(
        EditorColorManager::dragDestinationHighlightTopColor(),
        EditorColorManager::dragDestinationHighlightBottomColor(), kHighlightRings,
        Rect(-visible.x(), 0, geometry.width(), geometry.height()), 0, 0, 50, 50));
    m_highlightWidget->fadeIn(kHighlightFadeSeconds, 1.0);
}

void CocoaMediaWidgetCommon::impUpdateHighLights(MediaWidget& widget) {
    if (!m_highlightWidget)
        return;
    Rect const visible = widget.visibleRect();
    Rect const geometry = widget.geometry();
    // The widget's place is in clip coordinates and the frame's in widget coordinates, so a scroll
    // changes both; moving only the widget would drag the frame along with it.
    m_highlightWidget->setGeometry(highlightRect(visible, geometry));
    if (Decoration* frame = m_highlightWidget->decoration(0))
        frame->setRect(decorationRect(visible, geometry));
    m_highlightWidget->update();
}

// The project that contains the view is preferred, and the current document's serves only when
// there is none. Without a source or a document nothing is asked.
void CocoaMediaWidgetCommon::locateFileOf(std::shared_ptr<VtMediaLib::Source const> const& source,
                                          QWidget const* view) {
    std::shared_ptr<VeltranoProject> project = VeltranoProject::projectContainingView(view);
    if (!project)
        project = VeltranoProject::veltranoProjectForCurrentDocument();
    EditorDocument* const document = project ? project->editorDocument() : nullptr;
    if (source && document)
        CocoaSelectMissingFileUtils::askUserToLocateFileForSource(source, *document);
}

void CocoaMediaWidgetCommon::impUnhighlight() {
    if (!m_highlightWidget)
        return;
    m_highlightWidget->fadeOut(kHighlightFadeSeconds);
    release(kHighlightFadeSeconds);
}

void CocoaMediaWidgetCommon::impFlashThenFadeHighlight() {
    if (!m_highlightWidget)
        return;
    m_highlightWidget->pulseThenFade(kHighlightFadeSeconds);
    // The widget is kept for three fade lengths, 600 ms, where a plain fade out keeps it for 200
    // ms.
    release(3.0 * kHighlightFadeSeconds);
}

// The faded highlight goes once its fade is over; the clip widget takes it down with it before that.
void CocoaMediaWidgetCommon::release(double seconds) {
    // The weak pointer is taken before the member is cleared, and the timer captures nothing else.
    // If the clip widget goes first and takes its child along, the pointer is null when the timer
    // fires and nothing is deleted twice.
    WeakWidgetPtr<CocoaDecoratedWidget> const fading(m_highlightWidget);
    m_highlightWidget = nullptr;
    QTimer::singleShot(static_cast<int>(seconds * 1000.0), [fading] {
        if (fading)
            Widget::deleteWidget(fading.get());
    });
}

void CocoaMediaWidgetCommon::followEffectMark(MediaWidget& widget) {
    auto* const frame = m_highlightWidget
                            ? dynamic_cast<CocoaGradientFrameDecoration*>(m_highlightWidget->decoration(0))
                            : nullptr;
    // Besides a missing highlight, this leaves alone one whose first decoration is not a gradient
    // frame.
    if (!frame)
        return;
    auto const metadata = std::dynamic_pointer_cast<VtMediaLib::SubProject const>(widget.media());
    // Asked only of a clip that has metadata at all: asking makes an empty list.
    bool const marked =
        metadata && metadata->metaDataPtr() &&
        metadata->metaDataAttribute(DraggedEffectApplier::mediaEffectedMetaDataKey()) != nullptr;
    // The frame is recoloured and redrawn only when the mark changes, so repeated calls during a
    // drag cost no repaint.
    if (marked == m_effectHighlighted)
        return;
    m_effectHighlighted = marked;
    if (marked)
        frame->setColors(kEffectHighlightColor, kEffectHighlightColor);
    else
        frame->setColors(EditorColorManager::dragDestinationHighlightTopColor(),
                         EditorColorManager::dragDestinationHighlightBottomColor());
    m_highlightWidget->update();
}

void CocoaMediaWidgetCommon::followResize(MediaWidget& widget) {
    if (!m_highlightWidget)
        return;
    Rect place = m_highlightWidget->geometry();
    // Only y changes, keeping the highlight against the far end of the clip's height: a 60 high
    // highlight in a clip grown to 80 moves to y 20. Its size is left to impUpdateHighLights.
    place.moveTo(place.x(), widget.height() - place.height());
    m_highlightWidget->setGeometry(place);
}

// --- the kinds

CocoaAudioMediaWidget::CocoaAudioMediaWidget(Rect const& geometry, Widget* parent,
                                             std::shared_ptr<VtMediaLib::AudioMedia const> clip,
                                             AbstractWidgetFactory* factory,
                                             MediaControllerInterface* controller, bool receivesUpdates)
    : CocoaWaveformMediaWidget<AudioMediaWidget>(geometry, parent, clip, clip, factory, controller,
                                                 receivesUpdates) {
    // The clip is passed to the base twice, since a sound clip is both the media shown and the
    // source of its waveform.
    startWaveform();
}

CocoaUnifiedMediaWidget::CocoaUnifiedMediaWidget(Rect const& geometry, Widget* parent,
                                                 std::shared_ptr<VtMediaLib::UnifiedMedia const> clip,
                                                 AbstractWidgetFactory* factory,
                                                 MediaControllerInterface* controller, bool receivesUpdates)
    : CocoaWaveformMediaWidget<UnifiedMediaWidget>(
          geometry, parent, clip, UnifiedMediaWidget::audioMedia(clip), factory, controller, receivesUpdates),
      m_thumbnailer(std::make_unique<MediaWidgetThumbnailer>(clip, mediaView())) {
    // Runs after the thumbnailer exists, as members are built before the constructor's body. The
    // base is complete earlier still, which is why the initializer can already call mediaView().
    startWaveform();
}

void CocoaUnifiedMediaWidget::rangeBasedContentsNeedsUpdating(
    VtMediaLib::Range<VtMediaLib::RationalTime> const& range) {
    CocoaWaveformMediaWidget<UnifiedMediaWidget>::rangeBasedContentsNeedsUpdating(range);
    // The thumbnailer is told on every call, whatever the range, and only after the base has
    // handled the update.
    m_thumbnailer->viewMayHaveMoved();
}

CocoaVideoMediaWidget::CocoaVideoMediaWidget(Rect const& geometry, Widget* parent, MediaPtr clip,
                                             AbstractWidgetFactory* factory,
                                             MediaControllerInterface* controller, bool receivesUpdates)
    : CocoaMediaWidget<VideoMediaWidget>(geometry, parent, clip, factory, controller, receivesUpdates),
      m_thumbnailer(std::make_unique<MediaWidgetThumbnailer>(clip, mediaView())) {}

// The text at time 0 as plain characters, its lines joined by single blanks; a text that holds no
// RTF stands as it is.
std::string CocoaTextBoxWidget::impText() const {
    MediaNameDispatcher names;
    // The dispatcher has no label of this clip until the media has received it, so this comes
    // before names.label() is read.
    media()->receiveDispatcher(&names);
    std::string label = VtRenderLib::RtfReader::readOrPlainText(names.label()).text;
    // Each line break becomes one blank, so an empty line between two others leaves two blanks.
    std::replace(label.begin(), label.end(), '\n', ' ');
    return label;
}

} // namespace VtEditor
