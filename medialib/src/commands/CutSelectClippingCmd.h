// Cuts chosen clips to the clip board: a CopySelectClippingCmd step puts the copied clipping there,
// then a RemoveSelectMediaCmd step takes the clips (with their linked clips) off their tracks. Undo
// brings the clips back and takes the clipping off. Held by shared pointer in a history; runs on the
// executing thread.
#pragma once

#include "medialib/commands/CopySelectClippingCmd.h"
#include "medialib/commands/MultiCommand.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class CutSelectClippingCmd : public MultiCommand {
public:
    using MediaVector = CopySelectClippingCmd::MediaVector;

    CutSelectClippingCmd(std::shared_ptr<Timeline const> target, MediaVector medias, std::string name);
    // No steps of its own; its copy step is a copy of this command's one.
    CutSelectClippingCmd(CutSelectClippingCmd const& other);

    static std::shared_ptr<CutSelectClippingCmd> create(std::shared_ptr<Timeline const> target,
                                                        MediaVector medias, std::string name);

    // The clipping of the copy step; empty before the first execution.
    std::shared_ptr<Clipping> clipping() const;

    std::string description() const override;
    CutSelectClippingCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    std::shared_ptr<CopySelectClippingCmd> m_copy;
};

} // namespace VtMediaLib
