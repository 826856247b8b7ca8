#include "editor/core/project/DocumentReadBack.h"

#include "actionlib/ZuProject.h"
#include "actionlib/parser/ZuParser.h"
#include "editor/core/project/MissingFileHandlers.h"
#include "editor/core/project/ReadingMemory.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <istream>
#include <mutex>
#include <optional>
#include <streambuf>
#include <thread>
#include <utility>

namespace VtEditor {

namespace {

constexpr int kReadBackFailed = 237;

// The reading threads whose projects may still be being let go. Each one adopted joins those that
// are done; the rest are joined when the process ends. Made after the first answer, so that the
// model's process-wide state the reading has used outlives it.
class ReadBackThreads {
public:
    static ReadBackThreads& instance() {
        static ReadBackThreads threads;
        return threads;
    }
    ~ReadBackThreads() {
        for (auto& entry : m_threads)
            entry.thread.join();
    }
    void adopt(std::thread thread, std::shared_ptr<std::atomic<bool>> done) {
        std::lock_guard const lock(m_mutex);
        std::erase_if(m_threads, [](Entry& entry) {
            if (!entry.done->load())
                return false;
            entry.thread.join();
            return true;
        });
        m_threads.push_back(Entry{std::move(thread), std::move(done)});
    }

private:
    struct Entry {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex m_mutex;
    std::vector<Entry> m_threads;
};

} // namespace

// The document's blocks, handed from the writing thread to the reading one. A block does not change
// once handed over; the deque keeps each block where it is while more are added.
struct DocumentReadBack::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> blocks;
    std::vector<std::size_t> starts; // each block's offset in the document
    std::size_t size = 0;
    bool finished = false;
    // The save went on without an answer: the reader sees the document end where it stands.
    bool abandoned = false;
    std::optional<int> answer;

    void add(std::string block) {
        {
            std::lock_guard const lock(mutex);
            starts.push_back(size);
            size += block.size();
            blocks.push_back(std::move(block));
        }
        changed.notify_all();
    }
    void end(bool abandon) {
        {
            std::lock_guard const lock(mutex);
            finished = true;
            abandoned = abandoned || abandon;
        }
        changed.notify_all();
    }
};

// Collects what is written into blocks and hands each full one over. The writing of an element
// moves back over the last few bytes written (an empty element's ">" becomes "/>"): the end of each
// block stays behind to start the next one, so that a step back never reaches a block handed over.
class DocumentReadBack::Writer : public std::streambuf {
public:
    explicit Writer(Shared& shared) : m_shared(shared) { startBlock(0); }

    // Hands over everything written.
    void flushBlock() { handOver(0); }

protected:
    int_type overflow(int_type c) override {
        handOver(kKeptBytes);
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override {
        if (direction == std::ios_base::cur)
            return seekpos(pos_type(off_type(m_handedOver) + (pptr() - pbase()) + offset), which);
        if (direction == std::ios_base::end)
            return seekpos(pos_type(off_type(m_handedOver) + (written() - pbase()) + offset), which);
        return seekpos(pos_type(offset), which);
    }

    pos_type seekpos(pos_type target, std::ios_base::openmode which) override {
        off_type const position = off_type(target);
        off_type const first = off_type(m_handedOver);
        if (!(which & std::ios_base::out) || position < first || position > first + (written() - pbase()))
            return pos_type(off_type(-1));
        m_high = written();
        setp(pbase(), epptr());
        pbump(static_cast<int>(position - first));
        return target;
    }

private:
    // What a step back may reach: more than an element's close.
    static constexpr std::size_t kKeptBytes = 64;

    // The end of what was written in this block, also after a step back.
    char* written() const { return std::max(m_high, pptr()); }

    // Hands over the block but its last `keep` bytes, which start the next one.
    void handOver(std::size_t keep) {
        auto const used = static_cast<std::size_t>(written() - pbase());
        keep = std::min(keep, used);
        std::string next(kBlockBytes, '\0');
        std::copy(pbase() + (used - keep), pbase() + used, next.data());
        m_block.resize(used - keep);
        m_handedOver += m_block.size();
        if (!m_block.empty())
            m_shared.add(std::move(m_block));
        m_block = std::move(next);
        startBlock(keep);
    }

    void startBlock(std::size_t kept) {
        m_block.resize(kBlockBytes);
        setp(m_block.data(), m_block.data() + m_block.size());
        pbump(static_cast<int>(kept));
        m_high = pptr();
    }

    Shared& m_shared;
    std::string m_block;
    std::size_t m_handedOver = 0;
    char* m_high = nullptr;
};

// The reading side: the blocks as they arrive, waiting for the next one. It seeks back within what
// was written (the parser looks at the document's head first); the end is not known while the
// document is made, so it cannot seek there.
class DocumentReadBack::Reader : public std::streambuf {
public:
    explicit Reader(Shared& shared) : m_shared(shared) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (!show(m_block ? *m_block + 1 : 0, 0))
            return traits_type::eof();
        return traits_type::to_int_type(*gptr());
    }

    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override {
        if (direction == std::ios_base::cur)
            return seekpos(pos_type(off_type(position()) + offset), which);
        if (direction == std::ios_base::beg)
            return seekpos(pos_type(offset), which);
        return pos_type(off_type(-1));
    }

    pos_type seekpos(pos_type target, std::ios_base::openmode which) override {
        if (!(which & std::ios_base::in) || off_type(target) < 0)
            return pos_type(off_type(-1));
        auto const wanted = static_cast<std::size_t>(off_type(target));
        std::size_t block = 0;
        {
            std::unique_lock lock(m_shared.mutex);
            m_shared.changed.wait(
                lock, [&] { return m_shared.size >= wanted || m_shared.finished || m_shared.abandoned; });
            if (m_shared.abandoned || wanted > m_shared.size)
                return pos_type(off_type(-1));
            if (m_shared.blocks.empty()) {
                // Nothing written yet: the start, where the reading began.
                m_block.reset();
                setg(nullptr, nullptr, nullptr);
                return target;
            }
            while (block + 1 < m_shared.starts.size() && m_shared.starts[block + 1] <= wanted)
                ++block;
        }
        if (!show(block, wanted - startOf(block)))
            return pos_type(off_type(-1));
        return target;
    }

private:
    std::size_t startOf(std::size_t block) const {
        std::lock_guard const lock(m_shared.mutex);
        return m_shared.starts[block];
    }

    std::size_t position() const {
        if (!m_block)
            return 0;
        return startOf(*m_block) + static_cast<std::size_t>(gptr() - eback());
    }

    // Puts the block, once written, into the get area at the offset; false at the document's end.
    bool show(std::size_t block, std::size_t offset) {
        std::string const* text = nullptr;
        {
            std::unique_lock lock(m_shared.mutex);
            m_shared.changed.wait(lock, [&] {
                return m_shared.blocks.size() > block || m_shared.finished || m_shared.abandoned;
            });
            if (m_shared.abandoned || m_shared.blocks.size() <= block)
                return false;
            text = &m_shared.blocks[block];
        }
        m_block = block;
        char* const begin = const_cast<char*>(text->data());
        setg(begin, begin + offset, begin + text->size());
        return true;
    }

    Shared& m_shared;
    std::optional<std::size_t> m_block;
};

DocumentReadBack::DocumentReadBack(std::string const& packagePath)
    : m_shared(std::make_shared<Shared>()), m_writer(std::make_unique<Writer>(*m_shared)),
      m_stream(std::make_unique<std::ostream>(m_writer.get())),
      m_done(std::make_shared<std::atomic<bool>>(false)) {
    ReadingMemory::keepFreed();
    m_stream->exceptions(std::ios::badbit | std::ios::failbit);
    m_thread = std::thread([shared = m_shared, packagePath, done = m_done] {
        readOnThread(shared, packagePath);
        done->store(true);
    });
}

DocumentReadBack::~DocumentReadBack() {
    bool answered = false;
    {
        std::lock_guard const lock(m_shared->mutex);
        answered = m_shared->answer.has_value();
    }
    if (answered) {
        ReadBackThreads::instance().adopt(std::move(m_thread), std::move(m_done));
        return;
    }
    // The reader must not wait for more: it meets the end and stops.
    m_shared->end(true);
    m_thread.join();
}

std::ostream& DocumentReadBack::stream() {
    return *m_stream;
}

void DocumentReadBack::finish() {
    m_stream->flush();
    m_writer->flushBlock();
    m_shared->end(false);
}

std::vector<std::string_view> DocumentReadBack::pieces() const {
    std::lock_guard const lock(m_shared->mutex);
    return {m_shared->blocks.begin(), m_shared->blocks.end()};
}

int DocumentReadBack::answer() {
    std::unique_lock lock(m_shared->mutex);
    m_shared->changed.wait(lock, [&] { return m_shared->answer.has_value(); });
    return *m_shared->answer;
}

void DocumentReadBack::readOnThread(std::shared_ptr<Shared> const& shared, std::string const& packagePath) {
    Reader reader(*shared);
    std::istream stream(&reader);
    read(stream, packagePath, [&shared](int code, std::string const& failure, std::string const&) {
        {
            std::lock_guard const lock(shared->mutex);
            // A save that went on without the answer cut the document short itself.
            if (code != 0 && !shared->abandoned)
                VtLog::error(failure);
            shared->answer = code;
        }
        shared->changed.notify_all();
    });
}

int DocumentReadBack::readProject(std::istream& stream, std::string const& packagePath, std::string* reason) {
    return read(stream, packagePath, [reason](int code, std::string const& failure, std::string const& why) {
        if (code != 0)
            VtLog::error(failure);
        if (reason)
            *reason = why;
    });
}

int DocumentReadBack::read(std::istream& stream, std::string const& packagePath,
                           std::function<void(int, std::string const&, std::string const&)> const& answered) {
    int code = 0;
    std::string failure;
    std::string reason;
    // A medium missing from the written project stays offline, unasked and unreported; one whose file
    // changed after the document was written is taken when its tracks still agree, else it stays
    // offline. Neither stops the document from reading back.
    VerifyXMLMacMissingFileHandler missingFiles;
    MacChangedFileHandler changedFiles;
    auto parser = std::make_unique<ZuMediaLib::ZuParser>(&missingFiles, &changedFiles);
    std::shared_ptr<ZuMediaLib::ZuProject> project;
    try {
        parser->setPathPrefix(packagePath);
        // The project read is let go after the check: keeping every command that built it for undo
        // would cost more than reading the document.
        parser->setKeepsCommands(false);
        project = parser->parseProject(stream);
        if (!project) {
            failure = "project nil on verify(read/parse) of written data";
            reason = "it holds no project";
            code = kReadBackFailed;
        }
    } catch (std::exception const& exception) {
        reason = exception.what();
        failure = "failed to verify(read/parse) written project = " + reason;
        code = kReadBackFailed;
    } catch (...) {
        // On the reading thread nothing may leave: any failure of the read is a failed check.
        failure = "failed to verify(read/parse) written project: an unknown error";
        reason = "an unknown error";
        code = kReadBackFailed;
    }
    answered(code, failure, reason);
    // The project and the parser's tables go here, after the answer.
    project.reset();
    parser.reset();
    return code;
}

} // namespace VtEditor
