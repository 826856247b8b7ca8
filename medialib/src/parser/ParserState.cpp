#include "medialib/parser/ParserState.h"

#include "medialib/exceptions/ParserException.h"

#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <boost/tokenizer.hpp>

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

void ParserState::genMap(char const* stateName, char const* required, char const* optional,
                         char const** attributes, AttributeMap& map) {
    std::vector<std::string> const requiredNames = parseAttrs(required);
    std::vector<std::string> const optionalNames = parseAttrs(optional);
    auto contains = [](std::vector<std::string> const& names, char const* name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };

    std::size_t count = 0;
    for (char const** attribute = attributes; attribute && attribute[0]; attribute += 2) {
        char const* name = attribute[0];
        char const* value = attribute[1];
        if (contains(requiredNames, name)) {
            map[name] = value;
            ++count;
        } else if (contains(optionalNames, name)) {
            map[name] = value;
        } else {
            throw ParserException(std::string("Unexpected ") + stateName + " attribute \"" + name + "\".", 0,
                                  0);
        }
    }
    if (count < requiredNames.size())
        throw ParserException(std::string(stateName) + " missing attributes.", 0, 0);
}

template <class T> T ParserState::getAttr(AttributeMap const& map, std::string const& name, T defaultValue) {
    auto found = map.find(name);
    if (found == map.end())
        return defaultValue;
    return boost::lexical_cast<T>(found->second);
}

template int ParserState::getAttr<int>(AttributeMap const&, std::string const&, int);
template bool ParserState::getAttr<bool>(AttributeMap const&, std::string const&, bool);

} // namespace VtMediaLib
