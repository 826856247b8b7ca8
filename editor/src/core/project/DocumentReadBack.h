// The read-back check of a save: the project parser reads the document on a thread of its own while
// the document is still being made, so that a save waits for the slower of the two instead of both
// in turn. The project it reads is let go on that thread once the answer is given, after the save
// has gone on; from the first check on, the process keeps the memory it frees, so that the next
// check reads into pages it already has. Made, written and asked by one thread, the saving one; the
// reading thread is joined by a later read-back or at the end of the process.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace VtEditor {

class DocumentReadBack {
public:
    // The document passes to the reader in blocks of this size: few hand-overs, and the reader starts
    // on the first while the rest is made.
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    // Starts reading what will be written into stream(); relative media paths are read against the
    // package.
    explicit DocumentReadBack(std::string const& packagePath);
    // Without an answer, the reading stops where it is and is waited for; after one, the reading
    // thread lets its project go on its own.
    ~DocumentReadBack();
    DocumentReadBack(DocumentReadBack const&) = delete;
    DocumentReadBack& operator=(DocumentReadBack const&) = delete;

    // Where the document is written, in order; it passes failures on as exceptions.
    std::ostream& stream();
    // The document is whole: the reader reaches its end. Nothing is written after it.
    void finish();
    // The document as written, in pieces that follow each other; valid until the object goes.
    std::vector<std::string_view> pieces() const;
    // Waits for the reading: 0 when the document read back into a project, 237 otherwise (the reason
    // is logged). Only after finish().
    int answer();

    // Reads a document from the stream as the check does, on the calling thread: 0 or 237, as
    // answer(); with a reason, why it did not read (the reader's own words, naming the value).
    static int readProject(std::istream& stream, std::string const& packagePath,
                           std::string* reason = nullptr);

private:
    struct Shared;
    class Writer;
    class Reader;

    static void readOnThread(std::shared_ptr<Shared> const& shared, std::string const& packagePath);
    // Reads the document, tells `answered` the answer, the failure as logged and its reason, and only
    // then lets the project read go.
    static int read(std::istream& stream, std::string const& packagePath,
                    std::function<void(int, std::string const&, std::string const&)> const& answered);

    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<Writer> m_writer;
    std::unique_ptr<std::ostream> m_stream;
    std::shared_ptr<std::atomic<bool>> m_done;
    std::thread m_thread;
};

} // namespace VtEditor
