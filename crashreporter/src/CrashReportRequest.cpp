#include "crashreporter/CrashReportRequest.h"

#include "crashreport/CrashListener.h"

#include <array>

namespace KryCrashReporter {

std::string redrawCursor() {
    // Kept in pieces so that the value is not one searchable text in the program.
    static constexpr std::array<char const*, 16> pieces = {"4f", "a2", "19", "c7", "5e", "03", "d8", "b6",
                                                           "71", "2c", "e9", "40", "8a", "f5", "36", "0d"};
    static constexpr std::array<int, 5> groupPieces = {4, 2, 2, 2, 6};
    std::string value;
    size_t piece = 0;
    for (size_t group = 0; group < groupPieces.size(); ++group) {
        if (group > 0)
            value += '-';
        for (int i = 0; i < groupPieces[group]; ++i)
            value += pieces[piece++];
    }
    return value;
}

std::string crashReportURL(std::string const& baseURL) {
    return baseURL + "redirect.asp?target=crashreport&product=veltrano&os=mac";
}

std::string privacyPolicyURL(std::string const& baseURL, std::string const& appIDForRedirects,
                             std::string const& appVersion) {
    return baseURL + "redirect.asp?target=privacy&product=" + appIDForRedirects +
           "&lang=enu&ver=" + appVersion + "&os=mac&code=none";
}

std::string percentEncodeReportText(std::string const& text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '%':
            encoded += "%25";
            break;
        case '&':
            encoded += "%26";
            break;
        case '+':
            encoded += "%2B";
            break;
        default:
            encoded += c;
        }
    }
    return encoded;
}

std::string reportSignature(std::string const& description, std::string const& crashLog,
                            std::string const& signingValue) {
    return VtCrashReport::CrashListener::stringBySHA256HashingString(description + crashLog + signingValue);
}

std::string reportBody(std::string const& appName, std::string const& description,
                       std::string const& crashLog, std::string const& signingValue) {
    return "&product=" + appName + "&callsig=" + reportSignature(description, crashLog, signingValue) +
           "&description=" + percentEncodeReportText(description) +
           "&data=" + percentEncodeReportText(crashLog);
}

} // namespace KryCrashReporter
