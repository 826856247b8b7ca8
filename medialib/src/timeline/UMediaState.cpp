/*
 * Builds the two-part saved state of a joined clip, either from member states handed in or,
 * through createStates, from the two members as they are now.
 */
#include "medialib/timeline/UMediaState.h"

#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/VisualMedia.h"

namespace VtMediaLib {

UMediaState::UMediaState(std::shared_ptr<MediaState const> audio, std::shared_ptr<MediaState const> visual)
    : audioState(std::move(audio)), visualState(std::move(visual)) {}

UMediaState::UMediaState(Media const* joined) : MediaState(joined) {}

void UMediaState::createStates(std::shared_ptr<AudioMedia const> const& audio,
                               std::shared_ptr<VisualMedia const> const& visual) {
    // The cast to Media selects MediaState's constructor from a clip; the member states are
    // replaced, not changed.
    audioState = std::make_shared<MediaState>(static_cast<Media const*>(audio.get()));
    visualState = std::make_shared<MediaState>(static_cast<Media const*>(visual.get()));
}

} // namespace VtMediaLib
