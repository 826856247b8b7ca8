// The HTTPS client the sharing clients talk to their servers through, over libcurl. HTTPS only, the
// peer's certificate and host name always checked against the system's CAs plus, for tests, the CA
// file that VT_EXTRA_CA_FILE names; nothing turns the checks off. Calls block: run them on one
// worker thread at a time; cancel() may come from any thread.
//
// uploadFile streams a file from disk into a resumable upload session (httpclient/PROTOCOL.md): chunks
// carry Content-Range; after a dropped connection or a 5xx the client waits (1, 2, then 4 s), asks the
// server how much it holds and goes on from there, at most three times, then gives up with the last
// failure.
#pragma once

#include "httpclient/CurlHandle.h"
#include "httpclient/HttpMessage.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

namespace VtHttp {

class HttpsClient {
public:
    // How a retry waits (by default the time, or until cancel()); tests pass one that records the
    // waits instead of sleeping.
    using Wait = std::function<void(std::chrono::milliseconds)>;
    // Bytes of the file the server holds or is being sent, of all of them; never goes down.
    using Progress = std::function<void(std::uint64_t doneBytes, std::uint64_t totalBytes)>;

    static constexpr int kMaxRetries = 3;
    static constexpr std::uint64_t kDefaultChunkBytes = 64u << 20;
    static constexpr long kConnectTimeoutSeconds = 30;
    // A transfer that moves nothing for this long counts as a dropped connection.
    static constexpr long kStallSeconds = 60;

    HttpsClient();

    void setWait(Wait wait) { m_wait = std::move(wait); }
    // Asked on the calling thread while a request runs, about once a second also while the server
    // keeps its answer back; false stops the request as cancel() does.
    using KeepGoing = std::function<bool()>;
    void setKeepGoing(KeepGoing keepGoing) { m_keepGoing = std::move(keepGoing); }
    void setChunkBytes(std::uint64_t bytes) { m_chunkBytes = bytes ? bytes : kDefaultChunkBytes; }

    // One request, its whole answer; throws HttpError when no answer came.
    Response perform(Request const& request);

    // Sends the file into the session at sessionUrl and returns the server's final answer: a 2xx
    // when the whole file arrived, else the 4xx, or the 5xx that remained after the retries. Throws
    // HttpError when no answer came (after the retries for a dropped connection), kFileUnreadable
    // when the file cannot be read, kCancelled after cancel().
    Response uploadFile(std::string const& sessionUrl, std::filesystem::path const& file,
                        std::string const& contentType, Progress const& progress = {});

    // Stops the running request and every later one with kCancelled, also a retry's wait. Any thread.
    void cancel();
    bool isCancelled() const { return m_cancelled; }

    // The extra CA file the environment names, or "" for the system's CAs alone.
    static std::string extraCaFile();

private:
    struct Transfer;
    Response run(Transfer& transfer);
    Response sendChunk(std::string const& sessionUrl, int fd, std::uint64_t from, std::uint64_t to,
                       std::uint64_t total, std::string const& contentType, Progress const& progress);
    Response askHeld(std::string const& sessionUrl, std::uint64_t total);
    CURL* handle();

    Wait m_wait;
    KeepGoing m_keepGoing;
    std::uint64_t m_chunkBytes = kDefaultChunkBytes;
    std::uint64_t m_reported = 0;
    std::atomic<bool> m_cancelled{false};
    std::mutex m_cancelLock;
    std::condition_variable m_cancelledSignal;
    CurlEasy m_handle;
};

// The number of bytes a 308 answer says the session holds ("Range: bytes=0-<last>"; none: 0).
std::uint64_t heldBytes(Response const& answer);

} // namespace VtHttp
