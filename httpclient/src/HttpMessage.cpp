/*
 * Splits the lines of an answer's head into name and value pairs and finds a value again by its
 * name.
 */
#include "httpclient/HttpMessage.h"

#include <algorithm>
#include <cctype>

namespace VtHttp {

std::string Response::header(std::string_view name) const {
    auto const same = [](std::string const& a, std::string_view b) {
        // The sizes are compared first because std::equal reads as many characters of b as a has.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (Header const& h : headers)
        if (same(h.name, name))
            return h.value;
    return {};
}

void addHeaderLine(std::vector<Header>& headers, std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.substr(0, 5) == "HTTP/") {
        headers.clear();
        return;
    }
    auto const colon = line.find(':');
    if (colon == std::string_view::npos)
        return;
    std::string_view value = line.substr(colon + 1);
    auto const first = value.find_first_not_of(" \t");
    value.remove_prefix(first == std::string_view::npos ? value.size() : first);
    headers.push_back({std::string(line.substr(0, colon)), std::string(value)});
}

} // namespace VtHttp
