// Clone-add that first opens room: on every target track the clip spanning the add time is split there
// and everything from the add time on moves later by the addition length (a target whose clips the
// links already carry along is not moved twice), then the copies are added as CloneAddMediasCmd adds
// them. Held by shared pointer in a history; runs on the executing thread.
#pragma once

#include "medialib/commands/CloneAddMediasCmd.h"

namespace VtMediaLib {

class CloneInsertMediasCmd : public CloneAddMediasCmd {
public:
    explicit CloneInsertMediasCmd(long long time);
    // The same mappings, clone map and add time; no clone editors and no recorded steps.
    CloneInsertMediasCmd(CloneInsertMediasCmd const& other) = default;

    static std::shared_ptr<CloneInsertMediasCmd> create(long long time);

    std::string description() const override;
    CloneInsertMediasCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;
};

} // namespace VtMediaLib
