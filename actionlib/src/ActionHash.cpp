#include "actionlib/ActionHash.h"

#include "actionlib/Action.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace ZuMediaLib {

class ActionHashImpl {
public:
    struct Entry {
        ActionHash::MediaPtr clip;
        ActionHash::ActionList actions;
    };
    using Bucket = std::list<Entry>;

    explicit ActionHashImpl(int buckets) : m_bucketCount(static_cast<std::size_t>(buckets)) {}

    // The buckets are made with the first entry: a project has three bins, most of them empty, and
    // opens with a thousand buckets each.
    Bucket& bucketOf(VtMediaLib::Media const* clip) {
        if (m_buckets.empty())
            m_buckets.resize(m_bucketCount);
        return m_buckets[reinterpret_cast<std::uintptr_t>(clip) % m_bucketCount];
    }
    Entry* entryOf(VtMediaLib::Media const* clip) {
        auto const found = m_entries.find(clip);
        return found == m_entries.end() ? nullptr : found->second;
    }
    Entry const* entryOf(VtMediaLib::Media const* clip) const {
        auto const found = m_entries.find(clip);
        return found == m_entries.end() ? nullptr : found->second;
    }
    // Removes the entry at `at` from the clip's bucket and from the index.
    void erase(Bucket& bucket, Bucket::iterator at) {
        m_entries.erase(at->clip.get());
        bucket.erase(at);
    }

    std::size_t m_bucketCount;
    std::vector<Bucket> m_buckets;
    // Each entry by its clip: the clip addresses fall in few of the buckets (an object's address is a
    // multiple of its alignment), so a bucket's list grows long, and most clips asked for have no
    // entry at all. The entries stay in their lists, which keep their places and order.
    std::unordered_map<VtMediaLib::Media const*, Entry*> m_entries;
};

std::unique_ptr<ActionHash> ActionHash::create(int buckets) {
    if (buckets < 1)
        throw std::runtime_error("an action table needs at least one bucket");
    return std::unique_ptr<ActionHash>(new ActionHash(buckets));
}

ActionHash::ActionHash(int buckets) : m_impl(std::make_unique<ActionHashImpl>(buckets)) {}

ActionHash::~ActionHash() = default;

ActionHash::ActionList& ActionHash::add(MediaPtr const& clip) {
    if (m_impl->entryOf(clip.get()))
        throw std::runtime_error("adding media already in hashtable");
    auto& bucket = m_impl->bucketOf(clip.get());
    bucket.push_front(ActionHashImpl::Entry{clip, {}});
    m_impl->m_entries.emplace(clip.get(), &bucket.front());
    return bucket.front().actions;
}

ActionHash::ActionList* ActionHash::find(VtMediaLib::Media const* clip) {
    auto* entry = m_impl->entryOf(clip);
    return entry ? &entry->actions : nullptr;
}

ActionHash::ActionList const* ActionHash::find(VtMediaLib::Media const* clip) const {
    auto const* entry = m_impl->entryOf(clip);
    return entry ? &entry->actions : nullptr;
}

bool ActionHash::remove(MediaPtr const& clip) {
    if (!m_impl->entryOf(clip.get()))
        return false;
    auto& bucket = m_impl->bucketOf(clip.get());
    auto found =
        std::find_if(bucket.begin(), bucket.end(), [&clip](auto const& e) { return e.clip == clip; });
    if (found == bucket.end())
        return false;
    m_impl->erase(bucket, found);
    return true;
}

ActionHash::MediaPtr ActionHash::remove(ActionPtr const& action) {
    MediaPtr clip = action->parametric();
    if (!m_impl->entryOf(clip.get()))
        return {};
    auto& bucket = m_impl->bucketOf(clip.get());
    auto entry =
        std::find_if(bucket.begin(), bucket.end(), [&clip](auto const& e) { return e.clip == clip; });
    if (entry == bucket.end())
        return {};
    auto found = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (found == entry->actions.end())
        return {};
    entry->actions.erase(found);
    if (entry->actions.empty())
        m_impl->erase(bucket, entry);
    return clip;
}

bool ActionHash::contains(ActionPtr const& action) const {
    auto const* entry = m_impl->entryOf(action->parametric().get());
    return entry && std::find(entry->actions.begin(), entry->actions.end(), action) != entry->actions.end();
}

int ActionHash::numActions() const {
    std::size_t count = 0;
    for (auto const& bucket : m_impl->m_buckets)
        for (auto const& entry : bucket)
            count += entry.actions.size();
    return static_cast<int>(count);
}

void ActionHash::operate(std::function<void(MediaPtr const&, ActionList const*)> const& function) const {
    for (auto const& bucket : m_impl->m_buckets)
        for (auto const& entry : bucket)
            function(entry.clip, &entry.actions);
}

} // namespace ZuMediaLib
