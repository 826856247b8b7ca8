// Finds what a clip contributes to the sources of a timeline: the source it was made from, or the
// group whose inner clips are to be searched. Internal to the timeline; called under the project's
// read lock.
#pragma once

#include <memory>

namespace VtMediaLib {

class Group;
class Media;
class Source;

namespace SourceFinder {

struct Found {
    std::shared_ptr<Source const> source;
    std::shared_ptr<Group const> group;
};

Found find(Media const& media);

} // namespace SourceFinder

} // namespace VtMediaLib
