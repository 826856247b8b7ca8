// Keeps a render track's objects in step with its track's clips, for the visual and the audio track
// alike: objects are made for the clips of the kind that have none, and those of clips that left the
// track go. Owned by the render track; called on the thread that renders it, after each change of
// the track.
#pragma once

#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace VtRenderLib {

template <class Kind> class TrackObjectSync {
public:
    // `make` builds the object of a clip without one and stores it in `objects` under that clip. The
    // clips are walked in place and looked up by address, without taking a share of each; what kind
    // each clip is, is asked once while it lives. So a change of one clip on a long track costs one
    // quick walk, and the search for gone clips runs only when some went.
    template <class Object, class Make>
    void sync(VtMediaLib::Track const& track,
              std::map<std::shared_ptr<Kind const>, std::shared_ptr<Object>>& objects, Make const& make) {
        std::vector<Kind const*> present;
        present.reserve(objects.size() + 1);
        std::size_t withObjects = 0;
        std::size_t clips = 0;
        for (auto it = track.mediaBegin(), end = track.mediaEnd(); it != end; ++it) {
            ++clips;
            Kind const* const clip = kindOf(it->second);
            if (!clip)
                continue;
            present.push_back(clip);
            // A key that owns nothing: the map compares addresses only.
            std::shared_ptr<Kind const> const key(std::shared_ptr<Kind const>(), clip);
            if (objects.find(key) == objects.end()) {
                make(it->second);
                if (objects.find(key) == objects.end())
                    continue;
            }
            ++withObjects;
        }
        // Clips that went are forgotten once they are a good part of what is known.
        if (m_kinds.size() > 2 * clips + 64)
            forgetGoneClips(track);
        if (withObjects == objects.size())
            return;
        std::sort(present.begin(), present.end(), std::less<Kind const*>());
        for (auto it = objects.begin(); it != objects.end();) {
            if (std::binary_search(present.begin(), present.end(), it->first.get(), std::less<Kind const*>()))
                ++it;
            else
                it = objects.erase(it);
        }
    }

private:
    // The clip as the kind, or null. An address is trusted only while the clip known there lives:
    // another clip may take the address of one that went.
    template <class Clip> Kind const* kindOf(std::shared_ptr<Clip> const& clip) {
        auto [known, added] = m_kinds.try_emplace(clip.get());
        if (added || known->second.clip.expired())
            known->second = Known{clip, dynamic_cast<Kind const*>(clip.get())};
        return known->second.kind;
    }

    void forgetGoneClips(VtMediaLib::Track const& track) {
        std::unordered_map<VtMediaLib::Media const*, Known> kept;
        for (auto it = track.mediaBegin(), end = track.mediaEnd(); it != end; ++it)
            if (auto const found = m_kinds.find(it->second.get()); found != m_kinds.end())
                kept.emplace(found->first, found->second);
        m_kinds = std::move(kept);
    }

    struct Known {
        std::weak_ptr<VtMediaLib::Media const> clip;
        Kind const* kind = nullptr;
    };
    std::unordered_map<VtMediaLib::Media const*, Known> m_kinds;
};

} // namespace VtRenderLib
