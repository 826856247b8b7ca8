#include "medialib/parser/ParserState.h"

#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/ValueReader.h"

#include <boost/tokenizer.hpp>
#include <string_view>

namespace VtMediaLib {

void ParserState::throwUnexpectedName(char const* name, char const* where) {
    throw ParserException(std::string("Unexpected name \"") + name + "\" in " + where, 0, 0);
}

std::vector<std::string> ParserState::parseAttrs(std::string const& text) {
    // The default tokenizer cuts at white space and punctuation and returns no delimiters.
    boost::tokenizer<> tokens(text);
    std::vector<std::string> names;
    for (auto const& token : tokens) {
        if (!token.empty())
            names.push_back(token);
    }
    return names;
}

namespace {

// The cutting characters of the default tokenizer in the classic locale: white space and punctuation.
bool cutsNames(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || (c >= '!' && c <= '/') || (c >= ':' && c <= '@') ||
           (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

// Walks the names of an attribute list as parseAttrs cuts them, without making strings: every element
// of a document is checked against two lists.
template <class Visit> void forEachName(char const* list, Visit visit) {
    char const* at = list;
    while (*at) {
        while (*at && cutsNames(static_cast<unsigned char>(*at)))
            ++at;
        char const* const begin = at;
        while (*at && !cutsNames(static_cast<unsigned char>(*at)))
            ++at;
        if (at != begin && visit(std::string_view(begin, static_cast<std::size_t>(at - begin))))
            return;
    }
}

bool listHolds(char const* list, std::string_view name) {
    bool found = false;
    forEachName(list, [&](std::string_view listed) { return found = listed == name; });
    return found;
}

std::size_t namesIn(char const* list) {
    std::size_t count = 0;
    forEachName(list, [&](std::string_view) {
        ++count;
        return false;
    });
    return count;
}

} // namespace

void ParserState::genMap(char const* stateName, char const* required, char const* optional,
                         char const** attributes, AttributeMap& map) {
    std::size_t count = 0;
    for (char const** attribute = attributes; attribute && attribute[0]; attribute += 2) {
        char const* name = attribute[0];
        char const* value = attribute[1];
        if (listHolds(required, name)) {
            map[name] = value;
            ++count;
        } else if (listHolds(optional, name)) {
            map[name] = value;
        } else {
            throw ParserException(std::string("Unexpected ") + stateName + " attribute \"" + name + "\".", 0,
                                  0);
        }
    }
    if (count < namesIn(required))
        throw ParserException(std::string(stateName) + " missing attributes.", 0, 0);
}

template <class T> T ParserState::getAttr(AttributeMap const& map, std::string const& name, T defaultValue) {
    auto found = map.find(name);
    if (found == map.end())
        return defaultValue;
    return readValue<T>(found->second);
}

template int ParserState::getAttr<int>(AttributeMap const&, std::string const&, int);
template bool ParserState::getAttr<bool>(AttributeMap const&, std::string const&, bool);

} // namespace VtMediaLib
