/*
 * Checks that the Qt factory can be installed as the one editor object factory, and that what it
 * makes is of the Qt kinds. Installation goes through a process-wide pointer, which must be
 * cleared before another factory can be set, so the first test holds it in a guard object. The
 * other tests call the factory directly and need no installation. The Qt application is created
 * first in each test.
 */
#include "editor/qt/factories/CocoaEditorObjectFactory.h"

#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/qt/application/CocoaTimer.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/preview/CocoaPreviewVisualMedia.h"
#include "qt/support/QtTestApplication.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

using VtEditor::CocoaEditorObjectFactory;
using VtEditor::EditorObjectFactory;

namespace {

// The program installs the factory once; tests of this program uninstall it after each test.
struct Installed {
    Installed() { EditorObjectFactory::setInstance(&CocoaEditorObjectFactory::instance()); }
    // Runs also when an assertion leaves the test early, so the next installation in this process
    // does not throw.
    ~Installed() { EditorObjectFactory::setInstance(nullptr); }
};

TEST(CocoaEditorObjectFactoryTest, OneFactoryPerProcessAndNoSecondInstallation) {
    VtEditorCocoaTest::qtApplication();
    EXPECT_EQ(&CocoaEditorObjectFactory::instance(), &CocoaEditorObjectFactory::instance());
    Installed installed;
    EXPECT_EQ(EditorObjectFactory::instance(), &CocoaEditorObjectFactory::instance());
    VtEditorTest::TestEditorObjectFactory other;
    try {
        // Must throw while the first factory is installed; the check after the catch shows that
        // the refused call did not replace it.
        EditorObjectFactory::setInstance(&other);
        FAIL() << "a second factory was installed";
    } catch (std::runtime_error const& error) {
        EXPECT_EQ(std::string(error.what()), "EditorObjectFactory already instantiated");
    }
    EXPECT_EQ(EditorObjectFactory::instance(), &CocoaEditorObjectFactory::instance());
}

TEST(CocoaEditorObjectFactoryTest, TimersAreNewQtTimersAndTheWidgetFactoryIsTheQtOne) {
    VtEditorCocoaTest::qtApplication();
    CocoaEditorObjectFactory& factory = CocoaEditorObjectFactory::instance();
    int firstFired = 0;
    // The caller owns the returned timer, hence the unique_ptr.
    std::unique_ptr<VtEditor::Timer> first(factory.createTimer(
        0.01, [&](VtEditor::Timer*) { ++firstFired; }, nullptr));
    std::unique_ptr<VtEditor::Timer> second(factory.createTimer(
        0.01, [](VtEditor::Timer*) {}, nullptr));
    ASSERT_TRUE(dynamic_cast<VtEditor::CocoaTimer*>(first.get()));
    ASSERT_NE(first.get(), second.get());
    // Starting one timer must leave the other stopped, which shows that they share no state.
    first->start();
    EXPECT_TRUE(first->isRunning());
    EXPECT_FALSE(second->isRunning());

    EXPECT_EQ(factory.widgetFactory(), &VtEditor::CocoaWidgetFactory::instance());
    EXPECT_EQ(factory.widgetFactory(), factory.widgetFactory());
    // Without a clip there is no view, and no exception.
    EXPECT_EQ(factory.createPreviewMedia(nullptr), nullptr);
}

// The canvas works with the pictures of clips: a movie clip gets its preview view, a sound clip none.
TEST(CocoaEditorObjectFactoryTest, PreviewMediaAreMadeForVisualClipsOnly) {
    VtEditorCocoaTest::qtApplication();
    VtEditorTest::EditorProject project;
    // Two tracks: the movie goes on track 0 and the sound on track 1, both from tick 0 with a
    // length of 30.
    project.addUnifiedMixer(2);
    auto const movie = project.placeOnUnified(VtTest::ClipKind::Video, 0, 0, 30);
    auto const sound = project.placeOnUnified(VtTest::ClipKind::Audio, 1, 0, 30);
    CocoaEditorObjectFactory& factory = CocoaEditorObjectFactory::instance();
    auto const view = factory.createPreviewMedia(movie);
    ASSERT_TRUE(std::dynamic_pointer_cast<VtEditor::CocoaPreviewVisualMedia>(view));
    // A new view is made per call. The first one is still held here, so the second cannot have the
    // same address by chance.
    EXPECT_NE(factory.createPreviewMedia(movie), view);
    EXPECT_EQ(factory.createPreviewMedia(sound), nullptr);
}

} // namespace
