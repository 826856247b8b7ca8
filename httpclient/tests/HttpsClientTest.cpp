/*
 * Drives HttpsClient over real TLS against a server process on loopback, then compares what the
 * client returned with what the server recorded. The fixture shares one server, one client and a
 * list of recorded waits within a test, so retries cost no time there. Tests that need an
 * untrusted certificate, real waits or a second thread build their own pair. An upload test opens
 * a session first, then sets its faults, then uploads, and reads requests() and uploads() back to
 * see which byte ranges travelled and what was stored.
 */
#include "httpclient/HttpsClient.h"

#include "httpclient/HttpError.h"
#include "httpclienttest/HttpsTestServer.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <thread>

using namespace VtHttp;
using VtHttpTest::Fault;
using VtHttpTest::HttpsTestServer;
using VtHttpTest::randomBytes;

namespace {

// Turns a thrown HttpError into its code so that a table or one EXPECT_EQ can check it; 0 means
// the call returned normally. Other exception types pass through and fail the test.
int errorOf(std::function<void()> const& call) {
    try {
        call();
    } catch (HttpError const& error) {
        return error.code();
    }
    return 0;
}

// A file of its own for each test, in the server's folder's neighbour.
struct UploadFile {
    // The parameter hides the member of the same name and is empty after the move, which is why
    // the file is written from this->bytes.
    explicit UploadFile(std::string bytes) : bytes(std::move(bytes)) {
        char const* base = std::getenv("VT_TEST_TMP");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/upload-XXXXXX";
        std::filesystem::create_directories(std::filesystem::path(pattern).parent_path());
        // mkstemp creates the file and replaces the X's inside pattern, so path can only be taken
        // from pattern afterwards.
        int const fd = ::mkstemp(pattern.data());
        path = pattern;
        ::close(fd);
        // The temporary stream closes at the end of the statement, so all bytes are on disk before
        // a test hands path to the client.
        std::ofstream(path, std::ios::binary) << this->bytes;
    }
    ~UploadFile() { std::filesystem::remove(path); }
    std::filesystem::path path;
    std::string bytes;
};

// The server is declared before the client, so it starts first and goes away last. Its constructor
// also sets VT_EXTRA_CA_FILE, without which the client would refuse the test certificate.
class HttpsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.started())
            GTEST_SKIP() << "no loopback HTTPS server: " << server.error();
        // Records each wait in milliseconds instead of sleeping; a test can then compare the whole
        // back-off sequence, such as 1000, 2000, 4000.
        client.setWait([this](std::chrono::milliseconds wait) { waits.push_back(wait.count()); });
    }

    // Announces the total size and returns the session's URL from the Location header. This POST
    // is recorded too, so tests that list chunks filter on PUT.
    std::string openSession(size_t total) {
        Response const answer = client.perform(
            {"POST",
             server.baseUrl() + "/upload-sessions",
             {{"X-Upload-Content-Length", std::to_string(total)}, {"X-Upload-Content-Type", "video/mp4"}},
             ""});
        EXPECT_EQ(answer.status, 200);
        return answer.header("Location");
    }

    HttpsTestServer server;
    HttpsClient client;
    std::vector<long> waits;
};

TEST_F(HttpsClientTest, SendsMethodHeadersAndBodyAndReadsTheWholeAnswer) {
    // The explicit length keeps the zero byte and the d after it; built from the literal alone the
    // string would end at "abc". It shows that bodies travel by length in both directions.
    std::string const body("abc\0d", 5);
    Response const answer = client.perform({"PUT",
                                            server.baseUrl() + "/echo?x=1",
                                            {{"Slug", "my movie.srt"}, {"Content-Language", "en"}},
                                            body});
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.header("x-echo-method"), "PUT");
    EXPECT_EQ(answer.body, body);
    auto const requests = server.requests();
    // Stops the test here if nothing was recorded, since the lines below index the first element.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/echo?x=1");
    EXPECT_EQ(requests[0].header("Slug"), "my movie.srt");
    EXPECT_EQ(requests[0].header("Content-Language"), "en");
    EXPECT_EQ(requests[0].body, body);
    // libcurl can add "Expect: 100-continue" to an upload by itself and then hold the body back
    // for the server's go-ahead. header() gives "" for an absent header, so this checks that none
    // was sent.
    EXPECT_EQ(requests[0].header("Expect"), "");
}

TEST_F(HttpsClientTest, AnErrorStatusIsAnAnswerWithItsBody) {
    // No method is given, so the fault fits any request to /echo, and with the default times of 1
    // it is used up by the GET below.
    server.setFaults({{.path = "/echo", .status = 403, .body = "<?xml version='1.0'?><errors/>"}});
    Response const answer = client.perform({"GET", server.baseUrl() + "/echo", {}, ""});
    EXPECT_EQ(answer.status, 403);
    EXPECT_EQ(answer.body, "<?xml version='1.0'?><errors/>");
    EXPECT_FALSE(answer.isSuccess());
}

TEST_F(HttpsClientTest, OurTestCaIsTrustedOnlyThroughTheEnvironment) {
    // Copied into a string because the pointer from getenv need not survive the unsetenv that
    // follows.
    std::string const ca = std::getenv("VT_EXTRA_CA_FILE");
    ::unsetenv("VT_EXTRA_CA_FILE");
    EXPECT_EQ(errorOf([&] {
                  client.perform({"GET", server.baseUrl() + "/echo", {}, ""});
              }),
              HttpError::kUntrustedCertificate);
    ::setenv("VT_EXTRA_CA_FILE", ca.c_str(), 1);
    // The same client that was just refused succeeds now, so the variable must take effect for
    // each request and not only when the client is built.
    EXPECT_EQ(client.perform({"GET", server.baseUrl() + "/echo", {}, ""}).status, 200);
}

TEST(HttpsClientFailures, AnUntrustedCertificateSendsNoByte) {
    HttpsTestServer untrusted({.untrustedCertificate = true});
    if (!untrusted.started())
        GTEST_SKIP() << untrusted.error();
    HttpsClient client;
    EXPECT_EQ(errorOf([&] {
                  client.perform({"POST", untrusted.baseUrl() + "/echo", {}, "secret"});
              }),
              HttpError::kUntrustedCertificate);
    // The handshake fails before any HTTP is sent, so the server has no request on record and the
    // body never left the client.
    EXPECT_TRUE(untrusted.requests().empty());
}

TEST(HttpsClientFailures, NoServerNoHttpsAndNoFile) {
    HttpsClient client;
    // Keeps the upload case from sleeping through retries, which could add 1 + 2 + 4 = 7 seconds.
    client.setWait([](std::chrono::milliseconds) {});
    std::string const nobody = "https://127.0.0.1:" + std::to_string(HttpsTestServer::unusedPort());
    UploadFile const file("some bytes");
    // The expected codes also pin the order of the checks. The plain HTTP address must be refused
    // for its scheme, not for a failed connection, and the missing file must be noticed before the
    // equally missing server.
    struct Case {
        char const* what;
        std::function<void()> call;
        int code;
    } const cases[] = {
        {"no server",
         [&] {
             client.perform({"GET", nobody + "/echo", {}, ""});
         },
         HttpError::kNotConnected},
        {"plain HTTP",
         [&] {
             client.perform({"GET", "http://127.0.0.1:1/echo", {}, ""});
         },
         HttpError::kUnsupportedUrl},
        {"no server, upload", [&] { client.uploadFile(nobody + "/upload-sessions/ab", file.path, "x"); },
         HttpError::kNotConnected},
        {"no file", [&] { client.uploadFile(nobody + "/upload-sessions/ab", "/nonexistent/movie.mp4", "x"); },
         HttpError::kFileUnreadable},
    };
    for (Case const& c : cases)
        EXPECT_EQ(errorOf(c.call), c.code) << c.what;
}

TEST_F(HttpsClientTest, UploadsInChunksAndTheServerHoldsTheFileOnce) {
    UploadFile const file(randomBytes(1'000'000, 1));
    // 1,000,000 bytes in chunks of 300,000 make three full chunks and a last one of 100,000, the
    // four ranges expected below. Content-Range names the last byte inclusively, so the first
    // chunk ends at 299999.
    client.setChunkBytes(300'000);
    std::vector<std::uint64_t> progress;
    Response const answer = client.uploadFile(openSession(file.bytes.size()), file.path, "video/mp4",
                                              [&](std::uint64_t done, std::uint64_t total) {
                                                  EXPECT_EQ(total, file.bytes.size());
                                                  progress.push_back(done);
                                              });
    EXPECT_EQ(answer.status, 201);
    EXPECT_EQ(answer.body, "stored 1000000 bytes");
    auto const uploads = server.uploads();
    ASSERT_EQ(uploads.size(), 1u);
    // Compared inside EXPECT_TRUE so that a mismatch does not print a million binary bytes.
    EXPECT_TRUE(uploads[0].second == file.bytes);
    ASSERT_FALSE(progress.empty());
    // Equal neighbours count as sorted: progress may repeat a value but must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), file.bytes.size());
    std::vector<std::string> ranges;
    for (auto const& request : server.requests())
        if (request.method == "PUT")
            ranges.push_back(request.header("Content-Range"));
    EXPECT_EQ(ranges,
              (std::vector<std::string>{"bytes 0-299999/1000000", "bytes 300000-599999/1000000",
                                        "bytes 600000-899999/1000000", "bytes 900000-999999/1000000"}));
    // The server's answers between chunks are not failures, so an undisturbed upload must never
    // wait.
    EXPECT_TRUE(waits.empty());
}

// Faults on the session's chunks, and what the client waited and how it ended.
TEST_F(HttpsClientTest, RetriesAfterA5xxOrADroppedConnectionAndResumesWhereTheServerIs) {
    size_t const size = 2'000'000;
    // waits holds the exact back-off in milliseconds, and whole says whether the server ends up
    // with the complete file. In the 502 case skip = 1 lets the first chunk through to be cut at
    // 500,000 bytes; the 502 then meets the question about the held bytes, which costs the second
    // wait of 2000.
    struct Case {
        char const* what;
        std::vector<Fault> faults;
        long status;
        std::vector<long> waits;
        bool whole;
    } const cases[] = {
        {"a 503, then success",
         {{.method = "PUT", .path = "/upload-sessions/", .status = 503}},
         201,
         {1000},
         true},
        {"a cut at 40 %", {{.path = "/upload-sessions/", .cutAtByte = size * 4 / 10}}, 201, {1000}, true},
        {"a cut, then a 502 for the question",
         {{.path = "/upload-sessions/", .cutAtByte = size / 4},
          {.method = "PUT", .path = "/upload-sessions/", .status = 502, .skip = 1}},
         201,
         {1000, 2000},
         true},
        {"a connection closed without an answer",
         {{.method = "PUT", .path = "/upload-sessions/", .closeWithoutAnswer = true}},
         201,
         {1000},
         true},
        {"503 for ever",
         {{.method = "PUT", .path = "/upload-sessions/", .status = 503, .times = -1}},
         503,
         {1000, 2000, 4000},
         false},
        {"a 4xx is final", {{.method = "PUT", .path = "/upload-sessions/", .status = 410}}, 410, {}, false},
    };
    for (Case const& c : cases) {
        // A server and client per case keep faults, recorded requests and sessions from leaking
        // into the next one. The new server points VT_EXTRA_CA_FILE at its own CA and puts the
        // fixture's value back when it is destroyed.
        HttpsTestServer fresh;
        ASSERT_TRUE(fresh.started()) << fresh.error();
        HttpsClient one;
        std::vector<long> waited;
        one.setWait([&](std::chrono::milliseconds wait) { waited.push_back(wait.count()); });
        // Three chunks for 2,000,000 bytes, so the cut at 40 % (800,000) falls inside the second
        // one, 100,000 bytes after its start.
        one.setChunkBytes(700'000);
        UploadFile const file(randomBytes(size, 2));
        std::string const session = one.perform({"POST",
                                                 fresh.baseUrl() + "/upload-sessions",
                                                 {{"X-Upload-Content-Length", "2000000"}},
                                                 ""})
                                        .header("Location");
        fresh.setFaults(c.faults);
        // A 503 or 410 comes back as a normal answer; an exception here would mean that no answer
        // came at all.
        EXPECT_EQ(one.uploadFile(session, file.path, "video/mp4").status, c.status) << c.what;
        EXPECT_EQ(waited, c.waits) << c.what;
        auto const uploads = fresh.uploads();
        ASSERT_EQ(uploads.size(), 1u) << c.what;
        // Where whole is false the stored bytes must differ from the file, so a refused upload
        // cannot pass as complete.
        EXPECT_EQ(uploads[0].second == file.bytes, c.whole) << c.what;
    }
}

TEST_F(HttpsClientTest, ACutAtFortyPercentAsksWhatIsHeldAndSendsTheRestOnce) {
    UploadFile const file(randomBytes(1'000'000, 3));
    std::string const session = openSession(file.bytes.size());
    server.setFaults({{.path = "/upload-sessions/", .cutAtByte = 400'000}});
    EXPECT_EQ(client.uploadFile(session, file.path, "video/mp4").status, 201);
    std::vector<std::string> ranges;
    for (auto const& request : server.requests())
        if (request.method == "PUT")
            ranges.push_back(request.header("Content-Range"));
    EXPECT_EQ(ranges, (std::vector<std::string>{"bytes 0-999999/1000000", "bytes */1000000",
                                                "bytes 400000-999999/1000000"}));
    EXPECT_TRUE(server.uploads().at(0).second == file.bytes);
}

TEST_F(HttpsClientTest, CancelStopsTheUploadAndEveryLaterRequest) {
    UploadFile const file(randomBytes(3'000'000, 4));
    client.setChunkBytes(500'000);
    std::string const session = openSession(file.bytes.size());
    EXPECT_EQ(errorOf([&] {
                  // Cancels from inside the progress callback, on the uploading thread itself,
                  // once a third of the file is reported; cancel() must therefore work while
                  // uploadFile is still on the stack.
                  client.uploadFile(session, file.path, "video/mp4", [&](std::uint64_t done, std::uint64_t) {
                      if (done >= 1'000'000)
                          client.cancel();
                  });
              }),
              HttpError::kCancelled);
    EXPECT_LT(server.uploads().at(0).second.size(), file.bytes.size());
    // Cancelling is permanent for this client: a new, unrelated request ends with kCancelled as
    // well.
    EXPECT_EQ(errorOf([&] {
                  client.perform({"GET", server.baseUrl() + "/echo", {}, ""});
              }),
              HttpError::kCancelled);
}

TEST(HttpsClientCancel, CancelEndsTheWaitBeforeARetry) {
    HttpsTestServer server;
    if (!server.started())
        GTEST_SKIP() << server.error();
    HttpsClient client; // waits for real: 1 s, then 2 s, then 4 s
    std::string const session =
        client
            .perform({"POST", server.baseUrl() + "/upload-sessions", {{"X-Upload-Content-Length", "10"}}, ""})
            .header("Location");
    server.setFaults(
        {{.method = "PUT", .path = "/upload-sessions/", .closeWithoutAnswer = true, .times = -1}});
    UploadFile const file("0123456789");
    int code = 0;
    // The upload blocks, so it needs its own thread. code is read only after join(), which makes
    // the plain int sufficient.
    std::thread upload([&] { code = errorOf([&] { client.uploadFile(session, file.path, "x"); }); });
    // Once the first chunk was refused the client waits; cancelling ends that wait.
    while (server.requests().size() < 2)
        std::this_thread::yield();
    client.cancel();
    upload.join();
    EXPECT_EQ(code, HttpError::kCancelled);
    // The session's POST and the refused chunk make two; the third leaves room for one more
    // request that was already starting when cancel() came.
    EXPECT_LE(server.requests().size(), 3u);
}

TEST(HttpsClientCancel, KeepGoingIsAskedWhileTheServerKeepsItsAnswerAndFalseStopsTheRequest) {
    HttpsTestServer server;
    if (!server.started())
        GTEST_SKIP() << server.error();
    server.setFaults({{.method = "GET", .path = "/echo", .hold = "answer"}});
    HttpsClient client;
    // Both values are shared between the request's thread, where the callback runs, and the test's
    // thread, hence the atomics.
    std::atomic<bool> stop = false;
    std::atomic<int> asked = 0;
    client.setKeepGoing([&] {
        ++asked;
        return !stop;
    });
    int code = 0;
    std::thread request([&] {
        code = errorOf([&] { client.perform({"GET", server.baseUrl() + "/echo", {}, ""}); });
    });
    while (server.requests().empty())
        std::this_thread::yield();
    // The server holds its answer: the client keeps asking, and stops on the first false.
    int const before = asked;
    // A count above before proves that the callback ran again after the server had recorded the
    // request, that is, while the answer was being held.
    while (asked == before)
        std::this_thread::yield();
    stop = true;
    request.join();
    EXPECT_EQ(code, HttpError::kCancelled);
    // A false from the callback leaves the client in the same lasting state as cancel().
    EXPECT_TRUE(client.isCancelled());
    // Ends only when the server has noticed the disconnect, so the client must really have dropped
    // the connection.
    while (!server.heldClientLeft("answer"))
        std::this_thread::yield();
}

TEST(HeldBytes, ReadsTheRangeHeader) {
    // The last byte is inclusive, so "0-399999" means 400,000 bytes and "0-0" means one. A range
    // that does not start at 0, or lacks its end, counts as nothing held.
    struct Case {
        char const* range;
        std::uint64_t held;
    } const cases[] = {
        {"bytes=0-0", 1}, {"bytes=0-399999", 400000}, {"", 0}, {"bytes=5-9", 0}, {"bytes=0-", 0}};
    for (Case const& c : cases) {
        Response answer;
        answer.status = 308;
        // The empty row stands for an answer without the header, not for a header with an empty
        // value.
        if (*c.range)
            answer.headers.push_back({"range", c.range});
        EXPECT_EQ(heldBytes(answer), c.held) << c.range;
    }
}

} // namespace
