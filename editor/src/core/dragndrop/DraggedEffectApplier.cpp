/*
 * Each call of applyEffectToMedia compares the clips carrying the live modifier with the clip and
 * time under the mouse, then leaves them alone, takes the modifier off, or takes it off and puts
 * it on afresh. The drag object does the adding and removing, while this class remembers which
 * clips carry the modifier and which it marked. Ending with clear keeps the modifier on the clips;
 * ending with removeEffects takes it off.
 */
#include "editor/core/dragndrop/DraggedEffectApplier.h"

#include "editor/core/dragndrop/MediaModifyingDragObject.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Media.h"

#include <algorithm>

namespace VtEditor {

namespace {

bool holds(DraggedEffectApplier::MediaList const& list, DraggedEffectApplier::MediaPtr const& clip) {
    return std::find(list.begin(), list.end(), clip) != list.end();
}

// The clips of `from` that are not in `other`, in the order of `from`.
DraggedEffectApplier::MediaList without(DraggedEffectApplier::MediaList const& from,
                                        DraggedEffectApplier::MediaList const& other) {
    DraggedEffectApplier::MediaList result;
    for (auto const& clip : from) {
        if (!holds(other, clip))
            result.push_back(clip);
    }
    return result;
}

} // namespace

DraggedEffectApplier::DraggedEffectApplier(std::shared_ptr<VtMediaLib::Project> project,
                                           std::shared_ptr<ZuSelectedObjects> selection)
    : m_project(std::move(project)), m_selection(std::move(selection)) {}

std::string DraggedEffectApplier::mediaEffectedMetaDataKey() {
    return "mediaEffectedMetaDataKey";
}

void DraggedEffectApplier::applyEffectToMedia(MediaPtr const& clip, long long time,
                                              MediaModifyingDragObject* object) {
    // Copied now because removeEffects empties the list, and the comparison at the end needs it.
    MediaList const old = m_medias;
    if (!clip) {
        removeEffects(object);
    } else {
        bool const modifiable = object->isMediaModifiableAtTime(clip, time);
        bool const hit = holds(m_medias, clip) && object->isMediaEffectedAtTime(clip, time);
        bool reapply = modifiable && !hit;
        if (!reapply) {
            // Reached when the clip already shows the effect or cannot take it. One carried clip
            // no longer affected at this time is enough to start afresh for all. Failing that, a
            // clip that cannot take the modifier has it removed everywhere, and a hit changes
            // nothing.
            bool const stale = std::any_of(m_medias.begin(), m_medias.end(), [&](MediaPtr const& carried) {
                return !object->isMediaEffectedAtTime(carried, time);
            });
            if (stale)
                reapply = true;
            else if (!hit)
                removeEffects(object);
        }
        if (reapply) {
            // The old modifiers come off before the selected clips are asked whether they can take
            // one, so their own live result does not affect the answer. If none qualifies, the
            // list stays empty and this amounts to a removal.
            removeEffects(object);
            if (m_selection && m_selection->isObjectSelected(SelectedObject(clip))) {
                for (MediaPtr const& selected : m_selection->selectedMediaList(false)) {
                    if (object->isMediaModifiableAtTime(selected, time))
                        m_medias.push_back(selected);
                }
            } else if (modifiable) {
                m_medias.push_back(clip);
            }
            for (MediaPtr const& carried : m_medias) {
                auto const metadata = std::dynamic_pointer_cast<VtMediaLib::SubProject const>(carried);
                // Only clips marked here are recorded, so clearMetaData leaves alone an entry that
                // was there before.
                if (metadata && !metadata->metaDataAttribute(mediaEffectedMetaDataKey())) {
                    metadata->addMetaData(mediaEffectedMetaDataKey(), std::string("1"));
                    m_metaDataMedias.push_back(carried);
                }
                object->addModifierToMedia(carried, time, m_project);
            }
        }
    }
    // Going from clips A and B to B and C gives A as no longer affected and C as new. B is in
    // neither list, even if its modifier was taken off and put back.
    m_unEffectedMedias = without(old, m_medias);
    m_newEffectedMedias = without(m_medias, old);
}

// Called directly, this leaves the new and no-longer-affected lists as the last applyEffectToMedia
// call set them.
void DraggedEffectApplier::removeEffects(MediaModifyingDragObject* object) {
    clearMetaData();
    for (MediaPtr const& clip : m_medias)
        object->removeModifierFromMedia(clip, m_project);
    m_medias.clear();
    clearMetaData();
}

void DraggedEffectApplier::clear() {
    m_medias.clear();
    clearMetaData();
}

void DraggedEffectApplier::clearMetaData() {
    for (MediaPtr const& clip : m_metaDataMedias) {
        if (auto const metadata = std::dynamic_pointer_cast<VtMediaLib::SubProject const>(clip))
            metadata->removeMetaData(mediaEffectedMetaDataKey());
    }
    m_metaDataMedias.clear();
}

// Combines only after a successful execute, since a failed command adds nothing to merge.
void DraggedEffectApplier::executeAndCombineCommand(std::shared_ptr<VtMediaLib::Command> const& command) {
    if (m_project->execute(command))
        m_project->combineLastCommands();
}

} // namespace VtEditor
