// Makes again every link of a link record that is missing, once each, as the last step of a drag
// command that moved linked clips one by one. Stands outside the editor's namespace. Holds the record
// by reference and reads it during its first execution only; undo and redo replay its link steps.
// Main thread, inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "editor/core/commands/MediaLinkRecord.h"

#include <memory>

class RelinkMediaCmd : public VtEditor::EditorMultiCommand {
public:
    explicit RelinkMediaCmd(VtEditor::MediaLinkRecord& record);

    static std::shared_ptr<RelinkMediaCmd> create(VtEditor::MediaLinkRecord& record);

    RelinkMediaCmd* clone() const override;

protected:
    // A link the model refuses (the two clips no longer cover the same range) fails the command,
    // which undoes the links it made before.
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    VtEditor::MediaLinkRecord& m_record;
};
