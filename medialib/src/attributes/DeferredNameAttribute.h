// A parameter's name attribute, made when something first asks for the attribute itself (to observe it,
// rename through it, write its metadata). Until then only the name's text is held, in a table of names
// the whole program shares (parameters are named by the few names their classes give): a project opens
// with hundreds of thousands of parameters, and hardly any is ever asked for more than its name. Held by
// its parameter; read on any thread, made under call_once; copied under the parameter's read lock.
#pragma once

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/ThreadSafe.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace VtMediaLib {

class DeferredNameAttribute {
public:
    explicit DeferredNameAttribute(std::string const& name) : m_name(&sharedText(name)) {}

    // A source whose attribute is made hands on a copy of it (a renamed name, its metadata); else the
    // copy holds the same text. The caller holds the source's read lock, which is also the name's.
    DeferredNameAttribute(DeferredNameAttribute const& other) : m_name(other.m_name) {
        if (other.m_made.load(std::memory_order_acquire)) {
            m_attribute = makeSharedCopy(*other.m_attribute);
            m_made.store(true, std::memory_order_release);
        }
    }
    DeferredNameAttribute& operator=(DeferredNameAttribute const&) = delete;

    // The name now: the attribute's value once it is made, the text it started with before.
    std::string value() const {
        if (m_made.load(std::memory_order_acquire))
            return m_attribute->value();
        return *m_name;
    }

    // The attribute, made at the first call under the lock holder given then, holding the name's text.
    std::shared_ptr<Attribute<std::string>> const&
    attribute(std::weak_ptr<ThreadSafe const> const& lockHolder) const {
        std::call_once(m_make, [&] {
            if (m_made.load(std::memory_order_acquire))
                return;
            m_attribute = std::make_shared<Attribute<std::string>>(*m_name, lockHolder);
            m_made.store(true, std::memory_order_release);
        });
        return m_attribute;
    }

    // Moves a made attribute under another lock; one not made yet takes the parameter's when it is made.
    void setLockHolder(std::weak_ptr<ThreadSafe const> lockHolder) {
        if (m_made.load(std::memory_order_acquire))
            m_attribute->setProjectMutex(std::move(lockHolder));
    }

private:
    // The table's entry of the name, made at its first use; entries stay for the program's life.
    static std::string const& sharedText(std::string const& name);

    std::string const* m_name;
    mutable std::shared_ptr<Attribute<std::string>> m_attribute;
    mutable std::once_flag m_make;
    mutable std::atomic<bool> m_made{false};
};

} // namespace VtMediaLib
