#include "actionlib/ActionGraveyard.h"

#include "actionlib/Action.h"
#include "medialib/timeline/Media.h"

namespace ZuMediaLib {

ActionGraveyard::Entry* ActionGraveyard::entryFor(VtMediaLib::Media const* clip) {
    return const_cast<Entry*>(static_cast<ActionGraveyard const*>(this)->entryFor(clip));
}

ActionGraveyard::Entry const* ActionGraveyard::entryFor(VtMediaLib::Media const* clip) const {
    if (clip == nullptr)
        return nullptr;
    for (Entry const& entry : m_entries) {
        // A gone clip's address may be reused by a new clip; the expired entry must not match it.
        std::shared_ptr<VtMediaLib::Media const> const held = entry.clip.lock();
        if (held && held.get() == clip)
            return &entry;
    }
    return nullptr;
}

void ActionGraveyard::addAction(std::shared_ptr<ActionBin const> const& bin, MediaPtr const& clip,
                                std::shared_ptr<Action const> const& action) {
    if (Entry* entry = entryFor(clip.get())) {
        entry->zombies.emplace_back(bin, action);
        return;
    }
    m_entries.push_front(Entry{clip, ZombieList{Zombie(bin, action)}});
}

ActionGraveyard::ZombieList ActionGraveyard::mediasZombies(MediaPtr const& clip) const {
    Entry const* entry = entryFor(clip.get());
    return entry ? entry->zombies : ZombieList();
}

void ActionGraveyard::remove(MediaPtr const& clip) {
    Entry const* entry = entryFor(clip.get());
    if (entry == nullptr)
        return;
    m_entries.remove_if([entry](Entry const& e) { return &e == entry; });
}

void ActionGraveyard::cloneMediasZombies(VtMediaLib::Media const* source, MediaPtr const& copy) {
    Entry const* entry = entryFor(source);
    if (entry == nullptr)
        return;
    // Recording under the copy may add an entry; the source's list is walked from a copy.
    ZombieList const zombies = entry->zombies;
    for (Zombie const& zombie : zombies)
        addAction(zombie.first, copy, zombie.second->createCloneAction(source, copy));
}

} // namespace ZuMediaLib
