// Cuts a tick range of chosen tracks to the clip board: a CopyRangeClippingCmd step puts the copied
// clipping there, then a RemoveRangeMediaCmd step empties the range. Undo brings the clips back and
// takes the clipping off. Held by shared pointer in a history; runs on the executing thread.
#pragma once

#include "medialib/commands/CopyRangeClippingCmd.h"
#include "medialib/commands/MultiCommand.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class CutRangeClippingCmd : public MultiCommand {
public:
    CutRangeClippingCmd(std::shared_ptr<Timeline const> target, Range<long long> const& range,
                        std::string name);
    // No steps of its own; its copy step is a copy of this command's one.
    CutRangeClippingCmd(CutRangeClippingCmd const& other);

    static std::shared_ptr<CutRangeClippingCmd> create(std::shared_ptr<Timeline const> target,
                                                       Range<long long> const& range, std::string name);

    // A track added twice is cut once.
    void addTrack(std::shared_ptr<Track const> track);
    // The clipping of the copy step; empty before the first execution.
    std::shared_ptr<Clipping> clipping() const;

    std::string description() const override;
    CutRangeClippingCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    // Without tracks: VtMediaLibException "can't perform a cut range clipping without tracks".
    void executeCommands(CommandHandler const* handler) override;

private:
    std::shared_ptr<CopyRangeClippingCmd> m_copy;
};

} // namespace VtMediaLib
