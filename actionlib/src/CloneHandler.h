// The hook a clip runs when it is cloned: the copy gets copies of the source clip's actions, filed
// and buried, recorded in the graveyard under the copy so that they reach the bins when the copy is
// placed. Owned by the clip it is installed on. It holds the graveyard and the bins weakly: a clip
// cloned after its project is gone gets nothing.
#pragma once

#include "medialib/attributes/DecoratedCloneable.h"

#include <memory>
#include <vector>

namespace VtMediaLib {
class Media;
}

namespace ZuMediaLib {

class ActionBin;
class ActionGraveyard;

class CloneHandler : public VtMediaLib::CloneDecorator<VtMediaLib::Media> {
public:
    CloneHandler(std::weak_ptr<ActionGraveyard> graveyard,
                 std::vector<std::shared_ptr<ActionBin>> const& bins);
    ~CloneHandler() override = default;

    void decorateClone(VtMediaLib::Media const* source,
                       std::shared_ptr<VtMediaLib::Media const> const& copy) override {
        execute(source, copy);
    }
    void execute(VtMediaLib::Media const* source, std::shared_ptr<VtMediaLib::Media const> const& copy);

private:
    std::weak_ptr<ActionGraveyard> m_graveyard;
    std::vector<std::weak_ptr<ActionBin>> m_bins;
};

} // namespace ZuMediaLib
