/*
 * Reads typed key and value pairs into a target's metadata, one "entry" element at a time.
 * EntryState only supplies the attribute names that genMap works from and is never instantiated.
 * Each entry takes effect when its element starts, so entries read before a bad one stay added.
 */
#include "medialib/parser/states/MetaDataState.h"

#include "medialib/attributes/SubProject.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/states/NullState.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace VtMediaLib {

namespace {

// The attribute lists of an "entry" element.
class EntryState {
public:
    EntryState() = delete;
    static char const* stateName() { return "MetaDataEntry"; }
    static char const* requiredAttributes() { return "key val"; }
    static char const* optionalAttributes() { return "type"; }
};

} // namespace

MetaDataState::MetaDataState(std::shared_ptr<SubProject const> target, std::shared_ptr<Project> project,
                             Parser* parser)
    : ParserState(parser), m_target(std::move(target)), m_project(std::move(project)) {}

std::unique_ptr<ParserState> MetaDataState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "entry") != 0)
        throwUnexpectedName(name, stateName());
    AttributeMap map = genMap<EntryState>(attributes);
    // Looked up with find because "type" is optional; an entry without it is stored as text, the
    // same as type "string".
    auto const found = map.find("type");
    std::string const type = found == map.end() ? std::string() : found->second;
    std::string const& key = map["key"];
    std::string const& value = map["val"];
    // The type decides which addMetaData instance stores the value: "12" with type "int" is stored
    // as the number 12, without a type as the text "12". A type other than these three throws
    // std::runtime_error.
    if (type == "string" || type.empty())
        m_target->addMetaData<std::string>(key, value);
    else if (type == "bool")
        m_target->addMetaData<bool>(key, readValue<bool>(value));
    else if (type == "int")
        m_target->addMetaData<int>(key, readValue<int>(value));
    else
        throw std::runtime_error("Unsupported metadata type: " + type + "\n");
    // The entry is already stored, so whatever is nested in it is skipped.
    return std::make_unique<NullState>(parser());
}

void MetaDataState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
