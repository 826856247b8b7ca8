// A command for tests of the command framework: writes "<name>.execute" and so on into a shared
// journal, can report false, can throw on any of its operations, and can merge with a later
// JournalCommand of the same merge key.
#pragma once

#include "medialib/commands/Command.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VtTest {

class JournalCommand : public VtMediaLib::Command {
public:
    using Journal = std::vector<std::string>;

    // The journal is not owned and is dereferenced unchecked on each run, so it must be non-null
    // and outlive this command, its clones and the commands merged from it.
    JournalCommand(std::string name, Journal* journal) : m_name(std::move(name)), m_journal(journal) {}

    static std::shared_ptr<JournalCommand> create(std::string name, Journal* journal) {
        return std::make_shared<JournalCommand>(std::move(name), journal);
    }

    std::string description() const override { return {}; }
    JournalCommand* clone() const override { return new JournalCommand(*this); }

    bool execute(VtMediaLib::CommandHandler* handler) override {
        return run("execute", handler, throwOnExecute);
    }
    bool unexecute(VtMediaLib::CommandHandler* handler) override {
        return run("unexecute", handler, throwOnUnexecute);
    }
    bool reexecute(VtMediaLib::CommandHandler* handler) override {
        return run("reexecute", handler, throwOnReexecute);
    }

    // Builds a new command and changes neither operand: A and B with the equal key "k" give one
    // named A+B that writes to this command's journal. Its result and throw flags start at their
    // defaults, whatever the operands had set.
    std::shared_ptr<VtMediaLib::Command> combine(std::shared_ptr<VtMediaLib::Command> const& other) override {
        auto const later = std::dynamic_pointer_cast<JournalCommand>(other);
        // Two empty keys would compare equal, so the empty check keeps commands without a key from
        // merging.
        if (mergeKey.empty() || !later || later->mergeKey != mergeKey)
            return VtMediaLib::Command::combine(other);
        auto merged = create(m_name + "+" + later->m_name, m_journal);
        // Without the key the merged command could not take in a third one to become A+B+C.
        merged->mergeKey = mergeKey;
        return merged;
    }

    void xmlName(VtMediaLib::XMLOptions& options) const override { options << "JournalCommand"; }
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override {
        options << "name=\"" << m_name << '"';
    }
    void xmlBody(VtMediaLib::XMLOptions&, int) const override {}

    std::string const& name() const { return m_name; }

    // Returned by execute, unexecute and reexecute alike, unless the throw flag of that operation
    // is set.
    bool result = true;
    bool throwOnExecute = false;
    bool throwOnUnexecute = false;
    bool throwOnReexecute = false;
    std::string mergeKey;
    VtMediaLib::CommandHandler* lastHandler = nullptr;

private:
    // Handler and journal entry are recorded before the throw, so a failing operation still shows
    // up in the journal as attempted.
    bool run(char const* what, VtMediaLib::CommandHandler* handler, bool fail) {
        lastHandler = handler;
        m_journal->push_back(m_name + "." + what);
        if (fail)
            throw VtMediaLib::VtMediaLibException(m_name + " failed to " + what);
        return result;
    }

    std::string m_name;
    Journal* m_journal;
};

} // namespace VtTest
