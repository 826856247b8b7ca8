// The crash report's wire format: the addresses of the crash-report redirect and the privacy page,
// the signing value, the signature and the body that is posted. Plain functions; any thread.
#pragma once

#include <string>

namespace KryCrashReporter {

// The built-in signing value: 32 hexadecimal digits in groups of 8, 4, 4, 4 and 12.
std::string redrawCursor();

// "redirect.asp?target=crashreport&product=veltrano&os=mac" on the base address (which ends with "/").
std::string crashReportURL(std::string const& baseURL);
// The privacy page for the application ID and version.
std::string privacyPolicyURL(std::string const& baseURL, std::string const& appIDForRedirects,
                             std::string const& appVersion);

// "%", "&" and "+" percent-encoded, so that a text arrives as it was written in the form body.
std::string percentEncodeReportText(std::string const& text);

// The SHA-256 signature over the description, the crash log and the signing value, as written.
std::string reportSignature(std::string const& description, std::string const& crashLog,
                            std::string const& signingValue);

// "&product=<name>&callsig=<signature>&description=<description>&data=<crash log>".
std::string reportBody(std::string const& appName, std::string const& description,
                       std::string const& crashLog, std::string const& signingValue);

} // namespace KryCrashReporter
