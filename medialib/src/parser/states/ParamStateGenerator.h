// Picks the state of a generic effect's parameter by the parameter's value type: handed to the
// parameter's receiveDispatcher, it is called back with the typed parameter and builds the state that
// reads its element, or refuses a type the reader does not read. Serves one parameter element and
// lives on the stack of the parse's thread.
#pragma once

#include "medialib/parameters/ParameterDispatcher.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/parser/ParserState.h"

#include <map>
#include <memory>
#include <string>

namespace VtMediaLib {

class Parser;
class Project;

class ParamStateGenerator : public ParameterDispatcher {
public:
    template <class T> struct ParamPtr { using Type = std::shared_ptr<Parameter<T>>; };

    ParamStateGenerator(std::shared_ptr<Project> project, std::shared_ptr<Parametric const> parametric,
                        Parser* parser, ParserState::AttributeMap const& attributes);
    ~ParamStateGenerator() override;

    // Each builds the state for its value type, or throws ParserException
    // "Trying to read unimplemnted parameter data type".
    void receive(ParamPtr<std::shared_ptr<Interpolater<AudioPosition>>>::Type p) override;
    void receive(ParamPtr<std::shared_ptr<Interpolater<Color>>>::Type p) override;
    void receive(ParamPtr<std::shared_ptr<Interpolater<Point>>>::Type p) override;
    void receive(ParamPtr<std::shared_ptr<Interpolater<Rect<float>>>>::Type p) override;
    void receive(ParamPtr<std::shared_ptr<Interpolater<double>>>::Type p) override;
    void receive(ParamPtr<std::shared_ptr<Interpolater<float>>>::Type p) override;
    void receive(ParamPtr<std::shared_ptr<Interpolater<int>>>::Type p) override;
    void receive(ParamPtr<std::shared_ptr<Interpolater<TransformMatrix>>>::Type p) override;
    void receive(ParamPtr<AudioPosition>::Type p) override;
    void receive(ParamPtr<Color>::Type p) override;
    void receive(ParamPtr<Point>::Type p) override;
    void receive(ParamPtr<Rect<float>>::Type p) override;
    void receive(ParamPtr<TransformMatrix>::Type p) override;
    void receive(ParamPtr<double>::Type p) override;
    void receive(ParamPtr<float>::Type p) override;
    void receive(ParamPtr<int>::Type p) override;
    void receive(ParamPtr<std::shared_ptr<IMFile>>::Type p) override;
    void receive(ParamPtr<std::string>::Type p) override;
    void receive(ParamPtr<std::list<Rect<float>>>::Type p) override;
    void receive(ParamPtr<CaptionData>::Type p) override;

    // The state built, handed to the caller; null when none was built or it was taken before.
    std::unique_ptr<ParserState> grabParserState() { return std::move(m_parserState); }

private:
    std::unique_ptr<ParserState> m_parserState;
    std::shared_ptr<Project> m_project;
    std::shared_ptr<Parametric const> m_parametric;
    Parser* m_parser;
    ParserState::AttributeMap m_attributes;
};

} // namespace VtMediaLib
