#include "medialib/commands/GroupCmd.h"

#include "medialib/attributes/SubProject.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace VtMediaLib {

namespace {

using MediaPtr = std::shared_ptr<Media const>;
using TrackPtr = std::shared_ptr<Track const>;
// Each clip's track and that track's position in the mixer.
using SourceMap = std::map<MediaPtr, std::pair<TrackPtr, int>>;

// What one execution learns about the chosen clips before it changes anything.
struct MediasInfo {
    long long earliestStart = std::numeric_limits<long long>::max();
    long long latestEnd = std::numeric_limits<long long>::min();
    SourceMap sources;
    TrackPtr lowestTrack;
    int lowestIndex = std::numeric_limits<int>::max();
};

MediasInfo calcMediasInfo(std::vector<MediaPtr> const& medias, Mixer const& mixer) {
    MediasInfo info;
    for (auto const& media : medias) {
        TrackPtr track = media->parentTrack().lock();
        Range<long long> const range = media->trackRange();
        info.earliestStart = std::min(info.earliestStart, range.start());
        info.latestEnd = std::max(info.latestEnd, range.end());
        int const index = mixer.indexForTrack(track);
        info.lowestIndex = std::min(info.lowestIndex, index);
        if (info.lowestIndex == index)
            info.lowestTrack = track;
        info.sources[media] = std::make_pair(std::move(track), index);
    }
    return info;
}

// A clip on no track, or on a track of another mixer, has no place to leave a group behind; and a
// clip whose linked partner is not grouped with it would take that partner off its track with it
// and leave it nowhere. Both are refused before anything changes.
void checkMedias(MediasInfo const& info, std::vector<MediaPtr> const& medias) {
    std::set<MediaPtr> const chosen(medias.begin(), medias.end());
    for (auto const& [media, source] : info.sources) {
        if (!source.first)
            throw VtMediaLibException("unable to group a media that lies on no track");
        if (source.second < 0)
            throw VtMediaLibException("unable to group a media that lies on a track outside the mixer");
        for (auto it = media->linkBegin(); it != media->linkEnd(); ++it) {
            MediaPtr const linked = it->lock();
            if (linked && chosen.count(linked) == 0)
                throw VtMediaLibException("unable to group a media without the medias linked with it");
        }
    }
}

// The project of a clip, which owns the new group and its tracks. Every clip kind is a project
// object; a bare clip stand-in is not, and then its track's project is taken.
std::weak_ptr<ThreadSafe const> lockOwnerOf(MediaPtr const& media) {
    if (auto const* object = dynamic_cast<SubProject const*>(media.get()))
        return object->projectMutex();
    return media->parentTrack().lock()->projectMutex();
}

// Places the group where its clips were: on their lowest track, or on a new track inserted at that
// position when something still lies there within the group's span.
void addGroupToMixer(MultiCommand& command, std::shared_ptr<Group> const& group,
                     std::shared_ptr<Mixer const> const& mixer, MediasInfo const& info) {
    if (info.lowestTrack->intersectionAtRange(group->trackRange())) {
        auto const newTrack = NewTrackCmd<Mixer, Track>::create(mixer, info.lowestIndex);
        command.execute(newTrack);
        command.execute(AddMediaCmd::create(newTrack->createdTrack(), group, info.earliestStart));
    } else {
        command.execute(AddMediaCmd::create(info.lowestTrack, group, info.earliestStart));
    }
}

} // namespace

GroupCmd::GroupCmd(std::shared_ptr<Mixer const> mixer) : m_mixer(std::move(mixer)) {}

GroupCmd::GroupCmd(GroupCmd const& other)
    : MultiCommand(), m_medias(other.m_medias), m_mixer(other.m_mixer) {}

GroupCmd::~GroupCmd() = default;

std::shared_ptr<GroupCmd> GroupCmd::create(std::shared_ptr<Mixer const> mixer) {
    return std::make_shared<GroupCmd>(std::move(mixer));
}

void GroupCmd::addMedia(std::shared_ptr<Media const> media) {
    if (std::find(m_medias.begin(), m_medias.end(), media) != m_medias.end())
        throw std::runtime_error("adding the same media twice");
    m_medias.push_back(std::move(media));
}

std::string GroupCmd::description() const {
    return std::string();
}

GroupCmd* GroupCmd::clone() const {
    return new GroupCmd(*this);
}

void GroupCmd::executeCommands(CommandHandler const*) {
    if (m_medias.empty())
        return;
    if (!m_mixer)
        throw VtMediaLibException("unable to group medias without a mixer");

    MediasInfo const info = calcMediasInfo(m_medias, *m_mixer);
    checkMedias(info, m_medias);
    std::weak_ptr<ThreadSafe const> const lockOwner = lockOwnerOf(m_medias.front());

    m_group =
        Group::create(Range<long long>(info.earliestStart, info.latestEnd - info.earliestStart), lockOwner);

    // Clips of one track may come in any order among themselves; that changes nothing.
    std::sort(m_medias.begin(), m_medias.end(), [&info](MediaPtr const& a, MediaPtr const& b) {
        return info.sources.at(a).second < info.sources.at(b).second;
    });

    std::shared_ptr<Mixer> const groupMixer = m_group->mixer();
    std::map<TrackPtr, TrackPtr> groupTracks;
    for (auto const& media : m_medias) {
        TrackPtr const& source = info.sources.at(media).first;
        // A clip still on its track goes with the clips linked with it; those are grouped as well
        // (checked above) and so are found here already off their tracks.
        if (media->parentTrack().lock())
            execute(RemoveMediaCmd<Media>::create(source, media));
        TrackPtr& target = groupTracks[source];
        if (!target) {
            // The group is not part of the project yet, so its tracks are not steps.
            auto track = std::make_shared<GenericTrack>(lockOwner);
            groupMixer->addTrack(track, -1);
            target = std::move(track);
        }
        execute(AddMediaCmd::create(target, media, media->trackRange().start() - info.earliestStart));
    }

    addGroupToMixer(*this, m_group, m_mixer, info);
}

void GroupCmd::xmlName(XMLOptions& options) const {
    options << "GroupCmd";
}

void GroupCmd::xmlAttributes(XMLOptions&) const {}

void GroupCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
