// Keeps the actions of clips that are not on the timeline, each with the bin it belongs to, until the
// clip is placed on a track again. Entries name their clip weakly: the graveyard never keeps a clip
// alive. Owned by the extended project; changed inside commands under the project's write lock, by
// clip cloning, and by another project taking in a copy whose actions lie here, all on the editing
// thread.
#pragma once

#include <list>
#include <memory>
#include <utility>

namespace VtMediaLib {
class Media;
}

namespace ZuMediaLib {

class Action;
class ActionBin;

class ActionGraveyard {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using Zombie = std::pair<std::shared_ptr<ActionBin const>, std::shared_ptr<Action const>>;
    using ZombieList = std::list<Zombie>;

    ActionGraveyard() = default;
    ActionGraveyard(ActionGraveyard const&) = delete;
    ActionGraveyard& operator=(ActionGraveyard const&) = delete;
    virtual ~ActionGraveyard() = default;

    // Entries of clips that are gone count as well.
    int numMedias() const { return static_cast<int>(m_entries.size()); }
    // A clip seen for the first time gets its entry at the front.
    void addAction(std::shared_ptr<ActionBin const> const& bin, MediaPtr const& clip,
                   std::shared_ptr<Action const> const& action);
    ZombieList mediasZombies(MediaPtr const& clip) const;
    void remove(MediaPtr const& clip);
    // Records copies of the source clip's buried actions under the copy.
    void cloneMediasZombies(VtMediaLib::Media const* source, MediaPtr const& copy);

private:
    struct Entry {
        std::weak_ptr<VtMediaLib::Media const> clip;
        ZombieList zombies;
    };
    Entry* entryFor(VtMediaLib::Media const* clip);
    Entry const* entryFor(VtMediaLib::Media const* clip) const;

    std::list<Entry> m_entries;
};

} // namespace ZuMediaLib
