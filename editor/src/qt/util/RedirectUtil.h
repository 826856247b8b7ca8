// The addresses of the web pages the application opens for the user. Every page goes through the
// maker's redirect page, which is told the page's target name and the application's version and
// decides the final address; RedirectUtil builds those addresses and opens them in the user's
// browser, InternetUtil tells whether the maker's web host can be reached. Main thread only.
#pragma once

#include <QUrl>
#include <optional>
#include <string>

namespace VtEditor {

class RedirectUtil {
public:
    // The maker's web host: $VELTRANO_WEB_HOST when it is set (empty: no host, the application is
    // offline), else the maker's own.
    static std::string webHost();
    // The application's short version.
    static std::string shortVersionString();
    // "http://<host>/redirect.asp?target=<target>&ver=<version>&lang=enu&os=mac&product=veltranomac";
    // the target goes in as it is.
    static QUrl redirectURLWithTarget(std::string const& targetName);

    static QUrl urlForGetSatsifaction();
    static QUrl urlForProductSupport();
    static QUrl urlForSoundflower();
    static QUrl urlForYouTubeSignup();
    static QUrl urlForYouTubeHome();
    static QUrl urlForYouTubeReset();

    // The tutorial pages by the name of their address method, which is also the editor core's help
    // tag ("urlForTutorialViewerRecorder" and so on); nothing for another name.
    static std::optional<QUrl> urlForTutorialTag(std::string const& tag);

    static void launchGetSatisfaction();
    static void launchProductSupport();
    static void launchSoundflower();
};

// Opens the address with the user's default handler; when none takes it the user is told with an
// alert ("Unable to launch URL"). Answers whether it opened.
bool launchURL(QUrl const& url);

class InternetUtil {
public:
    // Whether the maker's web host is reachable: its name resolves. False without a host.
    static bool isConnected();
    static bool isConnected(std::string const& host);
};

} // namespace VtEditor
