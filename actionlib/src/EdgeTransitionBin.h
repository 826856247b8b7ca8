// The edge transitions of one edge-modification group ("Visual" or "Audio"), per clip: whether a
// clip has a left or right transition, how long it is and how many edge modifications make it up.
// A clip's entry, once made, follows the clip by observing it for the bin's life. Used on the
// editing thread; no lock of its own.
#pragma once

#include "actionlib/EdgeTransition.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Subject.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace VtMediaLib {
class EdgeModifiable;
}

namespace ZuMediaLib {

class EdgeTransitionBin : public VtMediaLib::VtObject, public VtMediaLib::Subject {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

    class EdgeTransitionPair : public VtMediaLib::Observer {
    public:
        EdgeTransitionPair(std::shared_ptr<LeftEdgeTransition const> left,
                           std::shared_ptr<RightEdgeTransition const> right, MediaPtr clip,
                           EdgeTransitionBin* bin);
        ~EdgeTransitionPair() override;
        EdgeTransitionPair(EdgeTransitionPair const&) = delete;
        EdgeTransitionPair& operator=(EdgeTransitionPair const&) = delete;

        void observerUpdate() override;

        std::shared_ptr<LeftEdgeTransition const> left;
        std::shared_ptr<RightEdgeTransition const> right;
        MediaPtr clip;
        EdgeTransitionBin* bin;
        // The clip's edge modifications, looked up once: the clip's kind never changes, and the
        // clip's widget asks again on every resize.
        VtMediaLib::EdgeModifiable const* edges = nullptr;
    };

    static std::shared_ptr<EdgeTransitionBin> create(std::string const& groupName);
    explicit EdgeTransitionBin(std::string groupName) : m_group(std::move(groupName)) {}
    ~EdgeTransitionBin() override;
    EdgeTransitionBin(EdgeTransitionBin const&) = delete;
    EdgeTransitionBin& operator=(EdgeTransitionBin const&) = delete;

    std::string const& groupName() const { return m_group; }

    // Empty when the clip has no entry or no transition on that side; never adds an entry.
    std::shared_ptr<LeftEdgeTransition const> leftEdgeTransitionForMedia(MediaPtr const& clip) const;
    std::shared_ptr<RightEdgeTransition const> rightEdgeTransitionForMedia(MediaPtr const& clip) const;
    // Asked of the clip directly, entry or not.
    VtMediaLib::SafeRational leftEdgeModificationLength(MediaPtr const& clip) const;
    VtMediaLib::SafeRational rightEdgeModificationLength(MediaPtr const& clip) const;
    int numLeftEdgeModifications(MediaPtr const& clip) const;
    int numRightEdgeModifications(MediaPtr const& clip) const;

    // A side keeps its transition object for as long as it keeps an edge modification of the group.
    void updateEdgeTransitionsForMedia(MediaPtr const& clip);
    void createEdgeTransitionsForMedia(MediaPtr const& clip);
    // Whether the clip has a transition on either side. A clip's entry, made here on the first look,
    // follows its clip's changes from then on, so the clip's modifications are not looked at again.
    bool hasEdgeTransitionsForMedia(MediaPtr const& clip);
    void addLeftEdgeTransition(MediaPtr const& clip, std::shared_ptr<LeftEdgeTransition const> transition);
    void addRightEdgeTransition(MediaPtr const& clip, std::shared_ptr<RightEdgeTransition const> transition);

private:
    EdgeTransitionPair& pairFor(MediaPtr const& clip);

    // Hashed: each clip widget's resize looks its clip up here.
    std::unordered_map<MediaPtr, std::unique_ptr<EdgeTransitionPair>> m_pairs;
    std::string m_group;
};

} // namespace ZuMediaLib
