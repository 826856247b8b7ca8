/*
 * Finds and makes boolean attributes in a two-level map, object first and name second; the object
 * keys are ordered by ownership, so an expired key keeps its place.
 */
#include "editor/core/project/TransientAttributeManager.h"

namespace VtEditor {

TransientAttributeManager& TransientAttributeManager::instance() {
    static TransientAttributeManager manager;
    return manager;
}

std::shared_ptr<VtMediaLib::Attribute<bool>>
TransientAttributeManager::boolAttribute(Key const& object, std::string const& name) const {
    // Unlike the operator[] used when creating, find adds no empty entry for an unknown object.
    auto owner = m_attributes.find(object);
    if (owner == m_attributes.end())
        return {};
    auto found = owner->second.find(name);
    return found == owner->second.end() ? nullptr : found->second;
}

std::shared_ptr<VtMediaLib::Attribute<bool>>
TransientAttributeManager::createBoolAttribute(Key const& object, std::string const& name) {
    auto attribute = std::make_shared<VtMediaLib::Attribute<bool>>(
        false, std::weak_ptr<VtMediaLib::ThreadSafe const>(m_lockOwner));
    m_attributes[object][name] = attribute;
    return attribute;
}

} // namespace VtEditor
