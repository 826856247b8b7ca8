// The HTTPS client's resumable upload of a 512 MiB file to the loopback test server, against the
// curl program sending the same file to the same server in one PUT (`curl -T`), in the same run.
// Reports the median seconds of each, the throughput ratio (goal: ours at least 0.8x curl's) and
// how much this process's peak memory grew over the uploads (goal: under 64 MiB).
#include "RunFigures.h"
#include "httpclient/HttpsClient.h"
#include "httpclienttest/HttpsTestServer.h"
#include "httpclienttest/TestCertificateAuthority.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kBytes = 512ull << 20;
constexpr int kRounds = 5;

long statusKiB(char const* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::string(field).size());
    return 0;
}

std::string openSession(VtHttp::HttpsClient& client, std::string const& base) {
    VtHttp::Response const answer = client.perform(
        {"POST", base + "/upload-sessions", {{"X-Upload-Content-Length", std::to_string(kBytes)}}, ""});
    return answer.header("Location");
}

void clearUploads(VtHttpTest::HttpsTestServer const& server) {
    std::error_code ignored;
    for (auto const& entry : fs::directory_iterator(server.stateFolder() / "uploads", ignored))
        fs::remove(entry.path(), ignored);
    for (auto const& entry : fs::directory_iterator(server.stateFolder() / "requests", ignored))
        fs::remove(entry.path(), ignored);
    // What the last upload wrote reaches the disk before the next one is timed.
    ::sync();
}

} // namespace

int main() {
    VtHttpTest::HttpsTestServer server;
    if (!server.started()) {
        std::fprintf(stderr, "no loopback HTTPS server: %s\n", server.error().c_str());
        return 1;
    }
    fs::path const file = server.stateFolder() / "movie.bin";
    {
        std::mt19937 random(5);
        std::string block(1 << 20, '\0');
        for (char& c : block)
            c = static_cast<char>(random() & 0xff);
        std::ofstream out(file, std::ios::binary);
        for (std::uint64_t written = 0; written < kBytes; written += block.size())
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }

    long const rssBefore = statusKiB("VmRSS:");
    std::vector<double> ours, curls;
    auto const oursOnce = [&] {
        VtHttp::HttpsClient client;
        std::string const session = openSession(client, server.baseUrl());
        auto const started = std::chrono::steady_clock::now();
        VtHttp::Response const answer = client.uploadFile(session, file, "video/mp4");
        ours.push_back(VtBench::millisecondsSince(started) / 1000);
        clearUploads(server);
        return answer.status == 201;
    };
    auto const curlOnce = [&] {
        VtHttp::HttpsClient client;
        std::string const session = openSession(client, server.baseUrl());
        std::string const range =
            "Content-Range: bytes 0-" + std::to_string(kBytes - 1) + "/" + std::to_string(kBytes);
        auto const started = std::chrono::steady_clock::now();
        int const status =
            VtHttpTest::runQuietly({"curl", "-sS", "-f", "--cacert", server.caFile().string(), "-T",
                                    file.string(), "-H", range, "-o", "/dev/null", session});
        curls.push_back(VtBench::millisecondsSince(started) / 1000);
        clearUploads(server);
        return status == 0;
    };
    clearUploads(server);
    // Each goes first in every other round, so that neither always follows the other's writes.
    for (int round = 0; round < kRounds; ++round) {
        bool const ok = round % 2 ? curlOnce() && oursOnce() : oursOnce() && curlOnce();
        if (!ok) {
            std::fprintf(stderr, "an upload failed\n");
            return 1;
        }
    }
    long const peak = statusKiB("VmHWM:");
    double const our = VtBench::median(ours);
    double const theirs = VtBench::median(curls);
    std::printf("512 MiB to the loopback HTTPS server, median of %d rounds (load %.1f):\n", kRounds,
                VtBench::loadAverage());
    std::printf("  VtHttp uploadFile   %.2f s  (%.0f MiB/s)\n", our, 512 / our);
    std::printf("  curl -T             %.2f s  (%.0f MiB/s)\n", theirs, 512 / theirs);
    std::printf("  ratio (ours / curl throughput): %.2fx  (goal >= 0.80)\n", theirs / our);
    std::printf("  peak memory growth: %.1f MiB  (goal < 64)\n", double(peak - rssBefore) / 1024);
    fs::remove(file);
    return 0;
}
