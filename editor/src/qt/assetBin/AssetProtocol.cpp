/*
 * Gives descriptors their default answers, which decline each optional request, and keeps the
 * handlers that hear a tile's changes. A handler is stored under a number that is never handed out
 * twice by the same descriptor, and that number removes it. Changes reach the handlers in the
 * order they were added.
 */
#include "editor/qt/assetBin/AssetProtocol.h"

#include "medialib/datatypes/VtObject.h"

#include <vector>

namespace VtEditor {

bool AssetProtocol::handleName(std::string const&) {
    return false;
}

QImage AssetProtocol::dragImage() const {
    return {};
}

bool AssetProtocol::answersObjectForProject() const {
    return false;
}

std::shared_ptr<VtMediaLib::VtObject const> AssetProtocol::objectForProject(VeltranoProject*) {
    return nullptr;
}

int AssetProtocol::addChangeHandler(ChangeHandler handler) {
    int const handle = m_nextChangeHandler++;
    m_changeHandlers.emplace(handle, std::move(handler));
    return handle;
}

void AssetProtocol::removeChangeHandler(int handle) {
    m_changeHandlers.erase(handle);
}

void AssetProtocol::announceChange(std::string const& key) {
    // A handler may remove itself (or another) while it hears the change.
    std::vector<int> handles;
    handles.reserve(m_changeHandlers.size());
    for (auto const& entry : m_changeHandlers)
        handles.push_back(entry.first);
    // Each number is looked up again, as an earlier handler may have erased it; one added during
    // the round waits for the next change.
    for (int const handle : handles) {
        auto const found = m_changeHandlers.find(handle);
        if (found != m_changeHandlers.end()) {
            // Copied so the function outlives its own removal from the map.
            ChangeHandler const handler = found->second;
            handler(key);
        }
    }
}

} // namespace VtEditor
