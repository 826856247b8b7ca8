// Replaces a callout's drawing with a copy of a template drawing that takes over the user's values:
// colours, opacity, stroke, scale, radii, text and styles (with their keyframes), and any extra
// parameters named; the animations of those values move over to the new drawing. The inspector's
// callout panel runs it for shapes, and the callout style command for callouts. The copy is made when
// the command is made and belongs to it until it is installed. Held by shared pointer in a history;
// runs on the main thread inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "medialib/datatypes/refcount_ptr.h"
#include "medialib/parameters/Parameter.h"

#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {
class Callout;
class VectorNode;
} // namespace VtMediaLib

namespace VtEditor {

class ChangeShapeStyleCmd : public EditorZuMultiCommand {
public:
    ChangeShapeStyleCmd(std::shared_ptr<VtMediaLib::Callout const> callout,
                        VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> const& drawing,
                        std::vector<std::string> extraNames);
    // The copy shares the new drawing.
    ChangeShapeStyleCmd(ChangeShapeStyleCmd const& other) = default;

    static std::shared_ptr<ChangeShapeStyleCmd>
    create(std::shared_ptr<VtMediaLib::Callout const> callout,
           VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> const& drawing,
           std::vector<std::string> const& extraNames);

    virtual ChangeShapeStyleCmd* clone() const;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

    // Carries one parameter over from the callout's drawing to the new one: its keyframes, and for
    // numbers its animations. Skipped when either drawing lacks it.
    template <class T> void setValuesForParameter(std::string const& name);

private:
    void moveAnimations(std::shared_ptr<VtMediaLib::Parameter<double> const> const& from,
                        VtMediaLib::refcount_ptr<VtMediaLib::VectorNode> const& node,
                        std::shared_ptr<VtMediaLib::Parameter<double> const> const& to);

    std::shared_ptr<VtMediaLib::Callout const> m_callout;
    VtMediaLib::refcount_ptr<VtMediaLib::VectorNode> m_drawing;
    std::vector<std::string> m_extraNames;
};

} // namespace VtEditor
