// What every editor command shares: it goes by its class name (its description, and the name of
// the empty element it writes into an XML dump of a history, which is never read back), and its
// compound forms run each change as a recorded step, so undo and redo replay the first execution
// and a failing step undoes the finished ones before the error goes on. Made and run on the
// editor's main thread inside the project's command execution.
#pragma once

#include "actionlib/commands/ZuMultiCommand.h"
#include "medialib/commands/MultiCommand.h"

#include <string>

namespace VtEditor {

// A compound editor command on the model's command base.
class EditorMultiCommand : public VtMediaLib::MultiCommand {
public:
    std::string description() const override;
    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

protected:
    // The name is a literal that outlives every command of the class.
    explicit EditorMultiCommand(char const* className) : m_className(className) {}
    // The copy shares the step history of the original.
    EditorMultiCommand(EditorMultiCommand const& other) = default;

    char const* className() const { return m_className; }

private:
    char const* m_className;
};

// A compound editor command on the action layer's base, executed through the project's zuExecute;
// its steps may be action commands as well as model commands.
class EditorZuMultiCommand : public ZuMediaLib::ZuMultiCommand {
public:
    virtual std::string description() const;
    void xmlName(VtMediaLib::XMLOptions& options) const override;

protected:
    explicit EditorZuMultiCommand(char const* className) : m_className(className) {}
    EditorZuMultiCommand(EditorZuMultiCommand const& other) = default;

    char const* className() const { return m_className; }

private:
    char const* m_className;
};

} // namespace VtEditor
