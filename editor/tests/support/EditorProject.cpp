#include "support/EditorProject.h"

#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/timeline/Media.h"

#include <sstream>

namespace VtEditorTest {

EditorProject::EditorProject()
    : zu(ZuMediaLib::InternalZuProject::create(kinds.project)),
      selection(std::make_shared<VtEditor::ZuSelectedObjects>(&zu->mutex())) {}

std::shared_ptr<VtMediaLib::Effect const>
EditorProject::addEffect(std::shared_ptr<VtMediaLib::Media const> const& clip, std::string const& name) {
    auto effect =
        std::make_shared<VtMediaLib::GenericEffect>(name, std::weak_ptr<VtMediaLib::ThreadSafe const>(zu));
    auto effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip);
    zu->execute(VtMediaLib::AddEffectCmd::create(effectable, effect));
    return effect;
}

void EditorProject::removeFromItsTrack(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    zu->execute(VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(clip->parentTrack().lock(), clip));
}

std::string EditorProject::document() const {
    std::ostringstream out;
    zu->toXML(out);
    return out.str();
}

int EditorProject::undoEntries() const {
    return static_cast<int>(zu->commandHistory()->numUndoCommands());
}

int EditorProject::redoEntries() const {
    return static_cast<int>(zu->commandHistory()->numRedoCommands());
}

NotificationCount::NotificationCount(VtMediaLib::Observable const& observable) : m_observable(observable) {
    m_observable.attach(this);
}

NotificationCount::~NotificationCount() {
    m_observable.detach(this);
}

} // namespace VtEditorTest
