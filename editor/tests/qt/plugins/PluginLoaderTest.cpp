// The plug-in loader on real plug-in bundles: folders with an Info.plist and a shared object built for
// the tests, each accepted, or refused with its reason before its code runs (a class name the process
// has already refused before the code even loads), and told when plug-ins are unloaded.
#include "editor/qt/plugins/PluginLoader.h"

#include "editor/qt/plugins/ClassNameRegistry.h"
#include "qt/support/QtTestApplication.h"

#include <QTemporaryDir>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

using VtEditor::ClassNameRegistry;
using VtEditor::PluginLoader;

namespace fs = std::filesystem;

namespace {

// What the plug-in's code counted, read through its own functions; -1 while its code is not loaded.
struct PluginCalls {
    // Starting at -1 keeps "not loaded" apart from 0, "loaded but never called", so a check for at
    // most 0 accepts both and a check for exactly 0 proves the code is in memory.
    int initialized = -1;
    int terminated = -1;
    std::string bundlePath;
};

// Reads the counters out of the plug-in copy the loader itself mapped. It must not load anything,
// or the question whether the code is loaded would answer itself.
PluginCalls callsOfPluginAt(fs::path const& sharedObject) {
    PluginCalls calls;
    // RTLD_NOLOAD gives a handle only if this very file is already in the process. A handle
    // obtained this way still adds a reference, which the dlclose below gives back, so looking
    // does not keep a plug-in loaded.
    void* const code = ::dlopen(sharedObject.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!code)
        return calls;
    // The addresses are called as they are found, so a plug-in built for these tests has to export
    // all three VtTestPlugin_ functions.
    calls.initialized = reinterpret_cast<int (*)()>(::dlsym(code, "VtTestPlugin_initializeCalls"))();
    calls.terminated = reinterpret_cast<int (*)()>(::dlsym(code, "VtTestPlugin_terminateCalls"))();
    // The text belongs to the plug-in's code, so it is copied into the string before the handle is
    // closed.
    calls.bundlePath = reinterpret_cast<char const* (*)()>(::dlsym(code, "VtTestPlugin_bundlePath"))();
    ::dlclose(code);
    return calls;
}

// Each test gets its own scratch folder and registry. As makeBundle copies the shared object to a
// new path, each bundle is a separate file to the dynamic linker and its counters start afresh,
// even when two bundles come from the same built plug-in.
class PluginLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        // A fatal failure in SetUp keeps the test body from running, so no test writes bundles to
        // an invalid folder.
        ASSERT_TRUE(m_scratch.isValid());
    }

    // Only composes the path. The folder exists once makeBundle or a test has created it.
    fs::path folder() const { return fs::path(m_scratch.path().toStdString()) / "PlugIns"; }

    // A bundle "<name>.bundle" in the plug-ins folder with the built plug-in's code copied in as
    // "<name>.so", and an Info.plist naming the class (none when `className` is empty; no Info.plist at
    // all when `infoPlist` is false).
    fs::path makeBundle(std::string const& name, char const* builtPlugin, std::string const& className,
                        bool infoPlist = true) {
        fs::path const bundle = folder() / (name + ".bundle");
        // Creates the plug-ins folder as well when this is the first bundle, and accepts folders
        // that are already there.
        fs::create_directories(bundle);
        // A null `builtPlugin` leaves the bundle without code. copy_file throws when the target
        // exists, so a bundle name can be used with code only once per test.
        if (builtPlugin)
            fs::copy_file(builtPlugin, bundle / (name + ".so"));
        if (infoPlist) {
            // The stream is local to this block, so the file is flushed and closed before the
            // bundle is handed to a loader.
            std::ofstream info(bundle / "Info.plist");
            // Name and class go into the XML unescaped, so they must hold no markup characters.
            info << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                    "<plist version=\"1.0\"><dict><key>CFBundleName</key><string>"
                 << name << "</string>";
            if (!className.empty())
                info << "<key>NSPrincipalClass</key><string>" << className << "</string>";
            info << "</dict></plist>\n";
        }
        return bundle;
    }

    // Mirrors makeBundle's naming: ".../Good.bundle" has the stem "Good" and gives
    // ".../Good.bundle/Good.so".
    static fs::path codeOf(fs::path const& bundle) { return bundle / (bundle.stem().string() + ".so"); }

    // A new loader on each call, handed the fixture's registry rather than the process's, so names
    // taken in one test do not reach the next.
    PluginLoader loader() { return PluginLoader(folder(), QString(), m_classNames); }

    // The folder is deleted with the fixture. The loaders are locals of the test bodies and are
    // gone by then.
    QTemporaryDir m_scratch;
    ClassNameRegistry m_classNames;
};

TEST_F(PluginLoaderTest, AnAcceptedPluginIsGivenItsBundleAndToldAtEveryUnloading) {
    fs::path const bundle = makeBundle("Good", VT_TEST_PLUGIN_Accepting, "AcceptingTestPlugin");
    PluginLoader plugins = loader();
    plugins.loadPlugin(bundle);

    ASSERT_EQ(plugins.pluginClasses().size(), 1u);
    EXPECT_EQ(plugins.pluginClasses()[0].className(), "AcceptingTestPlugin");
    PluginCalls calls = callsOfPluginAt(codeOf(bundle));
    EXPECT_EQ(calls.initialized, 1);
    EXPECT_EQ(calls.terminated, 0);
    // Compared as paths, not as raw text, so a doubled separator would not matter.
    EXPECT_EQ(fs::path(calls.bundlePath), bundle);

    // Unloading tells it each time and keeps it accepted and loaded.
    plugins.unloadPlugins();
    plugins.unloadPlugins();
    // PluginCalls is a snapshot, so the counters have to be read again after the unloading.
    calls = callsOfPluginAt(codeOf(bundle));
    EXPECT_EQ(calls.terminated, 2);
    EXPECT_EQ(calls.initialized, 1);
    EXPECT_EQ(plugins.pluginClasses().size(), 1u);
}

// Runs each row with a bundle and a loader of its own. The rows follow the stages of loading:
// Info.plist, class name, shared object, exported functions, initialisation.
TEST_F(PluginLoaderTest, EachBadBundleIsRefusedWithItsReasonAndNeverTold) {
    struct Case {
        char const* name;
        char const* builtPlugin;
        std::string className;
        bool infoPlist;
        // Looked for as a part of the log, next to the bundle's path, so the wording around it may
        // change.
        char const* reason;
        // Whether the plug-in's code ran its initialisation.
        bool initialised;
    };
    // The exported functions' names are built from the class in Info.plist: "SomeOtherPlugin" asks
    // for SomeOtherPlugin_initializePlugin, which the accepting plug-in lacks. The partial plug-in
    // shows that a missing terminate function must be noticed before initialize is called, as its
    // row expects no initialisation.
    Case const cases[] = {
        {"NoInfo", VT_TEST_PLUGIN_Accepting, "AcceptingTestPlugin", false, "has no readable Info.plist",
         false},
        {"NoClass", VT_TEST_PLUGIN_Accepting, "", true, "names no NSPrincipalClass", false},
        {"BadName", VT_TEST_PLUGIN_Accepting, "Accepting TestPlugin", true, "is no valid class name", false},
        {"NoCode", nullptr, "AcceptingTestPlugin", true, "its code does not load", false},
        {"NoTerminate", VT_TEST_PLUGIN_Partial, "PartialTestPlugin", true,
         "its code exports no PartialTestPlugin_terminatePlugin", false},
        {"WrongClass", VT_TEST_PLUGIN_Accepting, "SomeOtherPlugin", true,
         "its code exports no SomeOtherPlugin_initializePlugin", false},
        {"NotReady", VT_TEST_PLUGIN_Refusing, "RefusingTestPlugin", true, "its initialisation answered no",
         true},
    };
    for (Case const& c : cases) {
        fs::path const bundle = makeBundle(c.name, c.builtPlugin, c.className, c.infoPlist);
        PluginLoader plugins = loader();
        // GoogleTest allows one stderr capture at a time, so each one is ended by
        // GetCapturedStderr before the next begins.
        testing::internal::CaptureStderr();
        plugins.loadPlugin(bundle);
        std::string const log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(plugins.pluginClasses().empty()) << c.name;
        EXPECT_NE(log.find(bundle.string()), std::string::npos) << c.name << ": " << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << c.name << ": " << log;
        // Unloading after the refusal proves that the loader does not tell a plug-in it turned
        // down.
        plugins.unloadPlugins();
        PluginCalls const calls = callsOfPluginAt(codeOf(bundle));
        // An exact 1 and 0 also require the refusing plug-in's code to be still loaded, since both
        // counts would otherwise be -1.
        if (c.initialised) {
            EXPECT_EQ(calls.initialized, 1) << c.name;
            EXPECT_EQ(calls.terminated, 0) << c.name;
        } else {
            // Either -1 or 0 passes: whether the refused code stays in memory is left open, only
            // its initialisation must not have run.
            EXPECT_LE(calls.initialized, 0) << c.name;
        }
    }

    // A path that is no folder at all.
    fs::create_directories(folder());
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is offered as a bundle.
    std::ofstream(folder() / "Flat.bundle") << "not a folder";
    PluginLoader plugins = loader();
    testing::internal::CaptureStderr();
    plugins.loadPlugin(folder() / "Flat.bundle");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("it is no bundle folder"), std::string::npos);
    EXPECT_TRUE(plugins.pluginClasses().empty());
}

TEST_F(PluginLoaderTest, AClassNameTheProcessHasIsRefusedWithTwoLinesBeforeItsCodeLoads) {
    fs::path const first = makeBundle("First", VT_TEST_PLUGIN_Accepting, "AcceptingTestPlugin");
    fs::path const second = makeBundle("Second", VT_TEST_PLUGIN_Accepting, "AcceptingTestPlugin");
    // Its code is the same as the others'. Only the class name, already held by a class of the
    // editor, gets it refused.
    fs::path const editorsOwn = makeBundle("Own", VT_TEST_PLUGIN_Accepting, "PluginLoader");
    PluginLoader plugins = loader();
    plugins.loadPlugin(first);
    for (fs::path const& refused : {second, editorsOwn}) {
        testing::internal::CaptureStderr();
        plugins.loadPlugin(refused);
        std::string const log = testing::internal::GetCapturedStderr();
        std::string const className = refused == second ? "AcceptingTestPlugin" : "PluginLoader";
        // The whole log is compared, so any further line on stderr fails the test: the class name
        // first, then the message.
        EXPECT_EQ(log, "Veltrano [error] " + className + "\nVeltrano [error] " +
                           PluginLoader::duplicateClassMessage + "\n");
        // Its code was never loaded.
        EXPECT_EQ(::dlopen(codeOf(refused).c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << refused;
    }
    ASSERT_EQ(plugins.pluginClasses().size(), 1u);
    plugins.unloadPlugins();
    // The refused namesakes must not disturb the plug-in that holds the name: it is told of the
    // unloading once.
    EXPECT_EQ(callsOfPluginAt(codeOf(first)).terminated, 1);

    // A class whose initialisation refused still holds its name: its code stays loaded.
    fs::path const notReady = makeBundle("NotReady", VT_TEST_PLUGIN_Refusing, "RefusingTestPlugin");
    fs::path const again = makeBundle("Again", VT_TEST_PLUGIN_Refusing, "RefusingTestPlugin");
    plugins.loadPlugin(notReady);
    testing::internal::CaptureStderr();
    plugins.loadPlugin(again);
    // Searches for the duplicate message, not the "answered no" of the first refusal, which tells
    // the two reasons apart.
    EXPECT_NE(testing::internal::GetCapturedStderr().find(PluginLoader::duplicateClassMessage),
              std::string::npos);
}

TEST_F(PluginLoaderTest, LoadingTriesEveryBundleOfTheFolderAndBuildsTheListsWithOrWithoutOne) {
    fs::path const good = makeBundle("Good", VT_TEST_PLUGIN_Accepting, "AcceptingTestPlugin");
    fs::path const refusing = makeBundle("NotReady", VT_TEST_PLUGIN_Refusing, "RefusingTestPlugin");
    // Not a bundle by its name: never tried.
    fs::path const other = folder() / "Other.plugin";
    fs::copy(good, other, fs::copy_options::recursive);
    // Renamed to match its folder, so code and Info.plist are in place and the folder's suffix is
    // what sets it apart from a bundle.
    fs::rename(other / "Good.so", other / "Other.so");
    std::ofstream(folder() / "notes.txt") << "notes";

    PluginLoader plugins = loader();
    testing::internal::CaptureStderr();
    plugins.loadPlugins();
    std::string const log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(plugins.pluginClasses().size(), 1u);
    EXPECT_EQ(plugins.pluginClasses()[0].className(), "AcceptingTestPlugin");
    // The refusing bundle was tried too, although it does not appear in the class list.
    EXPECT_EQ(callsOfPluginAt(codeOf(refusing)).initialized, 1);
    EXPECT_EQ(callsOfPluginAt(other / "Other.so").initialized, -1);
    EXPECT_EQ(log.find("notes.txt"), std::string::npos) << log;
    EXPECT_FALSE(plugins.actionDescriptors().empty());
    EXPECT_FALSE(plugins.videoEffectDescriptors().empty());

    // Without a plug-ins folder the lists are built all the same.
    PluginLoader none(fs::path(m_scratch.path().toStdString()) / "missing", QString(), m_classNames);
    none.loadPlugins();
    EXPECT_TRUE(none.pluginClasses().empty());
    // The two sizes agree only while the accepted test plug-in contributes no descriptors of its
    // own.
    EXPECT_EQ(none.actionDescriptors().size(), plugins.actionDescriptors().size());
    // An exact count, so adding or removing a transition means changing this number.
    EXPECT_EQ(none.transitionDescriptors().size(), 6u);
    EXPECT_EQ(none.audioEffectDescriptors().size(), plugins.audioEffectDescriptors().size());
    EXPECT_EQ(none.cursorEffectDescriptors().size(), plugins.cursorEffectDescriptors().size());
}

TEST(ClassNameRegistryTest, ThePlatformsClassesAndTheEditorsOwnAreKnown) {
    VtEditorCocoaTest::qtApplication();
    ClassNameRegistry const& process = ClassNameRegistry::processRegistry();
    for (char const* name : {"PluginLoader", "VeltranoZuAppDelegate", "EffectsDescriptor", "QObject"})
        EXPECT_TRUE(process.contains(name)) << name;
    // Begins with a test plug-in's name, so a lookup by prefix would be caught here.
    EXPECT_FALSE(process.contains("AcceptingTestPluginThatIsNot"));
    // Starting from no names shows that registering alone makes a name known.
    ClassNameRegistry empty(ClassNameRegistry::Contents::empty);
    EXPECT_FALSE(empty.contains("PluginLoader"));
    empty.registerClassName("PluginLoader");
    EXPECT_TRUE(empty.contains("PluginLoader"));
}

} // namespace
