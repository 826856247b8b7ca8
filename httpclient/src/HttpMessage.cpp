#include "httpclient/HttpMessage.h"

#include <algorithm>
#include <cctype>

namespace VtHttp {

std::string Response::header(std::string_view name) const {
    auto const same = [](std::string const& a, std::string_view b) {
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

} // namespace VtHttp
