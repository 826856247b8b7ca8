// Keeps a render track's objects in step with its track's clips, for the visual and the audio track
// alike: objects are made for the clips of the kind that have none, and those of clips that left the
// track go. Owned by the render track; made, told and called on the editing thread, after each change
// of the track.
#pragma once

#include "medialib/datatypes/CrossCast.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackAddObserver.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace VtRenderLib {

template <class Kind> class TrackObjectSync : public VtMediaLib::TrackAddObserver {
public:
    // Hears from the track, as each happens, of every clip that comes onto it or leaves it.
    explicit TrackObjectSync(std::shared_ptr<VtMediaLib::Track const> track) : m_track(std::move(track)) {
        m_track->attachAddObserver(this);
    }
    ~TrackObjectSync() override { m_track->detachAddObserver(this); }
    TrackObjectSync(TrackObjectSync const&) = delete;
    TrackObjectSync& operator=(TrackObjectSync const&) = delete;

    void onTrackAddMedia(std::shared_ptr<VtMediaLib::Track const>,
                         std::shared_ptr<VtMediaLib::Media const> media) override {
        m_named.push_back(std::move(media));
    }
    void onTrackRemoveMedia(std::shared_ptr<VtMediaLib::Track const>,
                            std::shared_ptr<VtMediaLib::Media const> media) override {
        m_named.push_back(std::move(media));
    }

    // Whether a sync has anything to do: the first one, some clip came or went since the last, or
    // a clip's object could not be made yet.
    bool due() const { return !m_walked || !m_named.empty() || !m_unmade.empty(); }

    // `make` builds the object of a clip without one and stores it in `objects` under that clip; it
    // answers false when the object could not be made yet (its file unreadable for now). The first
    // call walks the whole track; later ones look only at the clips that came or went since the call
    // before, each by where it is now, so a change of one clip on a long track costs the same as on a
    // short one, and a clip that came and went again in one command is left as it was. A clip's kind
    // and parts stay while it is on a track, so a clip that is meant to have no object is not offered
    // again until it comes back; one whose object could not be made is offered again at each sync.
    template <class Object, class Make>
    void sync(std::map<std::shared_ptr<Kind const>, std::shared_ptr<Object>>& objects, Make const& make) {
        std::vector<std::shared_ptr<VtMediaLib::Media const>> named;
        named.swap(m_unmade);
        if (!m_walked) {
            m_walked = true;
            m_named.clear();
            named.clear();
            for (auto it = m_track->mediaBegin(), end = m_track->mediaEnd(); it != end; ++it)
                follow(it->second, true, objects, make);
            return;
        }
        named.insert(named.end(), m_named.begin(), m_named.end());
        m_named.clear();
        for (std::shared_ptr<VtMediaLib::Media const> const& clip : named)
            follow(clip, m_track->findMedia(clip) == clip, objects, make);
    }

private:
    template <class Object, class Make>
    void follow(std::shared_ptr<VtMediaLib::Media const> const& clip, bool onTrack,
                std::map<std::shared_ptr<Kind const>, std::shared_ptr<Object>>& objects, Make const& make) {
        Kind const* const kind = VtMediaLib::crossCast<Kind const>(clip.get());
        if (!kind)
            return;
        // A key that owns nothing: the map compares addresses only.
        std::shared_ptr<Kind const> const key(std::shared_ptr<Kind const>(), kind);
        auto const found = objects.find(key);
        if (onTrack && found == objects.end()) {
            if (!make(clip) && std::find(m_unmade.begin(), m_unmade.end(), clip) == m_unmade.end())
                m_unmade.push_back(clip);
        } else if (!onTrack && found != objects.end()) {
            objects.erase(found);
        }
    }

    std::shared_ptr<VtMediaLib::Track const> m_track;
    // The clips that came or went since the last sync, in the order told; one may be named twice.
    std::vector<std::shared_ptr<VtMediaLib::Media const>> m_named;
    // The clips on the track whose object could not be made at the last sync.
    std::vector<std::shared_ptr<VtMediaLib::Media const>> m_unmade;
    bool m_walked = false;
};

} // namespace VtRenderLib
