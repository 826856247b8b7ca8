// A server's answer made from arbitrary bytes as the HTTPS client hands it to the sharing clients: the
// lines of the head go through addHeaderLine one by one, as libcurl gives them over, up to the empty
// line after the last head (an interim "1xx" head is followed by another); the status is the number of
// the last status line ("HTTP/<version> <three digits>", as libcurl reads it; 0 without one), and the
// rest is the body.
#pragma once

#include "httpclient/HttpMessage.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace VtFuzzAnswer {

inline long statusOfLine(std::string_view line) {
    std::size_t const space = line.find(' ');
    if (line.substr(0, 5) != "HTTP/" || space == std::string_view::npos || line.size() < space + 4)
        return 0;
    long status = 0;
    for (char const c : line.substr(space + 1, 3)) {
        if (c < '0' || c > '9')
            return 0;
        status = status * 10 + (c - '0');
    }
    return status;
}

inline VtHttp::Response answerOf(std::uint8_t const* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<char const*>(data), size);
    VtHttp::Response answer;
    while (!rest.empty()) {
        std::size_t const end = rest.find('\n');
        std::string_view const line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
        rest.remove_prefix(line.size());
        if (line == "\r\n" || line == "\n") {
            if (answer.status >= 100 && answer.status < 200 && rest.substr(0, 5) == "HTTP/")
                continue;
            break;
        }
        if (line.substr(0, 5) == "HTTP/")
            answer.status = statusOfLine(line);
        VtHttp::addHeaderLine(answer.headers, line);
    }
    answer.body = std::string(rest);
    return answer;
}

} // namespace VtFuzzAnswer
