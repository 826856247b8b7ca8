// The live result of an effect, clip-speed or caption drag: the modifier is put on the clip under the
// mouse (or on every selected clip that can take it, when that clip is selected), taken off when the
// mouse moves on, and kept on a drop. The clips showing the live result carry the marker entry
// "mediaEffectedMetaDataKey" = "1" while they do. Every change is a command of the drag object,
// merged into the drag's undo step. One per drop controller; main thread only.
#pragma once

#include <list>
#include <memory>
#include <string>

namespace VtMediaLib {
class Command;
class Media;
class Project;
} // namespace VtMediaLib

namespace VtEditor {

class MediaModifyingDragObject;
class ZuSelectedObjects;

class DraggedEffectApplier {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using MediaList = std::list<MediaPtr>;

    DraggedEffectApplier(std::shared_ptr<VtMediaLib::Project> project,
                         std::shared_ptr<ZuSelectedObjects> selection);

    // Brings the modifier to the clip (none: takes it off everywhere) for the time, in ticks.
    void applyEffectToMedia(MediaPtr const& clip, long long time, MediaModifyingDragObject* object);
    void removeEffects(MediaModifyingDragObject* object);
    // Forgets the clips without touching them: they keep the modifier.
    void clear();
    void clearMetaData();
    bool isEffectApplied() const { return !m_medias.empty(); }
    MediaList medias() const { return m_medias; }
    MediaList newEffectedMedias() const { return m_newEffectedMedias; }
    MediaList unEffectedMedias() const { return m_unEffectedMedias; }
    void executeAndCombineCommand(std::shared_ptr<VtMediaLib::Command> const& command);

    static std::string mediaEffectedMetaDataKey();

private:
    std::shared_ptr<VtMediaLib::Project> m_project;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    MediaList m_medias;
    MediaList m_newEffectedMedias;
    MediaList m_unEffectedMedias;
    MediaList m_metaDataMedias;
};

} // namespace VtEditor
