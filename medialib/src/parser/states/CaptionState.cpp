#include "medialib/parser/states/CaptionState.h"

#include "medialib/datatypes/CaptionData.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parser/chains/ParameterErrorHandler.h"
#include "medialib/parser/chains/ParameterHandler.h"
#include "medialib/parser/states/EdgeModsState.h"
#include "medialib/parser/states/EffectsState.h"
#include "medialib/parser/states/LinkedMediaState.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/parser/states/ParameterStateInstances.h"
#include "medialib/parser/states/ParametersState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Caption.h"

#include <cstring>
#include <utility>

namespace VtMediaLib {

namespace {

// "captionData" and "toc"; any other parameter is refused.
class Parameters : public ParametersState {
public:
    Parameters(Parser* parser, std::shared_ptr<LeftParameter<CaptionData> const> captions,
               std::shared_ptr<Parameter<std::string> const> toc, std::shared_ptr<Parametric const> owner,
               std::shared_ptr<Project> const& project)
        : ParametersState(parser) {
        auto tocLink = std::make_unique<parser::ParameterHandler<Parameter<std::string>>>(
            "toc", std::move(toc), owner, project, parser);
        tocLink->setChild(new parser::ParameterErrorHandler(stateName()));
        m_head = std::make_unique<parser::ParameterHandler<LeftParameter<CaptionData>>>(
            "captionData", std::move(captions), std::move(owner), project, parser);
        m_head->setChild(tocLink.release());
    }
    ~Parameters() override { m_head.reset(); }

    static char const* stateName() { return "Caption State Parameters"; }

    void endElement(char const* /*name*/) override {}
    parser::ParseParameterHandler* parameterHandler() override { return m_head.get(); }

private:
    std::unique_ptr<parser::ParseParameterHandler> m_head;
};

} // namespace

CaptionState::Attributes::Attributes(CaptionState* owner)
    : AttributesState(owner->parser()), m_owner(owner) {}

std::unique_ptr<ParserState> CaptionState::Attributes::startAttribute(char const* /*name*/,
                                                                      char const** attributes) {
    genMap<AttributesState::Attribute>(attributes);
    return std::make_unique<NullState>(parser());
}

CaptionState::CaptionState(std::shared_ptr<Project> project, std::shared_ptr<Caption const> caption,
                           Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_caption(std::move(caption)) {}

std::unique_ptr<ParserState> CaptionState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "Parameters") == 0)
        return std::make_unique<Parameters>(parser(), m_caption->captions(), m_caption->toc(), m_caption,
                                            m_project);
    if (std::strcmp(name, "Attributes") == 0)
        return startAttributes(name, attributes);
    if (std::strcmp(name, "Effects") == 0)
        return std::make_unique<EffectsState>(m_project, m_caption, parser());
    if (std::strcmp(name, "LeftEdgeMods") == 0)
        return LeftEdgeModsState::create(attributes, m_project, m_caption, parser());
    if (std::strcmp(name, "RightEdgeMods") == 0)
        return RightEdgeModsState::create(attributes, m_project, m_caption, parser());
    if (std::strcmp(name, "LinkedMedia") == 0)
        return std::make_unique<LinkedMediaState>(m_project, m_caption, parser());
    return std::make_unique<NullState>(parser());
}

void CaptionState::endElement(char const* /*name*/) {}

std::unique_ptr<ParserState> CaptionState::startAttributes(char const* /*name*/,
                                                           char const** /*attributes*/) {
    return std::make_unique<Attributes>(this);
}

} // namespace VtMediaLib
