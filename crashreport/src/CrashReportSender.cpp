#include "crashreport/CrashReportSender.h"

#include "vtlog/Log.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <utility>

namespace VtCrashReport {

namespace {

struct CurlFree {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeadersFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Curl = std::unique_ptr<CURL, CurlFree>;

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A handle with what both requests share: no redirect followed, nothing kept, the time-out.
Curl makeRequest(std::string const& url) {
    Curl handle(curl_easy_init());
    if (!handle)
        return handle;
    curl_easy_setopt(handle.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT, CrashReportSender::kTimeoutSeconds);
    curl_easy_setopt(handle.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, discard);
    return handle;
}

} // namespace

CrashReportSender::CrashReportSender(CrashReportSenderListener* listener) : m_listener(listener) {}

CrashReportSender::~CrashReportSender() {
    if (m_request.joinable())
        m_request.join();
}

void CrashReportSender::sendCrashData(std::string body, std::string url) {
    if (body.empty() || url.empty() || m_request.joinable()) {
        if (m_listener)
            m_listener->crashFileUnsuccessfullySent();
        return;
    }
    m_request = std::thread([this, body = std::move(body), url = std::move(url)] { run(body, url); });
}

void CrashReportSender::run(std::string const& body, std::string const& url) {
    initialiseOnce();
    bool sent = false;
    Curl first = makeRequest(url);
    CURLcode result = first ? curl_easy_perform(first.get()) : CURLE_FAILED_INIT;
    long status = 0;
    char* target = nullptr;
    if (result == CURLE_OK) {
        curl_easy_getinfo(first.get(), CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(first.get(), CURLINFO_REDIRECT_URL, &target);
    }
    if (result != CURLE_OK) {
        VtLog::warn("The crash report's address did not answer: ", curl_easy_strerror(result));
    } else if (status < 300 || status >= 400 || !target) {
        VtLog::warn("The crash report's address answered ", status, " instead of a redirect");
    } else {
        Curl post = makeRequest(target);
        // The body as it is: no content type, and no wait for a "100 Continue".
        std::unique_ptr<curl_slist, HeadersFree> headers(curl_slist_append(nullptr, "Content-Type:"));
        headers.reset(curl_slist_append(headers.release(), "Expect:"));
        if (post) {
            curl_easy_setopt(post.get(), CURLOPT_POST, 1L);
            curl_easy_setopt(post.get(), CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(post.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(post.get(), CURLOPT_HTTPHEADER, headers.get());
        }
        result = post ? curl_easy_perform(post.get()) : CURLE_FAILED_INIT;
        long postStatus = 0;
        if (result == CURLE_OK)
            curl_easy_getinfo(post.get(), CURLINFO_RESPONSE_CODE, &postStatus);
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
