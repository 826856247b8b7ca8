// The states of a parameter's "Keyframes" element and of each "Keyframe" in it, for a parameter class
// P. The document's keyframes replace the parameter's: the keyframes state removes every keyframe the
// parameter holds when it is made, and each "Keyframe" adds one, with its interpolator where P
// interpolates. Every change is one keyframe command run by the project. Times are the parameter's
// own. The states belong to the parser's stack and run on the parse's thread.
#pragma once

#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/RemoveParameterKeyFrameCmd.h"
#include "medialib/commands/SetParameterKeyFrameInterpolaterCmd.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/parameters/InterpolaterCodes.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/parser/KeyFrameCmdInstances.h"
#include "medialib/parser/ParserState.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/states/MetaDataState.h"
#include "medialib/project/Project.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace VtMediaLib {

// Sets the interpolator named by a keyframe's "interpolater" attribute; only an interpolating
// parameter has interpolators per keyframe, so for every other parameter class it does nothing.
template <class P> class KeyframesStateHelper {
public:
    static void interpolaterParser(std::shared_ptr<P const> const& /*parameter*/,
                                   ParserState::AttributeMap const& /*attributes*/,
                                   std::shared_ptr<Project> const& /*project*/) {}
};

template <class T> class KeyframesStateHelper<InterpolatingParam<T>> {
public:
    // Runs after the keyframe was added: an unknown code leaves that keyframe in place.
    static void interpolaterParser(std::shared_ptr<InterpolatingParam<T> const> const& parameter,
                                   ParserState::AttributeMap const& attributes,
                                   std::shared_ptr<Project> const& project) {
        auto const code = attributes.find("interpolater");
        if (code == attributes.end())
            return;
        auto const time = readValue<RationalTime>(attributes.at("time"));
        auto interpolater = readValue<std::shared_ptr<Interpolater<T>>>(code->second);
        project->execute(SetParameterKeyFrameInterpolaterCmd<InterpolatingParam<T>>::create(
            parameter, time, std::move(interpolater)));
    }
};

template <class P> class KeyframesState : public ParserState {
public:
    using Value = typename P::type;

    class KeyframeState : public ParserState {
    public:
        KeyframeState(std::shared_ptr<Project> project, std::shared_ptr<KeyFrame<Value> const> keyframe,
                      Parser* parser)
            : ParserState(parser), m_keyframe(std::move(keyframe)), m_project(std::move(project)) {}

        static char const* stateName() { return "Keyframe State"; }
        static char const* requiredAttributes() { return "time value"; }
        static char const* optionalAttributes() { return "id leadInLength interpolater"; }

        // "MetaData" only: entries go straight onto the keyframe, as on any other owner.
        std::unique_ptr<ParserState> startElement(char const* name, char const** /*attributes*/) override {
            if (std::strcmp(name, "MetaData") != 0)
                throwUnexpectedName(name, stateName());
            return std::make_unique<MetaDataState>(m_keyframe, m_project, parser());
        }
        void endElement(char const* /*name*/) override {}

        std::shared_ptr<KeyFrame<Value> const> const& keyframe() const { return m_keyframe; }

    private:
        std::shared_ptr<KeyFrame<Value> const> m_keyframe;
        std::shared_ptr<Project> m_project;
    };

    // Removes the parameter's keyframes, one command per keyframe, earliest first.
    KeyframesState(std::shared_ptr<Project> project, std::shared_ptr<P const> parameter,
                   std::shared_ptr<Parametric const> owner, Parser* parser)
        : ParserState(parser), m_project(std::move(project)), m_parameter(std::move(parameter)),
          m_owner(std::move(owner)) {
        auto const times = m_parameter->keyframeTimes();
        for (RationalTime const time : *times)
            m_project->execute(RemoveParameterKeyFrameCmd<P>::create(m_parameter, time));
    }

    static char const* stateName() { return "KeyframesState"; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override {
        if (std::strcmp(name, "Keyframe") == 0)
            return startKeyframe(name, attributes);
        throwUnexpectedName(name, stateName());
    }
    void endElement(char const* /*name*/) override {}

    // Every text is converted before the first command runs, so a bad one adds nothing.
    std::unique_ptr<KeyframeState> startKeyframe(char const* /*name*/, char const** attributes) {
        AttributeMap const map = genMap<KeyframeState>(attributes);
        auto const time = readValue<RationalTime>(map.at("time"));
        auto value = readValue<Value>(map.at("value"));
        RationalTime leadIn(0);
        if (auto const found = map.find("leadInLength"); found != map.end())
            leadIn = readValue<RationalTime>(found->second);
        m_project->execute(
            std::make_shared<AddParameterKeyFrameCmd<P>>(m_parameter, time, std::move(value), leadIn));
        KeyframesStateHelper<P>::interpolaterParser(m_parameter, map, m_project);
        return std::make_unique<KeyframeState>(m_project, m_parameter->keyframeAtTime(time), parser());
    }

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<P const> m_parameter;
    std::shared_ptr<Parametric const> m_owner;
};

} // namespace VtMediaLib
