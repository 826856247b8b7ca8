// The hook a clip runs when it is cloned: the copy gets copies of the source clip's actions, filed
// and buried, recorded in the graveyard under the copy so that they reach the bins when the copy is
// placed. A copy placed in another project is handed over to that project's graveyard first. Owned
// by the clip it is installed on. It holds the graveyard and the bins weakly: a clip cloned after its
// project is gone gets nothing.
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

    // Whether the actions of clips it copies are buried in this graveyard.
    bool buriesIn(ActionGraveyard const& graveyard) const;
    // Moves the clip's buried actions out of this handler's graveyard into another project's: each
    // is filed for that project's bin of the same kind, the bins given in the order this handler
    // was given its own. Nothing moves once this handler's project is gone.
    void handOver(std::shared_ptr<VtMediaLib::Media const> const& clip, ActionGraveyard& graveyard,
                  std::vector<std::shared_ptr<ActionBin>> const& bins) const;

private:
    std::weak_ptr<ActionGraveyard> m_graveyard;
    std::vector<std::weak_ptr<ActionBin>> m_bins;
};

} // namespace ZuMediaLib
