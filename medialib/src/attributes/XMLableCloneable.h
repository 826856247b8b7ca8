// A value that is both written to the project document and copyable: the kind
// of value extra-data providers hold. Shared through shared pointers; written
// under the project's read lock.
#pragma once

#include "medialib/attributes/Cloneable.h"
#include "medialib/datatypes/XMLable.h"

#include <memory>

namespace VtMediaLib {

class XMLableCloneable : public XMLable, public Cloneable {
public:
    ~XMLableCloneable() override = default;
    virtual void setupSharedClone(std::shared_ptr<XMLableCloneable> const& clone) const {}
};

} // namespace VtMediaLib
