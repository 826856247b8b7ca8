/*
 * Carries actions along when a clip is cloned or changes project. On cloning, the actions in the
 * bins and those already buried for the source are both copied into the graveyard under the new
 * clip, which then gets a handler of its own, so copies of copies work the same way. On a change
 * of project, buried actions are matched to the new bins by position in the list.
 */
#include "actionlib/CloneHandler.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ActionGraveyard.h"
#include "medialib/timeline/Media.h"

namespace ZuMediaLib {

CloneHandler::CloneHandler(std::weak_ptr<ActionGraveyard> graveyard,
                           std::vector<std::shared_ptr<ActionBin>> const& bins)
    : m_graveyard(std::move(graveyard)), m_bins(bins.begin(), bins.end()) {}

void CloneHandler::execute(VtMediaLib::Media const* source,
                           std::shared_ptr<VtMediaLib::Media const> const& copy) {
    std::shared_ptr<ActionGraveyard> const graveyard = m_graveyard.lock();
    if (!graveyard)
        return;
    // Every bin is locked before the first action is copied, so one expired bin means that nothing
    // is done at all, not that half the actions are copied.
    std::vector<std::shared_ptr<ActionBin>> bins;
    for (std::weak_ptr<ActionBin> const& weak : m_bins) {
        std::shared_ptr<ActionBin> bin = weak.lock();
        if (!bin)
            return;
        bins.push_back(std::move(bin));
    }
    for (std::shared_ptr<ActionBin> const& bin : bins) {
        std::shared_ptr<ActionBin::ActionList> const actions = bin->mediasActions(source);
        if (!actions)
            continue;
        for (ActionBin::ActionPtr const& action : *actions)
            graveyard->addAction(bin, copy, action->createCloneAction(source, copy));
    }
    graveyard->cloneMediasZombies(source, copy);
    if (auto* decorated = dynamic_cast<VtMediaLib::DecoratedCloneable<VtMediaLib::Media>*>(
            const_cast<VtMediaLib::Media*>(copy.get())))
        decorated->setCloneDecorator(std::make_unique<CloneHandler>(m_graveyard, bins));
}

// Compares identity; an expired graveyard locks to null and so matches none.
bool CloneHandler::buriesIn(ActionGraveyard const& graveyard) const {
    return m_graveyard.lock().get() == &graveyard;
}

void CloneHandler::handOver(std::shared_ptr<VtMediaLib::Media const> const& clip, ActionGraveyard& graveyard,
                            std::vector<std::shared_ptr<ActionBin>> const& bins) const {
    std::shared_ptr<ActionGraveyard> const own = m_graveyard.lock();
    // With the same graveyard on both sides, the removal at the end would hit the entries of the
    // clip that is staying.
    if (!own || own.get() == &graveyard)
        return;
    for (ActionGraveyard::Zombie const& zombie : own->mediasZombies(clip)) {
        // With own bins A, B and given bins C, D, an action buried for B is filed for D.
        for (std::size_t kind = 0; kind < m_bins.size() && kind < bins.size(); ++kind) {
            if (m_bins[kind].lock() == zombie.first)
                graveyard.addAction(bins[kind], clip, zombie.second);
        }
    }
    // The actions belong to the clip's new project alone from now on.
    own->remove(clip);
}

} // namespace ZuMediaLib
