// Reads one project document, an XML text, into a new Project: a version gate refuses documents of a
// newer format, then expat's element events drive a stack of element states, the start state at the
// bottom. A long document is tokenized on a thread of its own, which only reads the stream and runs
// expat, while the states build the project from its events on the calling thread. The parser owns what the
// states of one parse share: the symbol table of the document's ids, the registered extra-data states, the
// path prefix of media files; it borrows the missing-file and changed-file handlers. One parser per document;
// used by one thread at a time, without locks.
#pragma once

#include "medialib/datatypes/VtObject.h"
#include "medialib/parser/ChangedFileHandler.h"
#include "medialib/parser/MissingFileHandler.h"

#include <istream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {

class ExtraDataState;
class ParserState;
class ProgressHandler;
class Project;
class StartState;
class SymbolTable;

class Parser : public VtObject, public MissingFileHandler, public ChangedFileHandler {
public:
    // The states of the open elements, innermost on top: the start state at the bottom, shared with
    // the parser, and above it the state of each element inside, owned here (one is made for every
    // element of a document, so it costs no allocation of its own).
    class StateStack {
    public:
        StateStack();
        ~StateStack();
        StateStack(StateStack const&) = delete;
        StateStack& operator=(StateStack const&) = delete;

        void push(std::shared_ptr<ParserState> state);
        void push(std::unique_ptr<ParserState> state);
        ParserState* top() const;
        void pop();
        bool empty() const;

    private:
        struct Entry;
        std::vector<Entry> m_entries;
    };

    // Either handler may be null; neither is owned.
    Parser(MissingFileHandler* missingFileHandler, ChangedFileHandler* changedFileHandler);
    Parser(Parser const&) = delete;
    Parser& operator=(Parser const&) = delete;
    ~Parser() override;

    // --- set up before the parse ---
    void setPathPrefix(std::string const& prefix) { m_pathPrefix = prefix; }
    std::string pathPrefix() const { return m_pathPrefix; }
    // The root element name whose line carries the document's version ("Project").
    void setVersionTag(std::string const& tag) { m_versionTag = tag; }
    void setStartState(std::shared_ptr<StartState> state);
    // Registers a new T made with this parser as the prototype for the element `child` inside an
    // "Entry" of the element `parent`.
    template <class T> void addExtraDataState(std::string const& parent, std::string const& child) {
        std::unique_ptr<ExtraDataState> state = std::make_unique<T>(this);
        addExtraDataStateImpl(parent, child, std::move(state));
    }
    // The parser takes the state. A pair registered before is refused with VtMediaLibException
    // "already defined extra data handler for: <parent> <child>", and `state` is left to the caller.
    void addExtraDataStateImpl(std::string const& parent, std::string const& child,
                               std::unique_ptr<ExtraDataState>&& state);
    // Null switches reporting off; not owned.
    void setProgressHandler(ProgressHandler* handler) { m_progressHandler = handler; }
    // The project read keeps every command that built it in its history (so Undo starts past
    // them). A reader whose project is only looked at and let go sets false: each command then runs
    // and is let go at once.
    void setKeepsCommands(bool keeps) { m_keepsCommands = keeps; }
    bool keepsCommands() const { return m_keepsCommands; }

    // --- the parse ---
    // Reads the document from the stream's first byte into a new project (the version is scanned
    // from the stream's position). Failures: ParserException for a newer version, a document that is
    // not well-formed (": unexpected end of document" after expat's words when it is cut short) and
    // any state's refusal, UnreadableValue for an attribute value that does not read ("not a number:
    // ..."), both with the line and column being read; IOException for a failed read; other
    // exceptions of the states pass unchanged.
    std::shared_ptr<Project> parseProject(std::istream& stream);
    // IOException `unable to open file "<path>".` when the file cannot be opened; a ParserException or
    // UnreadableValue of the read has the quoted path and ": " put before its message.
    std::shared_ptr<Project> parseProject(std::string path);

    // --- asked by the states during the parse ---
    SymbolTable* symbolTable() { return m_symbolTable.get(); }
    // The registered prototype, still the parser's, or null.
    ExtraDataState* extraDataState(std::string const& parent, std::string const& child);
    // Forwarded to the handler; without one ParserException "Missing File:<path>".
    std::string handleMissingFile(std::string const& path) override;
    // Forwarded to the handler; without one ParserException "Unreadable File:<path> (<reason>)".
    void handleUnreadableFile(std::string const& path, std::string const& reason) override;
    // Forwarded to the handler; without one ParserException "Changed File:<path>".
    bool handleChangedFile(std::string const& path, MediaFileStats const* recorded,
                           MediaFileStats const* current) override;

    // A refused read in words for the user: the reader's own message with the place it names
    // ("unclosed token: unexpected end of document at line 67, column 10"); other errors by their
    // text.
    static std::string refusalReason(std::exception const& error);

    // The version text of a document: that of the first line holding "<" + tag and the word version,
    // empty when none does. The stream is left where it stood, its error flags cleared.
    static std::string versionNumber(std::istream& stream, std::string const& tag);
    static std::string versionNumber(std::string const& path, std::string const& tag);
    static std::string versionNumber(std::string const& path);
    static std::string versionNumber(std::istream& stream);

private:
    StateStack m_states;
    std::unique_ptr<SymbolTable> m_symbolTable;
    MissingFileHandler* m_missingFileHandler;
    ChangedFileHandler* m_changedFileHandler;
    std::string m_pathPrefix;
    std::shared_ptr<StartState> m_startState;
    ProgressHandler* m_progressHandler = nullptr;
    std::map<std::string, std::map<std::string, std::unique_ptr<ExtraDataState>>> m_extraDataStates;
    std::string m_versionTag = "Project";
    bool m_keepsCommands = true;
};

} // namespace VtMediaLib
