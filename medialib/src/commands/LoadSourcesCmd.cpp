#include "medialib/commands/LoadSourcesCmd.h"

#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/datatypes/XMLOptions.h"

#include <exception>

namespace VtMediaLib {

LoadSourcesCmd::LoadSourcesCmd(std::vector<std::string> const& paths) : m_paths(paths) {}

// Not MultiCommand's copy: a copy has no recorded steps of its own to share.
LoadSourcesCmd::LoadSourcesCmd(LoadSourcesCmd const& other)
    : MultiCommand(), m_paths(other.m_paths), m_errFiles(other.m_errFiles) {}

std::shared_ptr<LoadSourcesCmd> LoadSourcesCmd::create(std::vector<std::string> const& paths) {
    return std::make_shared<LoadSourcesCmd>(paths);
}

std::string LoadSourcesCmd::description() const {
    return std::string();
}

LoadSourcesCmd* LoadSourcesCmd::clone() const {
    return new LoadSourcesCmd(*this);
}

void LoadSourcesCmd::executeCommands(CommandHandler const*) {
    for (auto const& path : m_paths) {
        try {
            execute(LoadSourceCmd::create(path));
        } catch (std::exception const&) {
            // One unreadable file does not stop the others; the caller reads the list.
            m_errFiles.push_back(path);
        }
    }
}

void LoadSourcesCmd::xmlName(XMLOptions& options) const {
    options << "LoadSourcesCmd";
}

void LoadSourcesCmd::xmlAttributes(XMLOptions&) const {}

void LoadSourcesCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
