// The transport state of one project window: playing, fast-forwarding, rewinding, and a switch that
// keeps playback off. Set by the transport controls and by the preview when playback reaches the end
// of the timeline. No lock: observers are told synchronously on the thread that made the change,
// which for the end-of-timeline stop is the preview's render thread.
#pragma once

#include "medialib/datatypes/Subject.h"

namespace VtRenderLib {

class SharedPlayState : public VtMediaLib::Subject {
public:
    SharedPlayState() = default;
    ~SharedPlayState() override = default;

    bool isPlaying() const { return m_playing; }
    bool isFastForwarding() const { return m_fastForwarding; }
    bool isRewinding() const { return m_rewinding; }

    // While playing is disabled these do nothing; otherwise they store the flag and notify, also
    // when the value did not change.
    void setIsPlaying(bool playing);
    void setIsFastForwarding(bool fastForwarding);
    void setIsRewinding(bool rewinding);

    // Stops and notifies only when playing and not disabled.
    void stopIfPlaying();
    // Disabling stops playback and notifies once, even when nothing was playing; enabling again
    // notifies nobody.
    void setIsPlayingDisabled(bool disabled);

private:
    void setFlag(bool& flag, bool value);

    bool m_playing = false;
    bool m_fastForwarding = false;
    bool m_rewinding = false;
    bool m_playingDisabled = false;
};

} // namespace VtRenderLib
