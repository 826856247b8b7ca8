// A request and its answer as the HTTPS client sends and receives them: plain values, any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace VtHttp {

struct Header {
    std::string name;
    std::string value;
};

struct Request {
    std::string method = "GET";
    std::string url;
    std::vector<Header> headers;
    std::string body;
};

struct Response {
    long status = 0;
    std::vector<Header> headers;
    std::string body;

    // The value of the first header of that name (case-insensitive), or "" when there is none.
    std::string header(std::string_view name) const;
    bool isSuccess() const { return status >= 200 && status < 300; }
};

// Takes one line of an answer's head, as libcurl hands it over (with its line end): a header line is
// added as its name and its value without the leading blanks; a status line (a new one follows a
// "100 Continue") starts the headers afresh; anything else is left out.
void addHeaderLine(std::vector<Header>& headers, std::string_view line);

} // namespace VtHttp
