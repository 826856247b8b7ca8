#include "medialib/parser/VersionGate.h"

#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/ValueReader.h"

#include <algorithm>
#include <boost/regex.hpp>

namespace VtMediaLib {

namespace {

// A tag made of these characters means itself inside the pattern ".*<TAG.*version.*".
bool isPlainName(std::string const& tag) {
    return std::all_of(tag.begin(), tag.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == ':' || c == '-';
    });
}

} // namespace

bool hasVersion(std::string const& line, std::string const& tag) {
    if (isPlainName(tag)) {
        // What the pattern asks, found in two linear searches: the pattern itself backtracks over
        // every "<TAG" of a long line, and a document of one long line made of them drives the
        // regex engine into its complexity limit after seconds of work.
        std::string const opening = "<" + tag;
        auto const at = line.find(opening);
        return at != std::string::npos && line.find("version", at + opening.size()) != std::string::npos;
    }
    boost::regex const pattern(".*<" + tag + ".*version.*");
    return boost::regex_match(line, pattern);
}

std::string getVersion(std::string const& line, std::string const& /*tag*/) {
    static boost::regex const pattern("version=\"(.*)\"");
    boost::smatch match;
    if (boost::regex_search(line, match, pattern))
        return match[1].str();
    return std::string();
}

std::string scanVersion(std::istream& stream, std::string const& tag) {
    SaveExcursion excursion(stream);
    std::string line;
    while (std::getline(stream, line)) {
        if (hasVersion(line, tag))
            return getVersion(line, tag);
    }
    return std::string();
}

void throwIfNewFileFormat(std::istream& stream, std::string const& tag) {
    static boost::regex const numbers("([0-9]*)\\.([0-9]*)");
    std::string const version = scanVersion(stream, tag);
    boost::smatch match;
    boost::regex_search(version, match, numbers);
    int const major = readValue<int>(match[1].str());
    int const minor = readValue<int>(match[2].str());
    if (major > 2 || (major == 2 && minor > 0))
        throw ParserException("Unable to parse projects of version " + version + ".", 0, 0);
}

std::streampos calcLength(std::istream& stream) {
    std::streampos const position = stream.tellg();
    stream.seekg(0, std::ios::end);
    std::streampos const end = stream.tellg();
    stream.seekg(0, std::ios::beg);
    return end - position;
}

} // namespace VtMediaLib
