/*
 * Reads the items that describe how captions look and sets each on one shared set of caption
 * attributes. The "name" of an item selects a setter from a table, the setter passes the text and
 * its target attribute to the base class, and the base converts the text and executes a command on
 * the project. Language is the exception, as its text is checked here first. An item whose name is
 * not in the table is refused.
 */
#include "medialib/parser/states/CaptionAttributesState.h"

#include "medialib/captions/CaptionAttributes.h"
#include "medialib/captions/Language.h"
#include "medialib/datatypes/Color.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/states/NullState.h"

#include <sstream>
#include <string>
#include <utility>

namespace VtMediaLib {

CaptionAttributesState::CaptionAttributesState(std::shared_ptr<Project> project,
                                               std::shared_ptr<CaptionAttributes const> captionAttributes,
                                               Parser* parser)
    : AttributesState(parser), m_project(std::move(project)),
      m_captionAttributes(std::move(captionAttributes)) {}

// This replaces the base's test for the element name "Attribute": a child goes on whatever its
// element is called, and only its "name" attribute decides what happens.
std::unique_ptr<ParserState> CaptionAttributesState::startElement(char const* name, char const** attributes) {
    return startAttribute(name, attributes);
}

void CaptionAttributesState::endElement(char const* /*name*/) {}

std::unique_ptr<ParserState> CaptionAttributesState::startAttribute(char const* /*name*/,
                                                                    char const** attributes) {
    using Setter = void (CaptionAttributesState::*)(AttributeMap&);
    // The table is built once and shared by all instances, so it holds pointers to members and the
    // loop below calls them on this object. A new item needs a line here and a setter whose
    // attribute type the base class has been instantiated for.
    static std::pair<char const*, Setter> const setters[] = {
        {"captionsEnabled", &CaptionAttributesState::setEnabled},
        {"captionsFontName", &CaptionAttributesState::setFontName},
        {"captionsFontSize", &CaptionAttributesState::setFontSize},
        {"captionsBackgroundColor", &CaptionAttributesState::setBackgroundColor},
        {"captionsForegroundColor", &CaptionAttributesState::setForegroundColor},
        {"lang", &CaptionAttributesState::setLanguage},
        {"captionsAlignment", &CaptionAttributesState::setAlignment},
        {"captionsDefaultFontSize", &CaptionAttributesState::setDefaultFontSize},
        {"captionsOpacity", &CaptionAttributesState::setOpacity},
        {"captionsBackgroundEnabled", &CaptionAttributesState::setBackgroundEnabled},
        {"captionsBackgroundOnlyAroundText", &CaptionAttributesState::setBackgroundOnlyAroundText},
    };
    AttributeMap map = genMap<AttributesState::Attribute>(attributes);
    std::string const itemName = map["name"];
    for (auto const& [name, setter] : setters) {
        if (itemName == name) {
            (this->*setter)(map);
            // Returning here ends the search, so one item runs one setter. The NullState covers
            // the inside of an item whose value is already set.
            return std::make_unique<NullState>(parser());
        }
    }
    throw ParserException("Unexpected attribute \"" + itemName + "\" in " + stateName(), 0, 0);
}

void CaptionAttributesState::setEnabled(AttributeMap& map) {
    setAttribute(m_captionAttributes->enabledAttr(), map["value"], m_project);
}
void CaptionAttributesState::setFontName(AttributeMap& map) {
    setAttribute(m_captionAttributes->fontNameAttr(), map["value"], m_project);
}
void CaptionAttributesState::setFontSize(AttributeMap& map) {
    setAttribute(m_captionAttributes->fontSizeAttr(), map["value"], m_project);
}
void CaptionAttributesState::setBackgroundColor(AttributeMap& map) {
    setAttribute(m_captionAttributes->backgroundColorAttr(), map["value"], m_project);
}
void CaptionAttributesState::setForegroundColor(AttributeMap& map) {
    setAttribute(m_captionAttributes->foregroundColorAttr(), map["value"], m_project);
}
void CaptionAttributesState::setLanguage(AttributeMap& map) {
    // The language catalogue answers a code that is not two letters long with an error of its own
    // (std::runtime_error); in a document that is damage like any other, refused as the reader refuses
    // it, so that whoever opens the document hears of it as of any other damage.
    std::string const& value = map["value"];
    // Extraction skips leading white space and stops at the next one, so the check looks at the
    // first word only. An empty or blank value leaves the word empty, and its length of 0 is
    // refused below.
    std::istringstream text(value);
    std::string word;
    text >> word;
    // Cuts at the last hyphen: "en-US" has it at index 2 and gives "en". Without a hyphen rfind
    // returns npos and substr keeps the whole word, so "en" passes and "eng", with a length of 3,
    // is refused.
    std::string const code = word.substr(0, word.rfind('-'));
    if (code.size() != 2)
        throw ParserException("invalid language code \"" + value + "\" in " + stateName(), 0, 0);
    // The full value goes on, not the shortened code, so the part after the hyphen still reaches
    // the conversion to Language.
    setAttribute(m_captionAttributes->languageAttr(), value, m_project);
}
void CaptionAttributesState::setAlignment(AttributeMap& map) {
    setAttribute(m_captionAttributes->alignmentAttr(), map["value"], m_project);
}
// Sets an attribute separate from that of "captionsFontSize"; each changes only when its own item
// is read.
void CaptionAttributesState::setDefaultFontSize(AttributeMap& map) {
    setAttribute(m_captionAttributes->defaultFontSizeAttr(), map["value"], m_project);
}
void CaptionAttributesState::setOpacity(AttributeMap& map) {
    setAttribute(m_captionAttributes->opacityAttr(), map["value"], m_project);
}
void CaptionAttributesState::setBackgroundEnabled(AttributeMap& map) {
    setAttribute(m_captionAttributes->backgroundEnabledAttr(), map["value"], m_project);
}
// Independent of "captionsBackgroundEnabled": neither setter looks at the other's value, so the
// two items may come in either order.
void CaptionAttributesState::setBackgroundOnlyAroundText(AttributeMap& map) {
    setAttribute(m_captionAttributes->backgroundOnlyAroundTextAttr(), map["value"], m_project);
}

} // namespace VtMediaLib
