#include "medialib/parser/Parser.h"

#include "medialib/exceptions/IOException.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/ElementEvents.h"
#include "medialib/parser/ExtraDataState.h"
#include "medialib/parser/ProgressHandler.h"
#include "medialib/parser/StartStateImpl.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/VersionGate.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <expat.h>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace VtMediaLib {

namespace {

constexpr std::size_t kAlignment = alignof(std::max_align_t);
static_assert(sizeof(ElementEventChunk::Event) % alignof(char const*) == 0);

std::size_t aligned(std::size_t bytes) {
    return (bytes + kAlignment - 1) / kAlignment * kAlignment;
}

// The texts of an event follow its header: a null-terminated array of pointers (the name first, then
// a start's attribute names and values), then the texts those point at.
char const** textsOf(ElementEventChunk::Event const& event) {
    return reinterpret_cast<char const**>(const_cast<ElementEventChunk::Event*>(&event) + 1);
}

} // namespace

char const* ElementEventChunk::Event::name() const {
    return textsOf(*this)[0];
}

char const** ElementEventChunk::Event::attributes() const {
    return textsOf(*this) + 1;
}

double ElementEventChunk::Event::fraction() const {
    double fraction;
    std::memcpy(&fraction, this + 1, sizeof fraction);
    return fraction;
}

// Left uninitialized: every byte is written before it is read.
ElementEventChunk::ElementEventChunk(std::size_t capacity)
    : m_bytes(new std::byte[capacity]), m_capacity(capacity) {}

void ElementEventChunk::clear() {
    m_used = 0;
    failure = nullptr;
    last = false;
}

std::byte* ElementEventChunk::reserve(std::size_t bytes) {
    if (m_used + bytes > m_capacity) {
        if (m_used != 0)
            return nullptr;
        // One element larger than a chunk (a long text in an attribute): this chunk takes it alone.
        m_bytes.reset(new std::byte[bytes]);
        m_capacity = bytes;
    }
    std::byte* const at = m_bytes.get() + m_used;
    m_used += bytes;
    return at;
}

bool ElementEventChunk::addNamed(Kind kind, char const* name, char const* const* attributes, int line,
                                 int column) {
    std::size_t texts = 1;
    std::size_t textBytes = std::strlen(name) + 1;
    for (char const* const* attribute = attributes; *attribute; ++attribute, ++texts)
        textBytes += std::strlen(*attribute) + 1;
    std::size_t const bytes = aligned(sizeof(Event) + (texts + 1) * sizeof(char const*) + textBytes);
    std::byte* const at = reserve(bytes);
    if (!at)
        return false;
    auto* const event = new (at) Event{kind, static_cast<std::uint32_t>(bytes), line, column};
    char const** pointers = textsOf(*event);
    char* text = reinterpret_cast<char*>(pointers + texts + 1);
    auto const copy = [&](char const* from) {
        std::size_t const length = std::strlen(from) + 1;
        std::memcpy(text, from, length);
        *pointers++ = text;
        text += length;
    };
    copy(name);
    for (char const* const* attribute = attributes; *attribute; ++attribute)
        copy(*attribute);
    *pointers = nullptr;
    return true;
}

bool ElementEventChunk::addStart(char const* name, char const** attributes, int line, int column) {
    return addNamed(Kind::Start, name, attributes, line, column);
}

bool ElementEventChunk::addEnd(char const* name, int line, int column) {
    // An end is laid out as a start without attributes.
    char const* const none[] = {nullptr};
    return addNamed(Kind::End, name, none, line, column);
}

bool ElementEventChunk::addProgress(double fraction) {
    std::size_t const bytes = aligned(sizeof(Event) + sizeof fraction);
    std::byte* const at = reserve(bytes);
    if (!at)
        return false;
    auto* const event = new (at) Event{Kind::Progress, static_cast<std::uint32_t>(bytes), 0, 0};
    std::memcpy(event + 1, &fraction, sizeof fraction);
    return true;
}

ElementEventChannel::ElementEventChannel(std::size_t chunks, std::size_t chunkBytes)
    : m_unmade(chunks), m_chunkBytes(chunkBytes) {}

std::unique_ptr<ElementEventChunk> ElementEventChannel::takeEmpty() {
    std::unique_lock lock(m_mutex);
    m_emptied.wait(lock, [&] { return m_stopped || !m_empty.empty() || m_unmade > 0; });
    if (m_stopped)
        return nullptr;
    if (!m_empty.empty()) {
        std::unique_ptr<ElementEventChunk> chunk = std::move(m_empty.back());
        m_empty.pop_back();
        return chunk;
    }
    --m_unmade;
    lock.unlock();
    return std::make_unique<ElementEventChunk>(m_chunkBytes);
}

void ElementEventChannel::putFull(std::unique_ptr<ElementEventChunk> chunk) {
    {
        std::lock_guard lock(m_mutex);
        m_full.push_back(std::move(chunk));
    }
    m_filled.notify_one();
}

void ElementEventChannel::fail(std::exception_ptr failure) {
    {
        std::lock_guard lock(m_mutex);
        m_failure = std::move(failure);
    }
    m_filled.notify_one();
}

std::unique_ptr<ElementEventChunk> ElementEventChannel::takeFull() {
    std::unique_lock lock(m_mutex);
    if (m_full.empty() && !m_failure) {
        m_readerWaits.store(true, std::memory_order_relaxed);
        m_filled.wait(lock, [&] { return !m_full.empty() || m_failure; });
        m_readerWaits.store(false, std::memory_order_relaxed);
    }
    if (m_full.empty())
        std::rethrow_exception(m_failure);
    std::unique_ptr<ElementEventChunk> chunk = std::move(m_full.front());
    m_full.pop_front();
    return chunk;
}

void ElementEventChannel::putEmpty(std::unique_ptr<ElementEventChunk> chunk) {
    chunk->clear();
    {
        std::lock_guard lock(m_mutex);
        m_empty.push_back(std::move(chunk));
    }
    m_emptied.notify_one();
}

void ElementEventChannel::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_emptied.notify_one();
}

namespace {

struct ExpatParserFree {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};
using ExpatParser = std::unique_ptr<XML_ParserStruct, ExpatParserFree>;

int clampedPosition(XML_Size position) {
    return position > static_cast<XML_Size>(INT_MAX) ? INT_MAX : static_cast<int>(position);
}

// A document cut short is told as such: expat's own words for it speak of tokens and elements.
std::string endOfDocumentNote(XML_Error code, bool atEnd) {
    bool const cutShort = code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN ||
                          code == XML_ERROR_PARTIAL_CHAR || code == XML_ERROR_UNCLOSED_CDATA_SECTION;
    return atEnd && cutShort ? ": unexpected end of document" : "";
}

// What expat's callbacks share with the block loop. expat is C: no exception may unwind through its
// frames, so a callback keeps what it caught here and stops the tokenizer.
struct Tokenizer {
    XML_Parser expat;
    ElementEventSink& sink;
    std::unique_ptr<ElementEventChunk> chunk;
    std::exception_ptr failure;
    // The sink stopped the read, or a callback failed: nothing further is added.
    bool halted = false;
    // Where in the document the last element event ended: what expat holds past it is a tag or a
    // text it has not finished yet.
    XML_Index consumed = 0;
    // The names of the elements open at that point, the innermost last.
    std::vector<std::string> open;

    // Adds one event with `add`, handing over a full chunk for an empty one.
    template <class Add> void addEvent(Add const& add) {
        if (!chunk && !(chunk = sink.take())) {
            halted = true;
            return;
        }
        if (add(*chunk))
            return;
        sink.give(std::move(chunk));
        if (!(chunk = sink.take())) {
            halted = true;
            return;
        }
        add(*chunk);
    }

    ParserException overlongTag(char const* name, int line, int column) const {
        return ParserException("the tag \"" + std::string(name) + "\" inside " + inside() + " runs past " +
                                   std::to_string(longestRunBytes) +
                                   " bytes: a tag with its attributes holds at most 64 MiB",
                               line, column);
    }
    ParserException overlongText(int line, int column) const {
        return ParserException("a text inside " + inside() + " runs past " + std::to_string(longestRunBytes) +
                                   " bytes: a text with the tag after it holds at most 64 MiB",
                               line, column);
    }
    std::string inside() const {
        return open.empty() ? std::string("the document") : "\"" + open.back() + "\"";
    }

    // Adds the element event of the tag `name` that `add` makes with expat's line and column; called
    // from a callback only. A failure is kept, and stops the tokenizer as a stopped sink does.
    template <class Add> void addElementEvent(char const* name, Add const& add) {
        // expat may still deliver the end of an empty element after a stop.
        if (halted)
            return;
        try {
            int const line = clampedPosition(XML_GetCurrentLineNumber(expat));
            int const column = clampedPosition(XML_GetCurrentColumnNumber(expat));
            XML_Index const tag = XML_GetCurrentByteCount(expat);
            XML_Index const end = XML_GetCurrentByteIndex(expat) + tag;
            if (tag > static_cast<XML_Index>(longestRunBytes))
                throw overlongTag(name, line, column);
            if (end - consumed > static_cast<XML_Index>(longestRunBytes))
                throw overlongText(line, column);
            consumed = std::max(consumed, end);
            addEvent([&](ElementEventChunk& into) { return add(into, line, column); });
        } catch (...) {
            failure = std::current_exception();
            halted = true;
        }
        if (halted)
            XML_StopParser(expat, XML_FALSE);
    }
};

void XMLCALL keepStart(void* userData, XML_Char const* name, XML_Char const** attributes) {
    auto* const tokenizer = static_cast<Tokenizer*>(userData);
    tokenizer->addElementEvent(name, [&](ElementEventChunk& chunk, int line, int column) {
        return chunk.addStart(name, attributes, line, column);
    });
    if (!tokenizer->halted)
        tokenizer->open.emplace_back(name);
}

void XMLCALL keepEnd(void* userData, XML_Char const* name) {
    auto* const tokenizer = static_cast<Tokenizer*>(userData);
    tokenizer->addElementEvent(name, [&](ElementEventChunk& chunk, int line, int column) {
        return chunk.addEnd(name, line, column);
    });
    if (!tokenizer->open.empty())
        tokenizer->open.pop_back();
}

// The refusal of a stretch that has run past longestRunBytes before its tag ended; `head` is the
// document from where the last element event ended, as far as it was kept.
ParserException overlongRun(Tokenizer const& tokenizer, std::string const& head, int line, int column) {
    std::size_t const at = head.find_first_not_of(" \t\r\n");
    if (at != std::string::npos && head[at] == '<' && at + 1 < head.size() &&
        std::strchr("/!?", head[at + 1]) == nullptr) {
        std::size_t const end = head.find_first_of(" \t\r\n/>", at + 1);
        return tokenizer.overlongTag(
            head.substr(at + 1, end == std::string::npos ? end : end - at - 1).c_str(), line, column);
    }
    return tokenizer.overlongText(line, column);
}

} // namespace

void tokenizeDocument(std::istream& stream, std::size_t blockBytes, bool reportsProgress, std::streamoff end,
                      ElementEventSink& sink) {
    Tokenizer tokenizer{nullptr, sink, nullptr, nullptr, false, 0, {}};
    try {
        // The document is UTF-8 whatever its declaration says.
        ExpatParser expat(XML_ParserCreate("UTF-8"));
        if (!expat)
            throw VtMediaLibException("unable to create parser.");
        tokenizer.expat = expat.get();
        XML_SetUserData(expat.get(), &tokenizer);
        // Only elements: every value of a document travels in attributes.
        XML_SetElementHandler(expat.get(), keepStart, keepEnd);
        // The blocks read and not yet handed to expat. expat goes over an unfinished tag again from its
        // start at every block it is given, so a block that cannot end one (it holds no '>') waits with
        // the next, and so does one while the tag pending is longer than what waits: a tag or a text of
        // any length is gone over a few times, not once a block. An element event comes with the block
        // in which its tag ends, unless a value of the tag holds a '>' and the tag is longer than a block.
        std::vector<char> held;
        held.reserve(blockBytes);
        XML_Index fed = 0;
        // The document from where the last element event ended, to name what runs too long.
        std::string head;
        XML_Index headAt = 0;
        constexpr std::size_t kHeadBytes = 256;
        for (bool atEnd = false; !atEnd;) {
            std::size_t const at = held.size();
            held.resize(at + blockBytes);
            stream.read(held.data() + at, static_cast<std::streamsize>(blockBytes));
            // A read that fails short of the end (a stream that cannot seek back after the version
            // scan, a broken one) would otherwise deliver empty blocks for ever.
            if (stream.bad() || (stream.fail() && !stream.eof()))
                throw IOException("bad read from parsing file.");
            atEnd = stream.eof();
            std::size_t const bytes = static_cast<std::size_t>(stream.gcount());
            held.resize(at + bytes);

            std::size_t const pending = static_cast<std::size_t>(fed - tokenizer.consumed);
            bool const mayEndTag = std::memchr(held.data() + at, '>', bytes) != nullptr;
            // Past the bound, what waits goes to expat at once: the tag may end in it, else the stretch
            // is refused.
            if (atEnd || pending + held.size() > longestRunBytes || (mayEndTag && held.size() >= pending)) {
                XML_Index const start = fed;
                void* const buffer = XML_GetBuffer(expat.get(), static_cast<int>(held.size()));
                if (!buffer)
                    throw VtMediaLibException("unable to get parser buffer.");
                if (!held.empty())
                    std::memcpy(buffer, held.data(), held.size());
                XML_Status const status = XML_ParseBuffer(expat.get(), static_cast<int>(held.size()), atEnd);
                fed += static_cast<XML_Index>(held.size());
                if (status == XML_STATUS_ERROR) {
                    if (tokenizer.failure)
                        std::rethrow_exception(tokenizer.failure);
                    if (tokenizer.halted)
                        return;
                    XML_Error const code = XML_GetErrorCode(expat.get());
                    throw ParserException("ErrCode:" + std::to_string(static_cast<int>(code)) +
                                              " ErrString:" + XML_ErrorString(code) +
                                              endOfDocumentNote(code, atEnd),
                                          clampedPosition(XML_GetCurrentLineNumber(expat.get())),
                                          clampedPosition(XML_GetCurrentColumnNumber(expat.get())));
                }
                if (tokenizer.consumed >= start) {
                    headAt = tokenizer.consumed;
                    head.clear();
                }
                if (head.size() < kHeadBytes && headAt + static_cast<XML_Index>(head.size()) >= start) {
                    std::size_t const from = static_cast<std::size_t>(headAt - start) + head.size();
                    if (from < held.size())
                        head.append(held.data() + from,
                                    std::min(kHeadBytes - head.size(), held.size() - from));
                }
                held.clear();
                if (fed - tokenizer.consumed > static_cast<XML_Index>(longestRunBytes))
                    throw overlongRun(tokenizer, head, clampedPosition(XML_GetCurrentLineNumber(expat.get())),
                                      clampedPosition(XML_GetCurrentColumnNumber(expat.get())));
            }
            if (reportsProgress) {
                std::streamoff const position = stream.tellg();
                double fraction = 1.0;
                if (position >= 0 && end > 0)
                    fraction = std::min(1.0, static_cast<double>(position) / static_cast<double>(end));
                tokenizer.addEvent([&](ElementEventChunk& chunk) { return chunk.addProgress(fraction); });
            }
            if (tokenizer.halted)
                return;
            if (!atEnd && tokenizer.chunk && !tokenizer.chunk->empty() && sink.wantsChunk(*tokenizer.chunk)) {
                sink.give(std::move(tokenizer.chunk));
                tokenizer.chunk = nullptr;
            }
        }
    } catch (...) {
        tokenizer.failure = std::current_exception();
    }
    if (!tokenizer.chunk && !(tokenizer.chunk = sink.take()))
        return;
    tokenizer.chunk->failure = tokenizer.failure;
    tokenizer.chunk->last = true;
    sink.give(std::move(tokenizer.chunk));
}

namespace {

// The stream is read and tokenized in blocks of this size; progress is reported after each.
constexpr std::size_t kBlockBytes = 1024;
// A document this long or longer is tokenized on a thread of its own while the states build the
// project from what it has read; a shorter one costs less read on the calling thread alone (a project
// of 64 clips, 230 KB, read 5-25 % faster so, one of 128, 460 KB, about as fast either way).
constexpr std::streamoff kThreadedBytes = 512 * 1024;
// The element events travel between the two threads in this many chunks of this size at most.
constexpr std::size_t kChunks = 8;
constexpr std::size_t kChunkBytes = 64 * 1024;
// A reader waiting for events gets a chunk that holds this much.
constexpr std::size_t kHandOverBytes = 16 * 1024;
// A short document's events go to the states after each block: a chunk of this size holds a block's.
constexpr std::size_t kBlockChunkBytes = 16 * 1024;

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

// Throws the exception being handled again with the element's position written into a
// ParserException or, for a value that does not read, an UnreadableValue; any other as it is.
[[noreturn]] void rethrowAt(int line, int column) {
    try {
        throw;
    } catch (ParserException const& error) {
        throw ParserException(messageOf(error), line, column);
    } catch (UnreadableValue const& error) {
        throw UnreadableValue(error.message(), line, column);
    } catch (boost::bad_lexical_cast const&) {
        throw UnreadableValue("an attribute value that does not read", line, column);
    }
}

// Hands the chunk's events to the states in order, then raises the failure that ended the read.
void replay(ElementEventChunk const& chunk, Parser::StateStack& states, ProgressHandler* progress) {
    chunk.forEach([&](ElementEventChunk::Event const& event) {
        switch (event.kind) {
        case ElementEventChunk::Kind::Start:
            try {
                // Only the replay changes the stack, and never while a state runs: the top stays
                // alive through its own call without a further count.
                ParserState& top = *states.top();
                states.push(top.startElement(event.name(), event.attributes()));
            } catch (...) {
                rethrowAt(event.line, event.column);
            }
            break;
        case ElementEventChunk::Kind::End:
            try {
                states.top()->endElement(event.name());
                states.pop();
            } catch (...) {
                rethrowAt(event.line, event.column);
            }
            break;
        case ElementEventChunk::Kind::Progress:
            progress->handleProgress(event.fraction());
            break;
        }
    });
    if (chunk.failure)
        std::rethrow_exception(chunk.failure);
}

// The events of a short document go to the states as soon as each block is tokenized, on the calling
// thread; the first failure stops the tokenizer.
class ReplayingSink : public ElementEventSink {
public:
    ReplayingSink(Parser::StateStack& states, ProgressHandler* progress)
        : m_states(states), m_progress(progress) {}

    std::unique_ptr<ElementEventChunk> take() override {
        if (m_failure)
            return nullptr;
        return m_spare ? std::move(m_spare) : std::make_unique<ElementEventChunk>(kBlockChunkBytes);
    }
    void give(std::unique_ptr<ElementEventChunk> chunk) override {
        try {
            replay(*chunk, m_states, m_progress);
        } catch (...) {
            m_failure = std::current_exception();
        }
        chunk->clear();
        m_spare = std::move(chunk);
    }
    bool wantsChunk(ElementEventChunk const&) override { return true; }
    std::exception_ptr failure() const { return m_failure; }

private:
    Parser::StateStack& m_states;
    ProgressHandler* m_progress;
    std::unique_ptr<ElementEventChunk> m_spare;
    std::exception_ptr m_failure;
};

class ChannelSink : public ElementEventSink {
public:
    explicit ChannelSink(ElementEventChannel& channel) : m_channel(channel) {}
    std::unique_ptr<ElementEventChunk> take() override { return m_channel.takeEmpty(); }
    void give(std::unique_ptr<ElementEventChunk> chunk) override { m_channel.putFull(std::move(chunk)); }
    // A waiting reader gets what there is once it is worth waking the reader for: the first chunk
    // of a read goes early, and states that keep up with the tokenizer are not woken at every block.
    bool wantsChunk(ElementEventChunk const& chunk) override {
        return chunk.bytes() >= kHandOverBytes && m_channel.readerWaits();
    }

private:
    ElementEventChannel& m_channel;
};

// The tokenizing thread of one read. Whatever ends the read, the thread is stopped and joined before
// the read returns.
class TokenizingThread {
public:
    TokenizingThread(std::istream& stream, bool reportsProgress, std::streamoff end)
        : m_channel(kChunks, kChunkBytes), m_sink(m_channel), m_thread([this, &stream, reportsProgress, end] {
              try {
                  tokenizeDocument(stream, kBlockBytes, reportsProgress, end, m_sink);
              } catch (...) {
                  m_channel.fail(std::current_exception());
              }
          }) {}
    TokenizingThread(TokenizingThread const&) = delete;
    TokenizingThread& operator=(TokenizingThread const&) = delete;
    ~TokenizingThread() {
        m_channel.stop();
        m_thread.join();
    }

    ElementEventChannel& channel() { return m_channel; }

private:
    ElementEventChannel m_channel;
    ChannelSink m_sink;
    std::thread m_thread;
};

// The stream's length from its position, or -1 when it cannot tell or cannot seek to its end (a
// document still being written). Asked of the stream's buffer, so that a refused seek leaves the
// stream's state as it was; the stream is then put at its first byte.
std::streamoff lengthFromFirstByte(std::istream& stream) {
    std::streamoff length = -1;
    if (std::streamoff const position = stream.tellg(); position >= 0) {
        std::streamoff const end = stream.rdbuf()->pubseekoff(0, std::ios::end, std::ios::in);
        if (end >= position)
            length = end - position;
    }
    stream.seekg(0, std::ios::beg);
    return length;
}

} // namespace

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

void Parser::handleUnreadableFile(std::string const& path, std::string const& reason) {
    if (!m_missingFileHandler)
        throw ParserException("Unreadable File:" + path + " (" + reason + ")", 0, 0);
    m_missingFileHandler->handleUnreadableFile(path, reason);
}

bool Parser::handleChangedFile(std::string const& path, MediaFileStats const* recorded,
                               MediaFileStats const* current) {
    if (!m_changedFileHandler)
        throw ParserException("Changed File:" + path, 0, 0);
    return m_changedFileHandler->handleChangedFile(path, recorded, current);
}

std::string Parser::refusalReason(std::exception const& error) {
    auto const placed = [](std::string message, int line, int column) {
        // The document reader's code number means nothing to a user; its words do.
        if (message.starts_with("ErrCode:"))
            if (std::string::size_type const words = message.find(" ErrString:"); words != std::string::npos)
                message.erase(0, words + std::strlen(" ErrString:"));
        if (line <= 0)
            return message;
        return message + " at line " + std::to_string(line) + ", column " + std::to_string(column);
    };
    if (auto const* parsing = dynamic_cast<ParserException const*>(&error))
        return placed(messageOf(*parsing), parsing->line(), parsing->column());
    if (auto const* value = dynamic_cast<UnreadableValue const*>(&error))
        return placed(value->message(), value->line(), value->column());
    return error.what();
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

    m_states.push(m_startState);

    // The length serves the progress handler (a stream still being written has none yet) and tells a
    // short document from a long one.
    std::streamoff end = 0;
    std::streamoff length = -1;
    if (m_progressHandler) {
        std::streamoff const start = stream.tellg();
        length = static_cast<std::streamoff>(calcLength(stream));
        end = start + length;
    } else {
        length = lengthFromFirstByte(stream);
    }
    // Tokenized from the stream's first byte, so progress counts from there.
    bool const reportsProgress = m_progressHandler != nullptr;
    if (length < 0 || length >= kThreadedBytes) {
        std::optional<TokenizingThread> tokenizer;
        try {
            tokenizer.emplace(stream, reportsProgress, end);
        } catch (std::system_error const&) {
            // No thread to be had: the document is read on this one alone.
        }
        if (tokenizer) {
            for (bool last = false; !last;) {
                std::unique_ptr<ElementEventChunk> chunk = tokenizer->channel().takeFull();
                replay(*chunk, m_states, m_progressHandler);
                last = chunk->last;
                tokenizer->channel().putEmpty(std::move(chunk));
            }
            return m_startState->project();
        }
    }
    ReplayingSink sink(m_states, m_progressHandler);
    tokenizeDocument(stream, kBlockBytes, reportsProgress, end, sink);
    if (sink.failure())
        std::rethrow_exception(sink.failure());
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
