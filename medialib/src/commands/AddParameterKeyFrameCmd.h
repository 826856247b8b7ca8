// Adds one keyframe to an animated parameter as an undoable step. The keyframe is named either by the
// parameter and a time in the parameter's own time, or by the parameter's owner and a time and a
// lead-in (whole ticks) in the owner's time, converted by the owner each time the step runs. Undo takes
// the keyframe off and keeps that very object; redo puts the kept object back, so everything that was
// done to it in between (its interpolator, later steps that refer to it) survives. Owned by shared
// pointer in a history; runs on the editing thread inside the project's transaction.
#pragma once

#include "medialib/commands/Command.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/project/CommandHandler.h"

#include <memory>
#include <string>
#include <utility>

namespace VtMediaLib {

template <class P> class AddParameterKeyFrameCmd : public Command {
public:
    using Value = typename P::type;
    using KeyFramePtr = std::shared_ptr<KeyFrame<Value>>;

    // Time and lead-in in the parameter's own time.
    AddParameterKeyFrameCmd(std::shared_ptr<P const> param, RationalTime time, Value value,
                            RationalTime leadInLength)
        : m_param(std::move(param)), m_time(time), m_leadInLength(leadInLength), m_value(std::move(value)) {}

    // Time and lead-in (whole ticks) in the owner's time. Without an owner they are the parameter's own:
    // a caller that has no owner at hand must not find its keyframe added at time 0.
    AddParameterKeyFrameCmd(std::shared_ptr<Parametric const> parametric, std::shared_ptr<P const> param,
                            SafeRational time, Value value, long long leadInLength)
        : m_parametric(std::move(parametric)), m_param(std::move(param)), m_time(time),
          m_leadInLength(leadInLength), m_parametricTime(time), m_value(std::move(value)),
          m_parametricLeadInLength(leadInLength) {}

    // A copy names the same keyframe and holds the same undo data, so a copied history undoes and
    // redoes as the original does.
    AddParameterKeyFrameCmd(AddParameterKeyFrameCmd const& other)
        : Command(other), m_parametric(other.m_parametric), m_param(other.m_param), m_time(other.m_time),
          m_leadInLength(other.m_leadInLength), m_parametricTime(other.m_parametricTime),
          m_value(other.m_value), m_parametricLeadInLength(other.m_parametricLeadInLength),
          m_keyFrame(other.m_keyFrame) {}

    static std::shared_ptr<AddParameterKeyFrameCmd> create(std::shared_ptr<Parametric const> parametric,
                                                           std::shared_ptr<P const> param, SafeRational time,
                                                           Value value, long long leadInLength) {
        return std::make_shared<AddParameterKeyFrameCmd>(std::move(parametric), std::move(param), time,
                                                         std::move(value), leadInLength);
    }

    std::string description() const override { return std::string(); }
    AddParameterKeyFrameCmd* clone() const override { return new AddParameterKeyFrameCmd(*this); }

    bool execute(CommandHandler* handler) override {
        if (m_parametric)
            handler->addParameterKeyFrame(m_parametric, m_param, m_parametricTime, m_value,
                                          m_parametricLeadInLength);
        else
            handler->addParameterKeyFrame(m_param, m_time, m_value, m_leadInLength);
        return true;
    }

    bool unexecute(CommandHandler* handler) override {
        if (m_parametric)
            m_keyFrame = handler->removeParameterKeyFrame(m_parametric, m_param, m_parametricTime);
        else
            m_keyFrame = handler->removeParameterKeyFrame(m_param, m_time);
        return true;
    }

    // The keyframe carries its own parameter time: no conversion through the owner.
    bool reexecute(CommandHandler* handler) override {
        handler->addParameterKeyFrame(m_param, m_keyFrame);
        return true;
    }

    // The keyframe the last undo took off; empty before the first undo.
    KeyFramePtr const& keyFrame() const { return m_keyFrame; }

    void xmlName(XMLOptions& options) const override { options << "AddParameterKeyFrameCmd"; }
    void xmlAttributes(XMLOptions&) const override {}
    void xmlBody(XMLOptions&, int) const override {}

private:
    std::shared_ptr<Parametric const> m_parametric;
    std::shared_ptr<P const> m_param;
    RationalTime m_time;
    RationalTime m_leadInLength;
    SafeRational m_parametricTime;
    Value m_value;
    long long m_parametricLeadInLength = 0;
    KeyFramePtr m_keyFrame;
};

} // namespace VtMediaLib
