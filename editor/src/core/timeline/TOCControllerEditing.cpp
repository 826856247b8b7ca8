// Editing markers on the rail: selecting entries, dragging entries and markers (snapping, limits,
// one undo step per drag), the tentative marker that follows the pointer, adding a marker with a
// click on a rail and moving one between the timeline and a clip.
#include "actionlib/ZuProject.h"
#include "editor/core/application/EditorColorManager.h"
#include "editor/core/commands/MoveParameterKeyFrameCmd.h"
#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/SnapControllerInterface.h"
#include "editor/core/timeline/TOCController.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TOCEntryWidget.h"
#include "editor/core/widgets/TOCMarkerRailWidget.h"
#include "editor/core/widgets/TOCMarkerWidget.h"
#include "editor/core/widgets/TimeScaleControllerInterface.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/RemoveParameterKeyFrameCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/Timeline.h"

#include <algorithm>
#include <limits>

namespace VtEditor {

using namespace VtMediaLib;
using TextParameter = Parameter<std::string>;

namespace {

// A null group gives a selection object without owner or parameter, so the result of a failed
// lookup can be passed in as it is.
SelectedObject entryOf(TOCController::TOCEntryWidgetGroup const* group,
                       TOCController::KeyFramePtr const& keyFrame) {
    return SelectedKeyFrame<std::string>(keyFrame, group ? group->owner : nullptr,
                                         group ? group->parameter : nullptr);
}

} // namespace

// The keyframe's own time belongs to its parameter, so the result takes two steps: ownerTime gives
// the time within the owner, and the owner turns that into global time. A keyframe without a group
// gives 0, which a caller can't tell from an entry at global time 0.
long long TOCController::globalTimeOf(KeyFramePtr const& keyFrame) const {
    auto const found = m_allEntryGroups.find(keyFrame);
    if (found == m_allEntryGroups.end())
        return 0;
    auto const& group = *found->second;
    return RationalUtil::toVtTime(
        group.owner->fromParametricToGlobalTime(SafeRational(ownerTime(group, keyFrame))));
}

// Takes the first group in map order whose entry lies within the tolerance, which need not be the
// closest one. The tolerance is a length of 4 on the time scale turned into time, so it follows
// the zoom. Groups without an entry widget are passed over, and on a miss keyFrame keeps its old
// value.
TOCController::TOCEntryWidgetGroup const* TOCController::tocEntryNearTime(long long globalTime,
                                                                          KeyFramePtr* keyFrame) const {
    long long const tolerance = m_timeScale->durationForLength(4.0);
    for (auto const& [key, group] : m_allEntryGroups) {
        if (!group->entry)
            continue;
        long long const time = group->entry->globalTime();
        if (time >= globalTime - tolerance && time <= globalTime + tolerance) {
            if (keyFrame)
                *keyFrame = key;
            // The group stays owned by m_allEntryGroups, so a caller must copy what it needs
            // before it runs a command that may change the entries.
            return group.get();
        }
    }
    return nullptr;
}

// ----- presses on entries and markers ------------------------------------------------------------------

bool TOCController::commonPress(Widget* widget, MouseEvent* event, KeyFramePtr const& keyFrame,
                                bool onTitle) {
    // Kept in the parent's coordinates because the widget itself moves during the drag: in its own
    // coordinates, a pointer travelling along with it would seem to stand still.
    m_pressPoint = widget->mapToParent(event->pos());
    // With the press point, this is the fixed base from which dragStep works out each target.
    m_pressGlobalTime = globalTimeOf(keyFrame);
    auto const found = m_allEntryGroups.find(keyFrame);
    TOCEntryWidgetGroup const* const group = found == m_allEntryGroups.end() ? nullptr : found->second.get();
    if (group && group->entry)
        group->entry->setThumbnailUpdatesEnabled(false);
    // Makes the next dragStep collect the selected keyframes afresh and leave its first command
    // uncombined.
    m_firstMoveOfPress = true;
    m_entryDragInProgress = true;
    // A double click moves the playhead to the entry and leaves the selection alone. Playback
    // stops first, since it would otherwise carry the playhead on from the new position.
    if (event->clickCount() >= 2) {
        if (m_playState)
            m_playState->stopIfPlaying();
        if (m_playheadData)
            m_playheadData->setPlayheadTime(m_pressGlobalTime);
        if (onTitle)
            renameTOCEntry(keyFrame);
        return true;
    }
    if (!m_selection)
        return true;
    SelectedObject const entry = entryOf(group, keyFrame);
    // Runs whatever modifiers are held, so Shift and Command extend a selection of entries but
    // don't mix entries with objects of another type.
    m_selection->deselectAllOfDifferentType(entry);
    long const modifiers = event->modifiers();
    bool const selected = m_selection->isObjectSelected(entry);
    // A plain press on an entry that is already selected keeps the whole selection, so that
    // several entries can be dragged together. Only a plain press on an unselected entry starts a
    // new selection.
    if (!(modifiers & (ShiftModifier | CommandModifier)) && !selected)
        m_selection->deselectAll();
    // Command toggles the entry. Shift and a plain press both end in selectObject and differ only
    // in the deselectAll above.
    if (modifiers & CommandModifier) {
        if (selected)
            m_selection->deselectObject(entry);
        else
            m_selection->selectObject(entry);
    } else {
        m_selection->selectObject(entry);
    }
    return true;
}

// Title and thumbnail both select and start a drag, but a double click renames only on the title.
// A press elsewhere in the widget returns false and leaves selection and drag state untouched.
bool TOCController::mousePressEvent(TOCEntryWidget* widget, MouseEvent* event) {
    if (widget->titleRect().contains(event->pos()))
        return commonPress(widget, event, widget->keyFrame(), true);
    if (widget->thumbnailRect().contains(event->pos()))
        return commonPress(widget, event, widget->keyFrame(), false);
    return false;
}

bool TOCController::mousePressEvent(TOCMarkerWidget* widget, MouseEvent* event) {
    if (isOpen()) {
        removeTentativeMarkerWidgets();
        return commonPress(widget, event, widget->keyFrame(), false);
    }
    // On a closed rail, markers can be neither selected nor dragged: a double click opens the
    // rail, and a single press is passed on by returning false.
    if (event->clickCount() >= 2 && m_tocEditorOpener) {
        m_tocEditorOpener->openTOC();
        return true;
    }
    return false;
}

// ----- drags
// -------------------------------------------------------------------------------------------------

void TOCController::dragStep(Widget* widget, MouseEvent* event, KeyFramePtr const& keyFrame) {
    if (!m_entryDragInProgress || !keyFrame)
        return;
    // The distance is measured from the press, not from the previous event, so rounding and
    // earlier snapping don't add up over a long drag.
    double const dx = widget->mapToParent(event->pos()).x() - m_pressPoint.x();
    long long target = m_pressGlobalTime + m_timeScale->durationForLength(dx);
    if (target <= 0)
        target = 0;
    // The entry may already have moved in this drag, so only the rest is applied. With a press at
    // 1000, a pointer distance worth 300 and the entry now at 1200, the target is 1300 and the
    // step is 100.
    long long const current = globalTimeOf(keyFrame);
    long long snapped = target;
    // The range has no duration, so a single point is snapped, within a length of 8 turned into
    // time.
    if (m_snapController)
        snapped = m_snapController->snapRangeToGuides(Range<long long>(target, 0), current,
                                                      m_timeScale->durationForLength(8.0), event->modifiers(),
                                                      m_selection, false, {});
    long long const delta = snapped - current;
    if (delta == 0)
        return;
    moveSelectedTOCEntries(SafeRational(delta), m_firstMoveOfPress);
    m_firstMoveOfPress = false;
    widget->raise();
}

void TOCController::mouseDragEvent(TOCEntryWidget* widget, MouseEvent* event) {
    dragStep(widget, event, widget->keyFrame());
}

void TOCController::mouseDragEvent(TOCMarkerWidget* widget, MouseEvent* event) {
    dragStep(widget, event, widget->keyFrame());
}

// Moves the selected entries by one common offset, which keeps their spacing. The offset is first
// cut to what the owners' limits allow, then shortened until no entry lands on an unselected one,
// and only then are the commands run. If nothing is left of it, no command is run.
void TOCController::moveSelectedTOCEntries(SafeRational const& offset, bool first) {
    if (offset == SafeRational(0))
        return;
    // The set is fixed at the first move and reused for the later steps of the same drag, so later
    // calls don't look at the selection to decide what moves.
    if (first) {
        m_draggedKeyFrames.clear();
        for (auto const& [keyFrame, group] : m_allEntryGroups) {
            if (!m_selection || !m_selection->isObjectSelected(entryOf(group.get(), keyFrame)))
                continue;
            m_draggedKeyFrames.push_back(keyFrame);
            if (group->entry) {
                group->entry->setThumbnailUpdatesEnabled(false);
                group->entry->raise();
            }
        }
    }
    // Groups of entries still shown (a dragged keyframe may have gone with an undo meanwhile).
    std::vector<std::pair<KeyFramePtr, std::shared_ptr<TOCEntryWidgetGroup>>> dragged;
    // The shared pointers copied here keep each group alive while the commands below may change
    // m_allEntryGroups.
    for (auto const& keyFrame : m_draggedKeyFrames) {
        auto const found = m_allEntryGroups.find(keyFrame);
        if (found != m_allEntryGroups.end())
            dragged.emplace_back(keyFrame, found->second);
    }
    long long d = RationalUtil::toVtTime(offset);
    // The entry furthest along in the direction of travel goes first, so each one moves into a
    // place already left. With keyframes at 10 and 20 and an offset of 10, 20 goes to 30 before 10
    // goes to 20; the other way round, 10 would hit the one still at 20.
    std::sort(dragged.begin(), dragged.end(), [d](auto const& a, auto const& b) {
        return d > 0 ? b.first->time() < a.first->time() : a.first->time() < b.first->time();
    });
    for (auto const& [keyFrame, group] : dragged) {
        long long const t = ownerTime(*group, keyFrame);
        // No entry may go below time 0 in its owner, and a clip's entry may not pass the clip's
        // last tick. In a clip of duration 100, an entry at 95 cuts an offset of 10 to 4, and that
        // 4 then holds for all the dragged entries.
        d = std::max(d, -t);
        if (auto const* clip = dynamic_cast<Media const*>(group->owner.get()))
            d = std::min(d, clip->trackRange().duration() - 1 - t);
    }
    // Each collision brings the offset one tick nearer to 0 and starts the check over, because
    // entries that passed before must be tested with the new offset. The loop ends at 0 at the
    // latest. Only the landing places count, so entries can be dragged past one another.
    for (bool restart = true; restart && d != 0;) {
        restart = false;
        for (auto const& [keyFrame, group] : dragged) {
            // Keyframes are looked up in parameter time, so the offset is converted for each owner
            // and parameter before it is added.
            Range<RationalTime> const span = group->owner->toParameterTimeRange(
                group->parameter, Range<SafeRational>(SafeRational(0), SafeRational(d)));
            RationalTime const moved = keyFrame->time() + span.duration();
            if (!group->parameter->hasKeyFrameAtTime(moved))
                continue;
            KeyFramePtr const there = group->parameter->keyframeAtTime(moved);
            auto const thereGroup = m_allEntryGroups.find(there);
            // A selected keyframe at the landing place is no obstacle, as it is expected to move
            // away by the same offset.
            if (m_selection &&
                m_selection->isObjectSelected(entryOf(
                    thereGroup == m_allEntryGroups.end() ? nullptr : thereGroup->second.get(), there)))
                continue;
            d += d > 0 ? -1 : 1;
            restart = true;
            break;
        }
    }
    if (d == 0)
        return;
    // With first set, the first command stays on its own and each later one is combined with the
    // command before it. On later steps even the first is combined, which joins the step to the
    // drag so far.
    bool firstCommand = first;
    for (auto const& [keyFrame, group] : dragged) {
        long long const t = ownerTime(*group, keyFrame);
        m_project->execute(MoveParameterKeyFrameCmd<TextParameter>::create(
            group->owner, group->parameter, SafeRational(t), SafeRational(t + d)));
        if (!firstCommand)
            m_project->combineLastCommands();
        firstCommand = false;
    }
}

void TOCController::tocDragEnded() {
    for (auto const& keyFrame : m_draggedKeyFrames) {
        auto const found = m_allEntryGroups.find(keyFrame);
        if (found != m_allEntryGroups.end() && found->second->entry)
            found->second->entry->setThumbnailUpdatesEnabled(true);
    }
    // The pressed entry got its thumbnails switched off too.
    if (m_snapController)
        m_snapController->hideGuides();
    // From here on, mouseMoveEvent shows the tentative marker on the rails again.
    m_entryDragInProgress = false;
    // Finds entries outside m_draggedKeyFrames too, such as one that was pressed but not moved. It
    // skips them during playback, and skips those faded out by a clip drag.
    for (auto const& [keyFrame, group] : m_allEntryGroups)
        if (group->entry && !group->entry->thumbnailUpdatesEnabled() &&
            !(m_playState && m_playState->isPlaying()) && !m_hiddenEntries.count(group->entry))
            group->entry->setThumbnailUpdatesEnabled(true);
    resizeTOCEntries();
}

void TOCController::mouseReleaseEvent(TOCEntryWidget*, MouseEvent*) {
    tocDragEnded();
}

void TOCController::mouseReleaseEvent(TOCMarkerWidget*, MouseEvent*) {
    tocDragEnded();
}

// ----- the entries area
// -------------------------------------------------------------------------------------

bool TOCController::mousePressEvent(DecoratedWidget*, MouseEvent*) {
    // Presses here are left to others; the area is used only for hovering, in the mouseMoveEvent
    // for DecoratedWidget.
    return false;
}
void TOCController::mouseDragEvent(DecoratedWidget*, MouseEvent*) {}
void TOCController::mouseReleaseEvent(DecoratedWidget*, MouseEvent*) {}

// ----- the rails ------------------------------------------------------------------------------------------

void TOCController::removeTentativeMarkerWidgets() {
    if (m_tentativeMarker) {
        m_observedWidgets.erase(m_tentativeMarker);
        TOCMarkerWidget* const marker = m_tentativeMarker;
        m_tentativeMarker = nullptr;
        // The parent may have taken the widget down already, so the pointer is used only while
        // isLiveWidget confirms it.
        if (Widget::isLiveWidget(marker)) {
            marker->removeObserver(this);
            Widget::deleteWidget(marker);
        }
    }
    if (m_tentativeLine) {
        DecoratedWidget* const line = m_tentativeLine;
        m_tentativeLine = nullptr;
        if (Widget::isLiveWidget(line))
            Widget::deleteWidget(line);
    }
}

// Creates the marker and its line on the first move over a rail and then only repositions them.
// Positions are worked out along the rail, but nearness is tested in global time, since entries of
// the timeline and of clips have only that in common.
void TOCController::mouseMoveEvent(TOCMarkerRailWidget* rail, MouseEvent* event) {
    if (m_entryDragInProgress || !isOpen())
        return;
    if (!m_tentativeMarker) {
        m_tentativeMarker = m_factory->createTOCMarkerWidget(Rect(0, 0, 15, 15), rail, nullptr);
        m_tentativeMarker->setIsMediaTOCMarker(rail->media() != nullptr);
        m_tentativeMarker->setOpacity(0.5);
        m_tentativeMarker->addObserver(this);
        m_observedWidgets.insert(m_tentativeMarker);
    }
    // The line hangs from the parent of m_tocWidget instead of the rail, so it needs a coordinate
    // conversion of its own at the end. Without that parent there is no line.
    Widget* const lineParent = m_tocWidget->parent();
    if (!m_tentativeLine && lineParent) {
        m_tentativeLine =
            m_factory->createDecoratedWidget(Rect(0, 0, 1, lineParent->height() - 15), lineParent);
        Color color = rail->media() ? EditorColorManager::mediaTOCLineColor()
                                    : EditorColorManager::projectTOCLineColor();
        // An alpha of 64 out of 255 makes the line about a quarter opaque, to set it apart from
        // the lines of real entries.
        color = Color(color.red(), color.green(), color.blue(), 64);
        m_tentativeLine->addDecoration(
            m_factory->createGradientDecoration(color, color, 90.0, Rect(0, 0, 0, 0)));
        setTOCLineClipRect(m_tentativeLine, lineParent);
    }
    // Keeps the tentative marker beneath the other widgets on its rail, so it doesn't cover a real
    // marker.
    m_tentativeMarker->lower();
    double x = event->pos().x();
    std::shared_ptr<Parametric const> const owner =
        rail->media() ? std::static_pointer_cast<Parametric const>(rail->media())
                      : std::static_pointer_cast<Parametric const>(m_project->timeline());
    long long const pointerTime = RationalUtil::toVtTime(
        owner->fromParametricToGlobalTime(SafeRational(m_timeScale->durationForLength(x))));
    KeyFramePtr nearKeyFrame;
    TOCEntryWidgetGroup const* const near = tocEntryNearTime(pointerTime, &nearKeyFrame);
    if (near) {
        // The marker jumps to the entry's exact position, converted into this rail's own time
        // because the entry may belong to another owner.
        x = positionOf(RationalUtil::toVtTime(
            owner->fromGlobalToParametricTime(SafeRational(near->entry->globalTime()))));
        // No second line is drawn next to an entry. The marker is hidden only if the entry belongs
        // to this rail; for another owner's entry, a click moves that entry here.
        if (m_tentativeLine)
            m_tentativeLine->hide();
        if (near->owner == owner)
            m_tentativeMarker->hide();
    } else {
        long long const playhead = m_playheadData ? m_playheadData->playheadTime() : 0;
        // Away from entries, the marker is drawn at the playhead if that is within a length of 4.
        if (m_playheadData && std::llabs(pointerTime - playhead) <= m_timeScale->durationForLength(4.0))
            x = positionOf(RationalUtil::toVtTime(owner->fromGlobalToParametricTime(SafeRational(playhead))));
        if (m_tentativeLine)
            m_tentativeLine->show();
        m_tentativeMarker->show();
    }
    if (m_tentativeMarker->parent() != rail)
        m_tentativeMarker->setParent(rail);
    Rect geometry = m_tentativeMarker->geometry();
    // Centres the marker on x: at a width of 15, an x of 100 puts the left edge at 92.5.
    geometry.moveTo(x - geometry.width() / 2, geometry.y());
    m_tentativeMarker->setGeometry(geometry);
    if (m_tentativeLine) {
        Rect line = m_tentativeLine->geometry();
        line.moveTo(m_tentativeLine->parent()->mapFromGlobal(rail->mapToGlobal(Point(x, 0))).x(), line.y());
        m_tentativeLine->setGeometry(line);
    }
}

// The widgets are deleted and not just hidden, because the marker's kind and the line's colour are
// chosen only when they are created.
void TOCController::mouseExitEvent(TOCMarkerRailWidget*, MouseEvent*) {
    removeTentativeMarkerWidgets();
}

// A rail press is complete once mousePressEvent returns, so dragging and releasing have nothing
// left to do.
void TOCController::mouseDragEvent(TOCMarkerRailWidget*, MouseEvent*) {}
void TOCController::mouseReleaseEvent(TOCMarkerRailWidget*, MouseEvent*) {}

bool TOCController::mousePressEvent(TOCMarkerRailWidget* rail, MouseEvent* event) {
    std::shared_ptr<Parametric const> owner;
    std::shared_ptr<TextParameter const> parameter;
    long long limit = std::numeric_limits<long long>::max();
    // The rail's clip, or the timeline if it has none, becomes the owner. Only a clip sets a
    // limit: its last tick, which is 49 for a duration of 50. A clip that isn't a MediaFaces has
    // no parameter to write to, so the press is taken without effect.
    if (auto const clip = rail->media()) {
        auto const* faces = dynamic_cast<MediaFaces const*>(clip.get());
        if (!faces)
            return true;
        owner = clip;
        parameter = faces->toc();
        limit = clip->trackRange().duration() - 1;
    } else {
        owner = m_project->timeline();
        parameter = std::as_const(*m_project->timeline()).toc();
    }
    long long const pointerTicks = m_timeScale->durationForLength(event->pos().x());
    long long const pointerTime =
        RationalUtil::toVtTime(owner->fromParametricToGlobalTime(SafeRational(pointerTicks)));
    KeyFramePtr nearKeyFrame;
    TOCEntryWidgetGroup const* const near = tocEntryNearTime(pointerTime, &nearKeyFrame);

    if (near && near->owner != owner) {
        // The entry changes owner at the same global time, kept inside the new owner's span.
        long long const ownTime = std::clamp(RationalUtil::toVtTime(owner->fromGlobalToParametricTime(
                                                 SafeRational(near->entry->globalTime()))),
                                             0LL, limit);
        // The new owner already has a keyframe at that time, so the old entry stays where it is.
        if (owner->parameterHasKeyFrameAtTime(parameter, SafeRational(ownTime)))
            return true;
        // Owner, parameter, title and time are copied now, because the group behind near may be
        // gone once the remove command has run.
        auto const nearOwner = near->owner;
        auto const nearParameter = near->parameter;
        std::string const title = nearKeyFrame->value();
        long long const nearOwnerTime = ownerTime(*near, nearKeyFrame);
        // Saved before the entry is deselected, so that undo brings back the selection as it was
        // before the click.
        SaveSelectionCmd::saveStateWithoutCombine(m_project, m_selection, SaveSelectionCmd::RestoreOnUndo);
        SelectedObject const nearEntry = entryOf(near, nearKeyFrame);
        bool const wasSelected = m_selection && m_selection->isObjectSelected(nearEntry);
        if (wasSelected)
            m_selection->deselectObject(nearEntry);
        m_project->execute(RemoveParameterKeyFrameCmd<TextParameter>::create(nearOwner, nearParameter,
                                                                             SafeRational(nearOwnerTime)));
        // Joins the removal to the saved selection; the second call below joins the addition too,
        // so one undo reverts the whole move.
        m_project->combineLastCommands();
        m_project->execute(AddParameterKeyFrameCmd<TextParameter>::create(owner, parameter,
                                                                          SafeRational(ownTime), title, 0));
        m_project->combineLastCommands();
        if (wasSelected) {
            // Adding creates a keyframe under the new owner, so it has to be fetched again before
            // it can be selected. The lookup needs parameter time, hence the conversion.
            KeyFramePtr const moved =
                parameter->keyframeAtTime(owner->toParameterTime(parameter, SafeRational(ownTime)));
            m_selection->selectObject(SelectedKeyFrame<std::string>(moved, owner, parameter));
        }
        return true;
    }

    removeTentativeMarkerWidgets();
    std::string const title = Localizer::localizeString("Marker", "Marker");
    // In a clip, a click beyond the end is pulled back to the last tick; on the timeline the limit
    // has no effect.
    long long const time = std::min(pointerTicks, limit);
    if (owner->parameterHasKeyFrameAtTime(parameter, SafeRational(time)))
        return true;
    m_project->execute(
        AddParameterKeyFrameCmd<TextParameter>::create(owner, parameter, SafeRational(time), title, 0));
    // The marker already exists under its default title when the prompt opens, and the prompt
    // finds it by owner, parameter and time.
    if (m_tocEntryController)
        m_tocEntryController->promptForTOCEntryTitleAtTime(title, SafeRational(time), owner,
                                                           std::const_pointer_cast<TextParameter>(parameter));
    return true;
}

} // namespace VtEditor
