// The base of the single-step edits of one clip on its track (move, trim start, trim end): the track,
// the clip, the tick offset, the snapshots a trim takes for its undo, and the rule by which two
// successive edits of one kind on one clip merge into one command. Held by shared pointer in a
// history; runs on the executing thread, changing the model only through the CommandHandler.
#pragma once

#include "medialib/commands/Command.h"
#include "medialib/commands/LinkedMediaStates.h"

#include <memory>

namespace VtMediaLib {

class Media;
class Track;

class AtomicEditCmd : public Command {
public:
    std::shared_ptr<Track const> const& track() const { return m_track; }
    std::shared_ptr<Media const> const& media() const { return m_media; }
    long long offset() const { return m_offset; }

    // The later edit folded into this one when it is a T of the same track and clip (offsets summed,
    // this command's snapshots kept); otherwise a CommandPair of the two.
    template <class T> std::shared_ptr<Command> combineAtomicEdit(std::shared_ptr<Command> const& other);

    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    AtomicEditCmd(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media, long long offset);
    // The copy has the same track, clip and offset, and no snapshot.
    AtomicEditCmd(AtomicEditCmd const& other);

    // A trim's snapshot of the clip and of the clips linked with it, which the trim primitives edit too.
    void saveStates(CommandHandler* handler);
    void restoreStates(CommandHandler* handler);

private:
    std::shared_ptr<Track const> m_track;
    std::shared_ptr<Media const> m_media;
    long long m_offset = 0;
    LinkedMediaStates m_savedStates;
};

template <class T>
std::shared_ptr<Command> AtomicEditCmd::combineAtomicEdit(std::shared_ptr<Command> const& other) {
    auto const later = std::dynamic_pointer_cast<T>(other);
    if (!later || later->track() != m_track || later->media() != m_media)
        return groupCommands(shared_from_this(), other);
    auto merged = T::create(m_track, m_media, m_offset + later->offset());
    AtomicEditCmd& target = *merged;
    target.m_savedStates = m_savedStates;
    return merged;
}

} // namespace VtMediaLib
