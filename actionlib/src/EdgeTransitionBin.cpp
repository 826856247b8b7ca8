/*
 * Caches, per clip, which edges have a transition, and keeps that cache in step with the clip. The
 * first look at a clip reads its modifications and stores a pair, which attaches itself to the
 * clip as an observer. A change notice then runs from the pair's observerUpdate back into the bin,
 * which adjusts the same pair in place. Lengths and modification counts bypass the cache.
 */
#include "actionlib/EdgeTransitionBin.h"

#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/SubTimeline.h"

namespace ZuMediaLib {

using VtMediaLib::SafeRational;

namespace {

// The cast to a reference throws std::bad_cast for a clip that is not EdgeModifiable. The clip
// itself must not be null.
VtMediaLib::EdgeModifiable const& edgesOf(EdgeTransitionBin::MediaPtr const& clip) {
    return dynamic_cast<VtMediaLib::EdgeModifiable const&>(*clip);
}

VtMediaLib::Observable const* observableOf(EdgeTransitionBin::MediaPtr const& clip) {
    return dynamic_cast<VtMediaLib::Observable const*>(clip.get());
}

} // namespace

EdgeTransitionBin::EdgeTransitionPair::EdgeTransitionPair(std::shared_ptr<LeftEdgeTransition const> left,
                                                          std::shared_ptr<RightEdgeTransition const> right,
                                                          MediaPtr clip, EdgeTransitionBin* bin)
    : left(std::move(left)), right(std::move(right)), clip(std::move(clip)), bin(bin),
      edges(dynamic_cast<VtMediaLib::EdgeModifiable const*>(this->clip.get())) {
    // `this->clip` matters: the parameter of the same name has already been moved from. A clip
    // that is not Observable gets no observer, so its pair changes only through direct calls on
    // the bin.
    if (auto const* subject = observableOf(this->clip))
        subject->attach(this);
}

EdgeTransitionBin::EdgeTransitionPair::~EdgeTransitionPair() {
    if (auto const* subject = observableOf(clip))
        subject->detach(this);
}

void EdgeTransitionBin::EdgeTransitionPair::observerUpdate() {
    bin->updateEdgeTransitionsForMedia(clip);
}

std::shared_ptr<EdgeTransitionBin> EdgeTransitionBin::create(std::string const& groupName) {
    return std::make_shared<EdgeTransitionBin>(groupName);
}

// Destroying m_pairs detaches the pairs from their clips, which matters because each holds a plain
// pointer to this bin.
EdgeTransitionBin::~EdgeTransitionBin() = default;

std::shared_ptr<LeftEdgeTransition const>
EdgeTransitionBin::leftEdgeTransitionForMedia(MediaPtr const& clip) const {
    auto const found = m_pairs.find(clip);
    return found == m_pairs.end() ? nullptr : found->second->left;
}

std::shared_ptr<RightEdgeTransition const>
EdgeTransitionBin::rightEdgeTransitionForMedia(MediaPtr const& clip) const {
    auto const found = m_pairs.find(clip);
    return found == m_pairs.end() ? nullptr : found->second->right;
}

SafeRational EdgeTransitionBin::leftEdgeModificationLength(MediaPtr const& clip) const {
    return edgesOf(clip).leftEdgeModificationLength(m_group);
}

SafeRational EdgeTransitionBin::rightEdgeModificationLength(MediaPtr const& clip) const {
    return edgesOf(clip).rightEdgeModificationLength(m_group);
}

int EdgeTransitionBin::numLeftEdgeModifications(MediaPtr const& clip) const {
    return static_cast<int>(edgesOf(clip).leftEdgeModifications(m_group).size());
}

int EdgeTransitionBin::numRightEdgeModifications(MediaPtr const& clip) const {
    return static_cast<int>(edgesOf(clip).rightEdgeModifications(m_group).size());
}

// Stores a pair even when both sides are empty, so that a later look finds an entry. An existing
// entry is replaced: the new pair attaches before the old one is destroyed and detaches.
void EdgeTransitionBin::createEdgeTransitionsForMedia(MediaPtr const& clip) {
    std::shared_ptr<LeftEdgeTransition const> left;
    std::shared_ptr<RightEdgeTransition const> right;
    VtMediaLib::EdgeModifiable const& edges = edgesOf(clip);
    if (!edges.leftEdgeModifications(m_group).empty())
        left = std::make_shared<LeftEdgeTransition>(clip, m_group);
    if (!edges.rightEdgeModifications(m_group).empty())
        right = std::make_shared<RightEdgeTransition>(clip, m_group);
    m_pairs[clip] = std::make_unique<EdgeTransitionPair>(std::move(left), std::move(right), clip, this);
}

void EdgeTransitionBin::updateEdgeTransitionsForMedia(MediaPtr const& clip) {
    auto const found = m_pairs.find(clip);
    if (found == m_pairs.end()) {
        createEdgeTransitionsForMedia(clip);
        return;
    }
    // Changing the pair in place matters when the call comes from its own observerUpdate:
    // replacing the entry would destroy the observer while it is running.
    EdgeTransitionPair& pair = *found->second;
    VtMediaLib::EdgeModifiable const& edges = pair.edges ? *pair.edges : edgesOf(clip);
    // Going from two modifications to one keeps the object, going to none drops it, and a later
    // one makes a new object. Callers that still hold the dropped object keep it alive.
    if (edges.leftEdgeModifications(m_group).empty())
        pair.left.reset();
    else if (!pair.left)
        pair.left = std::make_shared<LeftEdgeTransition>(clip, m_group);
    if (edges.rightEdgeModifications(m_group).empty())
        pair.right.reset();
    else if (!pair.right)
        pair.right = std::make_shared<RightEdgeTransition>(clip, m_group);
}

bool EdgeTransitionBin::hasEdgeTransitionsForMedia(MediaPtr const& clip) {
    auto found = m_pairs.find(clip);
    if (found == m_pairs.end()) {
        createEdgeTransitionsForMedia(clip);
        found = m_pairs.find(clip);
    }
    return found->second->left || found->second->right;
}

// Unlike createEdgeTransitionsForMedia, a new entry starts with both sides empty and does not read
// the clip. After addLeftEdgeTransition on an unknown clip, the right side stays empty until an
// update or an explicit add.
EdgeTransitionBin::EdgeTransitionPair& EdgeTransitionBin::pairFor(MediaPtr const& clip) {
    std::unique_ptr<EdgeTransitionPair>& pair = m_pairs[clip];
    if (!pair)
        pair = std::make_unique<EdgeTransitionPair>(nullptr, nullptr, clip, this);
    return *pair;
}

// The next update for the clip drops this transition if the clip has no left modification in the
// group.
void EdgeTransitionBin::addLeftEdgeTransition(MediaPtr const& clip,
                                              std::shared_ptr<LeftEdgeTransition const> transition) {
    pairFor(clip).left = std::move(transition);
}

void EdgeTransitionBin::addRightEdgeTransition(MediaPtr const& clip,
                                               std::shared_ptr<RightEdgeTransition const> transition) {
    pairFor(clip).right = std::move(transition);
}

} // namespace ZuMediaLib
