// Sends a finished crash report: a GET to the crash-report address, whose answer must be a redirect;
// the report is then POSTed, as UTF-8 with no content type, to the redirect's target (which is not
// followed as such), and only when it is an http or https address with a host. Both requests speak
// http and https alone. 15 s time-out for each request. The listener hears exactly one result: sent only
// when the POST is answered with a 2xx status; anything else (no redirect, an error status, a closed
// connection, a time-out) is unsuccessful, and nothing is retried. The request runs on a thread of the
// sender, which calls the listener there; destroying the sender waits for it.
#pragma once

#include <optional>
#include <string>
#include <thread>

namespace VtCrashReport {

class CrashReportSenderListener {
public:
    virtual ~CrashReportSenderListener() = default;
    virtual void crashFileSuccessfullySent() = 0;
    virtual void crashFileUnsuccessfullySent() = 0;
};

class CrashReportSender {
public:
    // The listener is not owned and must outlive the sender.
    explicit CrashReportSender(CrashReportSenderListener* listener);
    ~CrashReportSender();
    CrashReportSender(CrashReportSender const&) = delete;
    CrashReportSender& operator=(CrashReportSender const&) = delete;

    // Without a body or an address the listener hears "unsuccessfully sent" at once, on this thread.
    void sendCrashData(std::string body, std::string url);

    static constexpr long kTimeoutSeconds = 15;

    // The first request, the GET to the crash-report address, as the sender makes it (the fuzz target
    // makes it too, with a shorter time-out). Any thread.
    struct AddressAnswer {
        bool answered = false; // libcurl finished the request
        std::string failure;   // libcurl's message when it did not
        long status = 0;
        // Where the answer's Location sends the client, resolved against the address by libcurl.
        std::optional<std::string> redirectUrl;
    };
    static AddressAnswer askAddress(std::string const& url, long timeoutSeconds);

    // Where the report is POSTed after a first answer of this status and redirect URL (null when the
    // answer had none): the redirect's target, as libcurl's URL parser writes it, when the status is
    // 3xx and the target an http or https address with a host; nothing otherwise. The target comes
    // from the server, so nothing else may be fetched with the report's body.
    static std::optional<std::string> postTarget(long status, char const* redirectUrl);

private:
    void run(std::string const& body, std::string const& url);

    CrashReportSenderListener* m_listener;
    std::thread m_request;
};

} // namespace VtCrashReport
