// Loads one media file into the project's source bin, or puts back a ready Source; undo takes the
// Source out again, redo puts back that very Source without reading the file again. A source the bin
// held already before the first execute stays where it is: undo and redo leave it alone. Held by shared
// pointer in a history; runs on the executing thread, changing the model only through the handler.
#pragma once

#include "medialib/commands/Command.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class Source;

class LoadSourceCmd : public Command {
public:
    explicit LoadSourceCmd(std::string const& path);
    explicit LoadSourceCmd(std::shared_ptr<Source const> source);
    // A copy starts with no path and no source.
    LoadSourceCmd(LoadSourceCmd const& other);

    static std::shared_ptr<LoadSourceCmd> create(std::string const& path);
    static std::shared_ptr<LoadSourceCmd> create(std::shared_ptr<Source const> source);

    // Empty before the first execute of a command made from a path.
    std::shared_ptr<Source const> source() const { return m_source; }

    std::string description() const override;
    LoadSourceCmd* clone() const override;

    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;
    bool reexecute(CommandHandler* handler) override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::string m_path;
    std::shared_ptr<Source const> m_source;
    // Whether the first execute put the source into the bin; only then do undo and redo move it.
    bool m_added = false;
};

} // namespace VtMediaLib
