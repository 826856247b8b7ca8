/*
 * Runs the two-step delivery of one report on a thread of its own. sendCrashData() hands the body
 * and address to that thread, where run() calls askAddress() for the first answer, lets
 * postTarget() judge its redirect, and POSTs the body only to a target that passed. Both requests
 * get their common settings from makeRequest(). The listener is told last, after the outcome is
 * settled and logged, and the thread handle also marks the sender as used.
 */
#include "crashreport/CrashReportSender.h"

#include "httpclient/CurlHandle.h"
#include "vtlog/Log.h"

#include <cstring>
#include <memory>
#include <utility>

namespace VtCrashReport {

namespace {

using VtHttp::CurlEasy;

// Reporting all bytes as taken matters: a smaller count makes libcurl end the transfer with a
// write error, and with no callback set it would print the answer to standard output.
size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// The only protocols either request may speak: the first answer's redirect names the second
// request's address, and a server must not point the report at a file or another protocol.
constexpr char const* kProtocols = "http,https";

// A handle with what both requests share: http and https only, no redirect followed, nothing kept,
// the time-out. Null when libcurl cannot make it or refuses one of these settings.
CurlEasy makeRequest(std::string const& url, long timeoutSeconds) {
    CurlEasy handle = VtHttp::newCurlEasy();
    if (!handle)
        return handle;
    // A request without its protocol limit or its address must not go out, so a refusal of either
    // gives up the handle. libcurl copies both strings, so the caller's url may go away
    // afterwards.
    if (curl_easy_setopt(handle.get(), CURLOPT_PROTOCOLS_STR, kProtocols) != CURLE_OK ||
        curl_easy_setopt(handle.get(), CURLOPT_URL, url.c_str()) != CURLE_OK)
        return nullptr;
    // With redirects followed, libcurl would go to the server's target by itself, before
    // postTarget() could judge it.
    curl_easy_setopt(handle.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT, timeoutSeconds);
    // Requests run off the main thread, where libcurl must not use signals for its time-outs.
    curl_easy_setopt(handle.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, discard);
    return handle;
}

struct CurlUrlFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
// Text from curl_url_get() is allocated by libcurl and has to go back through curl_free().
struct CurlTextFree {
    void operator()(char* text) const { curl_free(text); }
};
using CurlText = std::unique_ptr<char, CurlTextFree>;

// One part of a parsed URL; null when the URL has none.
CurlText urlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK)
        return nullptr;
    return CurlText(text);
}

} // namespace

CrashReportSender::CrashReportSender(CrashReportSenderListener* listener) : m_listener(listener) {}

// Waits for a running delivery, so the listener may still be called during destruction. A listener
// must not destroy the sender from a call made on the sender's thread, because a thread cannot
// join itself.
CrashReportSender::~CrashReportSender() {
    if (m_request.joinable())
        m_request.join();
}

void CrashReportSender::sendCrashData(std::string body, std::string url) {
    // A thread stays joinable after its work is done, until it is joined. One sender therefore
    // delivers one report: a second call is answered as unsuccessful, even after the first has
    // finished.
    if (body.empty() || url.empty() || m_request.joinable()) {
        if (m_listener)
            m_listener->crashFileUnsuccessfullySent();
        return;
    }
    // The closure owns both strings, so run()'s references stay valid for the whole delivery,
    // whatever the caller does with its own.
    m_request = std::thread([this, body = std::move(body), url = std::move(url)] { run(body, url); });
}

CrashReportSender::AddressAnswer CrashReportSender::askAddress(std::string const& url, long timeoutSeconds) {
    AddressAnswer answer;
    CurlEasy request = makeRequest(url, timeoutSeconds);
    CURLcode const result = request ? curl_easy_perform(request.get()) : CURLE_FAILED_INIT;
    // Answered means that the transfer completed, whatever the status: a 404 gives answered true
    // and status 404, and is turned down later by postTarget().
    answer.answered = result == CURLE_OK;
    if (!answer.answered)
        answer.failure = curl_easy_strerror(result);
    if (!request)
        return answer;
    char* target = nullptr;
    curl_easy_getinfo(request.get(), CURLINFO_RESPONSE_CODE, &answer.status);
    // The target text belongs to the handle and goes with it on return, hence the copy. It stays
    // null when the answer names no redirect.
    if (curl_easy_getinfo(request.get(), CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target)
        answer.redirectUrl = target;
    return answer;
}

std::optional<std::string> CrashReportSender::postTarget(long status, char const* redirectUrl) {
    // Status 302 with a URL goes on; 200, 404, or 302 without a URL gives nothing.
    if (status < 300 || status >= 400 || !redirectUrl)
        return std::nullopt;
    std::unique_ptr<CURLU, CurlUrlFree> const url(curl_url());
    // Without flags the parser takes only a complete address: "/upload" alone is refused, as there
    // is no base to resolve it against.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, redirectUrl, 0) != CURLUE_OK)
        return std::nullopt;
    CurlText const scheme = urlPart(url.get(), CURLUPART_SCHEME);
    CurlText const host = urlPart(url.get(), CURLUPART_HOST);
    if (!scheme || (std::strcmp(scheme.get(), "http") != 0 && std::strcmp(scheme.get(), "https") != 0) ||
        !host || !*host)
        return std::nullopt;
    // The POST uses the address as the parser understood it, so the checked host and the contacted
    // host come from the same reading.
    CurlText const whole = urlPart(url.get(), CURLUPART_URL);
    if (!whole)
        return std::nullopt;
    return std::string(whole.get());
}

void CrashReportSender::run(std::string const& body, std::string const& url) {
    bool sent = false;
    AddressAnswer const first = askAddress(url, kTimeoutSeconds);
    std::optional<std::string> const target =
        first.answered ? postTarget(first.status, first.redirectUrl ? first.redirectUrl->c_str() : nullptr)
                       : std::nullopt;
    // Kept apart from target only to choose the message: a 200 is logged as no redirect, a 302 to
    // an ftp address as a bad target.
    bool const redirected = first.status >= 300 && first.status < 400 && first.redirectUrl;
    if (!first.answered) {
        VtLog::warn("The crash report's address did not answer: ", first.failure);
    } else if (!redirected) {
        VtLog::warn("The crash report's address answered ", first.status, " instead of a redirect");
    } else if (!target) {
        VtLog::warn("The crash report's address sent the report to ", *first.redirectUrl,
                    ", which is no http or https address with a host");
    } else {
        CurlEasy post = makeRequest(*target, kTimeoutSeconds);
        // The body as it is: no content type, and no wait for a "100 Continue".
        VtHttp::CurlList headers =
            VtHttp::appendCurlHeader(VtHttp::appendCurlHeader({}, "Content-Type:"), "Expect:");
        if (post) {
            curl_easy_setopt(post.get(), CURLOPT_POST, 1L);
            // libcurl keeps only the pointer to the body, as it does with the header list below,
            // so both have to live until curl_easy_perform() returns.
            curl_easy_setopt(post.get(), CURLOPT_POSTFIELDS, body.data());
            // The explicit size lets the body hold zero bytes; without it libcurl would measure
            // the text up to the first one.
            curl_easy_setopt(post.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(post.get(), CURLOPT_HTTPHEADER, headers.get());
        }
        CURLcode const result = post ? curl_easy_perform(post.get()) : CURLE_FAILED_INIT;
        long postStatus = 0;
        if (result == CURLE_OK)
            curl_easy_getinfo(post.get(), CURLINFO_RESPONSE_CODE, &postStatus);
        // A 204 counts as sent. A 302 to the POST does not, since this second redirect is not
        // followed either.
        sent = result == CURLE_OK && postStatus >= 200 && postStatus < 300;
        if (!sent)
            VtLog::warn("The crash report was not taken: ", result == CURLE_OK
                                                                ? "status " + std::to_string(postStatus)
                                                                : curl_easy_strerror(result));
    }
    if (!m_listener)
        return;
    if (sent)
        m_listener->crashFileSuccessfullySent();
    else
        m_listener->crashFileUnsuccessfullySent();
}

} // namespace VtCrashReport
