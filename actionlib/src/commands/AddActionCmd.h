// Makes a new action from a description over a stretch of a clip and files it in a bin. The values
// the animated parameters have at the action's start before and after are kept, and undo and redo
// write them back; undo also puts back what filing the action changed around it (the ranges its
// neighbours gained, the keyframes and interpolators of its parameters), so the layer is exactly as
// before.
#pragma once

#include "actionlib/ActionDescription.h"
#include "actionlib/commands/ActionLayerSnapshot.h"
#include "actionlib/commands/ZuCommandImpl.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/parameters/Parameter.h"

#include <map>
#include <memory>

namespace VtMediaLib {
class Media;
}

namespace ZuMediaLib {

class Action;
class ActionBin;

class AddActionCmd : public ZuCommandImpl {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using ValueMap = std::map<std::shared_ptr<VtMediaLib::Parameter<double> const>, double>;

    AddActionCmd(MediaPtr clip, std::shared_ptr<ActionBin const> bin, ActionDescription const& description,
                 VtMediaLib::SafeRational start, VtMediaLib::SafeRational duration);
    static std::shared_ptr<AddActionCmd> create(MediaPtr clip, std::shared_ptr<ActionBin const> bin,
                                                ActionDescription const& description,
                                                VtMediaLib::SafeRational start,
                                                VtMediaLib::SafeRational duration);

    // Empty before the first execute.
    std::shared_ptr<Action const> createdAction() const { return m_createdAction; }

    void execute(VtMediaLib::CommandHandler* handler) override;
    void unexecute(VtMediaLib::CommandHandler* handler) override;
    void reexecute(VtMediaLib::CommandHandler* handler) override;
    void xmlName(VtMediaLib::XMLOptions& options) const override;

private:
    void storeOrigValues(VtMediaLib::SafeRational time, ValueMap& values) const;

    std::shared_ptr<Action const> m_createdAction;
    MediaPtr m_clip;
    std::shared_ptr<ActionBin const> m_bin;
    ActionDescription m_description;
    VtMediaLib::Range<VtMediaLib::SafeRational> m_range;
    ValueMap m_priorValues;
    ValueMap m_addedValues;
    ActionLayerSnapshot m_before;
};

} // namespace ZuMediaLib
