/*
 * Tests how a bundle's paths are built from the settings, and how its folder is made and removed
 * on disk. A bundle works on a pointer to settings, which may be null, so the settings must
 * outlive it. The disk tests each use a fresh folder of their own.
 */
#include "facade/RecordingBundle.h"

#include "settings/RecorderSettings.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace RecorderLib;
namespace fs = std::filesystem;

namespace {

TEST(RecordingBundleTest, PathsJoinTheFolderFormTexts) {
    RecorderSettings settings;
    // The backslash becomes a slash and both parts gain a final one, so plain joining gives
    // "/out/recordings/" + "Rec 1.vlrec/" + "screen.mov".
    settings.setOutputFolder("/out\\recordings");
    settings.setLumrecFileName("Rec 1.vlrec");
    RecordingBundle const bundle(&settings);
    EXPECT_EQ(bundle.folder().str(), "/out/recordings/Rec 1.vlrec/");
    EXPECT_EQ(bundle.filePath(RecordingBundle::ScreenFileName).str(),
              "/out/recordings/Rec 1.vlrec/screen.mov");
    EXPECT_EQ(bundle.filePath(RecordingBundle::CameraFileName).str(),
              "/out/recordings/Rec 1.vlrec/camera.mov");
    // Without settings the paths are empty, and create reports failure.
    RecordingBundle const none(nullptr);
    EXPECT_TRUE(none.folder().empty());
    EXPECT_TRUE(none.filePath("screen.mov").empty());
    EXPECT_FALSE(none.create());
}

TEST(RecordingBundleTest, CreatesMissingParentsWithOpenPermissions) {
    fs::path const root = KryCaptureTest::freshTestFolder("bundle-create");
    RecorderSettings settings;
    settings.setOutputFolder((root / "a" / "b").string());
    settings.setLumrecFileName("rec.vlrec");
    // The process mask would take permission bits away from new folders. It is put back before the
    // first assertion, so a failing test cannot leave it changed for the others.
    mode_t const previous = ::umask(0);
    bool const created = RecordingBundle(&settings).create();
    ::umask(previous);
    ASSERT_TRUE(created);
    for (fs::path const& folder : {root / "a", root / "a" / "b", root / "a" / "b" / "rec.vlrec"}) {
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::all) << folder;
    }
    EXPECT_TRUE(RecordingBundle(&settings).create()) << "an existing bundle folder is fine";
}

TEST(RecordingBundleTest, RefusesAFolderItCannotMake) {
    fs::path const root = KryCaptureTest::freshTestFolder("bundle-refused");
    // A regular file stands where the parent folder should be, so nothing can be created below it.
    std::ofstream(root / "file") << "x";
    RecorderSettings settings;
    settings.setOutputFolder((root / "file").string());
    settings.setLumrecFileName("rec.vlrec");
    EXPECT_FALSE(RecordingBundle(&settings).create());
}

TEST(RecordingBundleTest, RemovesMoviesAndTheWholeFolder) {
    fs::path const root = KryCaptureTest::freshTestFolder("bundle-remove");
    RecorderSettings settings;
    settings.setOutputFolder(root.string());
    settings.setLumrecFileName("rec.vlrec");
    RecordingBundle const bundle(&settings);
    ASSERT_TRUE(bundle.create());
    string const screen = bundle.filePath(RecordingBundle::ScreenFileName);
    std::ofstream(screen.str()) << "movie";
    // This file is not passed to removeOutputs by name; it must go with the folder. The camera
    // movie was never written, and its absence must not stop the removal.
    std::ofstream(bundle.filePath("cursorlocation.dat").str()) << "data";
    bundle.removeOutputs(screen, bundle.filePath(RecordingBundle::CameraFileName));
    EXPECT_FALSE(fs::exists(bundle.folder().str()));
    // Removal ends at the bundle; the output folder around it stays.
    EXPECT_TRUE(fs::exists(root));
    bundle.removeOutputs(screen, string()); // nothing left: nothing happens
}

} // namespace
