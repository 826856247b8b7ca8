// Creates an audio track in the timeline's audio mixer at an index (-1 appends); undo takes that very track
// out, redo puts the same object back where it was. Held by shared pointer in a history; runs on the
// executing thread, changing the model only through the handler.
#pragma once

#include "medialib/commands/NewTrackCmd.h"

namespace VtMediaLib {

class NewAudioTrackCmd : public NewTrackCmd<AudioMixer, AudioTrack> {
public:
    explicit NewAudioTrackCmd(int index);
    // The copy holds its own clone of the created track (none before the first execute), no index and
    // no removal record.
    NewAudioTrackCmd(NewAudioTrackCmd const& other);

    static std::shared_ptr<NewAudioTrackCmd> create(int index);

    NewAudioTrackCmd* clone() const override;

    std::shared_ptr<AudioTrack const> audioTrack() const { return m_createdTrack; }

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
};

} // namespace VtMediaLib
