// libcurl handles held by unique pointers, so every exit path frees them, and libcurl's one
// process-wide start before the first handle. Any thread; a handle is used by one thread at a time.
#pragma once

#include <curl/curl.h>
#include <memory>
#include <string>

namespace VtHttp {

struct CurlEasyFree {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct CurlListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyFree>;
using CurlList = std::unique_ptr<curl_slist, CurlListFree>;

// A new easy handle (null when libcurl cannot make one), after libcurl's global start.
CurlEasy newCurlEasy();

// The list with one more "Name: value" line; the old list is kept when libcurl cannot append.
CurlList appendCurlHeader(CurlList list, std::string const& line);

} // namespace VtHttp
