// Reading written documents back the way any XML reader would (expat), and the texts that break a
// writer which forgets to escape: quotes, markup characters, line breaks, tabs, carriage returns.
// Writer tests write an object holding such a text, read the document back and compare.
// Header-only, for tests.
#pragma once

#include <expat.h>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace VtTest {

// One element as a reader sees it: attribute values and character data with every reference
// resolved.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes; // in document order
    std::string text;                                            // the character data directly inside
    std::vector<XmlElement> children;

    bool hasAttribute(std::string const& key) const {
        for (auto const& [k, v] : attributes)
            if (k == key)
                return true;
        return false;
    }

    // The value of an attribute; the empty text when the element has none of that name.
    std::string attribute(std::string const& key) const {
        for (auto const& [k, v] : attributes)
            if (k == key)
                return v;
        return std::string();
    }
};

namespace XmlReadBackDetail {

struct Builder {
    XmlElement root;
    std::vector<XmlElement*> open;
    bool rootSeen = false;
};

inline void XMLCALL startElement(void* data, XML_Char const* name, XML_Char const** attributes) {
    auto* builder = static_cast<Builder*>(data);
    XmlElement* element = nullptr;
    if (builder->open.empty()) {
        element = &builder->root;
        builder->rootSeen = true;
    } else {
        // Only the innermost open element gains children, so the pointers to the open ones stay valid.
        builder->open.back()->children.emplace_back();
        element = &builder->open.back()->children.back();
    }
    element->name = name;
    for (XML_Char const** a = attributes; *a != nullptr; a += 2)
        element->attributes.emplace_back(a[0], a[1]);
    builder->open.push_back(element);
}

inline void XMLCALL endElement(void* data, XML_Char const*) {
    static_cast<Builder*>(data)->open.pop_back();
}

inline void XMLCALL characters(void* data, XML_Char const* text, int length) {
    auto* builder = static_cast<Builder*>(data);
    if (!builder->open.empty())
        builder->open.back()->text.append(text, static_cast<std::size_t>(length));
}

} // namespace XmlReadBackDetail

// The root element of a whole document; throws std::runtime_error with the reader's complaint and
// its place when the text is not well-formed XML.
inline XmlElement parseXml(std::string const& document) {
    using namespace XmlReadBackDetail;
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"), XML_ParserFree);
    if (!parser)
        throw std::runtime_error("cannot create an XML reader");
    Builder builder;
    XML_SetUserData(parser.get(), &builder);
    XML_SetElementHandler(parser.get(), startElement, endElement);
    XML_SetCharacterDataHandler(parser.get(), characters);
    if (XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE) !=
        XML_STATUS_OK)
        throw std::runtime_error(std::string("not well-formed XML: ") +
                                 XML_ErrorString(XML_GetErrorCode(parser.get())) + " at line " +
                                 std::to_string(XML_GetCurrentLineNumber(parser.get())) + ", column " +
                                 std::to_string(XML_GetCurrentColumnNumber(parser.get())) + "\n" + document);
    if (!builder.rootSeen)
        throw std::runtime_error("document without an element");
    return std::move(builder.root);
}

// Every element of that name in the tree, in document order, the root included.
inline std::vector<XmlElement const*> elementsNamed(XmlElement const& root, std::string const& name) {
    std::vector<XmlElement const*> found;
    std::vector<XmlElement const*> pending{&root};
    while (!pending.empty()) {
        XmlElement const* element = pending.back();
        pending.pop_back();
        if (element->name == name)
            found.push_back(element);
        for (auto it = element->children.rbegin(); it != element->children.rend(); ++it)
            pending.push_back(&*it);
    }
    return found;
}

// The first element of that name whose attribute `key` is `value`; null when there is none.
inline XmlElement const* elementWith(XmlElement const& root, std::string const& name, std::string const& key,
                                     std::string const& value) {
    for (XmlElement const* element : elementsNamed(root, name))
        if (element->hasAttribute(key) && element->attribute(key) == value)
            return element;
    return nullptr;
}

// A user's text that a writer must escape, with a label for the test's name.
struct NastyText {
    char const* label;
    std::string text;
};

inline void PrintTo(NastyText const& nasty, std::ostream* out) {
    *out << nasty.label;
}

// Every text survives a file name too: none holds a slash or a NUL.
inline std::vector<NastyText> const& nastyTexts() {
    static std::vector<NastyText> const texts = {
        {"QuotedName", "box & \"frame\""},
        {"Markup", "<tag attr=\"v\">bold<tag> & <i>"},
        {"Apostrophes", "it's 'quoted'"},
        {"Comparison", "a > b && c < d"},
        {"LineFeed", "line one\nline two\n"},
        {"Tab", "column\tcolumn"},
        {"CarriageReturn", "one\r\ntwo\rthree"},
        {"AlreadyEscaped", "&amp; &lt; &#xa; &quot;"},
        {"CdataAndComment", "]]> <!-- --> <![CDATA[x]]>"},
        {"NonAscii", "Gr\u00fc\u00dfe & <\u00f1> \"\u20ac\""},
        {"OuterBlanks", "  \t spaced \n "},
        {"LoneQuote", "\""},
    };
    return texts;
}

inline std::string nastyTextName(::testing::TestParamInfo<NastyText> const& info) {
    return info.param.label;
}

} // namespace VtTest
