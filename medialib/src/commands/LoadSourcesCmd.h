// Loads a list of media files into the source bin, one recorded step per file that loads; the paths
// that fail are collected instead of stopping the others. Undo unloads the loaded sources, last first.
// Held by shared pointer in a history; runs on the executing thread, changing the model through steps.
#pragma once

#include "medialib/commands/MultiCommand.h"

#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {

class LoadSourcesCmd : public MultiCommand {
public:
    explicit LoadSourcesCmd(std::vector<std::string> const& paths);
    // The copy carries both lists and no recorded steps.
    LoadSourcesCmd(LoadSourcesCmd const& other);

    static std::shared_ptr<LoadSourcesCmd> create(std::vector<std::string> const& paths);

    // The paths that did not load, in the order met.
    std::vector<std::string> errFiles() const { return m_errFiles; }

    std::string description() const override;
    LoadSourcesCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    std::vector<std::string> m_paths;
    std::vector<std::string> m_errFiles;
};

} // namespace VtMediaLib
