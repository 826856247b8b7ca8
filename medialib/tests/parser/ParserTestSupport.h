// Documents for the parser's tests: a real project as the model writes it, parsed from text, and the
// attribute arrays that expat hands to states. Header-only, one test thread.
#pragma once

#include "medialib/parser/Parser.h"
#include "medialib/project/Project.h"

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace VtTest {

// The document the model writes for the project.
inline std::string writtenDocument(VtMediaLib::Project const& project) {
    std::ostringstream out;
    project.toXML(out);
    return out.str();
}

// The written document without its "Timeline" element (its states are not read yet).
inline std::string withoutTimeline(std::string text) {
    auto const begin = text.find(" <Timeline");
    auto const endTag = std::string(" </Timeline>\n");
    auto const end = text.find(endTag, begin);
    if (begin != std::string::npos && end != std::string::npos)
        text.erase(begin, end + endTag.size() - begin);
    return text;
}

// A project written by the model, fit to be read back whole.
inline std::string readableProjectDocument(unsigned numerator = 30, unsigned denominator = 1) {
    return withoutTimeline(writtenDocument(*VtMediaLib::Project::create(numerator, denominator)));
}

inline std::shared_ptr<VtMediaLib::Project> parseText(VtMediaLib::Parser& parser, std::string const& text) {
    std::istringstream stream(text);
    return parser.parseProject(stream);
}

// An expat attribute array ("name", "value", ..., null) over the given texts.
class AttributeArray {
public:
    AttributeArray(std::initializer_list<std::string> namesAndValues)
        : AttributeArray(std::vector<std::string>(namesAndValues)) {}
    explicit AttributeArray(std::vector<std::string> namesAndValues) : m_texts(std::move(namesAndValues)) {
        for (auto const& text : m_texts)
            m_pointers.push_back(text.c_str());
        m_pointers.push_back(nullptr);
    }
    char const** get() { return m_pointers.data(); }

private:
    std::vector<std::string> m_texts;
    std::vector<char const*> m_pointers;
};

} // namespace VtTest
