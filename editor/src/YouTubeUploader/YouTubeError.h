// An error of the video site as the uploader reports it, and what the user is shown for it: the
// conversion into a titled message (by the error's code and the server's text) and the modal alert.
// Main thread only (the alert is modal).
#pragma once

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace VtEditor {

struct YouTubeError {
    // The service's error domain: HTTP statuses, or the connection's codes (-1202, -1009, ...).
    int code = 0;
    // The server's error text is kept under kServerErrorTextKey (the uploader's own errors put the same
    // text under "Error" too).
    std::map<std::string, std::string> userInfo;
    // The reasons of the server's structured errors, the main one first; none for a plain answer.
    std::vector<std::string> structuredReasons;

    static constexpr char const* kServerErrorTextKey = "error";

    // An error the uploader makes itself, with its text under "error" and "Error".
    static YouTubeError withText(int code, std::string const& text);
    bool operator==(YouTubeError const&) const = default;
};

struct YouTubeErrorDictionary {
    QString errorTitle;
    QString errorMessage;
    int errorCode = 0;
};

// The title and message for the error (the site's table of codes and server texts).
YouTubeErrorDictionary convertYoutubeErrorToDictionary(YouTubeError const& error);

// The generic pair: the default title, and the default message followed by "(<text>: <code>)", or by
// "(<code>)" without a server text.
YouTubeErrorDictionary setGenericMessageForCode(int code, std::optional<QString> const& serverText);

// Shows the modal alert for the error (object name kYouTubeErrorAlertName) and logs its code.
void handleYouTubeError(YouTubeErrorDictionary const& error);

inline constexpr char const* kYouTubeErrorAlertName = "youTubeErrorAlert";

} // namespace VtEditor
