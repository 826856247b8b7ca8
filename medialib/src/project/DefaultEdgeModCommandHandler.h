// The project's edge-modification handler: each edit goes straight to the clip or effect it names.
// Stateless; owned by the project and used on its editing thread inside command transactions.
#pragma once

#include "medialib/project/EdgeModCommandHandler.h"

namespace VtMediaLib {

class DefaultEdgeModCommandHandler : public EdgeModCommandHandler {
public:
    void setLeftEdgeModificationLength(std::string const& group, std::shared_ptr<EdgeModifiable const> target,
                                       SafeRational length) override;
    void setRightEdgeModificationLength(std::string const& group,
                                        std::shared_ptr<EdgeModifiable const> target,
                                        SafeRational length) override;
    void addLeftEdgeModification(std::string const& group, std::shared_ptr<EdgeModifiable const> target,
                                 EdgeModification const& modification) override;
    void addRightEdgeModification(std::string const& group, std::shared_ptr<EdgeModifiable const> target,
                                  EdgeModification const& modification) override;
    EdgeModification removeLeftEdgeModification(std::string const& group,
                                                std::shared_ptr<EdgeModifiable const> target,
                                                std::shared_ptr<Parameter<double> const> parameter) override;
    EdgeModification removeRightEdgeModification(std::string const& group,
                                                 std::shared_ptr<EdgeModifiable const> target,
                                                 std::shared_ptr<Parameter<double> const> parameter) override;
};

} // namespace VtMediaLib
