#include "medialib/parser/ParserState.h"

#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/ValueReader.h"

#include <algorithm>
#include <boost/tokenizer.hpp>
#include <stdexcept>
#include <string_view>

namespace VtMediaLib {

AttributeMap::AttributeMap(std::initializer_list<value_type> entries) {
    m_entries.reserve(entries.size());
    for (value_type const& entry : entries)
        set(entry.first, entry.second);
}

namespace {

bool nameBefore(AttributeMap::value_type const& entry, std::string_view name) {
    return std::string_view(entry.first) < name;
}

// Whether `name` goes before `other`; the first letters mostly decide.
bool namesInOrder(std::string_view name, std::string_view other) {
    if (!name.empty() && !other.empty() && name.front() != other.front())
        return static_cast<unsigned char>(name.front()) < static_cast<unsigned char>(other.front());
    return name < other;
}

} // namespace

void AttributeMap::set(std::string_view name, std::string_view value) {
    auto const at = std::lower_bound(m_entries.begin(), m_entries.end(), name, nameBefore);
    if (at != m_entries.end() && at->first == name)
        at->second.assign(value);
    else
        m_entries.emplace(at, std::string(name), std::string(value));
}

void AttributeMap::setEach(Setting* entries, std::size_t count) {
    // An element has a few attributes: sorting them in place costs less than moving the map's
    // texts. Insertion keeps a name given twice in its given order.
    for (std::size_t at = 1; at < count; ++at) {
        Setting const entry = entries[at];
        std::size_t place = at;
        for (; place > 0 && namesInOrder(entry.first, entries[place - 1].first); --place)
            entries[place] = entries[place - 1];
        entries[place] = entry;
    }
    for (std::size_t at = 0; at < count; ++at) {
        auto const& [name, value] = entries[at];
        if (m_entries.empty() || namesInOrder(m_entries.back().first, name))
            m_entries.emplace_back(name, value);
        else if (m_entries.back().first == name)
            m_entries.back().second.assign(value);
        else
            set(name, value);
    }
}

AttributeMap::const_iterator AttributeMap::find(std::string_view name) const {
    // An element's few names are compared by length first: most differ in it, and a search in
    // order would compare the texts of several.
    return std::find_if(m_entries.begin(), m_entries.end(), [name](value_type const& entry) {
        return entry.first.size() == name.size() &&
               std::char_traits<char>::compare(entry.first.data(), name.data(), name.size()) == 0;
    });
}

std::string const& AttributeMap::valueAddingEmpty(std::string_view name) {
    if (auto const found = find(name); found != end())
        return found->second;
    set(name, "");
    return find(name)->second;
}

std::string const& AttributeMap::at(std::string_view name) const {
    auto const found = find(name);
    if (found == end())
        throw std::out_of_range("no attribute \"" + std::string(name) + "\"");
    return found->second;
}

std::string const& AttributeMap::operator[](std::string_view name) const {
    static std::string const kNone;
    auto const found = find(name);
    return found == end() ? kNone : found->second;
}

bool AttributeMap::operator==(AttributeMap const& other) const {
    return m_entries == other.m_entries;
}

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
constexpr bool cutsNamesSlow(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || (c >= '!' && c <= '/') || (c >= ':' && c <= '@') ||
           (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

// The same as a table: every attribute of a document is looked for in two lists.
struct CuttingTable {
    bool cuts[256] = {};
    constexpr CuttingTable() {
        for (int c = 0; c < 256; ++c)
            cuts[c] = cutsNamesSlow(static_cast<unsigned char>(c));
    }
};
constexpr CuttingTable kCutting;

inline bool cutsNames(unsigned char c) {
    return kCutting.cuts[c];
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

AttributeLists::Names namesOf(char const* list) {
    AttributeLists::Names names;
    forEachName(list, [&](std::string_view name) {
        names.push_back(name);
        return false;
    });
    return names;
}

// Whether the name is one of the names.
bool holds(AttributeLists::Names const& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(), [name](std::string_view listed) {
        return listed.size() == name.size() &&
               std::char_traits<char>::compare(listed.data(), name.data(), name.size()) == 0;
    });
}

} // namespace

AttributeLists::AttributeLists(char const* required, char const* optional)
    : required(namesOf(required)), optional(namesOf(optional)) {}

void ParserState::genMap(char const* stateName, char const* required, char const* optional,
                         char const** attributes, AttributeMap& map) {
    genMap(stateName, AttributeLists(required, optional), attributes, map);
}

void ParserState::genMap(char const* stateName, AttributeLists const& lists, char const** attributes,
                         AttributeMap& map) {
    // The accepted attributes as views of the tokenizer's texts, set into the map in one step once
    // all have passed or, before a refusal, those that passed so far.
    boost::container::small_vector<AttributeMap::Setting, 16> accepted;
    std::size_t count = 0;
    for (char const** attribute = attributes; attribute && attribute[0]; attribute += 2) {
        std::string_view const name(attribute[0]);
        if (holds(lists.required, name)) {
            ++count;
        } else if (!holds(lists.optional, name)) {
            map.setEach(accepted.data(), accepted.size());
            throw ParserException(
                std::string("Unexpected ") + stateName + " attribute \"" + std::string(name) + "\".", 0, 0);
        }
        accepted.emplace_back(name, attribute[1]);
    }
    map.reserve(map.size() + accepted.size());
    map.setEach(accepted.data(), accepted.size());
    if (count < lists.required.size())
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
