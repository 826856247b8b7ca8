// The base of the states of "Attributes" elements, which hold "Attribute" children only; the subclass
// decides by an "Attribute"'s name which property of its owner it sets. Belongs to the parser's stack.
#pragma once

#include "medialib/attributes/Attribute.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/parser/ParserState.h"
#include "medialib/project/Project.h"

#include <boost/lexical_cast.hpp>
#include <memory>
#include <string>

namespace VtMediaLib {

class Color;
class Language;

class AttributesState : public ParserState {
public:
    // The attribute lists of an "Attribute" element; never instantiated.
    class Attribute {
    public:
        Attribute() = delete;
        static char const* stateName() { return "Attribute"; }
        static char const* requiredAttributes() { return "id name"; }
        static char const* optionalAttributes() { return "value"; }
    };

    explicit AttributesState(Parser* parser) : ParserState(parser) {}

    static char const* stateName() { return "Attributes"; }

    // "Attribute" goes to startAttribute; any other child is refused.
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

    // Reads the "Attribute" element (genMap<Attribute>) and returns its state.
    virtual std::unique_ptr<ParserState> startAttribute(char const* name, char const** attributes) = 0;

    // Converts the whole text to T (boost::bad_lexical_cast when it does not) and sets the attribute
    // to it through one undoable command on the project. Compiled once in the parser library for the
    // value types attributes hold: double, std::string, unsigned int, bool, int, Language, Color and
    // float (the canvas sizes).
    template <class T>
    static void setAttribute(std::shared_ptr<VtMediaLib::Attribute<T> const> attribute,
                             std::string const& text, std::shared_ptr<Project> const& project);
    // A canvas side ("width" or "height") set as setAttribute<float> does, only within the sides a
    // project holds (DocumentRanges): ParserException naming the side, its text and the range.
    static void setCanvasSide(std::shared_ptr<VtMediaLib::Attribute<float> const> attribute, char const* side,
                              std::string const& text, std::shared_ptr<Project> const& project);
};

extern template void
AttributesState::setAttribute<double>(std::shared_ptr<VtMediaLib::Attribute<double> const>,
                                      std::string const&, std::shared_ptr<Project> const&);
extern template void
AttributesState::setAttribute<std::string>(std::shared_ptr<VtMediaLib::Attribute<std::string> const>,
                                           std::string const&, std::shared_ptr<Project> const&);
extern template void
AttributesState::setAttribute<unsigned int>(std::shared_ptr<VtMediaLib::Attribute<unsigned int> const>,
                                            std::string const&, std::shared_ptr<Project> const&);
extern template void AttributesState::setAttribute<bool>(std::shared_ptr<VtMediaLib::Attribute<bool> const>,
                                                         std::string const&, std::shared_ptr<Project> const&);
extern template void AttributesState::setAttribute<int>(std::shared_ptr<VtMediaLib::Attribute<int> const>,
                                                        std::string const&, std::shared_ptr<Project> const&);
extern template void
AttributesState::setAttribute<Language>(std::shared_ptr<VtMediaLib::Attribute<Language> const>,
                                        std::string const&, std::shared_ptr<Project> const&);
extern template void AttributesState::setAttribute<Color>(std::shared_ptr<VtMediaLib::Attribute<Color> const>,
                                                          std::string const&,
                                                          std::shared_ptr<Project> const&);
extern template void AttributesState::setAttribute<float>(std::shared_ptr<VtMediaLib::Attribute<float> const>,
                                                          std::string const&,
                                                          std::shared_ptr<Project> const&);

} // namespace VtMediaLib
