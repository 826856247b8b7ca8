// Gives the keyframe at one time of an interpolating parameter a new interpolator (shared, never
// copied; an empty one clears it) as an undoable step; undo puts back the interpolator the keyframe
// had when the step first ran. The time is in the parameter's own time. Owned by shared pointer in a
// history; runs on the editing thread inside the project's transaction.
#pragma once

#include "medialib/commands/Command.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/Interpolater.h"
#include "medialib/project/CommandHandler.h"

#include <memory>
#include <string>
#include <utility>

namespace VtMediaLib {

template <class P> class SetParameterKeyFrameInterpolaterCmd : public Command {
public:
    using InterpolaterPtr = std::shared_ptr<Interpolater<typename P::type>>;

    SetParameterKeyFrameInterpolaterCmd(std::shared_ptr<P const> param, RationalTime time,
                                        InterpolaterPtr interpolater)
        : m_param(std::move(param)), m_time(time), m_interpolater(std::move(interpolater)) {}

    // A copy names the same keyframe and holds the same undo interpolator, so a copied history undoes
    // and redoes as the original does.
    SetParameterKeyFrameInterpolaterCmd(SetParameterKeyFrameInterpolaterCmd const& other)
        : Command(other), m_param(other.m_param), m_time(other.m_time), m_interpolater(other.m_interpolater),
          m_oldInterpolater(other.m_oldInterpolater) {}

    static std::shared_ptr<SetParameterKeyFrameInterpolaterCmd>
    create(std::shared_ptr<P const> param, RationalTime time, InterpolaterPtr interpolater) {
        return std::make_shared<SetParameterKeyFrameInterpolaterCmd>(std::move(param), time,
                                                                     std::move(interpolater));
    }

    std::string description() const override { return std::string(); }
    SetParameterKeyFrameInterpolaterCmd* clone() const override {
        return new SetParameterKeyFrameInterpolaterCmd(*this);
    }

    // The lookup throws before anything changes when there is no keyframe at the time.
    bool execute(CommandHandler* handler) override {
        m_oldInterpolater = m_param->keyframeAtTime(m_time)->interpolater();
        handler->setParameterKeyFrameInterpolater(m_param, m_time, m_interpolater);
        return true;
    }

    bool unexecute(CommandHandler* handler) override {
        handler->setParameterKeyFrameInterpolater(m_param, m_time, m_oldInterpolater);
        return true;
    }

    // Redo keeps the interpolator found by the first execute as the one undo restores.
    bool reexecute(CommandHandler* handler) override {
        handler->setParameterKeyFrameInterpolater(m_param, m_time, m_interpolater);
        return true;
    }

    InterpolaterPtr const& oldInterpolater() const { return m_oldInterpolater; }

    void xmlName(XMLOptions& options) const override { options << "SetParameterKeyFrameInterpolaterCmd"; }
    void xmlAttributes(XMLOptions&) const override {}
    void xmlBody(XMLOptions&, int) const override {}

private:
    std::shared_ptr<P const> m_param;
    RationalTime m_time;
    InterpolaterPtr m_interpolater;
    InterpolaterPtr m_oldInterpolater;
};

} // namespace VtMediaLib
