/*
 * Sends HTTPS requests through one kept libcurl handle and uploads a file in chunks to a resumable
 * session. A plain request and a chunk each fill a Transfer on the stack and end in run, which
 * sets the common options, blocks until libcurl is done, and returns the Response or throws an
 * HttpError. uploadFile loops over sendChunk; after a dropped connection or a 5xx it waits, asks
 * the server how much it holds and goes on from there. cancel sets a flag that run, the progress
 * callback and the retry wait look at.
 */
#include "httpclient/HttpsClient.h"

#include "httpclient/CurlHandle.h"
#include "httpclient/HttpError.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace VtHttp {

namespace {

// Indexed by the retries already made: 1 s before the first, then 2 s, then 4 s.
constexpr std::array<std::chrono::milliseconds, HttpsClient::kMaxRetries> kRetryWaits{
    std::chrono::milliseconds(1000), std::chrono::milliseconds(2000), std::chrono::milliseconds(4000)};

// The code chosen here also decides about retries: uploadFile goes on only after the codes that
// isTransient names, so moving a result to another group changes what is sent again.
int errorCodeFor(CURLcode result) {
    switch (result) {
    case CURLE_PEER_FAILED_VERIFICATION:
        return HttpError::kUntrustedCertificate;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpError::kNotConnected;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpError::kTimedOut;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    // A kept connection that turned out closed: libcurl would send the chunk again from its start
    // without asking what the server holds, and a file range cannot rewind, so this is a drop too.
    case CURLE_SEND_FAIL_REWIND:
        return HttpError::kConnectionLost;
    case CURLE_ABORTED_BY_CALLBACK:
        return HttpError::kCancelled;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return HttpError::kUnsupportedUrl;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return HttpError::kSecureConnectionFailed;
    case CURLE_READ_ERROR:
        return HttpError::kFileUnreadable;
    default:
        return HttpError::kUnknown;
    }
}

// Adds the test CA to the store libcurl has already filled with the system's.
CURLcode addExtraCa(CURL*, void* context, void* file) {
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context));
    if (!store || X509_STORE_load_file(store, static_cast<std::string const*>(file)->c_str()) != 1)
        return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
}

// libcurl takes a returned count other than the one it passed as a write error and ends the
// transfer, so the full count goes back.
size_t keepBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

size_t keepHeader(char* data, size_t size, size_t count, void* target) {
    addHeaderLine(*static_cast<std::vector<Header>*>(target), std::string_view(data, size * count));
    return size * count;
}

} // namespace

// One transfer's handle and what its callbacks write to.
struct HttpsClient::Transfer {
    CURL* handle = nullptr;
    CurlList headers;
    std::string url;
    Response response;
    std::string extraCa;
    HttpsClient* client = nullptr;
    std::function<void(std::uint64_t)> sent;
    // A file range streamed as the body.
    int fd = -1;
    std::uint64_t readAt = 0;
    std::uint64_t readEnd = 0;
    bool readFailed = false;

    static size_t readFileRange(char* buffer, size_t size, size_t count, void* target);
    static int onProgress(void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded);
};

size_t HttpsClient::Transfer::readFileRange(char* buffer, size_t size, size_t count, void* target) {
    auto& t = *static_cast<Transfer*>(target);
    // readAt must not pass readEnd, since the unsigned difference would wrap. Once they meet, the
    // 0 returned tells libcurl that the body is complete.
    size_t const want = static_cast<size_t>(std::min<std::uint64_t>(size * count, t.readEnd - t.readAt));
    if (want == 0)
        return 0;
    // pread takes its position from readAt and leaves the descriptor's own offset alone, so a
    // later chunk can start at any byte without a seek.
    ssize_t got;
    do
        got = ::pread(t.fd, buffer, want, static_cast<off_t>(t.readAt));
    while (got < 0 && errno == EINTR);
    // A result of 0 means the file ended before the size already announced to the server, so it
    // counts as a read failure too. The flag lets run tell this abort from a cancellation.
    if (got <= 0) {
        t.readFailed = true;
        return CURL_READFUNC_ABORT;
    }
    t.readAt += static_cast<std::uint64_t>(got);
    return static_cast<size_t>(got);
}

// libcurl calls this repeatedly during a transfer, and a result other than 0 makes
// curl_easy_perform end with CURLE_ABORTED_BY_CALLBACK. A refusal from m_keepGoing goes through
// cancel, so that uploadFile sees the flag as well and does not retry.
int HttpsClient::Transfer::onProgress(void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
    auto& t = *static_cast<Transfer*>(target);
    if (t.client->m_cancelled)
        return 1;
    if (t.client->m_keepGoing && !t.client->m_keepGoing()) {
        t.client->cancel();
        return 1;
    }
    if (t.sent && uploaded > 0)
        t.sent(static_cast<std::uint64_t>(uploaded));
    return 0;
}

HttpsClient::HttpsClient()
    : m_wait([this](std::chrono::milliseconds wait) {
          // Sleeps for the whole wait unless cancel wakes it. It returns normally in both cases,
          // so the caller has to look at m_cancelled afterwards.
          std::unique_lock held(m_cancelLock);
          m_cancelledSignal.wait_for(held, wait, [this] { return m_cancelled.load(); });
      }) {}

void HttpsClient::cancel() {
    {
        // The flag changes under the lock so that a waiter cannot test it, find it false and then
        // miss the notification before it falls asleep.
        std::lock_guard const held(m_cancelLock);
        m_cancelled = true;
    }
    m_cancelledSignal.notify_all();
}

std::string HttpsClient::extraCaFile() {
    char const* file = std::getenv("VT_EXTRA_CA_FILE");
    return file ? file : "";
}

// The reset clears the previous request's options, which point into a Transfer that no longer
// exists, but keeps live connections. Each request must therefore get its handle here before it
// sets an option.
CURL* HttpsClient::handle() {
    // One handle for every request, so that its connection is kept between them.
    if (m_handle)
        curl_easy_reset(m_handle.get());
    else
        m_handle = newCurlEasy();
    return m_handle.get();
}

Response HttpsClient::run(Transfer& t) {
    if (m_cancelled)
        throw HttpError(HttpError::kCancelled, "The request was cancelled: " + t.url);
    CURL* h = t.handle;
    curl_easy_setopt(h, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    t.extraCa = extraCaFile();
    if (!t.extraCa.empty()) {
        // libcurl keeps only the pointer to the path, so the string lives in the Transfer, which
        // lasts until the request is over.
        curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, addExtraCa);
        curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &t.extraCa);
    }
    // With redirects left alone, a 308 comes back as an ordinary answer; uploadFile needs it to
    // learn what the session holds.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // There is no limit on the total time: a transfer ends as timed out only when it stays below 1
    // byte per second for kStallSeconds, so a slow but moving upload goes on.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, keepBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t.response.body);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, keepHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &t.response.headers);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, Transfer::onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    // No wait for a "100 Continue" before the body.
    t.headers = appendCurlHeader(std::move(t.headers), "Expect:");
    // libcurl does not copy the list. It is handed over after the last append, because the first
    // append to an empty list makes a new head, and it must stay alive until curl_easy_perform
    // returns.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, t.headers.get());
    t.client = this;

    CURLcode const result = curl_easy_perform(h);
    if (result != CURLE_OK) {
        // A failed file read reaches libcurl as a callback abort, which errorCodeFor would turn
        // into kCancelled, so readFailed is looked at first. A real cancellation then overrides
        // any other code.
        int code = t.readFailed ? HttpError::kFileUnreadable : errorCodeFor(result);
        if (m_cancelled)
            code = HttpError::kCancelled;
        throw HttpError(code, std::string(curl_easy_strerror(result)) + ": " + t.url);
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &t.response.status);
    return std::move(t.response);
}

Response HttpsClient::perform(Request const& request) {
    Transfer t;
    t.handle = handle();
    if (!t.handle)
        throw HttpError(HttpError::kUnknown, "libcurl could not make a request for " + request.url);
    t.url = request.url;
    CURL* h = t.handle;
    for (Header const& header : request.headers)
        t.headers = appendCurlHeader(std::move(t.headers), header.name + ": " + header.value);
    if (request.method == "GET" && request.body.empty()) {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else {
        // The body is not copied, so request must outlive run. A method such as DELETE with an
        // empty body also takes this branch: it is sent as a POST of 0 bytes with its method name
        // replaced.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        if (request.method != "POST")
            curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    return run(t);
}

// Sends the bytes from "from" up to but not including "to" as a PUT; "from" must not be greater
// than "to". With both equal, the body is empty and the request only asks for the session's state.
Response HttpsClient::sendChunk(std::string const& sessionUrl, int fd, std::uint64_t from, std::uint64_t to,
                                std::uint64_t total, std::string const& contentType,
                                Progress const& progress) {
    Transfer t;
    t.handle = handle();
    if (!t.handle)
        throw HttpError(HttpError::kUnknown, "libcurl could not make a request for " + sessionUrl);
    t.url = sessionUrl;
    t.fd = fd;
    t.readAt = from;
    t.readEnd = to;
    CURL* h = t.handle;
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(to - from));
    curl_easy_setopt(h, CURLOPT_READFUNCTION, Transfer::readFileRange);
    curl_easy_setopt(h, CURLOPT_READDATA, &t);
    curl_easy_setopt(h, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024L);
    std::string range = to > from ? "Content-Range: bytes " + std::to_string(from) + "-" +
                                        std::to_string(to - 1) + "/" + std::to_string(total)
                                  : "Content-Range: bytes */" + std::to_string(total);
    t.headers = appendCurlHeader(std::move(t.headers), range);
    if (!contentType.empty())
        t.headers = appendCurlHeader(std::move(t.headers), "Content-Type: " + contentType);
    // libcurl counts from the start of this chunk, so "from" is added. After a resume the sum can
    // fall behind what was already reported: with m_reported at 600 and a restart from 400,
    // nothing is reported until more than 200 bytes are sent.
    if (progress)
        t.sent = [&](std::uint64_t sent) {
            std::uint64_t const done = std::min(total, from + sent);
            if (done > m_reported) {
                m_reported = done;
                progress(done, total);
            }
        };
    return run(t);
}

// The descriptor can be -1 because an empty range makes readFileRange return before it reads.
Response HttpsClient::askHeld(std::string const& sessionUrl, std::uint64_t total) {
    return sendChunk(sessionUrl, -1, 0, 0, total, {}, {});
}

// Turns the last byte's number into a count: "bytes=0-1023" gives 1024. A missing header, another
// form or no digits after the dash gives 0, which makes uploadFile start from the first byte.
std::uint64_t heldBytes(Response const& answer) {
    std::string const range = answer.header("Range");
    auto const dash = range.rfind('-');
    if (range.rfind("bytes=0-", 0) != 0 || dash == std::string::npos)
        return 0;
    char* end = nullptr;
    unsigned long long const last = std::strtoull(range.c_str() + dash + 1, &end, 10);
    return end && end != range.c_str() + dash + 1 ? last + 1 : 0;
}

Response HttpsClient::uploadFile(std::string const& sessionUrl, std::filesystem::path const& file,
                                 std::string const& contentType, Progress const& progress) {
    int const fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        // Saved before close, which may change errno.
        int const error = errno;
        if (fd >= 0)
            ::close(fd);
        throw HttpError(HttpError::kFileUnreadable,
                        "Cannot read " + file.string() + ": " + std::strerror(error));
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } const closer{fd};
    std::uint64_t const total = static_cast<std::uint64_t>(st.st_size);
    m_reported = 0;
    std::uint64_t held = 0;
    int retries = 0;
    bool ask = false;
    for (;;) {
        std::optional<Response> answer;
        std::exception_ptr failure;
        try {
            if (ask) {
                answer = askHeld(sessionUrl, total);
            } else {
                std::uint64_t const to = std::min(total, held + m_chunkBytes);
                answer = sendChunk(sessionUrl, fd, held, to, total, contentType, progress);
            }
        } catch (HttpError const& error) {
            if (!error.isTransient() || m_cancelled)
                throw;
            // Kept so that the last failure can be thrown on once the retries are used up. After
            // the try block either answer or failure is set.
            failure = std::current_exception();
        }
        if (answer) {
            if (answer->isSuccess()) {
                if (progress && m_reported < total) {
                    m_reported = total;
                    progress(total, total);
                }
                return std::move(*answer);
            }
            // A chunk the server took without holding more than before is a failure like a 5xx.
            std::uint64_t const nowHeld = std::min(total, heldBytes(*answer));
            // The answer to a query is believed even when it names fewer bytes than before, and
            // sending resumes there. With 10 bytes in chunks of 4, a 308 with "bytes=0-3" sets
            // held to 4, and bytes 4-7 go next.
            if (answer->status == 308 && (ask || nowHeld > held)) {
                held = nowHeld;
                ask = false;
                continue;
            }
            // Other answers below 500, such as a 404, go to the caller at once as a Response,
            // since waiting is kept for 5xx and stalled sessions.
            if (answer->status != 308 && answer->status < 500)
                return std::move(*answer);
        }
        // retries is not set back after a chunk succeeds, so the limit covers the whole file. When
        // it is reached, a lost connection is thrown, but a 5xx or 308 is returned as the answer.
        if (retries == kMaxRetries) {
            if (failure)
                std::rethrow_exception(failure);
            return std::move(*answer);
        }
        m_wait(kRetryWaits[static_cast<size_t>(retries++)]);
        if (m_cancelled)
            throw HttpError(HttpError::kCancelled, "The upload was cancelled: " + sessionUrl);
        // What arrived of the failed chunk is unknown, so the next round asks for the held bytes
        // before it sends more.
        ask = true;
    }
}

} // namespace VtHttp
