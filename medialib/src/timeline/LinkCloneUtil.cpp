/*
 * Recreates among a set of clones the links their originals had, by looking up each linked
 * original in the clone map, and can turn that map around.
 */
#include "medialib/timeline/LinkCloneUtil.h"

#include "medialib/timeline/Media.h"

namespace VtMediaLib {

void LinkCloneUtil::linkClones(CloneMap const& cloneMap) {
    for (auto const& [cloner, clone] : cloneMap) {
        for (auto it = cloner->linkBegin(); it != cloner->linkEnd(); ++it) {
            std::shared_ptr<Media const> const linked = it->lock();
            if (!linked)
                continue;
            auto const linkedClone = cloneMap.find(linked);
            if (linkedClone == cloneMap.end())
                continue;
            // A pair of linked originals is usually met from both ends, and link may already have
            // spread through the group, so the clones can be linked before their turn comes.
            if (!clone->isLinkedWith(linkedClone->second))
                clone->link(linkedClone->second);
        }
    }
}

std::shared_ptr<LinkCloneUtil::ReverseCloneMap> LinkCloneUtil::reverseCloneMap(CloneMap const& cloneMap) {
    auto reverse = std::make_shared<ReverseCloneMap>();
    for (auto const& [cloner, clone] : cloneMap)
        (*reverse)[clone] = cloner;
    return reverse;
}

} // namespace VtMediaLib
