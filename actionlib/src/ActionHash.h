// The actions of an action bin grouped by clip: a hash table with a fixed number of buckets, keyed
// by the clip's identity. Owned by its bin; the bin's callers hold the project's lock.
#pragma once

#include <functional>
#include <list>
#include <memory>

namespace VtMediaLib {
class Media;
}

namespace ZuMediaLib {

class Action;
class ActionHashImpl;

class ActionHash {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using ActionPtr = std::shared_ptr<Action const>;
    using ActionList = std::list<ActionPtr>;

    // std::runtime_error when the number of buckets is below 1.
    static std::unique_ptr<ActionHash> create(int buckets);
    ~ActionHash();
    ActionHash(ActionHash const&) = delete;
    ActionHash& operator=(ActionHash const&) = delete;

    // The clip's new, empty list for the caller to fill; std::runtime_error "adding media already
    // in hashtable" when the clip has an entry.
    ActionList& add(MediaPtr const& clip);
    ActionList* find(VtMediaLib::Media const* clip);
    ActionList const* find(VtMediaLib::Media const* clip) const;
    ActionList* find(MediaPtr const& clip) { return find(clip.get()); }
    ActionList const* find(MediaPtr const& clip) const { return find(clip.get()); }
    bool remove(MediaPtr const& clip);
    // Removes the action from its clip's list (the entry too when the list empties); the clip, or
    // none when the action is not in the table.
    MediaPtr remove(ActionPtr const& action);
    bool contains(ActionPtr const& action) const;
    int numActions() const;
    // Every entry, bucket by bucket, each bucket from its front.
    void operate(std::function<void(MediaPtr const&, ActionList const*)> const& function) const;

private:
    explicit ActionHash(int buckets);

    std::unique_ptr<ActionHashImpl> m_impl;
};

} // namespace ZuMediaLib
