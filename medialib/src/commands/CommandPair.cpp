/*
 * Runs two commands as one and, as more are combined into it, grows into a chain through its
 * second half: A, then a pair of B and C. Execution goes from first to second and undo from second
 * to first, so each command meets the project in the state it left. The query for changed medias
 * and combine() walk the chain in a loop instead of recursing from pair to pair.
 */
#include "medialib/commands/CommandPair.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"

#include <utility>

namespace VtMediaLib {

CommandPair::CommandPair(std::shared_ptr<Command> command1, std::shared_ptr<Command> command2)
    : m_command1(std::move(command1)), m_command2(std::move(command2)) {}

// The tail pointer is left null on purpose: the source's one may point at the source itself, which
// the copy does not keep alive. The next combine() finds the tail again.
CommandPair::CommandPair(CommandPair const& other)
    : Command(other), m_command1(other.m_command1), m_command2(other.m_command2) {}

std::string CommandPair::description() const {
    return std::string();
}

CommandPair* CommandPair::clone() const {
    return new CommandPair(*this);
}

bool CommandPair::execute(CommandHandler* handler) {
    // Outside the try block, since a failure of the first command leaves no earlier half to take
    // back. The bare throw below passes on the second command's exception with its own type.
    m_command1->execute(handler);
    try {
        m_command2->execute(handler);
    } catch (VtMediaLibException const&) {
        m_command1->unexecute(handler);
        throw;
    }
    return true;
}

bool CommandPair::unexecute(CommandHandler* handler) {
    m_command2->unexecute(handler);
    m_command1->unexecute(handler);
    return true;
}

bool CommandPair::reexecute(CommandHandler* handler) {
    m_command1->reexecute(handler);
    try {
        m_command2->reexecute(handler);
    } catch (VtMediaLibException const&) {
        m_command1->unexecute(handler);
        throw;
    }
    return true;
}

bool CommandPair::addChangedMedias(MediaList& clips) const {
    // Down the chain of second halves without a call for each: a long gesture makes a long chain.
    CommandPair const* pair = this;
    while (true) {
        // For a pair of A and a pair of B and C, this asks A, then B, and the return below asks C.
        // On false, the list may already hold medias from earlier halves and must not be taken as
        // complete.
        if (!addChangedMediasOf(*pair->m_command1, clips))
            return false;
        auto const* inner = dynamic_cast<CommandPair const*>(pair->m_command2.get());
        if (!inner)
            return addChangedMediasOf(*pair->m_command2, clips);
        pair = inner;
    }
}

std::shared_ptr<Command> CommandPair::combine(std::shared_ptr<Command> const& other) {
    // Every pair on the way combines by handing on to its second half and stays itself, so only the
    // innermost second half changes.
    CommandPair* tail = m_tail ? m_tail : this;
    while (auto* inner = dynamic_cast<CommandPair*>(tail->m_command2.get()))
        tail = inner;
    // The second half may merge in place or return a new pair, so its result is stored. If B
    // cannot merge with C, the pair of A and B becomes A with a pair of B and C, and the next call
    // steps into that inner pair.
    tail->m_command2 = tail->m_command2->combine(other);
    m_tail = tail;
    // Requires that a shared pointer already owns this pair.
    return shared_from_this();
}

void CommandPair::xmlName(XMLOptions& options) const {
    options << "CommandPair";
}

void CommandPair::xmlAttributes(XMLOptions&) const {}

void CommandPair::xmlBody(XMLOptions& options, int indent) const {
    std::ostream& out = options.outStream();
    out << genIndent(indent) << "<Command1>\n";
    m_command1->toXML(options, indent + 1, std::string());
    out << genIndent(indent) << "</Command1>\n";
    out << genIndent(indent) << "<Command2>\n";
    m_command2->toXML(options, indent + 1, std::string());
    out << genIndent(indent) << "</Command2>\n";
}

} // namespace VtMediaLib
