// The View menu's switches of names, thumbnails and waveforms: each flips its application-wide
// default, announces it to the clip views of every window, keeps its menu item's check mark and is
// enabled only over a project window.
#include "editor/qt/application/TimelineViewFlags.h"

#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/util/DefaultNotificationCenter.h"
#include "qt/support/QtTestApplication.h"

#include <QAction>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

using VtEditor::DefaultNotificationCenter;
using VtEditor::NamesHider;
using VtEditor::ThumbnailHider;
using VtEditor::UserDefaults;
using VtEditor::VeltranoZuPrefs;
using VtEditor::WaveformHider;

namespace {

// The process's shared prefs, on a configuration folder of the test's own.
VeltranoZuPrefs& sharedPrefs() {
    // The folder is put in place before the shared prefs are asked for, so that the prefs' first
    // use in a test already finds it.
    VtEditorCocoaTest::useProgramConfigFolder();
    return VeltranoZuPrefs::sharedPrefs();
}

// What the clip views of one window hear.
struct ClipViews {
    // The observer captures this object's address, so a ClipViews must stay where it was built. A
    // copy would keep counting in the original and remove the same id a second time.
    explicit ClipViews(QString const& name) {
        // A nullptr object means no filter on the sender: the post is heard whichever window it
        // carries.
        id = DefaultNotificationCenter::instance().addObserver(name, nullptr, [this](void const* object) {
            ++heard;
            from = object;
        });
    }
    ~ClipViews() { DefaultNotificationCenter::instance().removeObserver(id); }
    int id;
    int heard = 0;
    // The object of the last post heard, kept only to compare addresses.
    void const* from = nullptr;
};

class TimelineViewFlagsTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp, and GoogleTest then skips the test body, so no test runs
    // with null prefs.
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        ASSERT_TRUE(m_folder.isValid());
        m_defaults = std::make_unique<UserDefaults>(m_folder.path() + "/Veltrano.conf");
        // The empty Environment keeps the registered defaults independent of the machine's screen
        // and sound devices.
        m_prefs = std::make_unique<VeltranoZuPrefs>(*m_defaults, VeltranoZuPrefs::Environment{});
    }

    // Members are destroyed in reverse order: the prefs first, then the defaults they were built
    // on, and the folder with its file last.
    QTemporaryDir m_folder;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<VeltranoZuPrefs> m_prefs;
};

} // namespace

TEST_F(TimelineViewFlagsTest, HidingNamesInOneWindowReachesTheClipViewsOfEveryWindow) {
    QWidget first;
    QWidget second;
    ClipViews firstViews("hideNames");
    ClipViews secondViews("hideNames");
    ClipViews shown("showNames");
    QAction item("Show Clip Names");
    NamesHider hider(m_prefs.get());
    hider.setMenuItem(&item);
    // No toggle has happened yet, so the check mark comes from setMenuItem itself, which takes
    // over the registered true.
    EXPECT_TRUE(item.isChecked());

    hider.toggleWindow(&first);
    EXPECT_EQ(firstViews.heard, 1);
    EXPECT_EQ(secondViews.heard, 1);
    EXPECT_EQ(secondViews.from, &first) << "posted with the window as object";
    EXPECT_EQ(shown.heard, 0);
    EXPECT_FALSE(m_prefs->displayNames());
    EXPECT_FALSE(item.isChecked());

    // The other window toggles the same flag. It was false after the first toggle, so this one
    // shows the names again instead of hiding them a second time.
    hider.toggleWindow(&second);
    EXPECT_EQ(shown.heard, 1);
    EXPECT_TRUE(m_prefs->displayNames());
    EXPECT_TRUE(item.isChecked());
}

TEST_F(TimelineViewFlagsTest, EachSwitchPostsItsOwnNamesAndStoresItsOwnFlag) {
    QWidget window;
    ClipViews hideThumbnail("hideThumbnail");
    ClipViews showThumbnail("showThumbnail");
    ThumbnailHider thumbnails(m_prefs.get());
    thumbnails.toggleWindow(&window);
    EXPECT_EQ(hideThumbnail.heard, 1);
    EXPECT_FALSE(m_prefs->displayThumbnails());
    EXPECT_TRUE(m_prefs->displayNames()) << "names untouched";
    thumbnails.toggleWindow(&window);
    EXPECT_EQ(showThumbnail.heard, 1);
    EXPECT_TRUE(m_prefs->displayThumbnails());
    // The flag is written through at once.
    UserDefaults reread(m_defaults->filePath());
    // The second toggle stored true, which equals the registered default. Reading the value would
    // prove nothing, so the test asks a fresh UserDefaults whether a stored value exists.
    EXPECT_TRUE(reread.hasStoredValue("DisplayThumbnail"));
}

TEST_F(TimelineViewFlagsTest, AWaveformReceiverReadsTheNewValueWhileHandlingTheNotification) {
    VeltranoZuPrefs& shared = sharedPrefs();
    // The shared prefs outlive a single test, so the flag is set explicitly: the first toggle must
    // start from visible to post hideWaveform.
    shared.setDisplayWaveform(true);
    QWidget window;
    // Starts true, so a false at the end proves both that the observer ran and that the flag had
    // already changed when it did.
    bool readWhileHiding = true;
    int const id =
        DefaultNotificationCenter::instance().addObserver("hideWaveform", nullptr, [&](void const*) {
            readWhileHiding = WaveformHider::areWaveformsVisible();
        });
    // Without prefs of its own the hider works on the shared ones, the same that the static
    // areWaveformsVisible() reads.
    WaveformHider hider;
    hider.toggleWindow(&window);
    // The lambda refers to locals of this test, so it has to be removed before they go out of
    // scope.
    DefaultNotificationCenter::instance().removeObserver(id);
    EXPECT_FALSE(readWhileHiding);
    EXPECT_FALSE(WaveformHider::areWaveformsVisible());
    hider.toggleWindow(&window);
    EXPECT_TRUE(WaveformHider::areWaveformsVisible());
}

TEST_F(TimelineViewFlagsTest, TheCheckMarkShowsTheStoredFlagAtLaunch) {
    m_prefs->setDisplayNames(false);
    m_prefs->setDisplayWaveform(false);
    // A second UserDefaults on the same path stands for the next launch: it knows only what the
    // two setters wrote to the file.
    UserDefaults relaunched(m_defaults->filePath());
    VeltranoZuPrefs prefs(relaunched, VeltranoZuPrefs::Environment{});
    QAction names;
    QAction thumbnails;
    QAction waveforms;
    NamesHider namesHider(&prefs);
    ThumbnailHider thumbnailHider(&prefs);
    WaveformHider waveformHider(&prefs);
    namesHider.setMenuItem(&names);
    thumbnailHider.setMenuItem(&thumbnails);
    waveformHider.setMenuItem(&waveforms);
    EXPECT_FALSE(names.isChecked());
    // A new QAction is neither checkable nor checked, so this true is the one that shows
    // setMenuItem at work; the two false results would hold for an untouched action too.
    EXPECT_TRUE(thumbnails.isChecked());
    EXPECT_FALSE(waveforms.isChecked());
}

TEST_F(TimelineViewFlagsTest, TheCommandsAreEnabledOnlyOverAProjectWindow) {
    QWidget recorder;
    QWidget project;
    QWidget* front = nullptr;
    QAction item;
    NamesHider hider(m_prefs.get());
    // The lambda captures front by reference, so the assignments below change what the hider sees
    // as the main window.
    hider.setMainWindowSource([&] { return front; });
    hider.setProjectWindowTest([&](QWidget const* window) { return window == &project; });
    EXPECT_FALSE(hider.validateMenuItem(&item)) << "no main window";
    front = &recorder;
    EXPECT_FALSE(hider.validateMenuItem(&item));
    front = &project;
    EXPECT_TRUE(hider.validateMenuItem(&item));

    ClipViews hidden("hideNames");
    hider.menuPressed();
    EXPECT_EQ(hidden.from, &project) << "the menu acts on the main window";
    // By default only the project window class counts.
    NamesHider plain(m_prefs.get());
    // A plain QWidget is refused here although it is the main window, because no project window
    // test was set on this hider.
    plain.setMainWindowSource([&] { return &project; });
    EXPECT_FALSE(plain.validateMenuItem(&item));
}
