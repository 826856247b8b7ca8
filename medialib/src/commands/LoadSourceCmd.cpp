/*
 * Puts a source into the bin through the handler and notes in m_added whether this command was the
 * one that brought it there. Undo and redo act on that note alone, so execute has to run before
 * either of them has an effect.
 */
#include "medialib/commands/LoadSourceCmd.h"

#include "medialib/clipbin/Source.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/datatypes/XMLable.h"
#include "medialib/project/CommandHandler.h"

#include <ostream>
#include <utility>

namespace VtMediaLib {

LoadSourceCmd::LoadSourceCmd(std::string const& path) : m_path(path) {}

LoadSourceCmd::LoadSourceCmd(std::shared_ptr<Source const> source) : m_source(std::move(source)) {}

LoadSourceCmd::LoadSourceCmd(LoadSourceCmd const& other) : Command(other) {}

std::shared_ptr<LoadSourceCmd> LoadSourceCmd::create(std::string const& path) {
    return std::make_shared<LoadSourceCmd>(path);
}

std::shared_ptr<LoadSourceCmd> LoadSourceCmd::create(std::shared_ptr<Source const> source) {
    return std::make_shared<LoadSourceCmd>(std::move(source));
}

std::string LoadSourceCmd::description() const {
    return std::string();
}

LoadSourceCmd* LoadSourceCmd::clone() const {
    return new LoadSourceCmd(*this);
}

bool LoadSourceCmd::execute(CommandHandler* handler) {
    // Also taken when a path command is executed a second time: the source from the first run is
    // reused and the path is not loaded again.
    if (m_source) {
        // Asked before loading, since afterwards the bin would hold the source in either case.
        m_added = !handler->holdsSource(m_source);
        if (m_added)
            handler->loadSource(m_source);
    } else {
        // The bin hands back a source it holds for the path; that one is not ours to take out again.
        bool const held = handler->loadedSource(m_path) != nullptr;
        // If this throws on a path, m_source stays empty and m_added keeps its value, so a first
        // execute that failed leaves nothing to undo.
        m_source = handler->loadSource(m_path);
        m_added = !held;
    }
    return true;
}

// m_source is kept, so the source outlives its removal from the bin and is there for redo.
bool LoadSourceCmd::unexecute(CommandHandler* handler) {
    if (m_added)
        handler->unloadSource(m_source);
    return true;
}

bool LoadSourceCmd::reexecute(CommandHandler* handler) {
    if (m_added)
        handler->loadSource(m_source);
    return true;
}

void LoadSourceCmd::xmlName(XMLOptions& options) const {
    options << "LoadSourceCmd";
}

void LoadSourceCmd::xmlAttributes(XMLOptions&) const {}

// The path is empty for a command made from a ready Source. The source appears as an address,
// which identifies it only within the running process.
void LoadSourceCmd::xmlBody(XMLOptions& options, int indent) const {
    std::ostream& out = options.outStream();
    std::string const pad = XMLable::genIndent(indent);
    out << pad << "<Path>\n"
        << XMLable::genIndent(indent + 1) << xmlEscape(m_path) << "\n"
        << pad << "</Path>\n"
        << pad << "<Source>" << static_cast<void const*>(m_source.get()) << "</Source>\n";
}

} // namespace VtMediaLib
