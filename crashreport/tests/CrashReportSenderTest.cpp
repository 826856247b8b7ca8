// The report's request against a loopback server: a GET answered with a redirect, then the POST of
// the body to the redirect's target. Only a 2xx answer to the POST counts as sent; nothing is retried.
#include "crashreport/CrashReportSender.h"

#include "support/LoopbackServer.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <string>

using VtCrashReportTest::LoopbackServer;

namespace {

class ResultListener : public VtCrashReport::CrashReportSenderListener {
public:
    void crashFileSuccessfullySent() override { record(true); }
    void crashFileUnsuccessfullySent() override { record(false); }

    // The result, waiting for it at most a minute; the number of results heard.
    std::optional<bool> wait() {
        std::unique_lock guard(m_lock);
        m_changed.wait_for(guard, std::chrono::seconds(60), [this] { return m_count > 0; });
        return m_result;
    }
    int count() {
        std::lock_guard guard(m_lock);
        return m_count;
    }

private:
    void record(bool sent) {
        std::lock_guard guard(m_lock);
        m_result = sent;
        ++m_count;
        m_changed.notify_all();
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::optional<bool> m_result;
    int m_count = 0;
};

std::string const kBody = "&product=Veltrano&callsig=00&description=a%26b&data=log";

TEST(CrashReportSender, PostsTheBodyToTheRedirectsTarget) {
    LoopbackServer server;
    ResultListener listener;
    {
        VtCrashReport::CrashReportSender sender(&listener);
        sender.sendCrashData(kBody,
                             server.baseUrl() + "redirect.asp?target=crashreport&product=veltrano&os=mac");
        EXPECT_EQ(listener.wait(), true);
    }
    EXPECT_EQ(listener.count(), 1);
    std::vector<LoopbackServer::Request> const requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/redirect.asp?target=crashreport&product=veltrano&os=mac");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].target, LoopbackServer::postPath());
    EXPECT_EQ(requests[1].body, kBody);
    // No content type is set on the body.
    EXPECT_EQ(requests[1].headers.find("Content-Type"), std::string::npos) << requests[1].headers;
}

TEST(CrashReportSender, AnythingButA2xxAnswerToThePostIsUnsuccessfulAndNotRetried) {
    struct Case {
        char const* what;
        bool redirect;
        LoopbackServer::PostAnswer answer;
        int status;
        size_t requests;
        bool sent;
    } const cases[] = {
        {"201 created", true, LoopbackServer::PostAnswer::Status, 201, 2, true},
        {"500 error page", true, LoopbackServer::PostAnswer::Status, 500, 2, false},
        {"404 not found", true, LoopbackServer::PostAnswer::Status, 404, 2, false},
        {"connection closed", true, LoopbackServer::PostAnswer::Close, 0, 2, false},
        {"no redirect", false, LoopbackServer::PostAnswer::Status, 200, 1, false},
    };
    for (Case const& c : cases) {
        LoopbackServer server;
        server.setRedirect(c.redirect);
        server.setPostAnswer(c.answer, c.status);
        ResultListener listener;
        {
            VtCrashReport::CrashReportSender sender(&listener);
            sender.sendCrashData(kBody, server.baseUrl() + "redirect.asp");
            EXPECT_EQ(listener.wait(), c.sent) << c.what;
        }
        EXPECT_EQ(listener.count(), 1) << c.what;
        EXPECT_EQ(server.requests().size(), c.requests) << c.what;
    }
}

TEST(CrashReportSender, PostsOnlyToAnHttpOrHttpsTargetOfA3xxAnswer) {
    struct Case {
        long status;
        char const* redirectUrl;
        std::optional<std::string> target;
    } const cases[] = {
        {302, "https://reports.example.org/collect/crash?os=linux",
         "https://reports.example.org/collect/crash?os=linux"},
        {301, "http://127.0.0.1:8080/collect", "http://127.0.0.1:8080/collect"},
        {300, "http://[::1]/collect", "http://[::1]/collect"},
        {399, "HTTPS://reports.example.org/", "https://reports.example.org/"},
        // What is POSTed to is the target as the parser read it.
        {302, "http:///collect", "http://collect/"},
        {200, "https://reports.example.org/collect", std::nullopt},
        {299, "https://reports.example.org/collect", std::nullopt},
        {400, "https://reports.example.org/collect", std::nullopt},
        {302, nullptr, std::nullopt},
        {307, "file:///etc/passwd", std::nullopt},
        {302, "ftp://reports.example.org/collect", std::nullopt},
        {302, "gopher://127.0.0.1:70/1collect", std::nullopt},
        {302, "/collect/crash", std::nullopt},
        {302, "reports.example.org/collect", std::nullopt},
        {302, "https://", std::nullopt},
        {302, "http://:8080/collect", std::nullopt},
        {302, "https://user@/collect", std::nullopt},
        {302, "http://[]/collect", std::nullopt},
        {302, "", std::nullopt},
        {302, "javascript:alert(1)", std::nullopt},
        {302, "\x01\x7f not an address", std::nullopt},
        {302, "http://reports example.org/", std::nullopt},
    };
    for (Case const& c : cases)
        EXPECT_EQ(VtCrashReport::CrashReportSender::postTarget(c.status, c.redirectUrl), c.target)
            << c.status << " " << (c.redirectUrl ? c.redirectUrl : "(none)");
}

TEST(CrashReportSender, ARedirectToAnotherProtocolIsUnsuccessfulAndNotFetched) {
    LoopbackServer server;
    std::string const port = std::to_string(server.port());
    for (std::string const& location :
         {std::string("file:///etc/passwd"), "gopher://127.0.0.1:" + port + "/1collect",
          "ftp://127.0.0.1:" + port + "/collect"}) {
        server.setLocation(location);
        int const connectionsBefore = server.connections();
        ResultListener listener;
        {
            VtCrashReport::CrashReportSender sender(&listener);
            sender.sendCrashData(kBody, server.baseUrl() + "redirect.asp");
            EXPECT_EQ(listener.wait(), false) << location;
        }
        EXPECT_EQ(listener.count(), 1) << location;
        // The GET alone reached the server.
        EXPECT_EQ(server.connections() - connectionsBefore, 1) << location;
        EXPECT_EQ(server.requests().back().method, "GET") << location;
    }
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST(CrashReportSender, AServerSilentPastFifteenSecondsIsUnsuccessful) {
    LoopbackServer server;
    server.setPostAnswer(LoopbackServer::PostAnswer::Silence);
    server.setSilenceSeconds(20);
    ResultListener listener;
    {
        VtCrashReport::CrashReportSender sender(&listener);
        sender.sendCrashData(kBody, server.baseUrl() + "redirect.asp");
        EXPECT_EQ(listener.wait(), false);
    }
    EXPECT_EQ(listener.count(), 1);
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST(CrashReportSender, NoServerOrNothingToSendIsUnsuccessful) {
    struct Case {
        std::string body;
        std::string url;
    } const cases[] = {
        {"", "http://127.0.0.1:9/redirect.asp"},
        {kBody, ""},
        // A port nobody listens on (the server below is gone) and an address curl cannot handle.
        {kBody, "gopher-nothing://x/"},
    };
    for (Case const& c : cases) {
        ResultListener listener;
        {
            VtCrashReport::CrashReportSender sender(&listener);
            sender.sendCrashData(c.body, c.url);
            EXPECT_EQ(listener.wait(), false) << c.url;
        }
        EXPECT_EQ(listener.count(), 1) << c.url;
    }
    std::string closedAddress;
    {
        LoopbackServer gone;
        closedAddress = gone.baseUrl() + "redirect.asp";
    }
    ResultListener listener;
    {
        VtCrashReport::CrashReportSender sender(&listener);
        sender.sendCrashData(kBody, closedAddress);
        EXPECT_EQ(listener.wait(), false);
    }
    EXPECT_EQ(listener.count(), 1);
}

} // namespace
