// The titles and messages of the video site's error alerts, from the string table "YouTube" with the
// English texts as keys. Class operations only; main thread (the localizer is read there).
#pragma once

#include <QString>

namespace VtEditor {

class YouTubeMessages {
public:
    YouTubeMessages() = delete;

    static QString defaultTitle();
    static QString defaultMessage();
    static QString titleUnavailable();
    static QString messageUnavailable();
    static QString titleIncorrectUserPassword();
    static QString messageIncorrectUserPassword();
    static QString titleNetworkIssue();
    static QString messageNetworkIssue();
    static QString titleCaptions();
    static QString messageCaptions();
    static QString titleNotVerified();
    static QString messageNotVerified();
    static QString titleTerms();
    static QString messageTerms();
    static QString titleAccountDeleted();
    static QString messageAccountDeleted();
    static QString titleAccountDisabled();
    static QString messageAccountDisabled();
    static QString titleServiceDisabled();
    static QString messageServiceDisabled();
    static QString titleNotLinked();
    static QString messageNotLinked();
    static QString titleWrongSystemTime();
    static QString messageWrongSystemTime();
};

} // namespace VtEditor
