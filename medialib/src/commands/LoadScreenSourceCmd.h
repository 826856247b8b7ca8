// Loads the movie of a screen recording as a source and gives every video clip of that source the
// recording's metadata, as one undoable edit: a load step, then one attribute step per video clip.
// Made by the recording-to-project converter, held by shared pointer in the project's history; runs
// on the executing thread, changing the model only through recorded steps.
#pragma once

#include "medialib/commands/MultiCommand.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class LoadSourceCmd;
class ScreenMetaData;
class Source;

class LoadScreenSourceCmd : public MultiCommand {
public:
    LoadScreenSourceCmd(std::string const& path, std::shared_ptr<ScreenMetaData> metaData);

    static std::shared_ptr<LoadScreenSourceCmd> create(std::string const& path,
                                                       std::shared_ptr<ScreenMetaData> metaData);

    // Empty until the command has executed; the same source from then on, also after undo.
    std::shared_ptr<Source const> source() const;

    std::string description() const override;
    // Shares the load step and the metadata; records steps of its own.
    LoadScreenSourceCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    LoadScreenSourceCmd(std::shared_ptr<LoadSourceCmd> loadStep, std::shared_ptr<ScreenMetaData> metaData);

    std::shared_ptr<LoadSourceCmd> m_loadStep;
    std::shared_ptr<ScreenMetaData> m_metaData;
};

} // namespace VtMediaLib
