// Gives a callout another look from a template drawing, as the inspector's callout panel does for
// annotations of the type "Callout": the drawing is replaced as for a shape, the tail keeps its point,
// and the new drawing is resized so that its text area is as large as the old one was. Held by shared
// pointer in a history; runs on the main thread inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "medialib/datatypes/refcount_ptr.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class Callout;
class VectorNode;
} // namespace VtMediaLib
namespace ZuMediaLib {
class ActionBin;
}

namespace VtEditor {

class ChangeCalloutStyleCmd : public EditorZuMultiCommand {
public:
    ChangeCalloutStyleCmd(std::shared_ptr<VtMediaLib::Callout const> callout,
                          VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> drawing,
                          std::shared_ptr<ZuMediaLib::ActionBin const> bin);

    static std::shared_ptr<ChangeCalloutStyleCmd>
    create(std::shared_ptr<VtMediaLib::Callout const> callout,
           VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> drawing,
           std::shared_ptr<ZuMediaLib::ActionBin const> bin);

    virtual ChangeCalloutStyleCmd* clone() const;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Callout const> m_callout;
    VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> m_drawing;
    std::shared_ptr<ZuMediaLib::ActionBin const> m_bin;
};

} // namespace VtEditor
