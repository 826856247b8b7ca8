// A self-contained copy of a piece of timeline for the clipboard: its own timeline holding clones
// of the copied clips, placed to start at tick 0 (or at the copied range's start), the index each
// copied track had in its mixer, and a name. Held by shared pointer (the clipboard, commands, the
// editor); never copied and never written to the document. Complete when made; takes no lock of
// its own (the source timeline's copy reads under the read lock).
#pragma once

#include "medialib/attributes/SubProject.h"
#include "medialib/datatypes/Range.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace VtMediaLib {

class Media;
class Project;
class ThreadSafe;
class Timeline;
class Track;
template <class T> class Attribute;

class Clipping : public SubProject {
public:
    using TrackPositions = std::map<std::shared_ptr<Track const>, int>;
    using TrackSet = std::set<std::shared_ptr<Track const>>;
    using MediaVector = std::vector<std::shared_ptr<Media const>>;

    // A name and nothing else.
    explicit Clipping(std::string const& name);
    Clipping(std::string const& name, std::shared_ptr<Timeline> timeline,
             TrackPositions const& trackPositions, std::weak_ptr<ThreadSafe const> projectMutex);
    // The clips of the tracks within the range, cut to it; moved back by the range's start
    // (relativeToRangeStart) or so that the earliest starts at 0. Nothing in the range is no error.
    Clipping(std::shared_ptr<Timeline const> const& source, Range<long long> const& range,
             TrackSet const& tracks, std::string const& name, bool relativeToRangeStart);
    // The listed clips, the earliest moved to 0; VtMediaLibException "trying to make a clipping
    // with no medias" when nothing is copied.
    Clipping(std::shared_ptr<Timeline const> const& source, MediaVector const& medias,
             std::string const& name);
    Clipping(Clipping const&) = delete;
    Clipping& operator=(Clipping const&) = delete;
    ~Clipping() override;

    std::shared_ptr<Timeline> timeline();
    std::shared_ptr<Attribute<std::string>> name() const { return m_name; }
    // The index the copied track had in its mixer; -1 for a track that is not the clipping's.
    int trackPosition(std::shared_ptr<Track const> const& track) const;

    // A new clipping tied to the project: empty name, no positions, an empty timeline.
    std::shared_ptr<Clipping> createCloneInProject(std::shared_ptr<Project> const& project) const;

    std::string description() const override;
    std::weak_ptr<ThreadSafe const> projectMutex() const override;
    void generateMetaDataMap() const override;
    MetaDataMap* metaDataPtr() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    using CloneMap = std::map<std::shared_ptr<Media const>, std::shared_ptr<Media>>;

    void genTrackPositions(Timeline const& source, CloneMap const& clones);
    void moveClonesBack(CloneMap const& clones, long long shift);

    std::shared_ptr<Timeline> m_timeline;
    std::shared_ptr<Attribute<std::string>> m_name;
    TrackPositions m_trackPositions;
    std::weak_ptr<ThreadSafe const> m_projectMutex;
    mutable std::unique_ptr<MetaDataMap> m_metaData;
};

} // namespace VtMediaLib
