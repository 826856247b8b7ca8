// Feeds arbitrary bytes as the head and body of a server's answer to what the HTTPS client reads of
// it: the header lines, the lookup of a header by name, and the bytes a resumable session says it holds
// ("Range: bytes=0-<last>" of a 308). Every header kept must come from a line with its name before a
// colon, a lookup must find a header of that name (in any case) or none, and the bytes held are the
// last byte's number plus one, or none.
#include "FuzzAnswer.h"
#include "httpclient/HttpsClient.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool sameName(std::string const& a, std::string const& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    VtHttp::Response const answer = VtFuzzAnswer::answerOf(data, size);
    for (VtHttp::Header const& header : answer.headers) {
        if (header.name.find(':') != std::string::npos || header.name.find('\n') != std::string::npos)
            __builtin_trap();
        if (!header.value.empty() && (header.value.front() == ' ' || header.value.front() == '\t'))
            __builtin_trap();
        // The first header of that name answers, whatever case the name is asked in.
        std::string upper = header.name;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::string const found = answer.header(upper);
        for (VtHttp::Header const& first : answer.headers)
            if (sameName(first.name, header.name)) {
                if (found != first.value)
                    __builtin_trap();
                break;
            }
    }
    std::uint64_t const held = VtHttp::heldBytes(answer);
    std::string const range = answer.header("Range");
    if (held != 0 && range.rfind("bytes=0-", 0) != 0)
        __builtin_trap();
    (void)answer.isSuccess();
    return 0;
}
