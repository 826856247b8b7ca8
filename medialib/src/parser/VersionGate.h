// The parser's scan of a document's raw text for its format version, run before the tokenizer sees a
// byte, and the stream helpers of the parse. Internal to the parser library (the Parser's versionNumber
// is the public face); any thread, one stream per call.
#pragma once

#include <istream>
#include <string>

namespace VtMediaLib {

// Restores a stream's position, with its error flags cleared, when the scope ends.
class SaveExcursion {
public:
    explicit SaveExcursion(std::istream& stream) : m_stream(stream), m_position(stream.tellg()) {}
    SaveExcursion(SaveExcursion const&) = delete;
    SaveExcursion& operator=(SaveExcursion const&) = delete;
    ~SaveExcursion() {
        m_stream.clear();
        m_stream.seekg(m_position);
    }

private:
    std::istream& m_stream;
    std::streampos m_position;
};

// Whether the line holds "<" directly followed by the tag and, after it, the word version.
bool hasVersion(std::string const& line, std::string const& tag);
// The text of the line's first version="..." attribute, running to the last double quote of the line;
// empty when there is none.
std::string getVersion(std::string const& line, std::string const& tag);
// The version text of the first line, from the stream's position on, for which hasVersion holds; empty
// when none does. The stream is left where it was, its error flags cleared.
std::string scanVersion(std::istream& stream, std::string const& tag);
// Refuses a document newer than 2.0: ParserException "Unable to parse projects of version <text>."
// with line and column 0. A version text without digits, a point and digits fails the conversion
// with boost::bad_lexical_cast.
void throwIfNewFileFormat(std::istream& stream, std::string const& tag);
// The bytes from the stream's position to its end; leaves the stream at position 0.
std::streampos calcLength(std::istream& stream);

} // namespace VtMediaLib
