// Removes chosen clips, each with the clips linked with it, leaving empty time; built of removal steps.
// Held by shared pointer in a history; runs on the executing thread.
#pragma once

#include "medialib/commands/MultiCommand.h"

#include <memory>
#include <vector>

namespace VtMediaLib {

class Media;
class Timeline;

class RemoveSelectMediaCmd : public MultiCommand {
public:
    RemoveSelectMediaCmd(std::shared_ptr<Timeline const> target,
                         std::vector<std::shared_ptr<Media const>> medias);
    // The same timeline and clips; shares the steps of the command it was made from.
    RemoveSelectMediaCmd(RemoveSelectMediaCmd const& other) = default;

    static std::shared_ptr<RemoveSelectMediaCmd> create(std::shared_ptr<Timeline const> target,
                                                        std::vector<std::shared_ptr<Media const>> medias);

    std::string description() const override;
    RemoveSelectMediaCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    std::shared_ptr<Timeline const> m_target;
    std::vector<std::shared_ptr<Media const>> m_medias;
};

} // namespace VtMediaLib
