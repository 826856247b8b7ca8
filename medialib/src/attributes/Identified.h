// The interface of a model object that carries an identifier text (parameters,
// clips, tracks, mixers), kept in a string attribute that owners write with
// name="ident". No data; callers hold the project's read lock.
#pragma once

#include <memory>
#include <string>

namespace VtMediaLib {

template <class T> class Attribute;

class Identified {
public:
    virtual ~Identified() = default;
    virtual std::shared_ptr<Attribute<std::string>> identAttribute() = 0;
    virtual std::shared_ptr<Attribute<std::string> const> identAttribute() const = 0;
};

} // namespace VtMediaLib
