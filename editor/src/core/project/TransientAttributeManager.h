// A process-wide store of boolean attributes attached to model objects without changing the model or
// the document: the highlight of an animation arrow ("hilight") or of an edge transition
// ("highlight") while a drag is over it. Entries are never removed; an entry of a destroyed object
// stays, its weak key no longer locking. The stored attributes lock the manager's own mutex, never
// the project's. Made and filled on the main thread; values may be read elsewhere under that lock.
#pragma once

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/ThreadSafe.h"

#include <map>
#include <memory>
#include <string>

namespace VtMediaLib {
class VtObject;
}

namespace VtEditor {

class TransientAttributeManager {
public:
    // The lock of the stored attributes.
    class ThreadSafe : public VtMediaLib::ThreadSafe {
    public:
        ThreadSafe() : m_mutex(std::make_unique<VtMediaLib::ReadWriteMutex>()) {}
        VtMediaLib::ReadWriteMutex& mutex() const override { return *m_mutex; }

    private:
        std::unique_ptr<VtMediaLib::ReadWriteMutex> m_mutex;
    };

    using Key = std::weak_ptr<VtMediaLib::VtObject const>;

    static TransientAttributeManager& instance();

    // Empty when the object or the name has none.
    std::shared_ptr<VtMediaLib::Attribute<bool>> boolAttribute(Key const& object,
                                                               std::string const& name) const;
    // A new attribute with the value false, stored under the object and the name (replacing one
    // stored there before).
    std::shared_ptr<VtMediaLib::Attribute<bool>> createBoolAttribute(Key const& object,
                                                                     std::string const& name);

private:
    TransientAttributeManager() : m_lockOwner(std::make_shared<ThreadSafe>()) {}

    std::map<Key, std::map<std::string, std::shared_ptr<VtMediaLib::Attribute<bool>>>, std::owner_less<Key>>
        m_attributes;
    std::shared_ptr<ThreadSafe> m_lockOwner;
};

} // namespace VtEditor
