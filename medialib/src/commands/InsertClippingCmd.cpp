#include "medialib/commands/InsertClippingCmd.h"

#include "medialib/clipbin/Clipping.h"
#include "medialib/commands/SplittingRippleMoveCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMixer.h"

#include <utility>
#include <vector>

namespace VtMediaLib {

namespace {

using TrackList = std::vector<std::shared_ptr<Track const>>;

void appendTracks(Mixer const* mixer, TrackList& tracks) {
    if (!mixer)
        return;
    for (auto it = mixer->trackBegin(); it != mixer->trackEnd(); ++it)
        tracks.push_back(*it);
}

} // namespace

InsertClippingCmd::InsertClippingCmd(std::shared_ptr<Clipping> clipping, long long time)
    : TrackMapCommand(clipping->timeline(), time), m_clipping(std::move(clipping)) {}

InsertClippingCmd::InsertClippingCmd(InsertClippingCmd const& other)
    : TrackMapCommand(other.timeline(), other.time()), m_clipping(other.m_clipping) {}

std::string InsertClippingCmd::description() const {
    return std::string();
}

InsertClippingCmd* InsertClippingCmd::clone() const {
    return new InsertClippingCmd(*this);
}

void InsertClippingCmd::executeCommands(CommandHandler const* handler) {
    // Taken before any step runs: the steps move clips, never tracks.
    TrackList tracks;
    appendTracks(handler->visualMixer().get(), tracks);
    appendTracks(handler->audioMixer().get(), tracks);
    long long const length = timeline()->duration();
    // Moving a clip moves its linked clips along on their own tracks, so a track whose clips ride along
    // with another track's gap gets none of its own: it would move a second time.
    auto const toOpen = SplittingRippleMoveCmd::tracksToWorkOn(
        time(), SplittingRippleMoveCmd::TrackSet(tracks.begin(), tracks.end()));
    for (auto const& track : tracks) {
        if (toOpen.count(track) == 0)
            continue;
        auto const gap = SplittingRippleMoveCmd::create(time(), length);
        gap->addTrack(track);
        execute(gap);
    }
    execute(visualPart());
    execute(audioPart());
}

void InsertClippingCmd::xmlName(XMLOptions& options) const {
    options << "InsertClippingCmd";
}

void InsertClippingCmd::xmlAttributes(XMLOptions& options) const {
    options << "clipping=\"" << static_cast<void const*>(m_clipping.get()) << "\" time=\"" << time() << '"';
}

void InsertClippingCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
