// The interface through which another library attaches its own XML-writable
// data to a clip or group, under keys of its choosing. Owned by the object's
// provider list through shared pointers; called under the project's lock.
#pragma once

#include "medialib/attributes/Cloneable.h"

#include <list>
#include <memory>
#include <string>

namespace VtMediaLib {

class XMLableCloneable;

class ExtraDataProvider : public Cloneable {
public:
    ~ExtraDataProvider() override = default;

    virtual std::list<std::string> keys() const = 0;
    virtual bool acceptsKey(std::string const& key) const = 0;
    virtual std::shared_ptr<XMLableCloneable const> valueForKey(std::string const& key) const = 0;
    // Whether the value was stored.
    virtual bool setValueForKey(std::string const& key, std::shared_ptr<XMLableCloneable> const& value) = 0;
    // Called on the copied provider with its new shared copy.
    virtual void setupSharedClone(std::shared_ptr<ExtraDataProvider> const& clone) const {}
};

} // namespace VtMediaLib
