/*
 * Puts a modifier on clips during a drag and takes it off again, through undoable commands that
 * are combined as they run. For an effect, the drag object tests the clip, inserts a clone of its
 * template into a free range and remembers that clone per clip, because removal and the "already
 * there" test need the same object. Clip speed needs no such memory: the clip's own boolean
 * attribute holds the whole state.
 */
#include "editor/core/dragndrop/EffectDragObject.h"

#include "editor/core/commands/InsertEffectByNameCmd.h"
#include "editor/core/mediafilters/EffectFilter.h"
#include "editor/core/mediafilters/ScreenRecordingFilter.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/timeline/EffectUtil.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/RemoveEffectCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/Effectable.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

namespace {

// Gives null for a clip that takes no effects.
std::shared_ptr<VtMediaLib::Effectable const>
effectableOf(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    return std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip);
}

} // namespace

EffectDragObject::EffectDragObject(DragController* controller, EffectPtr effect, ProjectPtr project)
    : DispatchedDragObject(controller, nullptr, std::move(project), Point(0, 0), true),
      m_effect(std::move(effect)) {}

bool EffectDragObject::isScreenEffect() const {
    return VtMediaLib::EffectLibrary::instance().isScreenRecordingEffect(m_effect->name());
}

bool EffectDragObject::isCursorEffect() const {
    return VtMediaLib::EffectLibrary::instance().isCursorEffectName(m_effect->name());
}

bool EffectDragObject::isAudioEffect() const {
    return VtMediaLib::EffectLibrary::instance().isAudioEffectName(m_effect->name());
}

bool EffectDragObject::isVisualEffect() const {
    return VtMediaLib::EffectLibrary::instance().isVisualEffectName(m_effect->name());
}

bool EffectDragObject::isMediaModifiableAtTime(MediaPtr const& clip, long long time) const {
    if (!clip || !EffectFilter(m_effect, time, false).acceptsMedia(clip))
        return false;
    // Effects of these two kinds must pass a second filter, besides the general one above.
    if ((isScreenEffect() || isCursorEffect()) && !ScreenRecordingFilter().acceptsMedia(clip))
        return false;
    auto const range = clip->trackRange();
    auto const hole = EffectUtil::findBestHole(clip, m_effect, m_effect->name(), time);
    // The track range is half open: with a range from 100 to 200, time 199 is inside and 200 is
    // not. A hole of zero length means there is no room.
    if (range.start() <= time && time < range.end() && hole.duration() != VtMediaLib::RationalTime(0))
        return true;
    // Without a usable hole at that time, the clip is still accepted as long as it carries no
    // effect of the same name.
    for (auto const& other : EffectUtil::effectsOfMedia(clip)) {
        if (other->name() == m_effect->name())
            return false;
    }
    return true;
}

bool EffectDragObject::addModifierToMedia(MediaPtr const& clip, long long time,
                                          EditedProject const& project) const {
    std::shared_ptr<VtMediaLib::Effect> copy(m_effect->clone());
    // The range is set before the insertion, so the effect enters the clip already in its place.
    copy->setParameterRange(EffectUtil::findBestHole(clip, m_effect, m_effect->name(), time));
    // A later add to the same clip replaces this entry, so the map knows the latest copy only.
    m_appliedEffects[clip] = copy;
    executeAndCombine(project, InsertEffectByNameCmd::create(effectableOf(clip), copy));
    return true;
}

// Needs an earlier addModifierToMedia for the clip, whose remembered copy is the one removed.
void EffectDragObject::removeModifierFromMedia(MediaPtr const& clip, EditedProject const& project) const {
    executeAndCombine(project,
                      VtMediaLib::RemoveEffectCmd::create(effectableOf(clip), m_appliedEffects[clip]));
}

bool EffectDragObject::isMediaEffectedAtTime(MediaPtr const& clip, long long time) const {
    // Looking up an unknown clip creates an empty entry, which the null check below treats as not
    // effected.
    std::shared_ptr<VtMediaLib::Effect> const applied = m_appliedEffects[clip];
    if (!applied)
        return false;
    auto const hole = EffectUtil::findBestHole(clip, applied, applied->name(), time);
    auto const range = applied->parameterRange();
    // The effect counts as present when the best hole for this time is the range the copy has. For
    // a copy at 40 with length 20, a hole at 40 of length 20 answers true and one at 80 answers
    // false.
    return hole.start() == range.start() && hole.duration() == range.duration();
}

ClipSpeedDragObject::ClipSpeedDragObject(DragController* controller, ProjectPtr project)
    : DispatchedDragObject(controller, nullptr, std::move(project), Point(0, 0), true) {}

// The time plays no part, as the attribute covers the whole clip. This is the exact opposite of
// isMediaEffectedAtTime, so a clip can take the modifier only while it is off.
bool ClipSpeedDragObject::isMediaModifiableAtTime(MediaPtr const& clip, long long) const {
    return !ClipSpeedUtil::clipSpeedAttributeForMedia(clip)->value();
}

bool ClipSpeedDragObject::isMediaEffectedAtTime(MediaPtr const& clip, long long) const {
    return ClipSpeedUtil::clipSpeedAttributeForMedia(clip)->value();
}

bool ClipSpeedDragObject::addModifierToMedia(MediaPtr const& clip, long long,
                                             EditedProject const& project) const {
    executeAndCombine(project, VtMediaLib::SetAttributeValueCmd<bool>::create(
                                   ClipSpeedUtil::clipSpeedAttributeForMedia(clip), true));
    return true;
}

// Switches off by a new command that writes false, not by undoing the one that wrote true.
void ClipSpeedDragObject::removeModifierFromMedia(MediaPtr const& clip, EditedProject const& project) const {
    executeAndCombine(project, VtMediaLib::SetAttributeValueCmd<bool>::create(
                                   ClipSpeedUtil::clipSpeedAttributeForMedia(clip), false));
}

} // namespace VtEditor
