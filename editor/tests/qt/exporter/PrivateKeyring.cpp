/*
 * Runs dbus-daemon and gnome-keyring-daemon as child processes and questions them by running
 * dbus-send and searching its printed reply for text. The bus lives in function-local statics and
 * is shared by every keyring object, while each object owns its daemon and home folder. start()
 * brings the bus up first, because the daemon and the dbus-send calls find it through
 * DBUS_SESSION_BUS_ADDRESS. Starting, stopping and locking each poll the bus until the new state
 * shows there. A step that fails leaves its reason in one shared text, which why() returns.
 */
#include "PrivateKeyring.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace VtEditorExportTest {

namespace {

// One text for the whole program, so that the static ensureSessionBus() and the member functions
// can both write it. Success does not clear it, so it means something only right after a call that
// returned false.
std::string& whyText() {
    static std::string text;
    return text;
}

// The reply of a call to the destination on the private bus, or "" when the call failed.
std::string busCall(std::string const& destination, std::vector<std::string> const& call) {
    std::vector<std::string> argv{"dbus-send", "--session", "--print-reply", "--dest=" + destination};
    argv.insert(argv.end(), call.begin(), call.end());
    // Output printed by a call that ended with a non-zero code is dropped, so callers can take any
    // non-empty text as a real reply.
    std::string output;
    return KryCaptureTest::runProgram(argv, {}, &output) == 0 ? output : std::string();
}

std::string busDaemonCall(std::string const& method, std::string const& name) {
    return busCall("org.freedesktop.DBus",
                   {"/org/freedesktop/DBus", "org.freedesktop.DBus." + method, "string:" + name});
}

// Whether the name has an owner on the private bus.
bool nameHasOwner(std::string const& name) {
    // A failed call gives an empty reply, which holds no "boolean true" and so counts as no owner.
    return busDaemonCall("NameHasOwner", name).find("boolean true") != std::string::npos;
}

// The condition is tried before the clock is looked at, so it runs at least once. The deadline is
// checked between tries, so a slow condition can carry the wait past 20 seconds.
bool waitUntil(std::function<bool()> const& condition) {
    auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

constexpr char kSecretsName[] = "org.freedesktop.secrets";
constexpr char kLoginPath[] = "/org/freedesktop/secrets/collection/login";

std::string secretsCall(std::vector<std::string> const& call) {
    return busCall(kSecretsName, call);
}

std::string loginLockedReply() {
    return secretsCall({kLoginPath, "org.freedesktop.DBus.Properties.Get",
                        "string:org.freedesktop.Secret.Collection", "string:Locked"});
}

// The reply's values on one line, without its header and with single spaces.
std::string replyValues(std::string const& reply) {
    // The first line of the reply is dropped as the header and the rest is split on white space: a
    // second line "   variant       boolean true" becomes "variant boolean true". A reply of a
    // header alone gives an empty text, unlike a failed call.
    if (reply.empty())
        return "(no answer)";
    std::istringstream words(reply);
    std::string header;
    std::getline(words, header);
    std::string values, word;
    while (words >> word)
        values += (values.empty() ? "" : " ") + word;
    return values;
}

} // namespace

std::string const& PrivateKeyring::why() {
    return whyText();
}

bool PrivateKeyring::ensureSessionBus() {
    // The lambda runs on the first call and its result is kept, so a failed start is not tried
    // again: later calls return the same false.
    static bool const started = [] {
        // Both are static because they must outlive this lambda. The bus is declared after the
        // folder, so at exit it is destroyed first, while its socket and configuration still have
        // their folder.
        static VtMediaLibTest::ScratchFolder folder;
        static KryCaptureTest::TestProcess bus;
        fs::path const socket = folder.path() / "bus";
        std::string const address = "unix:path=" + socket.string();
        if (!KryCaptureTest::programExists("dbus-daemon")) {
            whyText() = "dbus-daemon is not installed";
            return false;
        }
        // A bus that starts no service by itself: the session bus's usual configuration would start
        // the desktop's own keyring, in the user's real home, whenever the test's one is not there.
        fs::path const config = folder.path() / "bus.conf";
        {
            std::ofstream out(config);
            out << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type><listen>"
                << address
                << "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
                   "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
        }
        // With --nofork the daemon stays the very process that bus started, so bus can end it. The
        // address goes into the environment after the socket exists, so a failed start leaves the
        // variable as it was.
        if (!bus.start({"dbus-daemon", "--config-file=" + config.string(), "--nofork", "--nopidfile"}) ||
            !waitUntil([&] { return fs::exists(socket); })) {
            whyText() = "the private session bus did not start";
            return false;
        }
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        return true;
    }();
    return started;
}

bool PrivateKeyring::start(Keyrings keyrings) {
    if (!ensureSessionBus())
        return false;
    if (!KryCaptureTest::programExists("gnome-keyring-daemon")) {
        whyText() = "gnome-keyring-daemon is not installed";
        return false;
    }
    // An earlier daemon must have left the bus first; otherwise its ownership of the name would
    // satisfy the wait below before the new one is ready.
    stop();
    for (char const* folder : {"config", "data", "cache", "run"})
        fs::create_directories(m_home.path() / folder);
    ::chmod((m_home.path() / "run").c_str(), 0700);
    std::vector<std::pair<std::string, std::string>> const environment{
        {"HOME", m_home.path().string()},
        {"XDG_CONFIG_HOME", (m_home.path() / "config").string()},
        {"XDG_DATA_HOME", (m_home.path() / "data").string()},
        {"XDG_CACHE_HOME", (m_home.path() / "cache").string()},
        {"XDG_RUNTIME_DIR", (m_home.path() / "run").string()}};
    // The keyring's own password reaches the daemon on its standard input, as a desktop's log-in does;
    // the shell becomes the daemon, so that stopping it ends the daemon.
    std::string const passwordFile = (m_home.path() / "login-password").string();
    {
        // The inner block closes the stream, so the password is written out before the shell opens
        // the file. It has no newline at its end.
        std::ofstream out(passwordFile);
        out << "keyring-of-the-test";
    }
    // sh -c takes the first argument after the command as $0, here the password file's path; the
    // quotes keep a path with spaces whole. Without --unlock the path is passed but not read.
    std::string const command =
        keyrings == Keyrings::unlockedLogin
            ? "exec gnome-keyring-daemon --foreground --replace --unlock --components=secrets < \"$0\""
            : "exec gnome-keyring-daemon --foreground --replace --components=secrets";
    if (!m_daemon.start({"sh", "-c", command, passwordFile}, environment) ||
        !waitUntil([] { return nameHasOwner(kSecretsName); })) {
        whyText() = "gnome-keyring-daemon did not answer on the private session bus";
        m_daemon.stop();
        return false;
    }
    return true;
}

void PrivateKeyring::stop() {
    // With no daemon running there is nothing to wait for, so start() and the destructor can call
    // this at any time.
    if (!m_daemon.running())
        return;
    m_daemon.stop();
    waitUntil([] { return !nameHasOwner(kSecretsName); });
}

bool PrivateKeyring::lockLogin() {
    // A failed call gives an empty reply, which lacks the path, so it fails at once without the
    // 20-second wait.
    std::string const reply = secretsCall({"/org/freedesktop/secrets", "org.freedesktop.Secret.Service.Lock",
                                           std::string("array:objpath:") + kLoginPath});
    // The reply names what was locked; the daemon may still show it unlocked for a moment after.
    if (reply.find(kLoginPath) == std::string::npos ||
        !waitUntil([] { return loginLockedReply().find("boolean true") != std::string::npos; })) {
        whyText() = "the login keyring was not locked (the lock's answer: " + replyValues(reply) +
                    "); the daemon shows " + describe();
        return false;
    }
    return true;
}

std::string PrivateKeyring::describe() {
    // Each part is a call of its own, so one that fails shows as "(no answer)" and the others are
    // still reported.
    return "the name's owner: process " +
           replyValues(busDaemonCall("GetConnectionUnixProcessID", kSecretsName)) +
           " (this keyring's daemon: process " + std::to_string(m_daemon.pid()) + "); the default alias: " +
           replyValues(secretsCall(
               {"/org/freedesktop/secrets", "org.freedesktop.Secret.Service.ReadAlias", "string:default"})) +
           "; the collections: " +
           replyValues(secretsCall({"/org/freedesktop/secrets", "org.freedesktop.DBus.Properties.Get",
                                    "string:org.freedesktop.Secret.Service", "string:Collections"})) +
           "; the login keyring locked: " + replyValues(loginLockedReply()) +
           "; the editor's items, unlocked then locked: " +
           replyValues(secretsCall({"/org/freedesktop/secrets", "org.freedesktop.Secret.Service.SearchItems",
                                    "dict:string:string:service,Veltrano"}));
}

} // namespace VtEditorExportTest
