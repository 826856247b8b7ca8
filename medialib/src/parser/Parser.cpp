#include "medialib/parser/Parser.h"

#include "medialib/exceptions/IOException.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/ExtraDataState.h"
#include "medialib/parser/ProgressHandler.h"
#include "medialib/parser/StartStateImpl.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/VersionGate.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <expat.h>
#include <fstream>
#include <utility>

namespace VtMediaLib {

namespace {

constexpr int kChunkBytes = 1024;

struct ExpatParserFree {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};
using ExpatParser = std::unique_ptr<XML_ParserStruct, ExpatParserFree>;

// What the callbacks share with parseProject for one parse. expat is C: no exception may unwind
// through its frames, so a callback keeps what it caught here, stops the tokenizer and lets
// parseProject raise it once XML_ParseBuffer has returned.
struct CallbackContext {
    Parser* parser;
    Parser::StateStack* states;
    XML_Parser expat;
    std::exception_ptr failure;
};

int clampedPosition(XML_Size position) {
    return position > static_cast<XML_Size>(INT_MAX) ? INT_MAX : static_cast<int>(position);
}

// The message a ParserException was made with: its text without the position it carries.
std::string messageOf(ParserException const& error) {
    std::string text = error.what();
    std::string const position =
        " line:" + std::to_string(error.line()) + " col:" + std::to_string(error.column());
    if (text.size() >= position.size() &&
        text.compare(text.size() - position.size(), position.size(), position) == 0)
        text.resize(text.size() - position.size());
    return text;
}

ParserException positioned(std::string const& message, XML_Parser expat) {
    return ParserException(message, clampedPosition(XML_GetCurrentLineNumber(expat)),
                           clampedPosition(XML_GetCurrentColumnNumber(expat)));
}

// Keeps the exception being handled, with the element's position written into a ParserException or,
// for a value that does not read, an UnreadableValue; and stops the tokenizer: nothing further is
// handed to a state. Called only from a handler; throws nothing, whatever the positioning itself may
// throw.
void keepFailure(CallbackContext& context) noexcept {
    try {
        try {
            throw;
        } catch (ParserException const& error) {
            context.failure = std::make_exception_ptr(positioned(messageOf(error), context.expat));
        } catch (UnreadableValue const& error) {
            context.failure = std::make_exception_ptr(
                UnreadableValue(error.message(), clampedPosition(XML_GetCurrentLineNumber(context.expat)),
                                clampedPosition(XML_GetCurrentColumnNumber(context.expat))));
        } catch (boost::bad_lexical_cast const&) {
            context.failure = std::make_exception_ptr(
                UnreadableValue("an attribute value that does not read",
                                clampedPosition(XML_GetCurrentLineNumber(context.expat)),
                                clampedPosition(XML_GetCurrentColumnNumber(context.expat))));
        }
    } catch (...) {
        context.failure = std::current_exception();
    }
    XML_StopParser(context.expat, XML_FALSE);
}

// A document cut short is told as such: expat's own words for it speak of tokens and elements.
std::string endOfDocumentNote(XML_Error code, bool atEnd) {
    bool const cutShort = code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN ||
                          code == XML_ERROR_PARTIAL_CHAR || code == XML_ERROR_UNCLOSED_CDATA_SECTION;
    return atEnd && cutShort ? ": unexpected end of document" : "";
}

} // namespace

void XMLCALL VtPStartElement(void* userData, XML_Char const* name, XML_Char const** attributes) {
    auto& context = *static_cast<CallbackContext*>(userData);
    // expat may still deliver the end of an empty element after a stop.
    if (context.failure)
        return;
    try {
        // Only these callbacks change the stack, and never while a state runs: the top stays alive
        // through its own call without a further count.
        ParserState& top = *context.states->top();
        context.states->push(top.startElement(name, attributes));
    } catch (...) {
        keepFailure(context);
    }
}

void XMLCALL VtPEndElement(void* userData, XML_Char const* name) {
    auto& context = *static_cast<CallbackContext*>(userData);
    if (context.failure)
        return;
    try {
        context.states->top()->endElement(name);
        context.states->pop();
    } catch (...) {
        keepFailure(context);
    }
}

struct Parser::StateStack::Entry {
    std::shared_ptr<ParserState> shared;
    std::unique_ptr<ParserState> owned;
    ParserState* state() const { return owned ? owned.get() : shared.get(); }
};

Parser::StateStack::StateStack() = default;

Parser::StateStack::~StateStack() {
    // Innermost first, as the elements would have ended.
    while (!empty())
        pop();
}

void Parser::StateStack::push(std::shared_ptr<ParserState> state) {
    m_entries.push_back(Entry{std::move(state), nullptr});
}

void Parser::StateStack::push(std::unique_ptr<ParserState> state) {
    m_entries.push_back(Entry{nullptr, std::move(state)});
}

ParserState* Parser::StateStack::top() const {
    return m_entries.back().state();
}

void Parser::StateStack::pop() {
    m_entries.pop_back();
}

bool Parser::StateStack::empty() const {
    return m_entries.empty();
}

Parser::Parser(MissingFileHandler* missingFileHandler, ChangedFileHandler* changedFileHandler)
    : m_symbolTable(std::make_unique<SymbolTable>()), m_missingFileHandler(missingFileHandler),
      m_changedFileHandler(changedFileHandler), m_startState(std::make_shared<StartStateImpl>(this)) {}

Parser::~Parser() {
    // States go first: they may still hold objects that the table and the prototypes know.
    while (!m_states.empty())
        m_states.pop();
    m_extraDataStates.clear();
    m_symbolTable.reset();
}

void Parser::setStartState(std::shared_ptr<StartState> state) {
    m_startState = std::move(state);
}

void Parser::addExtraDataStateImpl(std::string const& parent, std::string const& child,
                                   std::unique_ptr<ExtraDataState>&& state) {
    auto& children = m_extraDataStates[parent];
    if (children.count(child))
        throw VtMediaLibException("already defined extra data handler for: " + parent + " " + child);
    children[child] = std::move(state);
}

ExtraDataState* Parser::extraDataState(std::string const& parent, std::string const& child) {
    auto const children = m_extraDataStates.find(parent);
    if (children == m_extraDataStates.end())
        return nullptr;
    auto const state = children->second.find(child);
    return state == children->second.end() ? nullptr : state->second.get();
}

std::string Parser::handleMissingFile(std::string const& path) {
    if (!m_missingFileHandler)
        throw ParserException("Missing File:" + path, 0, 0);
    return m_missingFileHandler->handleMissingFile(path);
}

bool Parser::handleChangedFile(std::string const& path, MediaFileStats const* recorded,
                               MediaFileStats const* current) {
    if (!m_changedFileHandler)
        throw ParserException("Changed File:" + path, 0, 0);
    return m_changedFileHandler->handleChangedFile(path, recorded, current);
}

std::shared_ptr<Project> Parser::parseProject(std::string path) {
    std::ifstream file(path, std::ios::in | std::ios::binary);
    if (!file.is_open())
        throw IOException("unable to open file \"" + path + "\".");
    // The document's name goes before what the read found, so that a message about one of several
    // documents says which.
    std::string const document = "\"" + path + "\": ";
    try {
        return parseProject(file);
    } catch (ParserException const& error) {
        throw ParserException(document + messageOf(error), error.line(), error.column());
    } catch (UnreadableValue const& error) {
        throw UnreadableValue(document + error.message(), error.line(), error.column());
    }
}

std::shared_ptr<Project> Parser::parseProject(std::istream& stream) {
    throwIfNewFileFormat(stream, m_versionTag);

    // The document is UTF-8 whatever its declaration says.
    ExpatParser expat(XML_ParserCreate("UTF-8"));
    if (!expat)
        throw VtMediaLibException("unable to create parser.");
    CallbackContext context{this, &m_states, expat.get(), nullptr};
    XML_SetUserData(expat.get(), &context);
    // Only elements: every value of a document travels in attributes.
    XML_SetElementHandler(expat.get(), VtPStartElement, VtPEndElement);

    m_states.push(m_startState);

    // The length only serves the progress handler; a stream still being written has none yet.
    std::streamoff end = 0;
    if (m_progressHandler) {
        std::streamoff const start = stream.tellg();
        end = start + static_cast<std::streamoff>(calcLength(stream));
    } else {
        stream.seekg(0, std::ios::beg);
    }
    // Tokenized from the stream's first byte, so progress counts from there.
    for (bool atEnd = false; !atEnd;) {
        void* buffer = XML_GetBuffer(expat.get(), kChunkBytes);
        if (!buffer)
            throw VtMediaLibException("unable to get parser buffer.");
        stream.read(static_cast<char*>(buffer), kChunkBytes);
        // A read that fails short of the end (a stream that cannot seek back after the version scan,
        // a broken one) would otherwise deliver empty chunks for ever.
        if (stream.bad() || (stream.fail() && !stream.eof()))
            throw IOException("bad read from parsing file.");
        atEnd = stream.eof();
        int const bytes = static_cast<int>(stream.gcount());

        if (XML_ParseBuffer(expat.get(), bytes, atEnd) == XML_STATUS_ERROR) {
            if (context.failure)
                std::rethrow_exception(context.failure);
            XML_Error const code = XML_GetErrorCode(expat.get());
            throw positioned("ErrCode:" + std::to_string(static_cast<int>(code)) +
                                 " ErrString:" + XML_ErrorString(code) + endOfDocumentNote(code, atEnd),
                             expat.get());
        }

        if (m_progressHandler) {
            std::streamoff const position = stream.tellg();
            double fraction = 1.0;
            if (position >= 0 && end > 0)
                fraction = std::min(1.0, static_cast<double>(position) / static_cast<double>(end));
            m_progressHandler->handleProgress(fraction);
        }
    }
    return m_startState->project();
}

std::string Parser::versionNumber(std::istream& stream, std::string const& tag) {
    return scanVersion(stream, tag);
}

std::string Parser::versionNumber(std::string const& path, std::string const& tag) {
    std::ifstream file(path, std::ios::in | std::ios::binary);
    if (!file.is_open())
        throw IOException("unable to open file \"" + path + "\".");
    return scanVersion(file, tag);
}

std::string Parser::versionNumber(std::string const& path) {
    return versionNumber(path, "Project");
}

std::string Parser::versionNumber(std::istream& stream) {
    return versionNumber(stream, "Project");
}

} // namespace VtMediaLib
