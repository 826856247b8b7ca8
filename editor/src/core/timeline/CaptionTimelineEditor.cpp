/*
 * Turns the finder's answer, a list of timeline ranges each paired with its clip, into rows of
 * range widgets, and turns presses and drags on those widgets into selection changes and keyframe
 * moves. Finder notifications pass through observerUpdate, which drops repeats before
 * updateWidgets matches widgets to ranges; zooming and scrolling reuse the widgets already there.
 * A press decides what a following drag will move and leaves that in member flags. Three time
 * bases meet here: timeline ticks, ticks from the clip's start, and the parameter time in which
 * caption keyframes are stored, so most methods begin by converting.
 */
#include "editor/core/timeline/CaptionTimelineEditor.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/UpdateResponder.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/MoveParameterKeyFrameCmd.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/userassistance/UserAssistanceManager.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/MainEditorWindowInterfaces.h"
#include "editor/core/widgets/MediaCaptionRangeWidget.h"
#include "editor/core/widgets/TimeScaleControllerInterface.h"
#include "engine/graph/ActiveMediaCaptionRangeFinder.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/Timeline.h"

#include <cmath>

namespace VtEditor {

using namespace VtMediaLib;
using CaptionParameter = LeftParameter<CaptionData>;

// Shared by all editors of this class: cleared by a press, set by the first accepted move of a
// drag, and read by the later moves to join the command before them.
bool CaptionTimelineEditor::s_shouldCombine = false;

namespace {

constexpr double kHeight = 80.0;

} // namespace

// The project, time scale and factory are used unchecked and must not be null; the selection,
// captionsEnabled, parent and positioner may be.
CaptionTimelineEditor::CaptionTimelineEditor(
    std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuSelectedObjects> selection,
    TimeScaleControllerInterface* timeScale, std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData,
    std::shared_ptr<VtRenderLib::SharedPlayState> playState,
    std::shared_ptr<Attribute<bool> const> captionsEnabled, Widget* parent, int headerWidth,
    CaptionEditorPositioner* positioner, AbstractWidgetFactory* factory,
    std::shared_ptr<SharedValue<bool>> enableVideoPreview)
    : m_project(std::move(project)), m_selection(std::move(selection)), m_timeScale(timeScale),
      m_factory(factory), m_captionsEnabled(std::move(captionsEnabled)),
      m_playheadData(std::move(playheadData)), m_playState(std::move(playState)), m_positioner(positioner),
      m_enableVideoPreview(std::move(enableVideoPreview)) {
    // Made before the widgets, because both the hint and the first updateWidgets read its answer.
    m_rangeFinder = std::make_shared<ActiveMediaCaptionRangeFinder>(
        Veltrano::unifiedMixer(m_project), ActiveMediaCaptionRangeFinder::GroupHook());
    if (m_captionsEnabled)
        m_enabledObserver =
            std::make_unique<UpdateResponder>(m_captionsEnabled.get(), [this] { captionsEnabledChanged(); });
    if (m_selection)
        m_selectionObserver =
            std::make_unique<UpdateResponder>(m_selection.get(), [this] { selectedObjectsChanged(); });
    m_languageObserver =
        std::make_unique<UpdateResponder>(m_project->timeline()->captionAttributes()->languageAttr().get(),
                                          [this] { captionLanguageChanged(); });

    // With a parent 1000 wide and a header of 120, the track starts at x 120 and is 880 wide. The
    // strip itself starts at y -80, just above the parent's top edge.
    double const width = parent ? parent->geometry().width() : 200.0;
    double const header = headerWidth;
    m_editorWidget = m_factory->createDecoratedWidget(Rect(0, -kHeight, width, kHeight), parent);
    // The lanes are made in the hidden strip and shown with it at the end: one showing, where each
    // lane shown on its own would have the platform look for the widget under the pointer.
    m_editorWidget->hide();
    m_trackWidget =
        m_factory->createDecoratedWidget(Rect(header, 0, width - header, kHeight), m_editorWidget);
    m_trackWidget->addDecoration(
        m_factory->createGradientDecoration(Color(40, 40, 40, 255), Color(20, 20, 20, 255), 90.0, Rect()));
    m_trackWidget->addDecoration(m_factory->createTextDecoration(
        Color(255, 255, 255, 255),
        Localizer::localizeString("Drag Captions onto an audio clip.", "Drag Captions onto an audio clip."),
        14));
    m_trackWidgetAsWidget = m_trackWidget;
    // Index 1 is the text added second, after the gradient. A decoration added before it would
    // make this pointer hide and show the wrong one.
    m_hint = m_trackWidget->decoration(1);
    if (m_hint && !m_rangeFinder->activeMediaCaptionRanges()->empty())
        m_hint->hide();
    m_contentWidget = m_factory->createDecoratedWidget(Rect(0, 0, width - header, kHeight), m_trackWidget);
    UserAssistanceManager::addHelpWithTagToWidget(m_contentWidget, UserAssistanceManager::captionsTag());
    if (parent)
        parent->addResizeEventHandler(this);
    // From here the finder calls observerUpdate. The destructor has to detach, since the finder is
    // also handed to the caption editor window and may outlive this object.
    m_rangeFinder->attach(this);
    createDropDownButtonWidget(headerWidth);
    updateWidgets();
    m_editorWidget->show();
    m_languageWrapper =
        EditorObjectFactory::instance() ? EditorObjectFactory::instance()->captionLanguageWrapper() : nullptr;
    updateCaptionLanguageList();
}

// Detaching comes first, so no finder update arrives while the widgets are going. The widgets may
// already have been deleted elsewhere, hence the question whether each address still lives.
CaptionTimelineEditor::~CaptionTimelineEditor() {
    m_rangeFinder->detach(this);
    m_rangeFinder.reset();
    if (m_disabledShield && Widget::isLiveWidget(m_disabledShield))
        Widget::deleteWidget(m_disabledShield);
    if (Widget::isLiveWidget(m_trackWidgetAsWidget))
        Widget::deleteWidget(m_trackWidgetAsWidget);
}

Widget* CaptionTimelineEditor::editorWidget() const {
    return m_editorWidget;
}

bool CaptionTimelineEditor::hintShown() const {
    return m_hint && !m_hint->isHidden();
}

// The range widgets ask this through the tester interface. Without a selection object they get an
// empty result, not a failure.
SelectedKeyFrame<CaptionData> CaptionTimelineEditor::selectedCaption() const {
    if (!m_selection)
        return SelectedKeyFrame<CaptionData>(nullptr, nullptr, nullptr);
    return m_selection->selectedCaption();
}

// ----- synchronising the range widgets -----------------------------------------------------------------

void CaptionTimelineEditor::layOut(MediaCaptionRangeWidget* widget, Range<long long> const& range) {
    // The range counts from the clip's start, while x counts from the timeline's. For a clip at
    // 1000 and a range from 200 to 500, x is the length of 1200 and the width that of 300.
    widget->setMediaCaptionRange(range);
    double const x = m_timeScale->lengthForDuration(widget->media()->trackRange().start() + range.start(), 0);
    double const width = m_timeScale->lengthForDuration(range.duration(), 0);
    double const height = widget->parent() ? widget->parent()->height() - 1 : kHeight - 1;
    widget->setGeometry(Rect(x, 0, width, height));
}

// Matches by position: a clip's first range takes its first widget, its second range the second,
// and so on. Widgets are made only when a clip has too few and deleted only when it has too many,
// so going from three ranges to two lays out two widgets again and deletes the third.
void CaptionTimelineEditor::updateWidgets() {
    ++m_synchronisations;
    auto const ranges = m_rangeFinder->activeMediaCaptionRanges();
    // Kept for comparison by address. Holding the pointer also keeps the old answer alive, so a
    // new one cannot turn up at the same address and pass for unchanged.
    m_shownRanges = ranges;
    auto const history = m_project->commandHistory();
    std::map<ClipPtr, std::size_t> counts;
    for (auto const& [globalRange, clip] : *ranges) {
        // Range takes a start and a duration: a global start of 1200 in a clip at 1000 becomes
        // 200, and the duration stays.
        Range<long long> const range(globalRange.start() - clip->trackRange().start(),
                                     globalRange.duration());
        auto& widgets = m_widgets[clip];
        std::size_t& count = counts[clip];
        if (widgets.size() > count) {
            layOut(widgets[count], range);
        } else {
            double const x = m_timeScale->lengthForDuration(clip->trackRange().start() + range.start(), 0);
            MediaCaptionRangeWidget* const widget = m_factory->createMediaCaptionRangeWidget(
                Rect(x, 0, m_timeScale->lengthForDuration(range.duration(), 0),
                     m_contentWidget->height() - 1),
                m_contentWidget, clip, range, history);
            // The widget and its menu items call back into this object, so they must not be used
            // after it is gone.
            widget->setTimeScaleController(m_timeScale);
            widget->setMouseHandler(this);
            widget->setSelectionTester(this);
            widget->setShowsCompliance(showsCompliance());
            widget->addMenuItem(
                Localizer::localizeString("Split Caption", "Split Caption"), [this] { splitCaption(); },
                [this] { return canSplitCaption(); });
            widget->addMenuItem(
                Localizer::localizeString("Merge with next Caption", "Merge Caption"),
                [this] { mergeCaptions(); }, [this] { return canMergeCaptions(); });
            UserAssistanceManager::addHelpWithTagToWidget(widget, UserAssistanceManager::captionsTag());
            widgets.push_back(widget);
        }
        ++count;
    }
    // A clip missing from the answer gets a count of 0 from the map's operator[], so all its
    // widgets go. Its entry stays with an empty vector and still holds the clip.
    for (auto& [clip, widgets] : m_widgets) {
        std::size_t const keep = counts[clip];
        for (std::size_t i = keep; i < widgets.size(); ++i)
            if (Widget::isLiveWidget(widgets[i]))
                Widget::deleteWidget(widgets[i]);
        widgets.resize(std::min(keep, widgets.size()));
    }
}

// Lays out at most once per transaction number: further notifications carrying the same number
// return at once. Without a history the number is made to differ, so each notification is looked
// at.
void CaptionTimelineEditor::observerUpdate() {
    auto const history = m_project->commandHistory();
    int const transaction = history ? history->transactionNumber() : m_lastTransaction + 1;
    if (transaction == m_lastTransaction)
        return;
    m_lastTransaction = transaction;
    // Captions moved or reworded inside their stretches leave the finder's answer as it was: the
    // range widgets redraw their own captions.
    if (m_rangeFinder->activeMediaCaptionRanges() == m_shownRanges)
        return;
    updateWidgets();
    if (m_hint) {
        if (m_rangeFinder->activeMediaCaptionRanges()->empty())
            m_hint->show();
        else
            m_hint->hide();
    }
}

// A zoom changes only the scale, not the ranges, so each widget is laid out again from the range
// it already has and the finder is not asked.
void CaptionTimelineEditor::resizeWidgets() {
    for (auto const& [clip, widgets] : m_widgets)
        for (MediaCaptionRangeWidget* widget : widgets)
            layOut(widget, widget->mediaCaptionRange());
}

void CaptionTimelineEditor::updateAllVisibleRanges() {
    for (auto const& [clip, widgets] : m_widgets)
        for (MediaCaptionRangeWidget* widget : widgets)
            widget->updateVisibleRange(false);
}

void CaptionTimelineEditor::resizeEvent(Widget* widget, Size const&) {
    double const width = widget->geometry().width();
    Rect editor = m_editorWidget->geometry();
    editor.setWidth(width);
    m_editorWidget->setGeometry(editor);
    Rect track = m_trackWidget->geometry();
    track.setWidth(width);
    m_trackWidget->setGeometry(track);
    if (m_disabledShield)
        m_disabledShield->setGeometry(track);
    Rect content = m_contentWidget->geometry();
    // Keeps the scroll position and puts the content's right edge on the track's: with x at -200
    // and a width of 1000, the content becomes 1200 wide.
    content.setWidth(width - content.x());
    m_contentWidget->setGeometry(content);
    updateAllVisibleRanges();
}

// The content moves left by the offset and grows by as much, so its right edge stays put: an
// offset of 200 in a track 880 wide gives x -200 and width 1080.
void CaptionTimelineEditor::scroll(double offset) {
    Rect content = m_contentWidget->geometry();
    m_contentWidget->setGeometry(
        Rect(-offset, content.y(), m_trackWidget->width() + offset, content.height()));
    // The range widgets stand in the content's own coordinates: a scroll moves only the content, so
    // they are laid out again only when the finder's answer changed since (outside a command).
    if (m_rangeFinder->activeMediaCaptionRanges() != m_shownRanges)
        updateWidgets();
    updateAllVisibleRanges();
}

// ----- the selection ------------------------------------------------------------------------------------

void CaptionTimelineEditor::selectedObjectsChanged() {
    // Called before and after the members change: first to redraw the widgets of the caption
    // losing the selection, then those of the one gaining it. Without the first call the old one
    // would keep its highlight.
    updateSelectedMediaCaptionWidget();
    auto const selected = selectedCaption();
    // An owner that is not captionable gives null here, and the redraw below then does nothing.
    m_selectedClip = std::dynamic_pointer_cast<CaptionableMedia const>(selected.owner());
    m_selectedKeyFrame = selected.keyFrame();
    updateSelectedMediaCaptionWidget();
}

void CaptionTimelineEditor::updateSelectedMediaCaptionWidget() {
    if (!m_selectedClip || !m_selectedKeyFrame)
        return;
    auto const found = m_widgets.find(m_selectedClip);
    if (found == m_widgets.end())
        return;
    auto const captions = m_selectedClip->captions();
    // Keyframes carry parameter time; the widgets' ranges are in ticks from the clip's start, so
    // both ends are converted before comparing.
    long long const start =
        RationalUtil::toVtTime(m_selectedClip->fromParameterTime(captions, m_selectedKeyFrame->time()));
    // A caption lasts until the next keyframe, and the last one until the clip ends. If parameter
    // time equals clip time, keyframes at 0 and 200 in a clip of 500 give 0 to 200 and 200 to 500.
    long long const end = m_selectedKeyFrame->time() == captions->keyframeRange().end()
                              ? m_selectedClip->trackRange().duration()
                              : RationalUtil::toVtTime(m_selectedClip->fromParameterTime(
                                    captions, captions->nextKeyFrameTime(m_selectedKeyFrame->time())));
    if (end <= start)
        return;
    for (MediaCaptionRangeWidget* widget : found->second) {
        Range<long long> const& range = widget->mediaCaptionRange();
        // Ends are exclusive: a caption from 500 to 700 does not touch a widget showing 200 to
        // 500. One caption may span several widgets.
        if (range.start() < end && start < range.end())
            widget->update();
    }
}

void CaptionTimelineEditor::selectCaptionKeyFrame(
    std::shared_ptr<KeyFrame<CaptionData> const> const& keyFrame, ClipPtr const& clip, bool play) {
    // Selecting again what is already selected is skipped, but the window is asked for either way,
    // even without a selection object.
    if (m_selection && m_selection->selectedCaptionKeyFrame() != keyFrame)
        m_selection->selectCaption(keyFrame, clip);
    Point const where = m_positioner ? m_positioner->locationOfPlayButton() : Point();
    m_factory->createCaptionEditorWindow(m_project, m_selection, m_playState, m_rangeFinder, where,
                                         m_enableVideoPreview, play);
}

// ----- presses and boundary drags --------------------------------------------------------------------------

bool CaptionTimelineEditor::selectedKeyFrameTime(MediaCaptionRangeWidget* widget, MouseEvent* event,
                                                 RationalTime& time) const {
    // Looks for a keyframe in a window 5 pixels wide that starts 2 pixels left of the pointer: a
    // press at x 100 covers 98 to 103. The time is written only when the result is true.
    auto const& clip = widget->media();
    auto const captions = clip->captions();
    double const x = event->pos().x();
    long long const c =
        m_timeScale->durationForLength(std::trunc(x - 2.0)) + widget->mediaCaptionRange().start();
    long long const d = m_timeScale->durationForLength(5.0);
    RationalTime const p = clip->toParameterTime(captions, SafeRational(c));
    // A window starting exactly on the first keyframe is no hit, as no caption lies before it to
    // share a boundary with.
    if (p == captions->firstKeyFrameTime())
        return false;
    Range<RationalTime> const span =
        clip->toParameterTimeRange(captions, Range<SafeRational>(SafeRational(c), SafeRational(d)));
    if (!captions->hasKeyFrameInRange(span))
        return false;
    // The window is known to hold a keyframe, so the first one at or after its start lies inside
    // it; of several, the earliest wins.
    time = captions->hasKeyFrameAtTime(p) ? p : captions->nextKeyFrameTime(p);
    return true;
}

bool CaptionTimelineEditor::mousePressEvent(MediaCaptionRangeWidget* widget, MouseEvent* event) {
    auto const& clip = widget->media();
    auto const captions = clip->captions();
    if (captions->numKeyFrames() == 0 || !m_captionsEnabled || !m_captionsEnabled->value())
        return true;
    // Starts a new undo step: left set, the first move of the next drag would be joined to an
    // unrelated earlier command.
    s_shouldCombine = false;
    RationalTime boundary;
    m_pressedOnBoundary = selectedKeyFrameTime(widget, event, boundary);
    m_draggingSelectedEnd = false;
    bool const play = event->button() != 2;
    auto const selected = m_selection ? m_selection->selectedCaptionKeyFrame() : nullptr;
    if (m_pressedOnBoundary) {
        // Tells the selected caption's end from another caption's start. With keyframes at 0, 200
        // and 400 and the first selected, a press at 200 keeps the selection and drags its end,
        // without opening the window; a press at 400 selects the caption starting there, and the
        // drag moves that start.
        if (selected &&
            (!m_selectedClip || m_selectedClip->captions()->nextKeyFrameTime(selected->time()) == boundary)) {
            m_draggingSelectedEnd = true;
            return true;
        }
        selectCaptionKeyFrame(captions->keyframeAtTime(boundary), clip, play);
        return true;
    }
    long long const c =
        m_timeScale->durationForLength(event->pos().x()) + widget->mediaCaptionRange().start();
    RationalTime const q = captions->previousKeyFrameTime(clip->toParameterTime(captions, SafeRational(c)));
    auto keyFrame = captions->hasKeyFrameAtTime(q) ? captions->keyframeAtTime(q) : nullptr;
    // A press for which the lookup finds no keyframe falls back to the clip's first one, which
    // exists because a clip without keyframes has returned above.
    if (!keyFrame)
        keyFrame = captions->keyframeAtTime(captions->firstKeyFrameTime());
    selectCaptionKeyFrame(keyFrame, clip, play);
    return true;
}

void CaptionTimelineEditor::mouseDragEvent(MediaCaptionRangeWidget* widget, MouseEvent* event) {
    auto const selected = m_selection ? m_selection->selectedCaptionKeyFrame() : nullptr;
    if (!m_pressedOnBoundary || !selected || !m_captionsEnabled || !m_captionsEnabled->value() ||
        !(event->buttons() & 1))
        return;
    auto const& clip = widget->media();
    auto const captions = clip->captions();
    long long const c =
        m_timeScale->durationForLength(event->pos().x()) + widget->mediaCaptionRange().start();
    // The keyframe to move is looked up at each event, since earlier moves of the same drag have
    // already changed the times.
    RationalTime const m =
        m_draggingSelectedEnd ? captions->nextKeyFrameTime(selected->time()) : selected->time();
    RationalTime const n = clip->toParameterTime(captions, SafeRational(c));
    // The boundary must stay strictly between its neighbours and before the clip's end. With
    // keyframes at 0, 200 and 400, the middle one may go to 399 but not to 400 or 0. Other
    // positions are dropped, not clamped, so the boundary rests at the last accepted place; an
    // unchanged time makes no command.
    if (n == m || !(captions->previousKeyFrameTime(m) < n) || !(n < captions->nextKeyFrameTime(m)) ||
        !(n < clip->toParameterTime(captions, SafeRational(clip->trackRange().duration()))))
        return;
    // When the selected caption is the last, its end has no keyframe, so there is nothing to move.
    if (!captions->hasKeyFrameAtTime(m))
        return;
    // The command takes both times as clip time, so the old one is converted back from parameter
    // time.
    m_project->execute(MoveParameterKeyFrameCmd<CaptionParameter>::create(
        clip, captions, clip->fromParameterTime(captions, m), SafeRational(c)));
    // The first move stands as its own command and each later one is merged into it: five accepted
    // moves make five commands and four merges, leaving one undo step.
    if (s_shouldCombine)
        m_project->combineLastCommands();
    else
        s_shouldCombine = true;
}

// Nothing is left to finish: each accepted move has already been executed, and the next press
// resets the combine flag.
void CaptionTimelineEditor::mouseReleaseEvent(MediaCaptionRangeWidget*, MouseEvent*) {}

} // namespace VtEditor
