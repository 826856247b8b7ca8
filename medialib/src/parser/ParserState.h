// The base of every element state of a document read: the parser pushes the state that a start tag's
// `startElement` returns, hands it its children and pops it after its own `endElement`. It also holds
// the attribute check that every state runs on its element (`genMap`), the value reading of optional
// attributes and the refusal of a child element. States belong to the parser's stack and run on the
// thread of the parse.
#pragma once

#include "medialib/datatypes/VtObject.h"

#include <boost/container/small_vector.hpp>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VtMediaLib {

class Parser;

// Attribute name to value, both as the document holds them (values unescaped): an ordered map of the
// few attributes of one element, kept side by side in the order of their names. Every element of a
// document fills one, so the entries of an element with up to kInlineEntries attributes are held in
// the map itself, without an allocation. Setting a name moves the entries after it: a reference to a
// value lasts until the next set.
class AttributeMap {
public:
    using value_type = std::pair<std::string, std::string>;
    static constexpr std::size_t kInlineEntries = 8;
    using Entries = boost::container::small_vector<value_type, kInlineEntries>;
    using const_iterator = Entries::const_iterator;

    AttributeMap() = default;
    // A name given twice keeps its last value.
    AttributeMap(std::initializer_list<value_type> entries);

    // Sets the name's value, adding the name when the map does not hold it.
    void set(std::string_view name, std::string_view value);
    void reserve(std::size_t count) { m_entries.reserve(count); }
    // Sets the names of `entries` as set does one after the other in the order given (a name given
    // twice keeps its later value); the views need to last only through the call. The entries are
    // put in the order of their names first, so that a map empty before takes each at its end.
    using Setting = std::pair<std::string_view, std::string_view>;
    void setEach(Setting* entries, std::size_t count);

    const_iterator find(std::string_view name) const;
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t count(std::string_view name) const { return find(name) == end() ? 0 : 1; }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    // The name's value; std::out_of_range when the map does not hold it.
    std::string const& at(std::string_view name) const;
    // The name's value, or an empty text when the map does not hold it (a value read from that
    // fails as any unreadable text does). Adds nothing.
    std::string const& operator[](std::string_view name) const;
    // The name's value, an empty entry being added when the map does not hold it.
    std::string const& valueAddingEmpty(std::string_view name);

    // The same names with the same values.
    bool operator==(AttributeMap const& other) const;

private:
    Entries m_entries;
};

// The names of a state's two attribute lists, cut as parseAttrs cuts them; the views point into
// the lists' texts.
struct AttributeLists {
    using Names = boost::container::small_vector<std::string_view, 8>;
    AttributeLists(char const* required, char const* optional);
    Names required;
    Names optional;
};

class ParserState : public VtObject {
public:
    using AttributeMap = VtMediaLib::AttributeMap;

    explicit ParserState(Parser* parser) : m_parser(parser) {}
    ParserState(ParserState const&) = delete;
    ParserState& operator=(ParserState const&) = delete;
    ~ParserState() override = default;

    // `attributes` is the tokenizer's null-terminated array of alternating names and values. Returns
    // the new state of the child element, never null; refuses a child by throwing ParserException.
    virtual std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) = 0;
    // Called with this state's own element name when its end tag is read.
    virtual void endElement(char const* name) = 0;

    Parser* parser() const { return m_parser; }

    // ParserException `Unexpected name "<name>" in <where>`, line and column 0.
    [[noreturn]] static void throwUnexpectedName(char const* name, char const* where);

    // Checks the attributes against the blank-separated lists and stores each one in `map`. The first
    // attribute in neither list is refused with `Unexpected <state> attribute "<name>".`; when a
    // required one is missing, `<state> missing attributes.` follows once all have been looked at.
    static void genMap(char const* stateName, char const* required, char const* optional,
                       char const** attributes, AttributeMap& map);
    // The same with the lists of a state class T (its static stateName, requiredAttributes and
    // optionalAttributes, which give the same texts every time: they are cut into names once).
    template <class T> static AttributeMap genMap(char const** attributes) {
        static AttributeLists const lists(T::requiredAttributes(), T::optionalAttributes());
        AttributeMap map;
        genMap(T::stateName(), lists, attributes, map);
        return map;
    }

    // The same with lists already cut.
    static void genMap(char const* stateName, AttributeLists const& lists, char const** attributes,
                       AttributeMap& map);

    // The attribute's value read with readValue (the whole text, no white space skipped), or
    // `defaultValue` when the map does not hold it. A value that does not convert throws
    // UnreadableValue, a boost::bad_lexical_cast. Instantiated for int and bool.
    template <class T> static T getAttr(AttributeMap const& map, std::string const& name, T defaultValue);

    // The names of an attribute list: the text cut at white space and punctuation.
    static std::vector<std::string> parseAttrs(std::string const& text);

private:
    Parser* const m_parser;
};

extern template int ParserState::getAttr<int>(AttributeMap const&, std::string const&, int);
extern template bool ParserState::getAttr<bool>(AttributeMap const&, std::string const&, bool);

} // namespace VtMediaLib
