// Takes a track out of its mixer and keeps it with its former position; undo puts that same track back
// there. RemoveTrackCmd<Track> chooses by the kind of the track, RemoveTrackCmd<AbstractVisualTrack> and
// RemoveTrackCmd<AudioTrack> use the timeline's visual or audio mixer. Held by shared pointer in a
// history; runs on the executing thread, changing the model only through the handler.
#pragma once

#include "medialib/commands/Command.h"
#include "medialib/timeline/RemoveTrackInfo.h"

#include <memory>

namespace VtMediaLib {

class AbstractVisualTrack;
class AudioTrack;
class Track;

template <class T> class RemoveTrackCmd : public Command {
public:
    explicit RemoveTrackCmd(std::shared_ptr<T const> track);
    // A copy holds neither the track nor a removal record.
    RemoveTrackCmd(RemoveTrackCmd const& other);

    std::string description() const override;
    RemoveTrackCmd* clone() const override;

    // Redo is execute again: the track is removed anew and the record replaced.
    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;

    RemoveTrackInfo const& removeTrackInfo() const { return m_removeInfo; }

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<T const> m_track;
    RemoveTrackInfo m_removeInfo;
};

extern template class RemoveTrackCmd<Track>;
extern template class RemoveTrackCmd<AbstractVisualTrack>;
extern template class RemoveTrackCmd<AudioTrack>;

} // namespace VtMediaLib
