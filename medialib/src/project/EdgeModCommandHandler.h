// The edits through which edge-modification commands change a clip's or an effect's edge
// modifications. The project owns one and hands it out as a plain pointer; its operations run inside
// the project's command transaction, on the editing thread, and take no lock.
#pragma once

#include "medialib/datatypes/SafeRational.h"
#include "medialib/edgemods/EdgeModification.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class EdgeModifiable;
template <class T> class Parameter;

class EdgeModCommandHandler {
public:
    virtual ~EdgeModCommandHandler() = default;

    virtual void setLeftEdgeModificationLength(std::string const& group,
                                               std::shared_ptr<EdgeModifiable const> target,
                                               SafeRational length) = 0;
    virtual void setRightEdgeModificationLength(std::string const& group,
                                                std::shared_ptr<EdgeModifiable const> target,
                                                SafeRational length) = 0;
    virtual void addLeftEdgeModification(std::string const& group,
                                         std::shared_ptr<EdgeModifiable const> target,
                                         EdgeModification const& modification) = 0;
    virtual void addRightEdgeModification(std::string const& group,
                                          std::shared_ptr<EdgeModifiable const> target,
                                          EdgeModification const& modification) = 0;
    // The removed modification, so that undo can add it back.
    virtual EdgeModification
    removeLeftEdgeModification(std::string const& group, std::shared_ptr<EdgeModifiable const> target,
                               std::shared_ptr<Parameter<double> const> parameter) = 0;
    virtual EdgeModification
    removeRightEdgeModification(std::string const& group, std::shared_ptr<EdgeModifiable const> target,
                                std::shared_ptr<Parameter<double> const> parameter) = 0;
};

} // namespace VtMediaLib
