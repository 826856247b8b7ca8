// Splits the clip under a time into two clips meeting at that time (a cut of an empty range), with its
// linked clips. Held by shared pointer in a history; runs on the executing thread.
#pragma once

#include "medialib/commands/IntraMediaCutCmd.h"

namespace VtMediaLib {

class SplitCmd : public IntraMediaCutCmd {
public:
    SplitCmd(std::shared_ptr<Track const> track, long long time);
    SplitCmd(SplitCmd const& other) = default;

    static std::shared_ptr<SplitCmd> create(std::shared_ptr<Track const> track, long long time);

    // A split of the same track and time, with nothing done yet.
    SplitCmd* clone() const override;

protected:
    // A time that does not lie strictly inside a clip is refused with ValueException<long long>
    // "unable to split" carrying the time.
    void executeCommands(CommandHandler const* handler) override;
};

} // namespace VtMediaLib
