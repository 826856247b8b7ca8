/*
 * Keeps a title entry, a marker and a vertical line for key frames in the tables of contents of
 * the timeline and its clips. Observers of the timeline's parameter, the clips and the mixer lead
 * to timelineTOCChanged or mediaTOCChanged, which add missing groups of widgets, release those
 * without a key frame and lay out the rest. A group sits in its owner's map and in one map of all
 * groups, and the two must stay in step. Entry widths depend on neighbours from all owners, so a
 * change of one owner can resize another's entries. Whether the band is open decides where markers
 * belong.
 */
#include "editor/core/timeline/TOCController.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/EditorColorManager.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/operations/SelectedObjectDeletor.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/DelayedMixerObserver.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/TOCEntryTimes.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TOCEntryWidget.h"
#include "editor/core/widgets/TOCMarkerRailWidget.h"
#include "editor/core/widgets/TOCMarkerWidget.h"
#include "editor/core/widgets/TimeScaleControllerInterface.h"
#include "engine/playback/SharedPlayState.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/datatypes/CrossCast.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "rendering/core/SubObserver.h"

#include <algorithm>
#include <limits>

namespace VtEditor {

using namespace VtMediaLib;

namespace {

// The band is the entries' 76 plus the marker rail's 15, so these three change together.
constexpr double kRailHeight = 91.0;
constexpr double kEntriesHeight = 76.0;
constexpr double kMarkerRailHeight = 15.0;
constexpr double kMarkerSize = 15.0;
constexpr long long kLongest = std::numeric_limits<long long>::max();

// Gives null for a clip that has no MediaFaces side, so the caller tests the result before reading
// key frames.
std::shared_ptr<Parameter<std::string> const> tocOf(Media const& clip) {
    auto const* faces = dynamic_cast<MediaFaces const*>(&clip);
    return faces ? faces->toc() : nullptr;
}

// Widgets can be deleted from elsewhere, so the address is checked against the live widgets before
// it is used. Null and an address already gone give false and are left alone.
bool releaseIfLive(Widget* widget) {
    if (!widget || !Widget::isLiveWidget(widget))
        return false;
    Widget::deleteWidget(widget);
    return true;
}

} // namespace

// ----- the groups and the clips' observers -----------------------------------------------------------

TOCController::TOCEntryWidgetGroup::TOCEntryWidgetGroup(TOCEntryWidget* entryWidget,
                                                        TOCMarkerWidget* markerWidget,
                                                        DecoratedWidget* lineWidget, std::string shownTitle,
                                                        std::shared_ptr<Parameter<std::string> const> toc,
                                                        std::shared_ptr<Parametric const> parametric)
    : entry(entryWidget), marker(markerWidget), line(lineWidget), title(std::move(shownTitle)),
      parameter(std::move(toc)), owner(std::move(parametric)) {
    // The group watches its own marker, so that the pointer becomes null when the marker is
    // deleted by others. It registers its bare address, which is why the destructor has to take it
    // off a marker that still lives.
    if (marker)
        marker->addObserver(this);
}

TOCController::TOCEntryWidgetGroup::~TOCEntryWidgetGroup() {
    if (marker && Widget::isLiveWidget(marker))
        marker->removeObserver(this);
}

void TOCController::TOCEntryWidgetGroup::widgetDeleted(Widget* widget) {
    if (widget == marker)
        marker = nullptr;
}

// Tells the controller about every change of one clip or of its markers.
class TOCController::MediaTOCObserver : public Observer {
public:
    // Attaches to the clip and to its table of contents, as either can change alone. One edit may
    // therefore report twice; mediaTOCChanged drops the second report of the same transaction.
    MediaTOCObserver(TOCController* controller, MediaPtr clip)
        : m_controller(controller), m_clip(std::move(clip)) {
        // One cast for both: a clip with a table of contents is observable as such.
        if (auto const* faces = crossCast<MediaFaces const>(m_clip.get())) {
            m_observable = faces;
            m_toc = faces->toc();
        } else {
            m_observable = crossCast<Observable const>(m_clip.get());
        }
        if (m_observable)
            m_observable->attach(this);
        if (m_toc)
            m_toc->attach(this);
    }
    ~MediaTOCObserver() override {
        if (m_observable)
            m_observable->detach(this);
        if (m_toc)
            m_toc->detach(this);
    }
    MediaTOCObserver(MediaTOCObserver const&) = delete;
    MediaTOCObserver& operator=(MediaTOCObserver const&) = delete;

    void observerUpdate() override {
        m_controller->fadeMediaTOCIfNecessary(m_clip);
        m_controller->mediaTOCChanged(m_clip);
    }

private:
    TOCController* m_controller;
    MediaPtr m_clip;
    // Points into the clip, which m_clip keeps alive until the destructor has detached.
    Observable const* m_observable = nullptr;
    std::shared_ptr<Parameter<std::string> const> m_toc;
};

// What building one owner's entries needs.
struct TOCController::Placement {
    std::shared_ptr<Parameter<std::string> const> parameter;
    std::shared_ptr<Parametric const> owner;
    GroupMap* ownerGroups;
    Widget* markerParent;
    // Ticks added to the owner's time to get timeline time: 0 for the timeline itself, the clip's
    // start on its track for a clip.
    long long offset;
    // In the parameter's own time, given as start and length; key frames on either end count as
    // inside.
    Range<RationalTime> range;
    bool media;
};

// ----- construction ----------------------------------------------------------------------------------

TOCController::TOCController(std::shared_ptr<ZuMediaLib::ZuProject> project,
                             TimeScaleControllerInterface* timeScale, SnapControllerInterface* snapController,
                             MediaController* mediaController, OpenFlag tocOpen,
                             TOCEditorOpener* tocEditorOpener, Widget* parent, Widget* playheadTrack,
                             std::shared_ptr<ZuSelectedObjects> selection,
                             std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData,
                             std::shared_ptr<VtRenderLib::SharedPlayState> playState,
                             AbstractWidgetFactory* factory, int headerWidth,
                             TOCEntryController* tocEntryController)
    : m_project(std::move(project)), m_factory(factory), m_timeScale(timeScale),
      m_snapController(snapController), m_mediaController(mediaController), m_selection(std::move(selection)),
      m_playheadData(std::move(playheadData)), m_playState(std::move(playState)),
      m_tocOpen(std::move(tocOpen)), m_tocEditorOpener(tocEditorOpener),
      m_tocEntryController(tocEntryController), m_headerWidth(headerWidth), m_playheadTrack(playheadTrack) {
    // 1. Observers and the range notifier.
    m_openObserver = std::make_unique<VtRenderLib::SubObserver<TOCController, SharedValue<bool> const>>(
        this, &TOCController::TOCStateChanged, m_tocOpen);
    if (m_selection)
        m_selectionObserver = std::make_unique<VtRenderLib::SubObserver<TOCController, ZuSelectedObjects>>(
            this, &TOCController::selectionChanged, m_selection);
    auto const timelineToc = std::as_const(*m_project->timeline()).toc();
    m_tocObserver = std::make_unique<VtRenderLib::SubObserver<TOCController, Parameter<std::string> const>>(
        this, &TOCController::timelineTOCChanged, timelineToc);
    if (m_playState)
        m_playStateObserver =
            std::make_unique<VtRenderLib::SubObserver<TOCController, VtRenderLib::SharedPlayState>>(
                this, &TOCController::playStateChanged, m_playState);
    m_rangeChangeNotifier = std::make_unique<TimelineRangeChangeNotifier>(m_project);

    // 2. The widget tree.
    double const width = parent ? static_cast<double>(static_cast<long long>(parent->width())) : 1000.0;
    // The band starts at y −91, wholly above its parent's top edge.
    m_tocWidget = m_factory->createDecoratedWidget(Rect(0, -kRailHeight, width, kRailHeight), parent);
    // The entries are made in the hidden band and shown with it at the end: one showing, where each
    // entry shown on its own would have the platform look for the widget under the pointer.
    m_tocWidget->hide();
    m_railArea = m_factory->createDecoratedWidget(Rect(m_headerWidth, 0, width - m_headerWidth, kRailHeight),
                                                  m_tocWidget);
    m_railArea->addDecoration(m_factory->createGradientDecoration(
        Color(0, 0, 0, 255), Color(51, 51, 51, 255), Color(0, 0, 0, 255), 0.0, Rect(0, 0, 0, 0)));
    m_railArea->addDecoration(m_factory->createPatternDecoration("TOCPattern", Rect(0, 0, 0, 0)));
    m_railArea->addDecoration(
        m_factory->createGradientDecoration(Color(0, 0, 0, 120), Color(0, 0, 0, 0), 90.0, Rect(0, 0, 0, 30)));
    m_entriesArea =
        m_factory->createDecoratedWidget(Rect(0, 0, m_railArea->width(), kEntriesHeight), m_railArea);
    m_markerRail = m_factory->createTOCMarkerRailWidget(
        Rect(0, kEntriesHeight, m_railArea->width(), kMarkerRailHeight), m_railArea, nullptr);
    m_markerRail->setOutlineColor(EditorColorManager::blackColor());
    m_markerRail->setBackgroundColor(Color(60, 60, 60, 60));
    m_markerRail->setDrawBackgroundImage(false);
    m_markerRail->setMouseHandler(this);
    m_markerRailWidget = m_markerRail;
    m_entriesAreaWidget = m_entriesArea;
    // The lines stand in one layer over the tracks that the mouse passes through, hidden while the
    // lines are made: each line shown on its own in the shown timeline would have the platform look
    // for the widget under the pointer through all the lines made before it.
    if (parent) {
        m_linesLayer =
            m_factory->createMouseTransparentWidget(Rect(0, 0, parent->width(), parent->height()), parent);
        m_linesLayer->hide();
    }

    // 3.-8.
    if (parent)
        parent->addResizeEventHandler(this);
    // The first build has to wait until here: it makes entries in m_entriesArea, markers in the
    // rail or the playhead track, and lines in m_linesLayer.
    timelineTOCChanged(timelineToc);
    hideTOC();
    m_entriesArea->setMouseHandler(this);
    m_entriesArea->setReceivesMouseMoveEvents(true);
    m_rangeChangeNotifier->addObserver(this);
    m_mixer = Veltrano::unifiedMixer(m_project);
    if (m_mixer) {
        // The entries of all clips are laid out once, after the last clip's are made.
        m_batching = true;
        // Clips already on the tracks are walked here; the observer attached below brings in those
        // that come later.
        createMediaTOCObserversForMixer(m_mixer);
        m_batching = false;
        resizeTOCEntries();
        DelayedMixerObserver::observerForMixer(m_mixer)->attachAddObserver(this);
    }
    m_tocWidget->show();
    if (m_linesLayer)
        m_linesLayer->show();
}

TOCController::~TOCController() {
    if (m_mixer)
        DelayedMixerObserver::observerForMixer(m_mixer)->detachAddObserver(this);
    m_rangeChangeNotifier->removeObserver(this);
    // An entry may have been deleted before this controller, hence the test. The groups' markers
    // are not handled here, since each group takes itself off its own marker.
    for (Widget* widget : m_observedWidgets)
        if (Widget::isLiveWidget(widget))
            widget->removeObserver(this);
    // Asked by their plain widget addresses: a widget already gone cannot be converted any more.
    if (Widget::isLiveWidget(m_markerRailWidget))
        m_markerRail->setMouseHandler(nullptr);
    if (Widget::isLiveWidget(m_entriesAreaWidget))
        m_entriesArea->setMouseHandler(nullptr);
    // Cleared while the other members still stand: each of these observers holds a bare pointer to
    // this controller and detaches as it is destroyed.
    m_mediaObservers.clear();
}

Widget* TOCController::tocWidget() const {
    return m_tocWidget;
}

bool TOCController::isOpen() const {
    return m_tocOpen && m_tocOpen->value;
}

// Turns ticks into pixels at the current scale. A negative result becomes 0, so nothing is placed
// left of its parent's start and the gap between two entries cannot come out below 0.
double TOCController::positionOf(long long ticks) const {
    return std::max(0.0, m_timeScale->lengthForDuration(ticks, 0));
}

// Key frames hold the parameter's time; the owner converts it to its own time, which for a clip
// does not contain the clip's place on the track. Callers add that offset where they need timeline
// time.
long long TOCController::ownerTime(TOCEntryWidgetGroup const& group, KeyFramePtr const& keyFrame) {
    return RationalUtil::toVtTime(group.owner->fromParameterTime(group.parameter, keyFrame->time()));
}

// Gives 0 for a clip that never got past the early exits of mediaTOCChanged.
int TOCController::rebuildsOf(MediaPtr const& clip) const {
    auto const found = m_rebuilds.find(clip);
    return found == m_rebuilds.end() ? 0 : found->second;
}

// ----- building and removing entries ------------------------------------------------------------------

Widget* TOCController::clipMarkerRail(MediaPtr const& clip) const {
    MediaWidget* const widget = m_mediaController ? m_mediaController->mediaWidgetForMedia(clip) : nullptr;
    return widget ? widget->tocMarkerRailWidget() : nullptr;
}

// Open, a clip's marker belongs in the rail on the clip's own widget, and null means that there is
// no such rail. Closed, it belongs on the playhead track, with the clip's rail as the fallback
// when there is no playhead track.
Widget* TOCController::markerParentForMedia(MediaPtr const& clip) const {
    Widget* const rail = clipMarkerRail(clip);
    if (isOpen())
        return rail;
    return m_playheadTrack ? m_playheadTrack : rail;
}

// Makes a group for each key frame inside the range that has none yet, so calling it again with an
// unchanged parameter adds nothing. The loop steps the time in its header, which lets a skipped
// key frame go on to the next, and it counts key frames rather than waiting for an end time.
void TOCController::addNewTOCEntryWidgets(Placement const& placement) {
    Widget* const lineParent = m_linesLayer;
    auto const& parameter = *placement.parameter;
    RationalTime time = parameter.firstKeyFrameTime();
    for (int i = 0, n = parameter.numKeyFrames(); i < n; ++i, time = parameter.nextKeyFrameTime(time)) {
        KeyFramePtr const keyFrame = parameter.keyframeAtTime(time);
        if (!keyFrame || !placement.range.containsIncludingEndPoints(keyFrame->time()) ||
            placement.ownerGroups->count(keyFrame))
            continue;
        long long const ownTime =
            RationalUtil::toVtTime(placement.owner->fromParameterTime(placement.parameter, keyFrame->time()));
        TOCEntryWidget* const entry =
            m_factory->createTOCEntryWidget(Rect(positionOf(ownTime + placement.offset), 0,
                                                 TOCEntryWidget::defaultWidth(), m_entriesArea->height()),
                                            m_entriesArea, keyFrame, placement.owner, placement.parameter);
        entry->addMenuItem(
            Localizer::localizeString("Delete", "Delete"), [this, keyFrame] { deleteTOCEntry(keyFrame); },
            [] { return true; });
        entry->addMenuItem(
            Localizer::localizeString("Rename", "Rename"), [this, keyFrame] { renameTOCEntry(keyFrame); },
            [] { return true; });
        entry->setMouseHandler(this);
        entry->setSelectionTester(this);
        // The controller watches the entry so that widgetDeleted can drop it from m_hoveredEntry
        // and from the set the destructor walks.
        entry->addObserver(this);
        m_observedWidgets.insert(entry);

        // The marker is centred on its time: at position 100 its left edge is 100 − 7.5 + 0.5 =
        // 93. The owner's offset is left out here; the repositioning that follows the build sets
        // the place that fits the marker's parent.
        TOCMarkerWidget* const marker = m_factory->createTOCMarkerWidget(
            Rect(positionOf(ownTime) - kMarkerSize / 2 + 0.5, 0, kMarkerSize, kMarkerSize),
            placement.markerParent, keyFrame);
        marker->setIsMediaTOCMarker(placement.media);
        marker->setMouseHandler(this);
        setMarkerClipRect(marker, m_tocWidget->parent());

        DecoratedWidget* line = nullptr;
        if (lineParent) {
            double x = 0;
            if (placement.markerParent) {
                double const parameterX = positionOf(RationalUtil::toVtTime(keyFrame->time().asRational()));
                x = lineParent->mapFromGlobal(placement.markerParent->mapToGlobal(Point(parameterX, 0))).x();
            }
            // Cut to a whole pixel, so 120.7 becomes 120 and the line covers a single pixel
            // column. repositionTOCLines later puts it at its entry's left edge.
            line = m_factory->createDecoratedWidget(Rect(static_cast<double>(static_cast<long long>(x)), 0, 1,
                                                         lineParent->height() - kMarkerRailHeight),
                                                    lineParent);
            Color const color = placement.media ? EditorColorManager::mediaTOCLineColor()
                                                : EditorColorManager::projectTOCLineColor();
            line->addDecoration(m_factory->createGradientDecoration(color, color, 90.0, Rect(0, 0, 0, 0)));
            setTOCLineClipRect(line, lineParent);
            // Lines made while the band is closed start out hidden and faded, to match it.
            if (!isOpen()) {
                line->hide();
                line->fadeOut(kFade);
            }
        }
        auto group = std::make_shared<TOCEntryWidgetGroup>(entry, marker, line, keyFrame->value(),
                                                           placement.parameter, placement.owner);
        (*placement.ownerGroups)[keyFrame] = group;
        // This map has the key frame alone as its key, so when two owners bring the same key frame
        // the later group takes the place. The owner test in removeUnmatchedTOCEntryWidgets keeps
        // that group from being dropped along with the other owner's.
        m_allEntryGroups[keyFrame] = group;
    }
}

void TOCController::releaseGroupWidgets(TOCEntryWidgetGroup& group) {
    // Bare pointers to the entry are dropped from the hover, hidden and thumbnail bookkeeping
    // before the widget goes, or later passes would reach a deleted widget. The marker loses its
    // observer first, so the group is not called back during its own release. Each pointer ends as
    // null, so a second release finds nothing to delete.
    if (group.entry == m_hoveredEntry)
        m_hoveredEntry = nullptr;
    m_hiddenEntries.erase(group.entry);
    m_deferredThumbnailRefreshes.remove(group.entry);
    releaseIfLive(group.entry);
    group.entry = nullptr;
    if (group.marker && Widget::isLiveWidget(group.marker))
        group.marker->removeObserver(&group);
    releaseIfLive(group.marker);
    group.marker = nullptr;
    releaseIfLive(group.line);
    group.line = nullptr;
}

void TOCController::removeUnmatchedTOCEntryWidgets(
    std::shared_ptr<Parameter<std::string> const> const& parameter, GroupMap& ownerGroups,
    Range<RationalTime> const& range) {
    // Collects the key frames that should have widgets, then releases each group of this owner
    // whose key frame is not among them. A key frame that now lies outside the range counts as
    // absent, and a parameter without key frames clears the owner's map.
    std::set<KeyFramePtr> present;
    RationalTime time = parameter->firstKeyFrameTime();
    for (int i = 0, n = parameter->numKeyFrames(); i < n; ++i, time = parameter->nextKeyFrameTime(time)) {
        KeyFramePtr const keyFrame = parameter->keyframeAtTime(time);
        if (keyFrame && range.containsIncludingEndPoints(keyFrame->time()))
            present.insert(keyFrame);
    }
    for (auto it = ownerGroups.begin(); it != ownerGroups.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        releaseGroupWidgets(*it->second);
        // The owner is compared because the group found here may belong to another owner with the
        // same key frame. This has to come before the erase below, which ends the iterator it
        // reads.
        auto const all = m_allEntryGroups.find(it->first);
        if (all != m_allEntryGroups.end() && all->second->owner == it->second->owner)
            m_allEntryGroups.erase(all);
        it = ownerGroups.erase(it);
    }
}

void TOCController::timelineTOCChanged(std::shared_ptr<Parameter<std::string> const> const& toc) {
    auto const timeline = m_project->timeline();
    Range<RationalTime> const range(RationalTime(0), RationalTime(kLongest));
    addNewTOCEntryWidgets(Placement{toc, timeline, &m_timelineEntryGroups,
                                    isOpen() ? m_markerRail : m_playheadTrack, 0, range, false});
    resizeTOCEntries();
    removeUnmatchedTOCEntryWidgets(toc, m_timelineEntryGroups, range);
    repositionTimelineTOCWidgets();
    // A key frame can stay the same object while its title changes, and then no group is added or
    // removed. Comparing with the title last shown finds those entries and repaints them.
    for (auto const& [keyFrame, group] : m_timelineEntryGroups) {
        if (group->title != keyFrame->value()) {
            group->title = keyFrame->value();
            if (group->entry)
                group->entry->update();
        }
    }
}

// Brings one clip's entries in line with its key frames, once per transaction: the number stored
// at the last pass is compared first, and a repeat returns at once. Without a command history the
// number is 0 each time, so only the first call for a clip goes on.
void TOCController::mediaTOCChanged(MediaPtr const& clip) {
    auto const history = m_project->commandHistory();
    auto const transaction = static_cast<unsigned>(history ? history->transactionNumber() : 0);
    auto const revision = m_mediaRevisions.find(clip);
    if (revision != m_mediaRevisions.end() && revision->second == transaction)
        return;
    // Noted before the exits below, so a call that stops there also counts as this transaction's
    // pass.
    m_mediaRevisions[clip] = transaction;
    if (clip->parentTrack().expired())
        return;
    auto const toc = tocOf(*clip);
    if (!toc)
        return;
    // Most clips have no markers: nothing to build, nothing to take away.
    auto const shown = m_mediaEntryGroups.find(clip);
    if (toc->numKeyFrames() == 0 && (shown == m_mediaEntryGroups.end() || shown->second.empty()))
        return;
    MediaWidget* const widget = m_mediaController ? m_mediaController->mediaWidgetForMedia(clip) : nullptr;
    // Without a widget there is no clip rail to hang an open marker in, so during a clip drag the
    // entries are left as they are.
    if (m_mediaDragInProgress && !widget)
        return;
    ++m_rebuilds[clip];
    // The part of the table of contents that the clip shows, in parameter time. If the clip's 0
    // maps to 40 and its duration of 100 maps to 140, the range starts at 40 with a length of 140
    // − 40 = 100, and key frames trimmed off at either side get no entry.
    Range<RationalTime> const range(clip->toParameterTime(toc, SafeRational(0)),
                                    clip->toParameterTime(toc, SafeRational(clip->trackRange().duration())) -
                                        clip->toParameterTime(toc, SafeRational(0)));
    GroupMap& groups = m_mediaEntryGroups[clip];
    // Read before the groups change: when the clip's last marker has just gone the map ends up
    // empty, yet the neighbours' widths must be worked out again.
    bool const hadEntries = !groups.empty();
    addNewTOCEntryWidgets(
        Placement{toc, clip, &groups, markerParentForMedia(clip), clip->trackRange().start(), range, true});
    removeUnmatchedTOCEntryWidgets(toc, groups, range);
    // A clip without markers, before and after, changes no entry's place or width.
    if (hadEntries || !groups.empty())
        repositionMediaTOCWidgets(clip);
}

// Releases all entry widgets of one clip; a clip listed in m_fadedMedia keeps them. The entry
// editor is closed before any widget goes.
void TOCController::deleteMediaTOCEntries(MediaPtr const& clip) {
    if (m_fadedMedia.count(clip))
        return;
    if (m_tocEntryController)
        m_tocEntryController->closeTOCEntryEditor();
    auto const found = m_mediaEntryGroups.find(clip);
    if (found == m_mediaEntryGroups.end())
        return;
    for (auto const& [keyFrame, group] : found->second) {
        if (group->marker && Widget::isLiveWidget(group->marker))
            group->marker->removeObserver(group.get());
        releaseIfLive(group->marker);
        group->marker = nullptr;
        m_deferredThumbnailRefreshes.remove(group->entry);
    }
    // A freshly made parameter holds no key frames, so the shared removal finds each group of the
    // clip unmatched and also cleans up the map of all groups.
    auto const empty = std::make_shared<LeftParameter<std::string>>(
        std::weak_ptr<ThreadSafe const>(m_project), "toc", nullptr);
    removeUnmatchedTOCEntryWidgets(empty, found->second,
                                   Range<RationalTime>(RationalTime(0), RationalTime(kLongest)));
    found->second.clear();
    // The clip's map is empty by now, so nothing of the clip is moved. What counts is the
    // resizeTOCEntries inside, which lets the remaining entries grow into the freed room.
    repositionMediaTOCWidgets(clip);
}

// ----- widths, positions, clip rectangles ---------------------------------------------------------------

std::vector<TOCController::TimedEntry> TOCController::sortByTime() const {
    // Orders by time, with a fixed order at the same tick: clips before the timeline, and among
    // clips the lower track index first. At tick 500 that gives track 0, track 2, timeline.
    // resizeTOCEntries depends on the order, as an entry's width comes from the one after it.
    struct Item {
        TimedEntry entry;
        bool media;
        int track;
    };
    std::vector<Item> items;
    items.reserve(m_allEntryGroups.size());
    for (auto const& [keyFrame, group] : m_allEntryGroups) {
        if (!group->entry)
            continue;
        auto const* clip = dynamic_cast<Media const*>(group->owner.get());
        int track = -1;
        if (clip && m_mixer)
            track = m_mixer->indexForTrack(clip->parentTrack().lock());
        items.push_back({{group->entry, group->entry->globalTime()}, clip != nullptr, track});
    }
    std::stable_sort(items.begin(), items.end(), [](Item const& a, Item const& b) {
        if (a.entry.time != b.entry.time)
            return a.entry.time < b.entry.time;
        if (a.media != b.media)
            return a.media;
        return a.media && a.track < b.track;
    });
    std::vector<TimedEntry> sorted;
    sorted.reserve(items.size());
    for (Item const& item : items)
        sorted.push_back(item.entry);
    return sorted;
}

// Gives each entry the room up to the next one less a gap of 4 pixels, held between 2 and the
// default width plus 8. A neighbour 50 pixels on gives 46, if that is under the cap; one 3 pixels
// on gives −1 and so 2. With no next entry the default width stands. During an entry drag or the
// bulk build it does nothing, so a layout call has to follow.
void TOCController::resizeTOCEntries() {
    if (m_entryDragInProgress || m_batching)
        return;
    std::vector<TimedEntry> const sorted = sortByTime();
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        TOCEntryWidget* const entry = sorted[i].entry;
        TimedEntry const* next = nullptr;
        for (std::size_t j = i + 1; j < sorted.size(); ++j) {
            // A visible entry looks past hidden ones and may cover their room; a hidden entry
            // takes whatever comes next.
            if (m_hiddenEntries.count(entry) || !m_hiddenEntries.count(sorted[j].entry)) {
                next = &sorted[j];
                break;
            }
        }
        double width = TOCEntryWidget::defaultWidth();
        if (next)
            width = std::clamp(positionOf(next->time - sorted[i].time) - 4.0, 2.0,
                               TOCEntryWidget::defaultWidth() + 8.0);
        Rect geometry = entry->geometry();
        if (geometry.width() != width) {
            geometry.setWidth(width);
            entry->setGeometry(geometry);
        }
        entry->setTextOpacity(1.0);
    }
}

void TOCController::repositionTOCEntryAndMarkerWidgets(GroupMap const& groups, Widget* reference,
                                                       long long offset) {
    // Entries lie in one shared area, so they take the offset in both states. Markers are placed
    // from the reference widget through screen coordinates, as their parent may be another widget.
    // Open, a clip's reference is its own rail, which begins at the clip, so the offset is
    // dropped; closed, it is the common rail. With a clip at tick 200 and a key frame at 30, the
    // marker goes to 30 or to 230.
    for (auto const& [keyFrame, group] : groups) {
        long long const own = ownerTime(*group, keyFrame);
        if (group->entry) {
            Rect geometry = group->entry->geometry();
            geometry.moveTo(positionOf(own + offset), geometry.y());
            group->entry->setGeometry(geometry);
        }
        TOCMarkerWidget* const marker = group->marker;
        if (!marker || !marker->parent() || !reference)
            continue;
        Point const global = reference->mapToGlobal(Point(positionOf(own + (isOpen() ? 0 : offset)), 0));
        double const x = marker->parent()->mapFromGlobal(global).x() - marker->width() / 2;
        // Open, the marker sits at the top of its parent; closed, half its height stands above the
        // parent's top edge.
        double const y = isOpen() ? 0.0 : -marker->height() / 2;
        marker->setGeometry(Rect(x, y, marker->width(), marker->height()));
    }
}

// Each line takes its x from its entry's left edge, so the entries have to be in their final place
// before this runs.
void TOCController::repositionTOCLines(GroupMap const& groups, Widget* lineParent) {
    if (!lineParent)
        return;
    for (auto const& [keyFrame, group] : groups) {
        if (!group->line || !group->entry)
            continue;
        double const x = lineParent->mapFromGlobal(group->entry->mapToGlobal(Point(0, 0))).x();
        Rect geometry = group->line->geometry();
        geometry.moveTo(static_cast<double>(static_cast<long long>(x)), geometry.y());
        group->line->setGeometry(geometry);
    }
}

void TOCController::repositionTimelineTOCWidgets() {
    repositionTOCEntryAndMarkerWidgets(m_timelineEntryGroups, m_markerRail, 0);
    resizeTOCEntries();
    repositionTOCLines(m_timelineEntryGroups, m_linesLayer);
}

void TOCController::repositionMediaTOCWidgets(MediaPtr const& clip) {
    auto const found = m_mediaEntryGroups.find(clip);
    if (found == m_mediaEntryGroups.end())
        return;
    // Closed, the clips share m_markerRail. Open, a clip without a widget gives null, and then its
    // entries still move but its markers stay where they are.
    Widget* const reference = isOpen() ? clipMarkerRail(clip) : m_markerRail;
    repositionTOCEntryAndMarkerWidgets(found->second, reference, clip->trackRange().start());
    resizeTOCEntries();
    repositionTOCLines(found->second, m_linesLayer);
}

void TOCController::repositionTOCWidgets() {
    // Cleared first: while it is set, resizeTOCEntries returns without doing anything, and the
    // widths from before the drag would stay.
    m_entryDragInProgress = false;
    repositionTimelineTOCWidgets();
    for (auto const& [clip, groups] : m_mediaEntryGroups)
        if (!groups.empty())
            repositionMediaTOCWidgets(clip);
}

void TOCController::setTOCLineClipRect(DecoratedWidget* line, Widget* lineParent) const {
    if (!line || !lineParent)
        return;
    // Starts right of the header, so a line whose time is scrolled out to the left is not drawn
    // over that column.
    line->setClipRect(Rect(m_headerWidth, 0, lineParent->width() - m_headerWidth, lineParent->height()));
}

void TOCController::setMarkerClipRect(TOCMarkerWidget* marker, Widget* parent) const {
    if (!marker)
        return;
    // The choice depends on whether the band is open at the time of the call, so it has to be made
    // again when that changes. Closed, the rectangle keeps a marker out of the header column.
    if (!parent || isOpen())
        marker->setClipRect(Rect(0, 0, 0, 0));
    else
        marker->setClipRect(Rect(m_headerWidth, 0, parent->width() - m_headerWidth, parent->height()));
}

void TOCController::resizeEvent(Widget*, Size const&) {
    Widget* const timeline = m_tocWidget->parent();
    Widget* const lineParent = m_linesLayer;
    // The layer is resized first, because the height and clip rectangle of each line are read from
    // it.
    if (timeline && lineParent)
        lineParent->setGeometry(Rect(0, 0, timeline->width(), timeline->height()));
    for (auto const& [keyFrame, group] : m_allEntryGroups) {
        if (group->line && lineParent) {
            Rect geometry = group->line->geometry();
            group->line->setGeometry(
                Rect(geometry.x(), 0, geometry.width(), lineParent->height() - kMarkerRailHeight));
            setTOCLineClipRect(group->line, lineParent);
        }
        setMarkerClipRect(group->marker, timeline);
    }
}

// ----- scrolling and resizing -----------------------------------------------------------------------------

void TOCController::scroll(double offset) {
    // The two areas move left by the offset and grow by the same amount, so their right edge stays
    // at the rail's: with a rail of 800 and an offset of 200 they go to x −200 with a width of
    // 1000. Entries move along as children of their area.
    for (Widget* widget : {static_cast<Widget*>(m_entriesArea), static_cast<Widget*>(m_markerRail)}) {
        Rect geometry = widget->geometry();
        widget->setGeometry(Rect(-offset, geometry.y(), m_railArea->width() + offset, geometry.height()));
    }
    // A marker's parent need not move with these areas, so its x is worked out again through
    // screen coordinates. Unlike the full repositioning, this keeps y.
    auto recentre = [this](GroupMap const& groups, Widget* reference, long long offsetTicks) {
        for (auto const& [keyFrame, group] : groups) {
            TOCMarkerWidget* const marker = group->marker;
            if (!marker || !marker->parent() || !reference)
                continue;
            Point const global =
                reference->mapToGlobal(Point(positionOf(ownerTime(*group, keyFrame) + offsetTicks), 0));
            Rect geometry = marker->geometry();
            geometry.moveTo(marker->parent()->mapFromGlobal(global).x() - marker->width() / 2, geometry.y());
            marker->setGeometry(geometry);
        }
    };
    recentre(m_timelineEntryGroups, m_markerRail, 0);
    // Open, clip markers hang in the clips' own rails and are left alone here, while the lines
    // follow the moved entries. Closed, clip markers are measured from the common rail, so each
    // clip's start is added.
    if (isOpen()) {
        repositionTOCLines(m_allEntryGroups, m_linesLayer);
    } else {
        for (auto const& [clip, groups] : m_mediaEntryGroups)
            recentre(groups, m_markerRail, clip->trackRange().start());
    }
}

void TOCController::resize(double width) {
    Rect geometry = m_tocWidget->geometry();
    geometry.setWidth(width);
    m_tocWidget->setGeometry(geometry);
    for (Widget* widget : {static_cast<Widget*>(m_railArea), static_cast<Widget*>(m_entriesArea),
                           static_cast<Widget*>(m_markerRail)}) {
        Rect own = widget->geometry();
        // Each widget keeps its left edge and takes the rest of the new width: with a header of
        // 120, a width of 1000 leaves the rail 880. A scrolled area has a negative x and so comes
        // out wider.
        own.setWidth(width - own.x());
        widget->setGeometry(own);
    }
}

// ----- the mixer -------------------------------------------------------------------------------------------

void TOCController::addMediaObserver(MediaPtr const& clip) {
    // Assigning replaces an earlier observer of the same clip, which detaches as it goes. The call
    // after it builds entries for the key frames the clip already has.
    m_mediaObservers[clip] = std::make_unique<MediaTOCObserver>(this, clip);
    mediaTOCChanged(clip);
}

void TOCController::createMediaTOCObserversForMixer(std::shared_ptr<Mixer const> const& mixer) {
    for (int i = 0, n = mixer->numTracks(); i < n; ++i)
        createMediaTOCObserversForTrack(mixer->trackAtIndex(static_cast<unsigned>(i)));
}

void TOCController::createMediaTOCObserversForTrack(std::shared_ptr<Track const> const& track) {
    for (auto const& clip : track->allMedias())
        addMediaObserver(clip);
}

void TOCController::onMixerAddMedia(std::shared_ptr<Mixer const>, std::shared_ptr<Track const>,
                                    std::shared_ptr<Media const> media) {
    addMediaObserver(media);
}

void TOCController::onMixerAddTrack(std::shared_ptr<Mixer const>, std::shared_ptr<Track const>) {}

void TOCController::onMixerRemoveMedia(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const>,
                                       std::shared_ptr<Media const> media) {
    // The clip's present track decides, not the one in the report: a clip that now lies on a track
    // of this mixer keeps its entries and its observer.
    auto const track = media->parentTrack().lock();
    if (track && mixer && mixer->indexForTrack(track) >= 0)
        return; // moved to another track of this mixer
    deleteMediaTOCEntries(media);
    m_mediaObservers.erase(media);
}

void TOCController::onMixerRemoveTrack(std::shared_ptr<Mixer const> mixer,
                                       std::shared_ptr<Track const> track) {
    // Goes clip by clip through the same test, so clips whose track is still in the mixer keep
    // their entries.
    for (auto const& clip : track->allMedias())
        onMixerRemoveMedia(mixer, track, clip);
}

// ----- entry times -----------------------------------------------------------------------------------------

std::map<long long, TOCEntryWidget*> TOCController::mapOfTOCTimes() const {
    // Built afresh on each call, so it cannot go stale. A key already present makes emplace do
    // nothing, so several entries at the same tick count as one time.
    std::map<long long, TOCEntryWidget*> times;
    for (auto const& [keyFrame, group] : m_allEntryGroups)
        if (group->entry)
            times.emplace(group->entry->globalTime(), group->entry);
    return times;
}

namespace {

// Keeps just the distinct times in ascending order; what comes back with no entries, or past
// either end, is settled by TOCEntryTimes.
TOCEntryTimes entryTimes(std::map<long long, TOCEntryWidget*> const& map) {
    std::set<long long> times;
    for (auto const& entry : map)
        times.insert(entry.first);
    return TOCEntryTimes(std::move(times));
}

} // namespace

long long TOCController::firstTOCEntryTime() const {
    return entryTimes(mapOfTOCTimes()).first();
}
long long TOCController::lastTOCEntryTime() const {
    return entryTimes(mapOfTOCTimes()).last();
}
long long TOCController::nextTOCEntryTime(long long const& time) const {
    return entryTimes(mapOfTOCTimes()).next(time);
}
long long TOCController::previousTOCEntryTime(long long const& time) const {
    return entryTimes(mapOfTOCTimes()).previous(time);
}

// ----- selection of entries --------------------------------------------------------------------------------

namespace {

// A selected entry is described by its key frame, owner and parameter together. When the key frame
// has no group the object is still made, with null for the other two, so callers need no test of
// their own.
SelectedObject selectedEntry(TOCController::GroupMap const& groups,
                             TOCController::KeyFramePtr const& keyFrame) {
    auto const found = groups.find(keyFrame);
    if (found == groups.end())
        return SelectedKeyFrame<std::string>(keyFrame, nullptr, nullptr);
    return SelectedKeyFrame<std::string>(keyFrame, found->second->owner, found->second->parameter);
}

} // namespace

bool TOCController::isSelected(KeyFramePtr keyFrame) const {
    return m_selection && m_selection->selectedSet().count(selectedEntry(m_allEntryGroups, keyFrame)) > 0;
}

void TOCController::select(KeyFramePtr keyFrame) {
    if (m_selection)
        m_selection->selectObject(selectedEntry(m_allEntryGroups, keyFrame));
}

void TOCController::deselectAll() {
    if (m_selection)
        m_selection->deselectAll();
}

void TOCController::deselectAllObjectsOfDifferentType(KeyFramePtr keyFrame) {
    if (m_selection)
        m_selection->deselectAllOfDifferentType(selectedEntry(m_allEntryGroups, keyFrame));
}

// ----- the context menu ------------------------------------------------------------------------------------

void TOCController::renameTOCEntry(KeyFramePtr const& keyFrame) {
    auto const found = m_allEntryGroups.find(keyFrame);
    if (!m_tocEntryController || found == m_allEntryGroups.end())
        return;
    // An editor still open is closed before the new prompt. The prompt gets the owner's time, not
    // ticks, and the cast is there because the groups hold the parameter as const while the prompt
    // takes a writable one.
    m_tocEntryController->closeTOCEntryEditor();
    auto const& group = *found->second;
    m_tocEntryController->promptForTOCEntryTitleAtTime(
        keyFrame->value(), group.owner->fromParameterTime(group.parameter, keyFrame->time()), group.owner,
        std::const_pointer_cast<Parameter<std::string>>(group.parameter));
}

// The key frame passed in is not used: the deletor is applied to the whole selection, so the entry
// has to be selected beforehand, and other selected objects are handed to the deletor too.
void TOCController::deleteTOCEntry(KeyFramePtr const&) {
    if (m_tocEntryController)
        m_tocEntryController->closeTOCEntryEditor();
    // The entries overlapping the hovered one get full text opacity back before the deletion can
    // take the hovered entry away.
    if (m_hoveredEntry)
        setTextOpacityOfOverlappingEntries(m_hoveredEntry, 1.0);
    if (!m_selection)
        return;
    SelectedObjectDeletor deletor(m_project, m_selection, false);
    m_selection->applyOperatorToSelectedObjects(deletor);
}

void TOCController::widgetDeleted(Widget* widget) {
    // The pointer is nulled before the other tentative widgets are removed, so that step does not
    // meet the marker already being deleted.
    if (widget == m_tentativeMarker) {
        m_tentativeMarker = nullptr;
        removeTentativeMarkerWidgets();
    }
    if (widget == m_hoveredEntry)
        m_hoveredEntry = nullptr;
    // Forgotten here, so the destructor does not ask about an address that may by then belong to a
    // new widget.
    m_observedWidgets.erase(widget);
}

} // namespace VtEditor
