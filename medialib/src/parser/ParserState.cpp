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

} // namespace

void AttributeMap::set(std::string_view name, std::string_view value) {
    auto const at = std::lower_bound(m_entries.begin(), m_entries.end(), name, nameBefore);
    if (at != m_entries.end() && at->first == name)
        at->second.assign(value);
    else
        m_entries.emplace(at, std::string(name), std::string(value));
}

void AttributeMap::restoreOrder(std::size_t first) noexcept {
    // The entries before `first` are in order, each name once; a later entry of a name held keeps
    // its value in the held place.
    std::size_t at = first;
    while (at < m_entries.size()) {
        auto const begin = m_entries.begin();
        auto const entry = begin + static_cast<std::ptrdiff_t>(at);
        auto const place = std::lower_bound(begin, entry, std::string_view(entry->first), nameBefore);
        if (place != entry && place->first == entry->first) {
            place->second = std::move(entry->second);
            m_entries.erase(entry);
            continue;
        }
        std::rotate(place, entry, entry + 1);
        ++at;
    }
}

AttributeMap::const_iterator AttributeMap::find(std::string_view name) const {
    auto const at = std::lower_bound(m_entries.begin(), m_entries.end(), name, nameBefore);
    return at != m_entries.end() && at->first == name ? at : m_entries.end();
}

std::string const& AttributeMap::valueAddingEmpty(std::string_view name) {
    if (find(name) == end())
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

// Whether the name stands in the list as a whole name: found where it starts the list or follows a
// cutting character, and ends it or is followed by one.
bool listHolds(std::string_view text, std::string_view name) {
    if (name.empty())
        return false;
    for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
        std::size_t const after = at + name.size();
        if ((at == 0 || cutsNames(static_cast<unsigned char>(text[at - 1]))) &&
            (after == text.size() || cutsNames(static_cast<unsigned char>(text[after]))))
            // The list's names hold no cutting character: a name with one is in no list.
            return std::none_of(name.begin(), name.end(),
                                [](char c) { return cutsNames(static_cast<unsigned char>(c)); });
    }
    return false;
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
    std::size_t given = 0;
    for (char const** attribute = attributes; attribute && attribute[0]; attribute += 2)
        ++given;
    map.reserve(map.size() + given);
    std::string_view const requiredList(required);
    std::string_view const optionalList(optional);
    map.setEach([&](auto const& set) {
        for (char const** attribute = attributes; attribute && attribute[0]; attribute += 2) {
            std::string_view const name(attribute[0]);
            if (listHolds(requiredList, name)) {
                set(name, attribute[1]);
                ++count;
            } else if (listHolds(optionalList, name)) {
                set(name, attribute[1]);
            } else {
                throw ParserException(std::string("Unexpected ") + stateName + " attribute \"" +
                                          std::string(name) + "\".",
                                      0, 0);
            }
        }
    });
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
