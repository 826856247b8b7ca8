/*
 * Checks how a YouTubeError becomes the title, message and code shown to the user, and that an
 * alert displays them. Errors are built from a code and a text, by serverError or
 * YouTubeError::withText, then go through convertYoutubeErrorToDictionary. The last test passes
 * the result on to handleYouTubeError and reads the box through an AlertRecorder. Each test calls
 * usePrivateHome before anything else, since it provides the home and the Qt application.
 */
#include "editor/YouTubeUploader/YouTubeError.h"

#include "YouTubeTestSupport.h"
#include "editor/YouTubeUploader/YouTubeMessages.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace VtEditor;

namespace {

// An empty text leaves kServerErrorTextKey out of userInfo instead of storing an empty string, so
// the rows without a text test an error that lacks the key.
YouTubeError serverError(int code, std::string const& text) {
    YouTubeError error;
    error.code = code;
    if (!text.empty())
        error.userInfo[YouTubeError::kServerErrorTextKey] = text;
    return error;
}

// The generic message without its ending. The rows append a blank line and a bracket with the
// server text and the code, as in (Backend Error: 503), or with the code alone, as in (500), when
// there is no text.
QString const kDefault =
    "Please try uploading again. If the problem continues, see the YouTube Help Center at "
    "https://support.google.com/youtube";

// Every row of the site's table, and the generic message around it.
TEST(YouTubeErrorConversion, ChoosesTheTitleAndMessageByCodeAndServerText) {
    VtYouTubeTest::usePrivateHome();
    // A text selects its message only together with a code listed for it, and letter case counts:
    // BadAuthentication gives the password title at 401 and 403, yet at 404, or as
    // badauthentication at 403, it ends in the generic message. Code -1009 gives the network title
    // with or without a text. In XML, a code element outside errors and error is not picked up, so
    // that row ends in (403) although it names NotVerified.
    struct Case {
        int code;
        std::string text;
        char const* title;
        QString message;
    } const cases[] = {
        {400, "Invalid username", "Incorrect Username/Password",
         "The YouTube username or password entered is incorrect."},
        {400, "Missing or invalid username.", "Incorrect Username/Password",
         "The YouTube username or password entered is incorrect."},
        {400, "AddError", "YouTube Captions",
         "An error occurred while sending captions to YouTube.  The captions were not uploaded."},
        {403, "BadAuthentication", "Incorrect Username/Password",
         "The YouTube username or password entered is incorrect."},
        {401, "BadAuthentication", "Incorrect Username/Password",
         "The YouTube username or password entered is incorrect."},
        {403, "NotVerified", "Account Not Verified",
         "The email address entered has not been verified with your YouTube account. Log in to your YouTube "
         "account "
         "to resolve this issue."},
        {401, "TermsNotAgreed", "YouTube Terms of Use",
         QString::fromUtf8(
             "To upload this video you must first agree to YouTube\u2019s terms of use. Log in to your "
             "YouTube account to resolve this issue.")},
        {403, "AccountDeleted", "Account Deleted/Account not found",
         "The YouTube account entered no longer exists."},
        {403, "AccountDisabled", "Account Disabled",
         "The YouTube account entered is disabled. Log in to your YouTube account to resolve this issue."},
        {401, "ServiceDisabled", "Access Disabled",
         "Access to this account is disabled. Log in to your YouTube account to learn more."},
        {403, "ServiceUnavailable", "YouTube Unavailable",
         "Uploading content to YouTube is temporarily unavailable. Please try again later."},
        {403, "NoLinkedYouTubeAccount", "Invalid Username",
         "The username entered is not linked with a YouTube account."},
        {404, "User not found", "Incorrect Username/Password",
         "The YouTube username or password entered is incorrect."},
        {503, "Service Unavailable", "YouTube Unavailable",
         "Uploading content to YouTube is temporarily unavailable. Please try again later."},
        {-1202, "SSL peer certificate was not OK", "Date and Time System Error",
         "YouTube detected an error in the date and time system settings. Please correct the settings, then "
         "try "
         "uploading again."},
        {-1009, "", "Network Unavailable", "Check your Internet connection."},
        {-1009, "Could not connect", "Network Unavailable", "Check your Internet connection."},
        // Other texts, and other codes: the generic message with the text and the code.
        {503, "Backend Error", "Unexpected YouTube Response", kDefault + "\n\n(Backend Error: 503)"},
        {500, "", "Unexpected YouTube Response", kDefault + "\n\n(500)"},
        {403, "badauthentication", "Unexpected YouTube Response", kDefault + "\n\n(badauthentication: 403)"},
        {400, "NotVerified", "Unexpected YouTube Response", kDefault + "\n\n(NotVerified: 400)"},
        {404, "BadAuthentication", "Unexpected YouTube Response", kDefault + "\n\n(BadAuthentication: 404)"},
        {-1005, "", "Unexpected YouTube Response", kDefault + "\n\n(-1005)"},
        // A server text in XML gives the first error's code.
        {403,
         "<?xml version='1.0' "
         "encoding='UTF-8'?><errors><error><domain>yt:service</domain><code>NotVerified</code>"
         "</error><error><code>TermsNotAgreed</code></error></errors>",
         "Account Not Verified",
         "The email address entered has not been verified with your YouTube account. Log in to your YouTube "
         "account "
         "to resolve this issue."},
        {403,
         "<?xml version='1.0'?><errors "
         "xmlns='http://schemas.google.com/g/2005'><error><code>AccountDisabled</code>"
         "</error></errors>",
         "Account Disabled",
         "The YouTube account entered is disabled. Log in to your YouTube account to resolve this issue."},
        // Unreadable XML, or none of the elements: no server text at all.
        {403, "<?xml version='1.0'?><errors><error><code>NotVerified</code></errors>",
         "Unexpected YouTube Response", kDefault + "\n\n(403)"},
        {403, "<?xml version='1.0'?><errors><error><domain>x</domain></error></errors>",
         "Unexpected YouTube Response", kDefault + "\n\n(403)"},
        {403, "<?xml version='1.0'?><code>NotVerified</code>", "Unexpected YouTube Response",
         kDefault + "\n\n(403)"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure; the code and text
    // printed tell which row it was.
    for (Case const& c : cases) {
        YouTubeErrorDictionary const shown = convertYoutubeErrorToDictionary(serverError(c.code, c.text));
        EXPECT_EQ(shown.errorTitle, c.title) << c.code << " " << c.text;
        EXPECT_EQ(shown.errorMessage, c.message) << c.code << " " << c.text;
        // The code comes through unchanged whichever message was chosen, negative ones included.
        EXPECT_EQ(shown.errorCode, c.code);
    }
}

TEST(YouTubeErrorConversion, StructuredErrorsGiveTheMainReason) {
    VtYouTubeTest::usePrivateHome();
    YouTubeError error = serverError(403, "Forbidden");
    // Forbidden is not a text of the table, so the title has to come from these reasons. The first
    // one decides here: NotVerified would have given Account Not Verified.
    error.structuredReasons = {"AccountDeleted", "NotVerified"};
    EXPECT_EQ(convertYoutubeErrorToDictionary(error).errorTitle, "Account Deleted/Account not found");
}

TEST(YouTubeErrorConversion, TheUploadersOwnErrorsCarryTheirTextUnderBothKeys) {
    VtYouTubeTest::usePrivateHome();
    YouTubeError const own = YouTubeError::withText(403, "BadAuthentication");
    EXPECT_EQ(own.userInfo.at("error"), "BadAuthentication");
    EXPECT_EQ(own.userInfo.at("Error"), "BadAuthentication");
    // The conversion has to find the text of an error made by withText just as it finds one stored
    // by serverError: 403 with this text gives the same title as its row in the table.
    EXPECT_EQ(convertYoutubeErrorToDictionary(own).errorTitle, "Incorrect Username/Password");
    EXPECT_EQ(convertYoutubeErrorToDictionary(YouTubeError::withText(400, "AddError")).errorTitle,
              "YouTube Captions");
}

TEST(YouTubeErrorAlert, ShowsTheTitleAndMessageWithOneCloseButton) {
    VtYouTubeTest::usePrivateHome();
    // Must exist before the alert opens, because its timer is what closes the box.
    VtYouTubeTest::AlertRecorder alerts;
    handleYouTubeError(convertYoutubeErrorToDictionary(serverError(503, "Backend Error")));
    // Checked right after the call, so handleYouTubeError has to return only once the box was
    // recorded and closed. ASSERT stops the test before alerts()[0] is read from an empty list.
    ASSERT_EQ(alerts.alerts().size(), 1u);
    EXPECT_EQ(alerts.alerts()[0].title, "Unexpected YouTube Response");
    EXPECT_EQ(alerts.alerts()[0].message, kDefault + "\n\n(Backend Error: 503)");
    EXPECT_EQ(alerts.alerts()[0].buttons, QStringList{"Close"});
}

} // namespace
