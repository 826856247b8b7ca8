#include "medialib/commands/UnGroupCmd.h"

#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/commands/TrimEndCmd.h"
#include "medialib/commands/TrimStartCmd.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <map>
#include <utility>
#include <vector>

namespace VtMediaLib {

namespace {

using MediaPtr = std::shared_ptr<Media const>;
using TrackPtr = std::shared_ptr<Track const>;
using MediaVector = std::vector<MediaPtr>;
using TrackVector = std::vector<TrackPtr>;

// Whether any of the clips, moved by the offset, would overlap a clip of the track (touching is fine).
bool FindCollision(Track const& track, MediaVector const& medias, long long offset) {
    for (auto const& media : medias) {
        Range<long long> const range = media->trackRange();
        if (track.intersectionAtRange(Range<long long>(range.start() + offset, range.duration())))
            return true;
    }
    return false;
}

// The model's iterators keep the project read-locked; the steps run on copies of the lists instead,
// since they change the very containers being walked.
TrackVector tracksOf(Mixer const& mixer) {
    return TrackVector(mixer.trackBegin(), mixer.trackEnd());
}

MediaVector mediasOf(Track const& track) {
    MediaVector medias;
    for (auto it = track.mediaBegin(); it != track.mediaEnd(); ++it)
        medias.push_back(it->second);
    return medias;
}

// Taking a clip off its track takes the clips linked with it along. A partner outside what moves
// would be left on no track at all, so such a group is refused before anything changes: the group
// clip must have no partner, and a shown clip none outside the group.
void checkLinks(Group const& group, Range<long long> const& shown) {
    if (group.linkBegin() != group.linkEnd())
        throw VtMediaLibException("unable to ungroup a group linked with other medias");
    Mixer const& inner = *group.mixer();
    for (auto const& track : tracksOf(inner))
        for (auto const& media : mediasOf(*track)) {
            Range<long long> const range = media->trackRange();
            if (range.end() <= shown.start() || range.start() >= shown.end())
                continue;
            for (auto it = media->linkBegin(); it != media->linkEnd(); ++it) {
                MediaPtr const linked = it->lock();
                if (linked && inner.indexForTrack(linked->parentTrack().lock()) < 0)
                    throw VtMediaLibException(
                        "unable to ungroup a media linked with a media outside the group");
            }
        }
}

} // namespace

class UnGroupCmd::UnGroupCmdImpl {
public:
    UnGroupCmdImpl(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Group const> group,
                   TrackPredicate predicate)
        : m_mixer(std::move(mixer)), m_group(std::move(group)), m_predicate(std::move(predicate)) {}
    // A copy is not running.
    UnGroupCmdImpl(UnGroupCmdImpl const& other)
        : m_mixer(other.m_mixer), m_group(other.m_group), m_predicate(other.m_predicate),
          m_clipCache(other.m_clipCache) {}
    UnGroupCmdImpl& operator=(UnGroupCmdImpl const&) = delete;

    void Execute(MultiCommand* running);

private:
    void ExecuteCommand(std::shared_ptr<Command> const& step);
    Range<long long> GetGroupTimeRange() const;
    MediaVector const& GetMediaOnTrack(TrackPtr const& track, Range<long long> const& range);
    void CreateCollisionFreeZone(int index, TrackVector::const_iterator first,
                                 TrackVector::const_iterator last, long long offset,
                                 Range<long long> const& range);
    TrackPtr GetTrackToAddMedia(int index);

    MultiCommand* m_running = nullptr;
    std::shared_ptr<Mixer const> m_mixer;
    std::shared_ptr<Group const> m_group;
    TrackPredicate m_predicate;
    // For each track of the group: its clips inside the shown range, already trimmed to it.
    std::map<TrackPtr, MediaVector> m_clipCache;
};

void UnGroupCmd::UnGroupCmdImpl::Execute(MultiCommand* running) {
    m_running = running;
    if (!m_mixer || !m_group)
        throw VtMediaLibException("unable to ungroup without a mixer and a group");
    // A group on no track, or on a track of another mixer, has no place for its clips to land.
    TrackPtr const groupTrack = m_group->parentTrack().lock();
    if (!groupTrack)
        throw VtMediaLibException("unable to ungroup a group that lies on no track");
    int index = m_mixer->indexForTrack(groupTrack);
    if (index < 0)
        throw VtMediaLibException("unable to ungroup a group that lies on a track outside the mixer");

    // A tick of the group's own time plays this much later on the outer tracks.
    long long const offset =
        m_group->startTime() +
        RationalUtil::toVtTime(m_group->fromParameterTime(m_group->toc(), RationalTime(0)));
    Range<long long> const shown = GetGroupTimeRange();
    checkLinks(*m_group, shown);

    ExecuteCommand(RemoveMediaCmd<Media>::create(groupTrack, m_group));

    TrackVector const groupTracks = tracksOf(*m_group->mixer());
    for (auto u = groupTracks.cbegin(); u != groupTracks.cend(); ++u) {
        CreateCollisionFreeZone(index, u, groupTracks.cend(), offset, shown);
        auto const cached = m_clipCache.find(*u);
        MediaVector const medias = cached == m_clipCache.end() ? MediaVector() : cached->second;
        TrackPtr const target = GetTrackToAddMedia(index);
        for (auto const& media : medias) {
            // A clip still in the group goes with the clips linked with it; those are moved as well
            // and so are found here already out of the group.
            if (media->parentTrack().lock())
                ExecuteCommand(RemoveMediaCmd<Media>::create(*u, media));
            ExecuteCommand(AddMediaCmd::create(target, media, media->trackRange().start() + offset));
        }
        ++index;
    }
}

void UnGroupCmd::UnGroupCmdImpl::ExecuteCommand(std::shared_ptr<Command> const& step) {
    if (m_running)
        m_running->execute(step);
}

Range<long long> UnGroupCmd::UnGroupCmdImpl::GetGroupTimeRange() const {
    auto const toc = m_group->toc();
    auto const start = static_cast<long long>(m_group->toParameterTime(toc, SafeRational(0)).asDouble());
    auto const end =
        static_cast<long long>(m_group->toParameterTime(toc, SafeRational(m_group->duration())).asDouble());
    return Range<long long>(start, end - start);
}

MediaVector const& UnGroupCmd::UnGroupCmdImpl::GetMediaOnTrack(TrackPtr const& track,
                                                               Range<long long> const& range) {
    auto const cached = m_clipCache.find(track);
    if (cached != m_clipCache.end())
        return cached->second;

    MediaVector shown;
    for (auto const& media : mediasOf(*track)) {
        long long const start = media->trackRange().start();
        long long const end = media->trackRange().end();
        if (start < range.start()) {
            if (end <= range.start())
                continue;
            ExecuteCommand(TrimStartCmd::create(track, media, range.start() - start));
        }
        if (end > range.end()) {
            if (start >= range.end())
                continue;
            ExecuteCommand(TrimEndCmd::create(track, media, end - range.end()));
        }
        shown.push_back(media);
    }
    return m_clipCache.emplace(track, std::move(shown)).first->second;
}

void UnGroupCmd::UnGroupCmdImpl::CreateCollisionFreeZone(int index, TrackVector::const_iterator first,
                                                         TrackVector::const_iterator last, long long offset,
                                                         Range<long long> const& range) {
    if (index >= m_mixer->numTracks())
        return;
    TrackPtr const existing = m_mixer->trackAtIndex(static_cast<unsigned>(index));
    int needed = (m_predicate && !m_predicate(existing)) ? 1 : 0;
    int position = 0;
    for (auto it = first; it != last; ++it, ++position)
        if (FindCollision(*existing, GetMediaOnTrack(*it, range), offset))
            needed = position + 1;
    for (int i = 0; i < needed; ++i)
        ExecuteCommand(NewTrackCmd<Mixer, Track>::create(m_mixer, index));
}

TrackPtr UnGroupCmd::UnGroupCmdImpl::GetTrackToAddMedia(int index) {
    if (index < m_mixer->numTracks())
        return m_mixer->trackAtIndex(static_cast<unsigned>(index));
    TrackPtr made;
    for (int i = m_mixer->numTracks(); i <= index; ++i) {
        auto const step = NewTrackCmd<Mixer, Track>::create(m_mixer, i);
        ExecuteCommand(step);
        made = step->createdTrack();
    }
    return made;
}

UnGroupCmd::UnGroupCmd(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Group const> group,
                       TrackPredicate predicate)
    : m_impl(std::make_unique<UnGroupCmdImpl>(std::move(mixer), std::move(group), std::move(predicate))) {}

UnGroupCmd::UnGroupCmd(UnGroupCmd const& other)
    : MultiCommand(), m_impl(std::make_unique<UnGroupCmdImpl>(*other.m_impl)) {}

UnGroupCmd::~UnGroupCmd() = default;

std::shared_ptr<UnGroupCmd> UnGroupCmd::create(std::shared_ptr<Mixer const> mixer,
                                               std::shared_ptr<Group const> group, TrackPredicate predicate) {
    return std::make_shared<UnGroupCmd>(std::move(mixer), std::move(group), std::move(predicate));
}

std::string UnGroupCmd::description() const {
    return std::string();
}

UnGroupCmd* UnGroupCmd::clone() const {
    return new UnGroupCmd(*this);
}

void UnGroupCmd::executeCommands(CommandHandler const*) {
    m_impl->Execute(this);
}

void UnGroupCmd::xmlName(XMLOptions& options) const {
    options << "UnGroupCmd";
}

void UnGroupCmd::xmlAttributes(XMLOptions&) const {}

void UnGroupCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
