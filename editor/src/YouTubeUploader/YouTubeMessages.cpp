/*
 * Supplies the titles and messages shown for failed YouTube uploads, as matching pairs. Each text
 * passes through youTubeText to localizedText when it is asked for, and nothing is cached here.
 * Because the functions share one form without arguments, the error conversion can keep pointers
 * to a pair and call only the one it picks.
 */
#include "editor/YouTubeUploader/YouTubeMessages.h"

#include "editor/qt/util/LocalizedText.h"

namespace VtEditor {

namespace {

// The one place that supplies the "YouTube" argument; a new text should come through here to be
// looked up like the others.
QString youTubeText(char const* english) {
    return localizedText(english, "YouTube");
}

} // namespace

QString YouTubeMessages::defaultTitle() {
    return youTubeText("Unexpected YouTube Response");
}
// setGenericMessageForCode adds a blank line and the bracketed code after this text, so neither
// belongs in it.
QString YouTubeMessages::defaultMessage() {
    return youTubeText("Please try uploading again. If the problem continues, see the YouTube Help Center at "
                       "https://support.google.com/youtube");
}
// Chosen for 503 with "Service Unavailable" and for 401 or 403 with "ServiceUnavailable".
QString YouTubeMessages::titleUnavailable() {
    return youTubeText("YouTube Unavailable");
}
QString YouTubeMessages::messageUnavailable() {
    return youTubeText("Uploading content to YouTube is temporarily unavailable. Please try again later.");
}
// Shared by several refusals: 400 for an invalid or missing username, 401 or 403 with
// "BadAuthentication", and 404 with "User not found". A change of wording has to fit them all.
QString YouTubeMessages::titleIncorrectUserPassword() {
    return youTubeText("Incorrect Username/Password");
}
QString YouTubeMessages::messageIncorrectUserPassword() {
    return youTubeText("The YouTube username or password entered is incorrect.");
}
QString YouTubeMessages::titleNetworkIssue() {
    return youTubeText("Network Unavailable");
}
QString YouTubeMessages::messageNetworkIssue() {
    return youTubeText("Check your Internet connection.");
}
// Chosen for 400 with "AddError"; other 400 answers do not lead here.
QString YouTubeMessages::titleCaptions() {
    return youTubeText("YouTube Captions");
}
QString YouTubeMessages::messageCaptions() {
    return youTubeText(
        "An error occurred while sending captions to YouTube.  The captions were not uploaded.");
}
QString YouTubeMessages::titleNotVerified() {
    return youTubeText("Account Not Verified");
}
QString YouTubeMessages::messageNotVerified() {
    return youTubeText(
        "The email address entered has not been verified with your YouTube account. Log in to your "
        "YouTube account to resolve this issue.");
}
QString YouTubeMessages::titleTerms() {
    return youTubeText("YouTube Terms of Use");
}
QString YouTubeMessages::messageTerms() {
    return youTubeText(
        "To upload this video you must first agree to YouTube\u2019s terms of use. Log in to your "
        "YouTube account to resolve this issue.");
}
QString YouTubeMessages::titleAccountDeleted() {
    return youTubeText("Account Deleted/Account not found");
}
QString YouTubeMessages::messageAccountDeleted() {
    return youTubeText("The YouTube account entered no longer exists.");
}
QString YouTubeMessages::titleAccountDisabled() {
    return youTubeText("Account Disabled");
}
QString YouTubeMessages::messageAccountDisabled() {
    return youTubeText(
        "The YouTube account entered is disabled. Log in to your YouTube account to resolve this "
        "issue.");
}
// Belongs to "ServiceDisabled", which is kept apart from "AccountDisabled" and its own pair above.
QString YouTubeMessages::titleServiceDisabled() {
    return youTubeText("Access Disabled");
}
QString YouTubeMessages::messageServiceDisabled() {
    return youTubeText("Access to this account is disabled. Log in to your YouTube account to learn more.");
}
QString YouTubeMessages::titleNotLinked() {
    return youTubeText("Invalid Username");
}
QString YouTubeMessages::messageNotLinked() {
    return youTubeText("The username entered is not linked with a YouTube account.");
}
// Chosen by code -1202 alone, whatever the server text says.
QString YouTubeMessages::titleWrongSystemTime() {
    return youTubeText("Date and Time System Error");
}
QString YouTubeMessages::messageWrongSystemTime() {
    return youTubeText("YouTube detected an error in the date and time system settings. Please correct the "
                       "settings, then try uploading again.");
}

} // namespace VtEditor
