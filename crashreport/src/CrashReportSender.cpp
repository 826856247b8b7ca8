#include "crashreport/CrashReportSender.h"

#include "httpclient/CurlHandle.h"
#include "vtlog/Log.h"

#include <memory>
#include <utility>

namespace VtCrashReport {

namespace {

using VtHttp::CurlEasy;

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// A handle with what both requests share: no redirect followed, nothing kept, the time-out.
CurlEasy makeRequest(std::string const& url) {
    CurlEasy handle = VtHttp::newCurlEasy();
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
    bool sent = false;
    CurlEasy first = makeRequest(url);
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
        CurlEasy post = makeRequest(target);
        // The body as it is: no content type, and no wait for a "100 Continue".
        VtHttp::CurlList headers =
            VtHttp::appendCurlHeader(VtHttp::appendCurlHeader({}, "Content-Type:"), "Expect:");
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
