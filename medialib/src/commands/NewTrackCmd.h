// Creates a track in a mixer; undo takes that very track out and keeps it, redo puts the same object
// back where it was, so later commands holding the track stay valid. Used as NewTrackCmd<Mixer, Track>
// (a track in a given mixer); the typed forms create in the timeline's visual or audio mixer. Held by
// shared pointer in a history; runs on the executing thread, changing the model only through the handler.
#pragma once

#include "medialib/commands/Command.h"
#include "medialib/timeline/RemoveTrackInfo.h"

#include <memory>

namespace VtMediaLib {

class AudioMixer;
class AudioTrack;
class ImageTrack;
class Mixer;
class Track;
class VisualMixer;
class VisualTrack;

template <class M, class T> class NewTrackCmd : public Command {
public:
    // An index of -1 (or the number of tracks) appends. The typed forms ignore the mixer and ask the
    // handler for the timeline's own mixer on every call.
    NewTrackCmd(std::shared_ptr<M const> mixer, int index);
    // The copy shares the created track; it has no mixer, no index and no removal record.
    NewTrackCmd(NewTrackCmd const& other);

    static std::shared_ptr<NewTrackCmd> create(std::shared_ptr<M const> mixer, int index);

    std::string description() const override;
    NewTrackCmd* clone() const override;

    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;
    bool reexecute(CommandHandler* handler) override;

    // The track the first execute made; stays set while the track is out of its mixer.
    std::shared_ptr<Track const> createdTrack() const { return m_createdTrack; }
    RemoveTrackInfo const& removeTrackInfo() const { return m_removeInfo; }

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    // For the kind-specific commands, which have no mixer of their own.
    explicit NewTrackCmd(int index);

    void writeAttributes(XMLOptions& options, char const* trackName, char const* removedName) const;
    // The mixer asked for on this call: the timeline's visual or audio one, or the stored one.
    std::shared_ptr<Mixer const> targetMixer(CommandHandler* handler) const;

    std::shared_ptr<T> m_createdTrack;
    RemoveTrackInfo m_removeInfo;
    int m_index = -1;
    std::shared_ptr<M const> m_mixer;
};

extern template class NewTrackCmd<Mixer, Track>;
extern template class NewTrackCmd<VisualMixer, VisualTrack>;
extern template class NewTrackCmd<AudioMixer, AudioTrack>;
extern template class NewTrackCmd<VisualMixer, ImageTrack>;

} // namespace VtMediaLib
