// Carries clip links over to the clones made when a portion of the timeline is
// copied. Free functions without state; the caller holds the project lock as
// its own work requires (linkClones changes the clones' links, so the editing
// thread under the write lock).
#pragma once

#include <map>
#include <memory>

namespace VtMediaLib {

class Media;

namespace LinkCloneUtil {

// Cloned clip -> its clone.
using CloneMap = std::map<std::shared_ptr<Media const>, std::shared_ptr<Media>>;
// Clone -> the clip it was cloned from.
using ReverseCloneMap = std::map<std::shared_ptr<Media>, std::shared_ptr<Media const>>;

// Links two clones exactly where their originals were linked; a clone is never
// linked with a clip that was not cloned, and no link is made twice.
void linkClones(CloneMap const& cloneMap);

// If two originals share one clone, the later one in map order wins.
std::shared_ptr<ReverseCloneMap> reverseCloneMap(CloneMap const& cloneMap);

} // namespace LinkCloneUtil

} // namespace VtMediaLib
