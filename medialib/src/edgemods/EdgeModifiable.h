// The interface of every owner of edge modifications (clips and effects):
// named groups, each with a length and a list of modifications at the owner's
// start (left) and end (right). No data; owners forward to their
// DefaultEdgeModifiable and run changes inside commands under the write lock.
#pragma once

#include "medialib/datatypes/SafeRational.h"
#include "medialib/edgemods/EdgeModification.h"
#include "medialib/parameters/Parameter.h"

#include <list>
#include <memory>
#include <string>

namespace VtMediaLib {

class EdgeModifiable {
public:
    virtual ~EdgeModifiable() = default;

    // Lengths are given and answered in ticks of the owner's own time.
    virtual void setLeftEdgeModificationLength(std::string const& group, SafeRational length) = 0;
    virtual void setRightEdgeModificationLength(std::string const& group, SafeRational length) = 0;
    virtual SafeRational leftEdgeModificationLength(std::string const& group) const = 0;
    virtual SafeRational rightEdgeModificationLength(std::string const& group) const = 0;
    // Copies of the group's list on that side; empty for an unknown group.
    virtual std::list<EdgeModification> leftEdgeModifications(std::string const& group) const = 0;
    virtual std::list<EdgeModification> rightEdgeModifications(std::string const& group) const = 0;
    virtual void addLeftEdgeModification(std::string const& group, EdgeModification const& modification) = 0;
    virtual void addRightEdgeModification(std::string const& group, EdgeModification const& modification) = 0;
    // Answer the removed modification, so that an undo can add it back.
    virtual EdgeModification
    removeLeftEdgeModification(std::string const& group,
                               std::shared_ptr<Parameter<double> const> parameter) = 0;
    virtual EdgeModification
    removeRightEdgeModification(std::string const& group,
                                std::shared_ptr<Parameter<double> const> parameter) = 0;
    virtual std::shared_ptr<std::list<std::string>> edgeModGroupNames() const = 0;
};

} // namespace VtMediaLib
