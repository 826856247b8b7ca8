// The element events of a document as expat reports them, kept so that another thread can hand them
// to the states later in the same order: a start tag with its name and attributes, an end tag with its
// name, each with the line and column expat gave for it, and the progress of the read after each block
// of the stream. The events travel in chunks of a fixed size through a bounded channel, so a document of
// any length needs only a few chunks; a failure of the tokenizer (expat's error, a bad read) follows
// the events read before it.
#pragma once

#include "medialib/datatypes/DocumentRanges.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <istream>
#include <memory>
#include <mutex>
#include <vector>

namespace VtMediaLib {

class ElementEventChunk {
public:
    enum class Kind : std::uint32_t { Start, End, Progress };

    // One event as it lies in the chunk. A start's attributes are the tokenizer's null-terminated array
    // of alternating names and values; its name and texts follow in the chunk.
    struct Event {
        Kind kind;
        std::uint32_t bytes; // of the whole event, to the next one
        int line;
        int column;
        char const* name() const;
        char const** attributes() const;
        double fraction() const;
    };

    explicit ElementEventChunk(std::size_t capacity);

    // False, with nothing added, when the event does not fit: an empty chunk grows to take it.
    bool addStart(char const* name, char const** attributes, int line, int column);
    bool addEnd(char const* name, int line, int column);
    bool addProgress(double fraction);

    bool empty() const { return m_used == 0; }
    std::size_t bytes() const { return m_used; }
    void clear();

    // Calls visit(event) for each event in order; a visit that throws ends the walk.
    template <class Visit> void forEach(Visit&& visit) const {
        for (std::size_t at = 0; at < m_used;) {
            auto const& event = *reinterpret_cast<Event const*>(m_bytes.get() + at);
            visit(event);
            at += event.bytes;
        }
    }

    // What ends the read after these events: the tokenizer's failure, or the document's end.
    std::exception_ptr failure;
    bool last = false;

private:
    std::byte* reserve(std::size_t bytes);
    // An event with its name and the null-terminated attribute array's texts copied after it.
    bool addNamed(Kind kind, char const* name, char const* const* attributes, int line, int column);

    std::unique_ptr<std::byte[]> m_bytes;
    std::size_t m_capacity;
    std::size_t m_used = 0;
};

// Hands full chunks from the tokenizer's thread to the reading thread and empty ones back. At most
// `chunks` exist at once, so the tokenizer waits while the reader is behind.
class ElementEventChannel {
public:
    ElementEventChannel(std::size_t chunks, std::size_t chunkBytes);

    // --- the tokenizer's side ---
    // An empty chunk, waiting for one to come back; null once the reader has stopped the read.
    std::unique_ptr<ElementEventChunk> takeEmpty();
    void putFull(std::unique_ptr<ElementEventChunk> chunk);
    // Whether the reader is waiting for a chunk, having read all handed over.
    bool readerWaits() const { return m_readerWaits.load(std::memory_order_relaxed); }

    // The tokenizer ended without handing over its last chunk (it could not make one): the reader
    // gets `failure` once the chunks before it are read.
    void fail(std::exception_ptr failure);

    // --- the reader's side ---
    // The next full chunk, waiting for it; null after a failure told by fail, which it then throws.
    std::unique_ptr<ElementEventChunk> takeFull();
    void putEmpty(std::unique_ptr<ElementEventChunk> chunk);
    // The reader needs no further events: the tokenizer stops at its next event or chunk.
    void stop();

private:
    std::mutex m_mutex;
    std::condition_variable m_filled;
    std::condition_variable m_emptied;
    std::deque<std::unique_ptr<ElementEventChunk>> m_full;
    std::vector<std::unique_ptr<ElementEventChunk>> m_empty;
    std::size_t m_unmade;
    std::size_t const m_chunkBytes;
    bool m_stopped = false;
    std::atomic<bool> m_readerWaits{false};
    std::exception_ptr m_failure;
};

// Where the tokenizer takes empty chunks from and hands full ones to. `take` returning null stops the
// read without a failure.
struct ElementEventSink {
    virtual ~ElementEventSink() = default;
    virtual std::unique_ptr<ElementEventChunk> take() = 0;
    virtual void give(std::unique_ptr<ElementEventChunk> chunk) = 0;
    // Whether the chunk, not full yet, is wanted now.
    virtual bool wantsChunk(ElementEventChunk const& chunk) = 0;
};

// The longest stretch of a document between the ends of two tags (DocumentRanges). A longer one is
// refused by the tokenizer as soon as it has read that far, naming the tag or the element the text
// lies in.
inline constexpr std::size_t longestRunBytes = DocumentRanges::longestRunBytes;

// Runs expat over the stream from its position in blocks of `blockBytes`, adding each element event to
// the sink's chunks; a block that cannot end the tag or text pending waits with the next, so that expat
// goes over a long one a few times rather than at every block. After each block it adds the progress of the
// read (the stream's position against `end`, at most 1) when `reportsProgress`, and hands its chunk over when
// the sink wants one; else a chunk goes when full. The last chunk is marked so and carries the failure that
// ended the read: expat's error as a ParserException at expat's position ("ErrCode:<code> ErrString:<text>",
// with
// ": unexpected end of document" for a document cut short), IOException "bad read from parsing file."
// for a read that failed short of the end, ParserException for a stretch longer than longestRunBytes,
// or whatever else was thrown. Throws nothing itself unless the sink does.
void tokenizeDocument(std::istream& stream, std::size_t blockBytes, bool reportsProgress, std::streamoff end,
                      ElementEventSink& sink);

} // namespace VtMediaLib
