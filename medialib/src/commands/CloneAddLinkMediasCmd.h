// A clone-add that also links the copies with each other as their source clips were linked: a video
// clip and its linked sound clip copied together come out as two copies linked with each other, not
// with the sources. Links to clips that were not copied are not reproduced. One undo removes the
// links and the copies together. Held by shared pointer in a history; runs on the executing thread
// inside the project's write lock.
#pragma once

#include "medialib/commands/CloneAddMediasCmd.h"

namespace VtMediaLib {

class CloneAddLinkMediasCmd : public CloneAddMediasCmd {
public:
    explicit CloneAddLinkMediasCmd(long long time);
    CloneAddLinkMediasCmd(CloneAddLinkMediasCmd const& other) = default;

    static std::shared_ptr<CloneAddLinkMediasCmd> create(long long time);

    std::string description() const override;
    CloneAddLinkMediasCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    // Two linked copies whose ranges no longer agree make the link step fail with ValueException
    // "unable to link media"; every finished step is then undone.
    void executeCommands(CommandHandler const* handler) override;
};

} // namespace VtMediaLib
