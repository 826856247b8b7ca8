#include "medialib/parser/StartStateImpl.h"

#include "medialib/parser/Parser.h"
#include "medialib/parser/ProjectState.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/project/InternalProject.h"

#include <algorithm>
#include <boost/rational.hpp>
#include <cstring>
#include <limits>
#include <string>

namespace VtMediaLib {

namespace {

using ReadRate = boost::rational<unsigned long>;

[[noreturn]] void throwBadEditRate(std::string const& text) {
    throw UnreadableValue("not an edit rate: " + ValueReaderDetail::quoted(text));
}

bool allDigits(std::string const& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits, "/", digits, nothing else; reduced to lowest terms. The stream reading of boost::rational
// would take a sign ("-30/1" wraps round to a huge rate) and turns a zero denominator into a failed
// cast; neither belongs to an edit rate. The model keeps rates in 32 bits, so a larger term is refused
// rather than cut.
Project::EditRate readEditRate(std::string const& text) {
    auto const slash = text.find('/');
    if (slash == std::string::npos)
        throwBadEditRate(text);
    std::string const numeratorText = text.substr(0, slash);
    std::string const denominatorText = text.substr(slash + 1);
    if (!allDigits(numeratorText) || !allDigits(denominatorText))
        throwBadEditRate(text);
    ReadRate const rate(readValue<unsigned long>(numeratorText), readValue<unsigned long>(denominatorText));
    constexpr unsigned long kLargest = std::numeric_limits<Project::EditRate::int_type>::max();
    if (rate.numerator() > kLargest || rate.denominator() > kLargest)
        throwBadEditRate(text);
    return Project::EditRate(static_cast<Project::EditRate::int_type>(rate.numerator()),
                             static_cast<Project::EditRate::int_type>(rate.denominator()));
}

} // namespace

std::unique_ptr<ParserState> StartStateImpl::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "Project") != 0)
        throwUnexpectedName(name, stateName());
    return startProject(name, attributes);
}

void StartStateImpl::endElement(char const* /*name*/) {}

std::unique_ptr<ParserState> StartStateImpl::startProject(char const* /*name*/, char const** attributes) {
    AttributeMap const map = genMap<ProjectState>(attributes);
    // "version" was checked by the gate before the parse; the root's "id" is never referred to.
    auto project = InternalProject::create(readEditRate(map.at("editRate")));
    if (!parser()->keepsCommands())
        project->setUndoLimit(0);
    m_project = project;
    return std::make_unique<ProjectState>(project, parser());
}

} // namespace VtMediaLib
