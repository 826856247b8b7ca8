// The common base of the states of visual clip elements (video, screen recording, still image and
// callout clips). It answers the children every visual clip may have ("LinkedMedia", "Transformer",
// "LeftEdgeMods", "RightEdgeMods", "Effects", "MetaData") through a chain of element links; a clip
// kind's state puts its own links in front with pushFront, and those are asked first. Belongs to
// the parser's stack; the links hold the project and the clip while the state lives.
#pragma once

#include "medialib/parser/ParserState.h"
#include "medialib/parser/states/ElementChain.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class GenericParametersState;
class Project;
class VisualMedia;

class VisualMediaState : public ParserState {
public:
    ~VisualMediaState() override;

    // The state of the first link that answers to `name`; a name no link takes is refused with the
    // clip kind's state name.
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

    // Only messages use it.
    virtual char const* visualMediaStateName() const = 0;

    // Takes the link and makes it the head of the chain, the old head its next link. Returns it.
    ElementChain* pushFront(std::unique_ptr<ElementChain> link);

    // The state of a visual clip's "Parameters": "toc", "opacity", "geometryCrop" and "sourceCrop",
    // any other parameter refused naming `stateName`. The caller may push links of its own in front.
    // The attribute array is not read.
    static std::unique_ptr<GenericParametersState>
    genParametersState(std::string const& stateName, std::shared_ptr<Project> const& project,
                       std::shared_ptr<VisualMedia const> const& clip, Parser* parser,
                       char const** attributes);

protected:
    VisualMediaState(std::shared_ptr<Project> project, std::shared_ptr<VisualMedia> clip, Parser* parser);

private:
    std::unique_ptr<ElementChain> m_head;
};

} // namespace VtMediaLib
