// Copies a tick range of chosen tracks into a new Clipping and puts it on the project's clip board;
// undo takes that clipping off again, redo copies afresh from the timeline as it then is. Held by
// shared pointer in a history (or by a cut command); runs on the executing thread.
#pragma once

#include "medialib/commands/Command.h"
#include "medialib/datatypes/Range.h"

#include <memory>
#include <set>
#include <string>

namespace VtMediaLib {

class Clipping;
class Timeline;
class Track;

class CopyRangeClippingCmd : public Command {
public:
    using TrackSet = std::set<std::shared_ptr<Track const>>;

    CopyRangeClippingCmd(std::shared_ptr<Timeline const> target, Range<long long> const& range,
                         std::string name);
    // The same tracks, range, timeline and name, sharing the same clipping.
    CopyRangeClippingCmd(CopyRangeClippingCmd const& other) = default;

    static std::shared_ptr<CopyRangeClippingCmd> create(std::shared_ptr<Timeline const> target,
                                                        Range<long long> const& range, std::string name);

    // A track added twice is copied once.
    void addTrack(std::shared_ptr<Track const> track);

    // The clipping made by the last execution; empty before the first.
    std::shared_ptr<Clipping> clipping() const { return m_clipping; }
    Range<long long> range() const { return m_range; }
    TrackSet const& tracks() const { return m_tracks; }
    std::shared_ptr<Timeline const> target() const { return m_target; }

    std::string description() const override;
    CopyRangeClippingCmd* clone() const override;

    // Without tracks: VtMediaLibException "can't perform a copy range clipping without tracks".
    // Nothing changes when it throws.
    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    TrackSet m_tracks;
    Range<long long> m_range;
    std::shared_ptr<Clipping> m_clipping;
    std::shared_ptr<Timeline const> m_target;
    std::string m_name;
};

} // namespace VtMediaLib
