// Moves one keyframe of a parameter from one time of its owner to another as one undoable step. The
// keyframe itself moves (the same object, with its value and lead-in), so whatever holds it (the
// selection, the marker rail's widgets, later steps) still names it; undo moves it back. A keyframe
// missing at the old time, or one already at the new time, makes the model's KeyFrameException and
// changes nothing. Held by shared pointer in a history; main thread, inside the project's command
// execution.
#pragma once

#include "medialib/commands/Command.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/project/CommandHandler.h"

#include <memory>

namespace VtEditor {

template <class P> class MoveParameterKeyFrameCmd : public VtMediaLib::Command {
public:
    // Times in the owner's time.
    MoveParameterKeyFrameCmd(std::shared_ptr<VtMediaLib::Parametric const> owner,
                             std::shared_ptr<P const> param, VtMediaLib::SafeRational from,
                             VtMediaLib::SafeRational to)
        : m_owner(std::move(owner)), m_param(std::move(param)), m_from(from), m_to(to) {}
    // Times in the parameter's own time, for a keyframe moved without its owner.
    MoveParameterKeyFrameCmd(std::shared_ptr<P const> param, VtMediaLib::RationalTime from,
                             VtMediaLib::RationalTime to)
        : m_param(std::move(param)), m_parameterFrom(from), m_parameterTo(to) {}

    static std::shared_ptr<MoveParameterKeyFrameCmd>
    create(std::shared_ptr<VtMediaLib::Parametric const> owner, std::shared_ptr<P const> param,
           VtMediaLib::SafeRational from, VtMediaLib::SafeRational to) {
        return std::make_shared<MoveParameterKeyFrameCmd>(std::move(owner), std::move(param), from, to);
    }

    std::string description() const override { return std::string(); }
    MoveParameterKeyFrameCmd* clone() const override { return new MoveParameterKeyFrameCmd(*this); }
    bool execute(VtMediaLib::CommandHandler* handler) override { return move(handler, false); }
    bool unexecute(VtMediaLib::CommandHandler* handler) override { return move(handler, true); }
    void xmlName(VtMediaLib::XMLOptions& options) const override { options << "MoveParameterKeyFrameCmd"; }
    void xmlAttributes(VtMediaLib::XMLOptions&) const override {}
    void xmlBody(VtMediaLib::XMLOptions&, int) const override {}

private:
    bool move(VtMediaLib::CommandHandler* handler, bool back) {
        if (m_owner)
            handler->moveParameterKeyFrame(m_owner, m_param, back ? m_to : m_from, back ? m_from : m_to);
        else
            handler->moveParameterKeyFrame(m_param, back ? m_parameterTo : m_parameterFrom,
                                           back ? m_parameterFrom : m_parameterTo);
        return true;
    }

    std::shared_ptr<VtMediaLib::Parametric const> m_owner;
    std::shared_ptr<P const> m_param;
    VtMediaLib::RationalTime m_parameterFrom;
    VtMediaLib::RationalTime m_parameterTo;
    VtMediaLib::SafeRational m_from;
    VtMediaLib::SafeRational m_to;
};

} // namespace VtEditor
