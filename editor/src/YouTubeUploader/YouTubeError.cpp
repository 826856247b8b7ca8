/*
 * Turns an upload error into a title and a message and shows them in a modal alert.
 * convertYoutubeErrorToDictionary first settles on one reason, taken from the plain text, an XML
 * body or the structured reasons, then looks for a pair of texts by code and reason. An error that
 * matches nothing gets the generic message with its code attached. handleYouTubeError takes the
 * finished dictionary, so the conversion has to come first.
 */
#include "editor/YouTubeUploader/YouTubeError.h"

#include "editor/YouTubeUploader/YouTubeMessages.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/util/LocalizedText.h"
#include "vtlog/Log.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QXmlStreamReader>
#include <initializer_list>

namespace VtEditor {

namespace {

// The text of the first "code" element inside the first "error" element below the root; none when
// the document cannot be read or has no such elements.
std::optional<QString> codeOfXmlError(QString const& text) {
    QXmlStreamReader reader(text);
    std::optional<QString> code;
    int depth = 0;
    int errorDepth = 0; // depth of the first "error" element while inside it
    bool errorSeen = false;
    // Reads on to the end even after the code is found, so a document that turns out malformed
    // further on still gives none.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            // The root has depth 1, so a root named "error" does not count. After the first match
            // later "error" elements are ignored, even if the first held no code.
            if (!errorSeen && depth >= 2 && reader.name() == u"error") {
                errorSeen = true;
                errorDepth = depth;
            } else if (errorDepth && !code && reader.name() == u"code") {
                code = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                // readElementText has already consumed this element's end, so the branch below
                // will not see it and the depth is taken back here.
                --depth;
            }
        } else if (reader.isEndElement()) {
            if (depth == errorDepth)
                errorDepth = 0;
            --depth;
        }
    }
    if (reader.hasError())
        return std::nullopt;
    return code;
}

// Holds functions rather than strings, so only the texts of the chosen pair are built.
struct Pair {
    QString (*title)();
    QString (*message)();
};

bool oneOf(int code, std::initializer_list<int> codes) {
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

} // namespace

YouTubeError YouTubeError::withText(int code, std::string const& text) {
    YouTubeError error;
    error.code = code;
    error.userInfo[kServerErrorTextKey] = text;
    error.userInfo["Error"] = text;
    return error;
}

YouTubeErrorDictionary setGenericMessageForCode(int code, std::optional<QString> const& serverText) {
    QString const message =
        serverText ? QString("%1\n\n(%2: %3)").arg(YouTubeMessages::defaultMessage(), *serverText).arg(code)
                   : QString("%1\n\n(%2)").arg(YouTubeMessages::defaultMessage()).arg(code);
    return {YouTubeMessages::defaultTitle(), message, code};
}

YouTubeErrorDictionary convertYoutubeErrorToDictionary(YouTubeError const& error) {
    int const code = error.code;
    std::optional<QString> serverText;
    if (auto const found = error.userInfo.find(YouTubeError::kServerErrorTextKey);
        found != error.userInfo.end() && !found->second.empty()) {
        // An XML body is replaced by its code, or by none if it cannot be read. The first
        // structured reason then overrides either, but is looked at only when the error came with
        // a text.
        serverText = QString::fromStdString(found->second);
        if (serverText->contains("<?xml"))
            serverText = codeOfXmlError(*serverText);
        if (!error.structuredReasons.empty())
            serverText = QString::fromStdString(error.structuredReasons.front());
    }
    // Compares the whole text, case included, and is false without a server text.
    auto const is = [&](char const* text) { return serverText && *serverText == QLatin1String(text); };

    // The code picks the branch, and the server text must match as well, except for the two
    // negative codes, which decide alone.
    std::optional<Pair> pair;
    if (code == 400 && (is("Invalid username") || is("Missing or invalid username.")))
        pair =
            Pair{YouTubeMessages::titleIncorrectUserPassword, YouTubeMessages::messageIncorrectUserPassword};
    else if (code == 400 && is("AddError"))
        pair = Pair{YouTubeMessages::titleCaptions, YouTubeMessages::messageCaptions};
    else if (oneOf(code, {401, 403})) {
        // One table serves both 401 and 403. The loop runs on after a match, so each text should
        // appear once; with a duplicate the later row would win.
        struct Row {
            char const* text;
            Pair pair;
        } const rows[] = {
            {"BadAuthentication",
             {YouTubeMessages::titleIncorrectUserPassword, YouTubeMessages::messageIncorrectUserPassword}},
            {"NotVerified", {YouTubeMessages::titleNotVerified, YouTubeMessages::messageNotVerified}},
            {"TermsNotAgreed", {YouTubeMessages::titleTerms, YouTubeMessages::messageTerms}},
            {"AccountDeleted",
             {YouTubeMessages::titleAccountDeleted, YouTubeMessages::messageAccountDeleted}},
            {"AccountDisabled",
             {YouTubeMessages::titleAccountDisabled, YouTubeMessages::messageAccountDisabled}},
            {"ServiceDisabled",
             {YouTubeMessages::titleServiceDisabled, YouTubeMessages::messageServiceDisabled}},
            {"ServiceUnavailable", {YouTubeMessages::titleUnavailable, YouTubeMessages::messageUnavailable}},
            {"NoLinkedYouTubeAccount", {YouTubeMessages::titleNotLinked, YouTubeMessages::messageNotLinked}},
        };
        for (Row const& row : rows)
            if (is(row.text))
                pair = row.pair;
    } else if (code == 404 && is("User not found"))
        pair =
            Pair{YouTubeMessages::titleIncorrectUserPassword, YouTubeMessages::messageIncorrectUserPassword};
    else if (code == 503 && is("Service Unavailable"))
        pair = Pair{YouTubeMessages::titleUnavailable, YouTubeMessages::messageUnavailable};
    else if (code == -1202)
        pair = Pair{YouTubeMessages::titleWrongSystemTime, YouTubeMessages::messageWrongSystemTime};
    else if (code == -1009)
        pair = Pair{YouTubeMessages::titleNetworkIssue, YouTubeMessages::messageNetworkIssue};

    // For example, 403 with "SomethingElse" matches no row and gives the default message ending in
    // "(SomethingElse: 403)".
    if (!pair)
        return setGenericMessageForCode(code, serverText);
    return {pair->title(), pair->message(), code};
}

void handleYouTubeError(YouTubeErrorDictionary const& error) {
    QMessageBox alert(QApplication::activeWindow());
    alert.setObjectName(kYouTubeErrorAlertName);
    alert.setIcon(QMessageBox::Warning);
    alert.setText(error.errorTitle);
    alert.setInformativeText(error.errorMessage);
    QPushButton* const close = alert.addButton(localizedText("Close", ""), QMessageBox::AcceptRole);
    // Enter and Escape both lead to the only button, so the alert has a single outcome and the
    // result of exec() is not needed.
    alert.setDefaultButton(close);
    alert.setEscapeButton(close);
    prepareAlert(alert);
    // Blocks until the user closes the alert; the code is logged after that.
    alert.exec();
    VtLog::warn("YouTube Error Code: ", error.errorCode);
}

} // namespace VtEditor
