// Dissolves a group clip lying on a track of a mixer: the group leaves its track and the clips it
// shows land on the mixer's tracks from the group's track on, at the ticks at which they played,
// trimmed to what the group showed; new tracks are inserted where clips are in the way or the caller's
// predicate refuses a track. Held by shared pointer in a history; runs on the executing thread inside
// the project's write lock, changing the model only through recorded steps.
#pragma once

#include "medialib/commands/MultiCommand.h"

#include <functional>
#include <memory>

namespace VtMediaLib {

class Group;
class Mixer;
class Track;

class UnGroupCmd : public MultiCommand {
public:
    // Whether clips may be put on an existing track of the mixer; an empty predicate takes every track.
    using TrackPredicate = std::function<bool(std::shared_ptr<Track const> const&)>;

    class UnGroupCmdImpl;

    UnGroupCmd(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Group const> group,
               TrackPredicate predicate);
    // The copy has an implementation of its own copied from this one, and no steps.
    UnGroupCmd(UnGroupCmd const& other);
    ~UnGroupCmd() override;

    static std::shared_ptr<UnGroupCmd> create(std::shared_ptr<Mixer const> mixer,
                                              std::shared_ptr<Group const> group,
                                              TrackPredicate predicate = TrackPredicate());

    std::string description() const override;
    UnGroupCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    // Refuses with VtMediaLibException, before any change, a group that lies on no track of the mixer,
    // a group linked with other clips, and a group whose shown clips are linked with clips outside it:
    // taking those off their tracks would leave them on none.
    void executeCommands(CommandHandler const* handler) override;

private:
    std::unique_ptr<UnGroupCmdImpl> m_impl;
};

} // namespace VtMediaLib
