// The untyped face of an Attribute: copying, its value as text and copying the
// value into another object's metadata. Held through shared pointers in
// metadata maps; callers hold the project's read lock while they read.
#pragma once

#include "medialib/attributes/Cloneable.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class SubProject;

class AttributeInterface : public Cloneable {
public:
    ~AttributeInterface() override = default;

    AttributeInterface* clone() const override { return untypedClone(); }
    virtual void setupSharedClone(std::shared_ptr<AttributeInterface> const& clone) const {}

    virtual std::string stringValue() const = 0;

    // Stores this attribute's value, with its type, as metadata `key` of `target`.
    virtual void
    addAttributeValueToSubProjectsMetaData(std::string const& key,
                                           std::shared_ptr<SubProject const> const& target) const = 0;

    virtual AttributeInterface* untypedClone() const = 0;
};

} // namespace VtMediaLib
