#include "editor/core/project/StepNames.h"

#include "medialib/commands/Command.h"
#include "medialib/commands/CommandHistory.h"

#include <iterator>
#include <map>

namespace VtEditor::StepNames {

namespace {

struct Named {
    std::weak_ptr<VtMediaLib::Command const> command;
    std::string name;
};

// By the command's address; an entry whose command went is dropped when it is next looked at or
// when a new name is given.
std::map<VtMediaLib::Command const*, Named>& names() {
    static std::map<VtMediaLib::Command const*, Named> table;
    return table;
}

std::string nameOf(std::shared_ptr<VtMediaLib::Command const> const& command) {
    if (!command)
        return std::string();
    auto& table = names();
    auto const found = table.find(command.get());
    if (found == table.end())
        return std::string();
    // Another command made where a gone one lived is not the named one.
    if (found->second.command.lock() != command) {
        table.erase(found);
        return std::string();
    }
    return found->second.name;
}

} // namespace

void nameNewestStep(VtMediaLib::CommandHistory const& history, std::string const& name) {
    std::shared_ptr<VtMediaLib::Command const> const newest = history.getCurrentUndoStackTop();
    if (!newest)
        return;
    auto& table = names();
    for (auto entry = table.begin(); entry != table.end();)
        entry = entry->second.command.expired() ? table.erase(entry) : std::next(entry);
    table[newest.get()] = Named{newest, name};
}

std::string undoStepName(VtMediaLib::CommandHistory const& history) {
    return nameOf(history.getCurrentUndoStackTop());
}

std::string redoStepName(VtMediaLib::CommandHistory const& history) {
    auto const& redo = history.redoStack();
    return redo.empty() ? std::string() : nameOf(redo.back());
}

} // namespace VtEditor::StepNames
