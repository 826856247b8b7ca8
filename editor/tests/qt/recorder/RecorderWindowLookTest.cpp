// What the recorder window and its countdown show a user, as pixels of real widgets: the labels on the
// dark panel are drawn in the theme's light text, the region menu's first row a user can reach is a
// region, and the countdown's stop hint stays inside its picture.
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/recorder/CountdownWindow.h"
#include "editor/qt/recorder/RecorderWindowController.h"
#include "editor/qt/widgets/TogglePopup.h"
#include "qt/support/QtTestApplication.h"
#include "support/TestFolder.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace VtEditor;

namespace {

bool const kLookProgramSettings = (VtEditorCocoaTest::useProgramConfigFolder(), true);

void freshLookDefaults(std::string const& name) {
    ::setenv("XDG_CONFIG_HOME", KryCaptureTest::freshTestFolder("editor-recorder-look-" + name).c_str(), 1);
    UserDefaults& defaults = UserDefaults::standard();
    for (char const* key : {"ScreenRecordType", "RecordScreenFlag", "LastRegion", "RecentRegions",
                            "RecordCamFlag", "RecordMicFlag", "RecordSysAudioFlag"})
        defaults.removeObject(key);
}

// The lightest grey level among the pixels of the rectangle.
int lightestIn(QImage const& picture, QRect area) {
    int lightest = 0;
    area = area.intersected(picture.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            lightest = std::max(lightest, qGray(picture.pixel(x, y)));
    return lightest;
}

TEST(RecorderWindowLook, TheLabelsOnTheDarkPanelAreDrawnInTheThemesLightText) {
    VtEditorCocoaTest::qtApplication();
    freshLookDefaults("labels");
    RecorderWindowController::releaseSharedWindow();
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    window.setTypeOfScreenRecording(RecorderWindowController::CustomRegion);
    window.resize(320, 420);
    QImage const grabbed = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    struct Label {
        QWidget* widget;
        QString text;
    };
    for (Label const& label : {Label{window.zonepickerLabel(), window.zonepickerLabel()->text()},
                               Label{window.cameraSelectorLabel(), window.cameraSelectorLabel()->text()},
                               Label{window.recordSoundInputBox(), window.recordSoundInputBox()->text()},
                               Label{window.systemAudioButton(), window.systemAudioButton()->text()}}) {
        QRect const area(label.widget->mapTo(&window, QPoint(0, 0)), label.widget->size());
        // Text at grey 204 reaches near that level in its strokes; the panel's own pattern stays dark.
        EXPECT_GE(lightestIn(grabbed, area), 170) << label.text.toStdString();
    }
    EXPECT_EQ(window.zonepickerLabel()->text(), "Custom Region");
    RecorderWindowController::releaseSharedWindow();
}

TEST(RecorderWindowLook, TheRegionMenuStartsWithARegionAUserCanChoose) {
    VtEditorCocoaTest::qtApplication();
    freshLookDefaults("menu");
    RecorderWindowController::releaseSharedWindow();
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    window.setTypeOfScreenRecording(RecorderWindowController::CustomRegion);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.zonepickerWillDisplayTogglePopUp();
    QMenu* menu = window.zonepicker()->menu();
    for (QAction* item : menu->actions())
        EXPECT_FALSE(item->isEnabled() && !item->isSeparator() && item->text().trimmed().isEmpty())
            << "an empty row can be chosen";
    // The first row the keyboard reaches is the display: choosing it records the full screen.
    menu->popup(window.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_NE(menu->activeAction(), nullptr);
    EXPECT_FALSE(menu->activeAction()->text().isEmpty());
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 5000));
    EXPECT_EQ(window.typeOfScreenRecording(), RecorderWindowController::FullScreen);
    RecorderWindowController::releaseSharedWindow();
}

// The stop hint's letters (white, its key red) lie across the top of the countdown picture, inside
// its sides; before, at 29 pixels the line ran over both sides of the 340-pixel picture.
TEST(RecorderWindowLook, TheCountdownsStopHintFitsInsideItsPicture) {
    VtEditorCocoaTest::qtApplication();
    CountdownView view(QSize(900, 600), CountdownView::countdownImage(), nullptr);
    view.setScreenStatus(true, false, false, false);
    QImage picture(view.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    view.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    QRect const box = view.imageRect().toAlignedRect();
    auto const lettering = [](QRgb pixel) {
        QColor const colour(pixel);
        bool const white = colour.red() > 150 && colour.green() > 150 && colour.blue() > 150;
        bool const red = colour.red() > 150 && colour.green() < 90 && colour.blue() < 90;
        return white || red;
    };
    int inside = 0, outside = 0, red = 0;
    // The hint's band: from 20 pixels below the picture's top to the picture's upper third.
    for (int y = box.top() + 15; y < box.top() + box.height() / 3; ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (!lettering(picture.pixel(x, y)))
                continue;
            bool const within = x >= box.left() && x <= box.right();
            (within ? inside : outside) += 1;
            red += QColor(picture.pixel(x, y)).green() < 90 ? 1 : 0;
        }
    EXPECT_GT(inside, 200) << "the hint does not show";
    EXPECT_GT(red, 20) << "the key is not drawn in red";
    EXPECT_EQ(outside, 0) << "the hint runs over the picture's sides";
}

} // namespace
