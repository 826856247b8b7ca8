// Takes a source out of the project's source bin; undo puts the same Source back, at the end of the
// bin. The project refuses while clips of the source are on the timeline. Held by shared pointer in a
// history; runs on the executing thread, changing the model only through the handler.
#pragma once

#include "medialib/commands/Command.h"

#include <memory>

namespace VtMediaLib {

class Source;

class UnloadSourceCmd : public Command {
public:
    explicit UnloadSourceCmd(std::shared_ptr<Source const> source);
    // A copy starts with no source.
    UnloadSourceCmd(UnloadSourceCmd const& other);

    static std::shared_ptr<UnloadSourceCmd> create(std::shared_ptr<Source const> source);

    std::string description() const override;
    UnloadSourceCmd* clone() const override;

    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<Source const> m_source;
};

} // namespace VtMediaLib
