// An effect dragged from the asset bin onto clips: a copy of the template effect goes into the best
// free range of each clip that can take it, through InsertEffectByNameCmd, and comes off again through
// RemoveEffectCmd. Held by shared pointers; main thread only.
#pragma once

#include "editor/core/dragndrop/DragDestination.h"
#include "editor/core/dragndrop/MediaModifyingDragObject.h"

#include <map>
#include <memory>

namespace VtMediaLib {
class Effect;
}

namespace VtEditor {

class EffectDragObject : public DispatchedDragObject<EffectDragObject, MediaModifyingDragObject> {
public:
    using EffectPtr = std::shared_ptr<VtMediaLib::Effect const>;

    // The effect is a template: only copies of it go onto clips.
    EffectDragObject(DragController* controller, EffectPtr effect, ProjectPtr project);

    EffectPtr effect() const { return m_effect; }
    bool isScreenEffect() const;
    bool isCursorEffect() const;
    bool isAudioEffect() const;
    bool isVisualEffect() const;

    bool isMediaModifiableAtTime(MediaPtr const& clip, long long time) const override;
    void removeModifierFromMedia(MediaPtr const& clip, EditedProject const& project) const override;
    bool addModifierToMedia(MediaPtr const& clip, long long time,
                            EditedProject const& project) const override;
    bool isMediaEffectedAtTime(MediaPtr const& clip, long long time) const override;

private:
    EffectPtr m_effect;
    // The copy this drag put on each clip; entries stay while the object lives.
    mutable std::map<MediaPtr, std::shared_ptr<VtMediaLib::Effect>, std::owner_less<MediaPtr>>
        m_appliedEffects;
};

// Clip speed shown as an effect: the clip's "clipSpeedAttribute" switched on and off.
class ClipSpeedDragObject : public DispatchedDragObject<ClipSpeedDragObject, MediaModifyingDragObject> {
public:
    ClipSpeedDragObject(DragController* controller, ProjectPtr project);

    bool isMediaModifiableAtTime(MediaPtr const& clip, long long time) const override;
    void removeModifierFromMedia(MediaPtr const& clip, EditedProject const& project) const override;
    bool addModifierToMedia(MediaPtr const& clip, long long time,
                            EditedProject const& project) const override;
    bool isMediaEffectedAtTime(MediaPtr const& clip, long long time) const override;
};

} // namespace VtEditor
