// Gives the existing keyframe at one time of an animated parameter a new value as an undoable step;
// undo gives it back the value it held when the step last ran. The keyframe object itself stays, with
// its time, lead-in and interpolator. It is named either by the parameter and a time in the
// parameter's own time, or by the parameter's owner (in a ParametricHolder, which keeps it alive) and a
// time in the owner's time, converted by the owner each time the step runs. Owned by shared pointer in
// a history; runs on the editing thread inside the project's transaction.
#pragma once

#include "medialib/commands/Command.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/project/CommandHandler.h"

#include <memory>
#include <string>
#include <utility>

namespace VtMediaLib {

template <class P> class ChangeParameterKeyFrameCmd : public Command {
public:
    using Value = typename P::type;

    // The time in the parameter's own time.
    ChangeParameterKeyFrameCmd(std::shared_ptr<P const> param, RationalTime time, Value value)
        : m_param(std::move(param)), m_time(time), m_value(std::move(value)) {}

    // The time in the owner's time; with an empty holder it is the parameter's own.
    ChangeParameterKeyFrameCmd(ParametricHolder parametric, std::shared_ptr<P const> param, SafeRational time,
                               Value value)
        : m_parametric(std::move(parametric)), m_param(std::move(param)), m_time(time),
          m_parametricTime(time), m_value(std::move(value)) {}

    // A copy names the same keyframe and holds the same undo value, so a copied history undoes and
    // redoes as the original does.
    ChangeParameterKeyFrameCmd(ChangeParameterKeyFrameCmd const& other)
        : Command(other), m_parametric(other.m_parametric), m_param(other.m_param), m_time(other.m_time),
          m_parametricTime(other.m_parametricTime), m_value(other.m_value), m_oldValue(other.m_oldValue) {}

    static std::shared_ptr<ChangeParameterKeyFrameCmd> create(std::shared_ptr<P const> param,
                                                              RationalTime time, Value value) {
        return std::make_shared<ChangeParameterKeyFrameCmd>(std::move(param), time, std::move(value));
    }

    static std::shared_ptr<ChangeParameterKeyFrameCmd>
    create(ParametricHolder parametric, std::shared_ptr<P const> param, SafeRational time, Value value) {
        return std::make_shared<ChangeParameterKeyFrameCmd>(std::move(parametric), std::move(param), time,
                                                            std::move(value));
    }

    std::string description() const override { return std::string(); }
    ChangeParameterKeyFrameCmd* clone() const override { return new ChangeParameterKeyFrameCmd(*this); }

    // Redo is a plain execute, so the value to restore is read afresh each time.
    bool execute(CommandHandler* handler) override {
        m_oldValue = change(handler, m_value);
        return true;
    }

    bool unexecute(CommandHandler* handler) override {
        change(handler, m_oldValue);
        return true;
    }

    // The value the keyframe held when the step last ran.
    Value const& oldValue() const { return m_oldValue; }

    void xmlName(XMLOptions& options) const override { options << "ChangeParameterKeyFrameCmd"; }
    void xmlAttributes(XMLOptions&) const override {}
    void xmlBody(XMLOptions&, int) const override {}

private:
    Value change(CommandHandler* handler, Value const& value) {
        if (m_parametric)
            return handler->changeParameterKeyFrame(m_parametric.get(), m_param, m_parametricTime, value);
        return handler->changeParameterKeyFrame(m_param, m_time, value);
    }

    ParametricHolder m_parametric;
    std::shared_ptr<P const> m_param;
    RationalTime m_time;
    SafeRational m_parametricTime;
    Value m_value;
    Value m_oldValue{};
};

} // namespace VtMediaLib
