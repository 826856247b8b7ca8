// The saved timing of a joined clip: a plain state of its audio member and one of its visual
// member (a static member's start-trim sum is not part of it). Shared and read-only.
#pragma once

#include "medialib/timeline/MediaState.h"

#include <memory>

namespace VtMediaLib {

class AudioMedia;
class VisualMedia;

class UMediaState : public MediaState {
public:
    // Own values as MediaState(); the two member states as given.
    UMediaState(std::shared_ptr<MediaState const> audioState, std::shared_ptr<MediaState const> visualState);
    // Own values from the joined clip; members' states are filled by createStates.
    explicit UMediaState(Media const* joined);

    // A new plain MediaState of each member.
    void createStates(std::shared_ptr<AudioMedia const> const& audio,
                      std::shared_ptr<VisualMedia const> const& visual);

    std::shared_ptr<MediaState const> audioState;
    std::shared_ptr<MediaState const> visualState;
};

} // namespace VtMediaLib
