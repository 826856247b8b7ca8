/*
 * Passes the source to the handler to unload it, and passes the same pointer back to load it on
 * undo. The command's shared pointer keeps the Source alive in between, so undo needs no lookup by
 * path.
 */
#include "medialib/commands/UnloadSourceCmd.h"

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/datatypes/XMLable.h"
#include "medialib/project/CommandHandler.h"

#include <ostream>
#include <utility>

namespace VtMediaLib {

UnloadSourceCmd::UnloadSourceCmd(std::shared_ptr<Source const> source) : m_source(std::move(source)) {}

UnloadSourceCmd::UnloadSourceCmd(UnloadSourceCmd const& other) : Command(other) {}

std::shared_ptr<UnloadSourceCmd> UnloadSourceCmd::create(std::shared_ptr<Source const> source) {
    return std::make_shared<UnloadSourceCmd>(std::move(source));
}

std::string UnloadSourceCmd::description() const {
    return std::string();
}

UnloadSourceCmd* UnloadSourceCmd::clone() const {
    return new UnloadSourceCmd(*this);
}

// The result says only that the handler call returned; a failure can reach the caller only as an
// exception.
bool UnloadSourceCmd::execute(CommandHandler* handler) {
    handler->unloadSource(m_source);
    return true;
}

bool UnloadSourceCmd::unexecute(CommandHandler* handler) {
    handler->loadSource(m_source);
    return true;
}

void UnloadSourceCmd::xmlName(XMLOptions& options) const {
    options << "UnloadSourceCmd";
}

void UnloadSourceCmd::xmlAttributes(XMLOptions&) const {}

// Without a source or its file stats the path line holds just its indentation. The path is escaped
// because file names may contain XML markup characters, and the Source element is a memory
// address, meaningful only within this process.
void UnloadSourceCmd::xmlBody(XMLOptions& options, int indent) const {
    std::ostream& out = options.outStream();
    std::string const pad = XMLable::genIndent(indent);
    MediaFileStats const* const stats = m_source ? m_source->mediaFileStats() : nullptr;
    std::string const path = stats ? xmlEscape(stats->filename()) : std::string();
    out << pad << "<Path>\n"
        << XMLable::genIndent(indent + 1) << path << "\n"
        << pad << "</Path>\n"
        << pad << "<Source>" << static_cast<void const*>(m_source.get()) << "</Source>\n";
}

} // namespace VtMediaLib
