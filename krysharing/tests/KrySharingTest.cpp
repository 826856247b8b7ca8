// The sharing plug-ins' loader on real shared objects in bundle folders (accepted, refused with their
// code never loaded, another interface version), the profile view's notifications, and the saved
// profiles: read back, the last one of a plug-in replaced, nothing kept for one run written, 0600.
#include "fixtures/BinaryPlists.h"
#include "fixtures/MediaFixtures.h"
#include "krysharing/KrySharingPluginManager.h"
#include "krysharing/KrySharingProfileManager.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <dlfcn.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace KrySharing;

namespace {

// Gives each test its own data folder and a QApplication, which the plug-in's button needs. The
// members are built before the constructor's body runs, so the scratch path exists when the
// environment variable is set; a test makes its plug-in manager after that, and so finds the
// scratch folder as the user's data folder.
class KrySharingTest : public ::testing::Test {
protected:
    KrySharingTest() { ::setenv("XDG_DATA_HOME", scratch.path().c_str(), 1); }
    ~KrySharingTest() override { ::unsetenv("XDG_DATA_HOME"); }

    // Saves a profile, writes the bytes over the saved profiles file and loads it again: a file that
    // does not read leaves no profiles.
    void expectProfilesFileLoadsNoProfiles(std::string const& bytes) {
        fs::path const folder = scratch.path() / "Profiles";
        fs::create_directories(folder);
        KrySharingProfileManager manager;
        manager.setSettingsPathOnDisk(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
        manager.setProfile(KrySharingProfile::create({{"server", "one"}}), "com.example.good");
        // The save must succeed first: it shows that the folder and path work, so an empty result
        // below comes from the bytes and not from a wrong path.
        ASSERT_TRUE(manager.saveProfiles());
        std::ofstream(manager.settingsFile(), std::ios::binary | std::ios::trunc) << bytes;
        // The same manager still holds the profile it saved, so the empty result also proves that
        // a failed load drops what was in memory.
        manager.loadProfiles();
        EXPECT_TRUE(manager.profilesForIdentifier("com.example.good").empty());
    }

    // A bundle folder with its Info.plist (the entries given) and, when named, a copy of the code.
    fs::path makeBundle(std::string const& name, std::map<std::string, std::string> const& info,
                        std::string const& code = {}, std::string const& codeName = {}) {
        // The folder under the scratch path has to match the "Veltrano/Plugins" that the tests
        // pass to the manager.
        fs::path const bundle = scratch.path() / "Veltrano" / "Plugins" / (name + ".bundle");
        fs::create_directories(bundle);
        std::ofstream plist(bundle / "Info.plist");
        plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
        // Keys and values go into the XML unescaped, so a test must not pass text with "&" or "<".
        for (auto const& [key, value] : info)
            plist << "<key>" << key << "</key><string>" << value << "</string>";
        plist << "</dict></plist>\n";
        if (!code.empty())
            fs::copy_file(code, bundle / (codeName.empty() ? name + ".so" : codeName));
        return bundle;
    }
    static bool codeIsLoaded(fs::path const& path) {
        // RTLD_NOLOAD gives a handle only when the object is already in the process, so the
        // question itself loads nothing. A handle given adds a reference, which the dlclose
        // returns.
        void* const handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            ::dlclose(handle);
        return handle != nullptr;
    }

    VtMediaLibTest::ScratchFolder scratch;
    // QApplication keeps references to argc and argv, so both are members declared before it and
    // outlive it. The name is a writable array, and argv ends in a null pointer as main's does.
    int argc = 1;
    char name[16] = "KrySharingTest";
    char* argv[2] = {name, nullptr};
    QApplication application{argc, argv};
};

TEST_F(KrySharingTest, AcceptedBundlesServeTheirViewAndHandlerAndRefusedOnesNeverLoad) {
    // No "CFBundleExecutable" is given, so this bundle also covers the default name: makeBundle
    // copies the code to "Good.so", which is what the loader looks for.
    fs::path const good = makeBundle(
        "Good", {{"CFBundleIdentifier", "com.example.good"}, {"CFBundleHelpBookName", "Good Help"}},
        VT_TEST_PLUGIN);
    fs::path const nameless = makeBundle("Nameless", {}, VT_TEST_PLUGIN, "nameless-code.so");
    // Complete but for its version: the identifier and the code are there, so only the number its
    // code reports can get it refused.
    fs::path const old = makeBundle("Old", {{"CFBundleIdentifier", "com.example.old"}}, VT_OLD_TEST_PLUGIN);
    makeBundle("Codeless", {{"CFBundleIdentifier", "com.example.codeless"}});
    // A folder without the ".bundle" ending, which the loader has to pass over.
    fs::create_directories(scratch.path() / "Veltrano" / "Plugins" / "NotABundle");

    KrySharingPluginManager manager("Veltrano/Plugins");
    EXPECT_EQ(manager.pluginsFolder(), scratch.path() / "Veltrano" / "Plugins");
    manager.loadAllBundles();
    // The whole list is compared, so a refused bundle that was still registered would fail here.
    EXPECT_EQ(manager.identifiers(), std::vector<QString>{"com.example.good"});
    EXPECT_FALSE(codeIsLoaded(nameless / "nameless-code.so")) << "a bundle without identifier runs no code";
    EXPECT_TRUE(codeIsLoaded(good / "Good.so"));
    EXPECT_EQ(manager.profileViewControllerForIdentifier("com.example.old"), nullptr) << "another version";
    EXPECT_EQ(manager.shareHandlerForIdentifier("com.example.codeless"), nullptr);
    EXPECT_EQ(manager.infoValueForIdentifier("com.example.good", "CFBundleHelpBookName"), "Good Help");
    EXPECT_EQ(manager.bundlePathForIdentifier("com.example.good"), good);

    KrySharingProfileViewControllerProtocol* const view =
        manager.profileViewControllerForIdentifier("com.example.good");
    ASSERT_NE(view, nullptr);
    std::vector<std::string> heard;
    // The number returned is kept because removeObserver below needs it; the other observer stays
    // to the end, so its number is dropped.
    int const login = view->addObserver(VPLoginViewDidBecomeVisibleNotification,
                                        [&](KrySharingProfileViewControllerProtocol& from) {
                                            EXPECT_EQ(&from, view);
                                            heard.push_back("login");
                                        });
    view->addObserver(VPProfileViewDidBecomeVisibleNotification, [&](auto&) { heard.push_back("profile"); });
    auto* const button = dynamic_cast<QPushButton*>(view->prefsView());
    ASSERT_NE(button, nullptr);
    // The view starts signed out, so the first click posts the profile notification and the second
    // the login one. Once the login observer is removed, the third click is heard as "profile" and
    // the fourth by nobody, which leaves "profile", "login", "profile".
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    view->removeObserver(login);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(heard, (std::vector<std::string>{"profile", "login", "profile"}));

    // Writes each call into one string, so the comparison at the end checks the order of the calls
    // as well as their content.
    struct Delegate : KrySharingProgressDelegateProtocol {
        bool shareUpdateProgress(float progress, KrySharingProfilePtr const&, KrySharingCaptureInfo const&,
                                 std::int32_t, std::int32_t) override {
            said << "progress " << progress << ";";
            // True lets the handler go on; with false the test plug-in would stop before reporting
            // success.
            return true;
        }
        void shareCompletedSuccessfully(KrySharingProfilePtr const&, KrySharingCaptureInfo const&,
                                        QString const& message) override {
            said << message.toStdString();
        }
        void shareFailed(KrySharingProfilePtr const&, KrySharingCaptureInfo const&,
                         KrySharingError const&) override {
            said << "failed";
        }
        std::ostringstream said;
    } delegate;
    KrySharingCaptureInfo info;
    info.setTitle("Week 3");
    // The null profile is fine for this handler, which only hands it on to the delegate.
    manager.shareHandlerForIdentifier("com.example.good")->shareCapture(info, &delegate, nullptr);
    EXPECT_EQ(delegate.said.str(), "progress 0.5;Shared Week 3");
}

// No bundle is made here, so "Veltrano/Plugins" does not exist under the scratch folder; loading
// must come back without throwing and leave the manager empty.
TEST_F(KrySharingTest, AMissingFolderLoadsNothing) {
    KrySharingPluginManager manager("Veltrano/Plugins");
    manager.loadAllBundles();
    EXPECT_TRUE(manager.identifiers().empty());
    EXPECT_EQ(manager.profileViewControllerForIdentifier("com.example.good"), nullptr);
}

TEST_F(KrySharingTest, ProfilesAreSavedWithoutWhatIsKeptForOneRunAndReadBack) {
    fs::path const folder = scratch.path() / "Profiles";
    fs::create_directories(folder);
    KrySharingProfileManager manager;
    manager.setSettingsPathOnDisk(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
    // There is no file yet, as on a first run, so this load takes the early return for a file that
    // does not open.
    manager.loadProfiles();
    EXPECT_TRUE(manager.profilesForIdentifier("com.example.good").empty());

    auto const first = KrySharingProfile::create({{"server", "https://one.example"}});
    auto const second = KrySharingProfile::create();
    second->setValue("server", "https://127.0.0.1:8443");
    second->setValue("user", QString::fromUtf8("Zoë"));
    second->setValue("port", 8443);
    second->setValue("remember", true);
    second->setTransientValue("session", "secret-session-value");
    manager.setProfile(first, "com.example.good");
    // The list already holds the first profile, so this call replaces it. The file must then lack
    // "one.example", and the list read back must have one entry.
    manager.setProfile(second, "com.example.good");
    manager.setProfile(KrySharingProfile::create({{"server", "other"}}), "com.example.other");
    ASSERT_TRUE(manager.saveProfiles());

    std::ifstream in(manager.settingsFile());
    std::stringstream text;
    text << in.rdbuf();
    // The file is XML text, so a plain search would find the session value had it been written
    // under any key.
    EXPECT_EQ(text.str().find("secret-session-value"), std::string::npos);
    EXPECT_EQ(text.str().find("one.example"), std::string::npos) << "the last profile was replaced";
    struct stat status {};
    ASSERT_EQ(::stat(manager.settingsFile().c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also carries and leaves the permissions
    // alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // A second manager, so that what is checked below can only have come from the file.
    KrySharingProfileManager reread;
    reread.setSettingsPathOnDisk(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
    reread.loadProfiles();
    auto const profiles = reread.profilesForIdentifier("com.example.good");
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles.back()->value("user"), QString::fromUtf8("Zoë"));
    EXPECT_EQ(profiles.back()->value("server"), "https://127.0.0.1:8443");
    // The port comes back as an unsigned 64-bit number rather than the int that was set, so it is
    // compared through toInt().
    EXPECT_EQ(profiles.back()->settings().value("port").toInt(), 8443);
    EXPECT_EQ(profiles.back()->settings().value("remember").toBool(), true);
    EXPECT_EQ(profiles.back()->transientValue("session"), "");
    EXPECT_EQ(reread.profilesForIdentifier("com.example.other").size(), 1u);

    // The second manager holds two identifiers' profiles at this point, so the load has something
    // to clear when the text does not parse.
    std::ofstream(manager.settingsFile()) << "not a property list";
    reread.loadProfiles();
    EXPECT_TRUE(reread.profilesForIdentifier("com.example.good").empty());
}

// A damaged profiles file, as a fuzzed one had it: a binary list whose key holds U+0000, on which
// libplist aborts the program that walks the dictionary. It loads no profiles, as a file that does not
// read.
TEST_F(KrySharingTest, ABinaryProfilesFileWhoseKeyHoldsNulLoadsNoProfiles) {
    // {"com.\0xample": []}
    expectProfilesFileLoadsNoProfiles(VtMediaLibTest::binaryPlistOfOneEntry(
        VtMediaLibTest::asciiStringObject(std::string("com.\0xample", 12)), std::string(1, '\xa0')));
}

// The fuzzed list whose damaged offset table places a key holding U+0000 in the header loads no
// profiles either, where the last sound file's profiles stay out too.
TEST_F(KrySharingTest, AProfilesFileWhoseKeyIsReadFromTheHeaderLoadsNoProfiles) {
    // The helper saves a sound profile first, so this file replaces a good one under the same
    // manager.
    expectProfilesFileLoadsNoProfiles(VtMediaLibTest::fuzzedBinaryPlistWithNulInAKey());
}

} // namespace
