/*
 * Each mouse move of an action drag goes through updateDraggedAction, which turns timeline times
 * into clip time and then merges with an action under the mouse, places a new one or moves the one
 * already placed. adjustActionTime picks the start and adjustActionDuration then cuts the length
 * to the gap found there, so they run in that order. The shared state is the placed action's add
 * command, its clip, the merged action and an add command per mirrored clip. Project edits are
 * combined with the command before them, so the drag's undo step must be open first. Afterwards
 * reset keeps the result, while removeActions undoes it.
 */
#include "editor/core/dragndrop/DraggedActionApplier.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/AddActionCmd.h"
#include "actionlib/commands/CommandListCmd.h"
#include "actionlib/commands/MoveActionCmd.h"
#include "actionlib/commands/TrimActionEndCmd.h"
#include "actionlib/commands/UndoCmd.h"
#include "editor/core/mediafilters/ActionFilter.h"
#include "editor/core/project/TransientAttributeManager.h"
#include "editor/core/selection/SelectedObject.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/widgets/MediaWidget.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/timeline/Media.h"

#include <algorithm>

namespace VtEditor {

namespace {

using VtMediaLib::SafeRational;
using VtMediaLib::RationalUtil::toVtTime;
using TickRange = VtMediaLib::Range<long long>;

SafeRational startOf(DraggedActionApplier::ActionPtr const& action) {
    return action->parametricTimeRange().start();
}
SafeRational durationOf(DraggedActionApplier::ActionPtr const& action) {
    return action->parametricTimeRange().duration();
}
SafeRational endOf(DraggedActionApplier::ActionPtr const& action) {
    return startOf(action) + durationOf(action);
}
// Both ends count as inside: an action from 500 to 800 still holds 800, so a neighbour has to
// start at 801. The one-tick gaps in the placement code follow from this.
bool within(SafeRational const& value, DraggedActionApplier::ActionPtr const& action) {
    return startOf(action) <= value && value <= endOf(action);
}

void clearHighlight(DraggedActionApplier::ActionPtr const& action) {
    if (!action)
        return;
    if (auto const attribute = TransientAttributeManager::instance().boolAttribute(action, "hilight"))
        attribute->setValue(false);
}

// Hands back a copy, so callers can go on walking the list while their commands add or undo
// actions. A clip without a list gives an empty one.
DraggedActionApplier::ActionList actionsOf(std::shared_ptr<ZuMediaLib::ActionBin const> const& bin,
                                           DraggedActionApplier::MediaPtr const& clip) {
    auto const actions = bin->mediasActions(clip);
    return actions ? *actions : DraggedActionApplier::ActionList();
}

// `delta` is the target start minus the present start, in ticks, so it is negative for a move to
// the left.
std::shared_ptr<ZuMediaLib::ZuCommand> createMoveActionCmd(DraggedActionApplier::ActionPtr const& action,
                                                           long long delta) {
    auto list = ZuMediaLib::CommandListCmd::create();
    list->addCommand(ZuMediaLib::MoveActionCmd::create(action, SafeRational(delta)));
    return list;
}

long long lengthOf(DraggedActionApplier::MediaPtr const& clip) {
    return clip->trackRange().duration();
}

} // namespace

DraggedActionApplier::DraggedActionApplier(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                           TimelineControllerInterface* timeline)
    : m_project(std::move(project)), m_timelineController(timeline) {}

// No command is undone here; letting go of the add commands only gives up the means to take the
// actions away. The highlight has to be cleared while the merged action is still known.
void DraggedActionApplier::reset() {
    clearHighlight(m_mergedAction);
    m_mediaWithAction.reset();
    m_mergedAction.reset();
    m_addCommand.reset();
    m_otherMediaCommands.clear();
}

// The action is asked of the command each time instead of being stored, so after a hop, which
// swaps m_addCommand, callers get the new one.
DraggedActionApplier::ActionPtr DraggedActionApplier::placedAction() const {
    return m_addCommand ? m_addCommand->createdAction() : nullptr;
}

// A placed action wins even when a merge is recorded as well. Falling back to the merged one also
// turns its highlight off, so this is not a pure query.
DraggedActionApplier::ActionPtr DraggedActionApplier::appliedAction() {
    if (ActionPtr const placed = placedAction())
        return placed;
    clearHighlight(m_mergedAction);
    return m_mergedAction;
}

// A command that failed leaves nothing new to combine; combining anyway would join commands that
// were there before.
void DraggedActionApplier::executeAndCombineZuCommand(std::shared_ptr<ZuMediaLib::ZuCommand> const& command) {
    if (m_project->zuExecute(command))
        m_project->combineLastCommands();
}

void DraggedActionApplier::setThumbnailFade(MediaPtr const& clip, bool on) {
    MediaWidget* const widget = m_timelineController->mediaWidgetForMedia(clip);
    if (!widget)
        return;
    if (on)
        widget->enableThumbnailFadeFlag(DraggedActionApplier::actionDragFadeFlag);
    else
        widget->disableThumbnailFadeFlag(DraggedActionApplier::actionDragFadeFlag);
}

// Looks for an action of the clip that holds the probe, leaving out the dragged one, which would
// otherwise merge with itself. A hit is only recorded, without any command, and tells the caller
// to skip placing. Without a hit an earlier merge is forgotten.
bool DraggedActionApplier::mergeAction(long long probe,
                                       std::shared_ptr<ZuMediaLib::ActionBin const> const& bin,
                                       MediaPtr const& clip) {
    ActionPtr const placed = placedAction();
    for (ActionPtr const& action : actionsOf(bin, clip)) {
        if (action == placed || !within(SafeRational(probe), action))
            continue;
        if (action != m_mergedAction) {
            unmergeAction();
            m_mediaWithAction = clip;
            m_mergedAction = action;
        }
        return true;
    }
    unmergeAction();
    return false;
}

// Both the clip and the command are needed for the first undo: a mere merge sets the clip but has
// no command, so there is nothing to take back. The merged action itself stays recorded.
void DraggedActionApplier::removeActions() {
    if (m_mediaWithAction && m_addCommand) {
        clearHighlight(m_mergedAction);
        executeAndCombineZuCommand(ZuMediaLib::UndoCmd::zuCreate(m_addCommand));
    }
    m_mediaWithAction.reset();
    m_addCommand.reset();
    for (auto const& [clip, command] : m_otherMediaCommands) {
        // An empty entry stands for a clip whose copy was undone earlier in the drag; it must not
        // be undone twice.
        if (command)
            executeAndCombineZuCommand(ZuMediaLib::UndoCmd::zuCreate(command));
    }
    m_otherMediaCommands.clear();
}

// Expects the actions in time order, since the loop stops at the first one in the way and
// `previous` stands for the neighbour on the left. The start returned may have less room after it
// than the duration needs, so adjustActionDuration has to follow.
long long DraggedActionApplier::adjustActionTime(long long start, long long probe, ActionPtr const& skipped,
                                                 long long duration, ActionList const& actions,
                                                 long long length) {
    long long t = start;
    // Keeps the end one tick short of the clip's end. On a clip of 1000 ticks, a duration of 300
    // wished at 800 starts at 699 and ends at 999. An action longer than the clip starts at 0.
    if (t + duration >= length - 1)
        t = std::max(length - duration - 1, 0LL);
    ActionPtr previous;
    for (ActionPtr const& action : actions) {
        if (action == skipped)
            continue;
        // An action under the probe does not push the start away; it only serves as the left
        // neighbour for the next ones.
        if (within(SafeRational(probe), action)) {
            previous = action;
            continue;
        }
        // The start lies inside this action, so it goes right behind it: 600 within 500 to 800
        // becomes 801. Later actions are not looked at; running into one of them is left to the
        // duration cut.
        if (within(SafeRational(t), action)) {
            t = toVtTime(endOf(action) + SafeRational(1));
            break;
        }
        // The start is free but the end runs into this action, so the start slides left. With a
        // duration of 300 and an action from 500, a start of 300 becomes 199. If the previous
        // action ends at 250, 199 would overlap it, so the start becomes 251 and the length has to
        // shrink.
        if (SafeRational(t + duration) >= startOf(action) && SafeRational(t) <= endOf(action)) {
            t = toVtTime(startOf(action) - SafeRational(duration) - SafeRational(1));
            if (previous && SafeRational(t) <= endOf(previous))
                t = toVtTime(endOf(previous) + SafeRational(1));
            break;
        }
        previous = action;
    }
    return std::max(t, 0LL);
}

// Cuts only at actions that begin after `start`; a start inside an action is not noticed, which is
// why adjustActionTime comes first.
long long DraggedActionApplier::adjustActionDuration(long long start, long long duration,
                                                     ActionList const& actions, long long length,
                                                     ActionPtr const& skipped) {
    long long d = duration;
    if (start + d > length && start < length)
        d = length - start;
    // From 251 with 300 ticks and an action at 500, the end at 551 is pulled back to 499, leaving
    // 248. The scan starts over after each cut, so the list's order does not matter, and it
    // terminates because the shortened range no longer reaches the action that cut it. Nothing may
    // be left, which the caller has to check.
    for (bool found = true; found;) {
        found = false;
        for (ActionPtr const& action : actions) {
            if (action == skipped)
                continue;
            if (SafeRational(start) < startOf(action) && SafeRational(start + d) >= startOf(action)) {
                d = toVtTime(startOf(action) - SafeRational(1)) - start;
                found = true;
                break;
            }
        }
    }
    return d;
}

bool DraggedActionApplier::updateDraggedAction(ZuMediaLib::ActionDescription const& description,
                                               long long duration,
                                               std::shared_ptr<ZuMediaLib::ActionBin const> const& bin,
                                               MediaPtr const& clip, long long startTime, long long mouseTime,
                                               long modifiers, ClipTest const& clipTest) {
    bool const accepted = ActionFilter(description, bin, m_project).acceptsMedia(clip);
    long long const trackStart = clip->trackRange().start();
    // `startTime` is where the action is to end, so the duration comes off to get its start, and
    // the track start comes off to get clip time. With the clip at 1000, a duration of 300 and a
    // `startTime` of 1500, the wished start is 200. The probe is shifted the same way, so both can
    // be compared with the clip's actions.
    long long const wished = std::max(startTime - duration - trackStart, 0LL);
    long long const probe = std::max(mouseTime - duration - trackStart, 0LL);
    bool taken = accepted;
    // A clip that refuses the action only ends the merge; an action placed earlier is left where
    // it is.
    if (!accepted) {
        if (m_mergedAction)
            unmergeAction();
    } else {
        // On entering another clip, the placed action and its copies go before anything is put on
        // the new one. The fade is switched off first because removeActions forgets the clip.
        if (m_mediaWithAction && m_mediaWithAction != clip && placedAction()) {
            setThumbnailFade(m_mediaWithAction, false);
            removeActions();
        }
        if (!mergeAction(probe, bin, clip)) {
            setThumbnailFade(clip, true);
            ActionList const actions = actionsOf(bin, clip);
            long long const length = lengthOf(clip);
            ActionPtr const placed = m_mediaWithAction ? placedAction() : nullptr;
            // Where no room is left inside the clip (a start pushed past an action to the clip's end,
            // or a gap too short for a tick), nothing is placed or moved.
            auto const fits = [length](long long start, long long span) {
                return start >= 0 && span > 0 && start + span <= length;
            };
            if (!placed) {
                long long const t = adjustActionTime(wished, probe, nullptr, duration, actions, length);
                long long const d1 = adjustActionDuration(t, duration, actions, length, nullptr);
                if (fits(t, d1)) {
                    m_addCommand = ZuMediaLib::AddActionCmd::create(clip, bin, description, SafeRational(t),
                                                                    SafeRational(d1));
                    executeAndCombineZuCommand(m_addCommand);
                    m_mediaWithAction = clip;
                } else {
                    taken = false;
                }
            } else if (SafeRational(wished) != startOf(placed)) {
                long long t = adjustActionTime(wished, probe, placed, duration, actions, length);
                long long const d1 = adjustActionDuration(t, duration, actions, length, placed);
                if (fits(t, d1)) {
                    // Shortening comes before the move, so that the action does not arrive too
                    // long for its new gap; lengthening waits until after it. The command takes
                    // the amount to cut from the end: going from 300 to 248 is 52.
                    if (SafeRational(d1) < durationOf(placed))
                        executeAndCombineZuCommand(ZuMediaLib::TrimActionEndCmd::create(
                            placed, SafeRational(toVtTime(durationOf(placed)) - d1)));
                    // The dragged action and its copies are left out of the guides, as the action
                    // would otherwise snap to its own edges or those of its mirror images.
                    SelectedObjectSet leftOut;
                    for (auto const& [other, command] : m_otherMediaCommands) {
                        if (command)
                            leftOut.insert(SelectedObject(command->createdAction()));
                    }
                    leftOut.insert(SelectedObject(placed));
                    long long const leftward = SafeRational(t) < startOf(placed) ? 1 : 0;
                    // The snap distance is in pixels, so it is turned into ticks at the timeline's
                    // present scale.
                    long long const threshold =
                        m_timelineController->durationForLength(double(m_snapDistance));
                    // Snapping works in timeline time: the track start is added for the call and
                    // taken off its result.
                    long long p =
                        m_timelineController->snapRangeToGuides(TickRange(t + trackStart, duration), leftward,
                                                                threshold, modifiers, leftOut, false, {}) -
                        clip->trackRange().start();
                    // Holds the snapped end off the clip's end, as adjustActionTime does: with a
                    // length of 1000 and a duration of 300, 700 becomes 699.
                    if (p + duration >= length)
                        p -= 1;
                    TickRange const snapped(p, duration);
                    // A snap that would overlap another action, or come too close to one, is
                    // dropped, and the unsnapped start and length stand. The tests reach one tick
                    // past both ends: snapped to 200 with 300 ticks, an action starting at 501
                    // still counts as near.
                    bool const near = std::any_of(actions.begin(), actions.end(), [&](ActionPtr const& x) {
                        if (x == placed)
                            return false;
                        TickRange const r(toVtTime(startOf(x)), toVtTime(durationOf(x)));
                        return r.intersects(snapped) || r.containsIncludingEndPoints(p + duration + 1) ||
                               r.containsIncludingEndPoints(p - 1);
                    });
                    long long d2 = d1;
                    if (!near) {
                        t = p;
                        d2 = adjustActionDuration(p, d1, actions, length, placed);
                    }
                    moveOrHopAction(description, placed, bin, t - toVtTime(startOf(placed)));
                    // Asked for again because a hop replaces the action that `placed` points to.
                    ActionPtr const moved = placedAction();
                    // Gives back length lost in a tight gap once there is room again. A negative
                    // amount lengthens: from 248 to 300 it is -52.
                    if (d2 > 0 && SafeRational(d2) > durationOf(moved))
                        executeAndCombineZuCommand(ZuMediaLib::TrimActionEndCmd::create(
                            moved, SafeRational(toVtTime(durationOf(moved)) - d2)));
                }
            }
        }
    }
    // Comes last so that the copies follow the final position. With only a merge there is no
    // placed action, and the call returns at once.
    updateOtherMediasActions(clip, placedAction(), description, bin, clipTest);
    return taken;
}

// Slides the action by `delta` when the way is free, otherwise removes it and adds a new one at
// the target. The way is everything from the leftmost start to the rightmost end: an action from
// 100 to 400 moved by 500 sweeps 100 to 900, so one from 450 to 550 makes it hop.
void DraggedActionApplier::moveOrHopAction(ZuMediaLib::ActionDescription const& description,
                                           ActionPtr const& action,
                                           std::shared_ptr<ZuMediaLib::ActionBin const> const& bin,
                                           long long delta) {
    SafeRational const from = std::min(startOf(action), startOf(action) + SafeRational(delta));
    SafeRational const to = std::max(endOf(action), endOf(action) + SafeRational(delta));
    TickRange const swept(toVtTime(from), toVtTime(to - from));
    MediaPtr const clip = action->parametric();
    ActionList const actions = actionsOf(bin, clip);
    bool const hop = std::any_of(actions.begin(), actions.end(), [&](ActionPtr const& x) {
        if (x == action)
            return false;
        TickRange const r(toVtTime(startOf(x)), toVtTime(durationOf(x)));
        return r.intersection(swept).duration() > 0;
    });
    if (hop) {
        // The start and length are still read from `action` after this undo; the caller's pointer
        // keeps that object alive. m_addCommand must be replaced too, as later moves and
        // removeActions work through it.
        executeAndCombineZuCommand(ZuMediaLib::UndoCmd::zuCreate(m_addCommand));
        m_addCommand = ZuMediaLib::AddActionCmd::create(clip, bin, description,
                                                        SafeRational(toVtTime(startOf(action)) + delta),
                                                        SafeRational(toVtTime(durationOf(action))));
        executeAndCombineZuCommand(m_addCommand);
    } else {
        executeAndCombineZuCommand(createMoveActionCmd(action, delta));
    }
}

// Mirrors the placed action only while its clip is part of the selection. Each other selected clip
// that passes the filter and the optional test gets, keeps or loses its copy on its own, depending
// on the room it has.
void DraggedActionApplier::updateOtherMediasActions(MediaPtr const& clip, ActionPtr const& action,
                                                    ZuMediaLib::ActionDescription const& description,
                                                    std::shared_ptr<ZuMediaLib::ActionBin const> const& bin,
                                                    ClipTest const& clipTest) {
    auto const selection = m_timelineController->selectedObjects();
    if (!selection || !action || !selection->isMediaSelected(clip))
        return;
    ActionFilter const filter(description, bin, m_project);
    for (MediaPtr const& other : selection->selectedMediaList(false)) {
        if (other == clip || !filter.acceptsMedia(other) || (clipTest && !clipTest(other)))
            continue;
        // Goes through timeline time, so the copy lines up with the dragged action on screen
        // although the clips start at different places.
        long long const t =
            toVtTime(other->fromGlobalToParametricTime(clip->fromParametricToGlobalTime(startOf(action))));
        auto const found = m_otherMediaCommands.find(other);
        std::shared_ptr<ZuMediaLib::AddActionCmd> const command =
            found != m_otherMediaCommands.end() ? found->second : nullptr;
        ActionPtr const copy = command ? command->createdAction() : nullptr;
        TickRange const wanted(t, toVtTime(durationOf(action)));
        ActionList const actions = actionsOf(bin, other);
        // The copy itself is left out of the overlap test, since it would otherwise block its own
        // small moves.
        bool const fits =
            t >= 0 && t < lengthOf(other) &&
            std::none_of(actions.begin(), actions.end(), [&](ActionPtr const& x) {
                if (x == copy)
                    return false;
                return TickRange(toVtTime(startOf(x)), toVtTime(durationOf(x))).intersects(wanted);
            });
        if (fits && copy) {
            if (toVtTime(startOf(copy)) != t)
                executeAndCombineZuCommand(createMoveActionCmd(copy, t - toVtTime(startOf(copy))));
        } else if (fits) {
            auto const add = ZuMediaLib::AddActionCmd::create(other, bin, description, SafeRational(t),
                                                              SafeRational(toVtTime(durationOf(action))));
            executeAndCombineZuCommand(add);
            m_otherMediaCommands[other] = add;
        } else if (command) {
            // No room here any more: the copy is undone, and the emptied entry lets a later move
            // that fits add a fresh one.
            executeAndCombineZuCommand(ZuMediaLib::UndoCmd::zuCreate(command));
            m_otherMediaCommands[other] = nullptr;
        }
    }
}

} // namespace VtEditor
