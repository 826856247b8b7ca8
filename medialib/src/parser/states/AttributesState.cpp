/*
 * Gives the attribute readers their common path from document text to a changed project. A child
 * element is checked by its element name and handed to the subclass, which picks the target
 * attribute and calls back into one of the static setters here. These convert the text first and
 * then run a command on the project, so text that cannot be converted leaves the attribute as it
 * was.
 */
#include "medialib/parser/states/AttributesState.h"

#include "medialib/captions/Language.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/DocumentRanges.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/project/Project.h"

#include <cstring>
#include <string>

namespace VtMediaLib {

// The refusal has to leave by an exception, because the call to startAttribute below it is not
// guarded by an else.
std::unique_ptr<ParserState> AttributesState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "Attribute") != 0)
        throwUnexpectedName(name, stateName());
    return startAttribute(name, attributes);
}

void AttributesState::endElement(char const* /*name*/) {}

// T comes from the attribute and not from the text: "1" is read as a number for an int attribute
// and as a string for a std::string one.
template <class T>
void AttributesState::setAttribute(std::shared_ptr<VtMediaLib::Attribute<T> const> attribute,
                                   std::string const& text, std::shared_ptr<Project> const& project) {
    T value = readValue<T>(text);
    project->execute(SetAttributeValueCmd<T>::create(std::move(attribute), std::move(value)));
}

void AttributesState::setCanvasSide(std::shared_ptr<VtMediaLib::Attribute<float> const> attribute,
                                    char const* side, std::string const& text,
                                    std::shared_ptr<Project> const& project) {
    float const value = readValue<float>(text);
    // The check stands before the command is created, so a refused side never reaches the project.
    // The message quotes the text as it was written, not the converted number, and the cast to int
    // prints the limit without the six decimals that std::to_string gives a float.
    if (!DocumentRanges::isCanvasSide(value))
        throw ParserException(
            std::string("The canvas's ") + side + " \"" + text + "\" is past what a canvas holds: 0 to " +
                std::to_string(static_cast<int>(DocumentRanges::largestCanvasSide)) + " pixels",
            0, 0);
    project->execute(SetAttributeValueCmd<float>::create(std::move(attribute), value));
}

// The template's body is visible in this source file only, so callers elsewhere link against these
// instantiations. A further value type needs a line here and a matching extern declaration in the
// header.
template void AttributesState::setAttribute<double>(std::shared_ptr<VtMediaLib::Attribute<double> const>,
                                                    std::string const&, std::shared_ptr<Project> const&);
template void
AttributesState::setAttribute<std::string>(std::shared_ptr<VtMediaLib::Attribute<std::string> const>,
                                           std::string const&, std::shared_ptr<Project> const&);
template void
AttributesState::setAttribute<unsigned int>(std::shared_ptr<VtMediaLib::Attribute<unsigned int> const>,
                                            std::string const&, std::shared_ptr<Project> const&);
template void AttributesState::setAttribute<bool>(std::shared_ptr<VtMediaLib::Attribute<bool> const>,
                                                  std::string const&, std::shared_ptr<Project> const&);
template void AttributesState::setAttribute<int>(std::shared_ptr<VtMediaLib::Attribute<int> const>,
                                                 std::string const&, std::shared_ptr<Project> const&);
template void AttributesState::setAttribute<Language>(std::shared_ptr<VtMediaLib::Attribute<Language> const>,
                                                      std::string const&, std::shared_ptr<Project> const&);
template void AttributesState::setAttribute<Color>(std::shared_ptr<VtMediaLib::Attribute<Color> const>,
                                                   std::string const&, std::shared_ptr<Project> const&);
template void AttributesState::setAttribute<float>(std::shared_ptr<VtMediaLib::Attribute<float> const>,
                                                   std::string const&, std::shared_ptr<Project> const&);

} // namespace VtMediaLib
