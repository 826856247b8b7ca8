#include "editor/core/commands/DisplacingStretchCmd.h"

#include "editor/core/commands/BoundedStretchCmd.h"
#include "editor/core/commands/RemoveMediaAloneCmd.h"
#include "editor/core/commands/Stretch100Cmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/StretchCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

namespace VtEditor {

using namespace VtMediaLib;

DisplacingStretchCmd::DisplacingStretchCmd(std::shared_ptr<Media const> media, SafeRational scalar)
    : EditorMultiCommand("DisplacingStretchCmd"), m_media(std::move(media)), m_scalar(scalar) {}

std::shared_ptr<DisplacingStretchCmd> DisplacingStretchCmd::create(std::shared_ptr<Media const> media,
                                                                   SafeRational scalar) {
    return std::make_shared<DisplacingStretchCmd>(std::move(media), scalar);
}

void DisplacingStretchCmd::executeCommands(CommandHandler const*) {
    bool const toNormalSpeed = m_scalar == SafeRational(1);
    long long const start = m_media->trackRange().start();
    // The length the stretch below will really give the clip (each rounds to the nearest tick), so
    // that a clip it would push one tick into the next one leaves the track first.
    long long const newDuration = toNormalSpeed ? Stretch100Cmd::normalSpeedTicks(*m_media)
                                                : m_media->trackRangeWithRationalStretch(m_scalar).duration();
    auto const next = BoundedStretchCmd::nextMediaStart(*m_media);
    if (next && *next < start + newDuration) {
        auto const track = m_media->parentTrack().lock();
        auto const mixer = track->parentMixer().lock();
        int const index = mixer->indexForTrack(track);
        execute(NewTrackCmd<Mixer, Track>::create(mixer, index));
        // Alone: the clips linked with it stay on their tracks.
        execute(RemoveMediaAloneCmd::create(m_media));
        execute(AddMediaCmd::create(mixer->trackAtIndex(index), m_media, start));
    }
    if (toNormalSpeed)
        execute(Stretch100Cmd::create(m_media));
    else
        execute(StretchCmd::create(m_media, m_scalar));
}

std::string DisplacingStretchCmd::description() const {
    return std::string();
}

DisplacingStretchCmd* DisplacingStretchCmd::clone() const {
    return new DisplacingStretchCmd(*this);
}

} // namespace VtEditor
