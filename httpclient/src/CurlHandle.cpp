/*
 * Starts libcurl once per process, before the first easy handle is made, and grows header lists
 * that unique pointers own.
 */
#include "httpclient/CurlHandle.h"

#include <mutex>

namespace VtHttp {

CurlEasy newCurlEasy() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return CurlEasy(curl_easy_init());
}

CurlList appendCurlHeader(CurlList list, std::string const& line) {
    curl_slist* longer = curl_slist_append(list.get(), line.c_str());
    // The longer list contains the old nodes, so the old owner lets go of them; otherwise they
    // would be freed twice.
    if (longer)
        list.release();
    return CurlList(longer ? longer : list.release());
}

} // namespace VtHttp
