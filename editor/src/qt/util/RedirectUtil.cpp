/*
 * Builds the web addresses of help, support and tutorial pages, opens them in the user's browser
 * and tells whether a host name resolves. The named url functions differ only in the target they
 * give redirectURLWithTarget, which adds the host and the application's version. The launch
 * functions hand the result to launchURL, which shows an alert when opening fails. Both the
 * addresses and the connection check without an argument take their host from webHost.
 */
#include "editor/qt/util/RedirectUtil.h"

#include "editor/core/util/Localizer.h"
#include "editor/qt/application/VeltranoZuBundleInfoHelper.h"
#include "editor/qt/dialogs/AlertSupport.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QString>
#include <cstdlib>
#include <map>
#include <netdb.h>
#include <stdexcept>
#include <sys/socket.h>

namespace VtEditor {

namespace {

char const* const defaultWebHost = "www.ardenwick.com";

std::map<std::string, std::string> const& tutorialTargets() {
    // Built on the first call and then shared by reference; urlForTutorialTag compares iterators
    // from separate calls, which is valid only because they come from the same map.
    static std::map<std::string, std::string> const targets = {
        {"urlForTutorialViewerCanvas", "tutorialViewer_canvas"},
        {"urlForTutorialViewerProperties", "tutorialViewer_properties"},
        {"urlForTutorialViewerRecorder", "tutorialViewer_recording"},
        {"urlForTutorialViewerTimeline", "tutorialViewer_timeline"},
        {"urlForTutorialViewerAnnotations", "tutorialViewer_annotations"},
        {"urlForTutorialViewerMedia", "tutorialViewer_media"},
        {"urlForTutorialViewerAnimations", "tutorialViewer_animations"},
        {"urlForTutorialViewerTransitions", "tutorialViewer_transitions"},
        {"urlForTutorialViewerVideoFX", "tutorialViewer_videoFX"},
        {"urlForTutorialViewerAudioFX", "tutorialViewer_audioFX"},
        {"urlForTutorialViewerCursorFX", "tutorialViewer_cursorFX"},
        {"urlForTutorialViewerCaptions", "tutorialViewer_captions"},
        {"urlForTutorialViewerMain", "tutorialViewer_main"},
        {"urlForTutorialViewerGettingStarted", "tutorialViewer_gettingStarted"},
    };
    return targets;
}

} // namespace

std::string RedirectUtil::webHost() {
    // The environment variable, when set, wins over the built-in host. It may name a port, which
    // goes into the address and is dropped by isConnected.
    if (char const* configured = std::getenv("VELTRANO_WEB_HOST"))
        return configured;
    return defaultWebHost;
}

std::string RedirectUtil::shortVersionString() {
    std::string version = VeltranoZuBundleInfoHelper::appVersion();
    // An address is never built without a version: the exception passes through
    // redirectURLWithTarget to the url and launch functions that use it.
    if (version.empty())
        throw std::logic_error("Invalid parameter not satisfying: Nil != version");
    return version;
}

QUrl RedirectUtil::redirectURLWithTarget(std::string const& targetName) {
    if (targetName.empty())
        throw std::logic_error("Invalid parameter not satisfying: targetName");
    // The query is written out whole: QUrl would otherwise re-encode what the redirect page reads.
    std::string const address = "http://" + webHost() + "/redirect.asp?target=" + targetName +
                                "&ver=" + shortVersionString() + "&lang=enu&os=mac&product=veltranomac";
    // Tolerant parsing lets QUrl repair small slips, such as a stray percent sign, instead of
    // rejecting the address.
    return QUrl(QString::fromStdString(address), QUrl::TolerantMode);
}

QUrl RedirectUtil::urlForGetSatsifaction() {
    return redirectURLWithTarget("feedback");
}
QUrl RedirectUtil::urlForProductSupport() {
    return redirectURLWithTarget("support");
}
QUrl RedirectUtil::urlForSoundflower() {
    return redirectURLWithTarget("soundflower");
}
QUrl RedirectUtil::urlForYouTubeSignup() {
    return redirectURLWithTarget("youtubesignup");
}
QUrl RedirectUtil::urlForYouTubeHome() {
    return redirectURLWithTarget("youtubehome");
}
QUrl RedirectUtil::urlForYouTubeReset() {
    return redirectURLWithTarget("youtubepwreset");
}

std::optional<QUrl> RedirectUtil::urlForTutorialTag(std::string const& tag) {
    // Looked up before any address is built, so an unknown tag gives no URL and does not reach the
    // version check, which can throw.
    auto const found = tutorialTargets().find(tag);
    if (found == tutorialTargets().end())
        return std::nullopt;
    return redirectURLWithTarget(found->second);
}

void RedirectUtil::launchGetSatisfaction() {
    launchURL(urlForGetSatsifaction());
}
void RedirectUtil::launchProductSupport() {
    launchURL(urlForProductSupport());
}
void RedirectUtil::launchSoundflower() {
    launchURL(urlForSoundflower());
}

bool launchURL(QUrl const& url) {
    // An invalid URL is not passed to the desktop; it leads to the same alert as a failed opening.
    if (url.isValid() && QDesktopServices::openUrl(url))
        return true;
    auto const text = [](char const* key) {
        return QString::fromStdString(Localizer::localizeString(key, ""));
    };
    QMessageBox box(QMessageBox::Warning, QString(), text("Unable to launch URL"), {},
                    QApplication::activeWindow());
    box.setObjectName("UnableToLaunchURLAlert");
    box.setInformativeText(text("Check your web browser and try again."));
    box.addButton(text("Close"), QMessageBox::AcceptRole);
    prepareAlert(box);
    // Runs its own event loop until the alert is closed, so the caller gets false only after that.
    box.exec();
    return false;
}

bool InternetUtil::isConnected() {
    return isConnected(RedirectUtil::webHost());
}

// Asks the resolver only and opens no connection: true means that the name resolved, not that a
// server answers. The call blocks until the resolver is done.
bool InternetUtil::isConnected(std::string const& host) {
    // A host given with its port ("name:8080") is reached by its name.
    std::string const name =
        host.substr(0, host.rfind(':') == std::string::npos ? host.size() : host.rfind(':'));
    // A host such as ":8080" leaves no name and is answered without a lookup.
    if (name.empty())
        return false;
    addrinfo hints{};
    // Naming one socket type keeps the resolver from listing each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int const status = ::getaddrinfo(name.c_str(), nullptr, &hints, &found);
    // The addresses themselves are not used; the list is freed and the status alone decides.
    if (found)
        ::freeaddrinfo(found);
    return status == 0;
}

} // namespace VtEditor
