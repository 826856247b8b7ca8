#include "medialib/commands/AddEdgeModCmd.h"

#include "medialib/datatypes/CrossCast.h"
#include "medialib/edgemods/AuxEdgeModInfo.h"
#include "medialib/edgemods/EdgeModFunc.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/project/EdgeModCommandHandler.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"

#include <utility>

namespace VtMediaLib {

AddEdgeModCmd::AddEdgeModCmd(std::shared_ptr<EdgeModifiable const> target, std::string const& group,
                             EdgeModification const& modification)
    : m_target(std::move(target)), m_group(group), m_modification(modification) {}

AddEdgeModCmd::AddEdgeModCmd(AddEdgeModCmd const& other)
    : Command(other), m_target(other.m_target), m_group(other.m_group), m_modification(other.m_modification) {
}

bool AddEdgeModCmd::execute(CommandHandler* handler) {
    EdgeModCommandHandler* const edgeHandler = handler->edgeModCommandHandler();
    // The stored modification stays as given; each execution attaches a copy whose function knows the
    // timeline and clip of this moment.
    std::unique_ptr<EdgeModFunc> const func(m_modification.func().clone());
    AuxEdgeModInfo info;
    info.setTimeline(handler->timeline()).setVisualMedia(crossPointerCast<VisualMedia const>(m_target));
    func->setAuxInfo(info);
    addEdgeMod(edgeHandler, m_target, m_group, EdgeModification(m_modification.parameter(), *func));
    return true;
}

bool AddEdgeModCmd::unexecute(CommandHandler* handler) {
    removeEdgeMod(handler->edgeModCommandHandler(), m_target, m_group, m_modification);
    return true;
}

bool AddEdgeModCmd::reexecute(CommandHandler* handler) {
    return execute(handler);
}

} // namespace VtMediaLib
