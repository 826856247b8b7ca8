/*
 * Holds transport flags and tells observers of changes. The three setters share one path, which
 * the disabling switch blocks; the other two methods write the playing flag directly, and
 * disabling leaves the fast-forward and rewind flags as they were.
 */
#include "engine/playback/SharedPlayState.h"

namespace VtRenderLib {

void SharedPlayState::setFlag(bool& flag, bool value) {
    if (m_playingDisabled)
        return;
    flag = value;
    notify();
}

void SharedPlayState::setIsPlaying(bool playing) {
    setFlag(m_playing, playing);
}

void SharedPlayState::setIsFastForwarding(bool fastForwarding) {
    setFlag(m_fastForwarding, fastForwarding);
}

void SharedPlayState::setIsRewinding(bool rewinding) {
    setFlag(m_rewinding, rewinding);
}

void SharedPlayState::stopIfPlaying() {
    if (!m_playing || m_playingDisabled)
        return;
    m_playing = false;
    notify();
}

void SharedPlayState::setIsPlayingDisabled(bool disabled) {
    if (disabled && !m_playingDisabled) {
        m_playing = false;
        notify();
    }
    m_playingDisabled = disabled;
}

} // namespace VtRenderLib
