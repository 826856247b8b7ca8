// The state of the timeline's "CaptionAttributes" element: each child is one caption setting by its
// "name", applied through an attribute command as it is read. Every child element counts as an
// item, whatever its own name. Belongs to the parser's stack.
#pragma once

#include "medialib/parser/states/AttributesState.h"

#include <memory>

namespace VtMediaLib {

class CaptionAttributes;
class Project;

class CaptionAttributesState : public AttributesState {
public:
    CaptionAttributesState(std::shared_ptr<Project> project,
                           std::shared_ptr<CaptionAttributes const> captionAttributes, Parser* parser);

    static char const* stateName() { return "CaptionAttributes State"; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;
    std::unique_ptr<ParserState> startAttribute(char const* name, char const** attributes) override;

private:
    void setEnabled(AttributeMap& map);
    void setFontName(AttributeMap& map);
    void setFontSize(AttributeMap& map);
    void setBackgroundColor(AttributeMap& map);
    void setForegroundColor(AttributeMap& map);
    void setLanguage(AttributeMap& map);
    void setAlignment(AttributeMap& map);
    void setDefaultFontSize(AttributeMap& map);
    void setOpacity(AttributeMap& map);
    void setBackgroundEnabled(AttributeMap& map);
    void setBackgroundOnlyAroundText(AttributeMap& map);

    std::shared_ptr<Project> m_project;
    std::shared_ptr<CaptionAttributes const> m_captionAttributes;
};

} // namespace VtMediaLib
