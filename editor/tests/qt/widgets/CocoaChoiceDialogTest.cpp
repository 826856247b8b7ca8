// The platform's choice dialog: a message box over the active window, modal to that window, whose
// buttons answer by their place.
#include "editor/core/factories/Dialogs.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "qt/support/CocoaTestWidgets.h"
#include "qt/support/QtTestApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Seen {
    QString text;
    QString informative;
    std::vector<QString> buttons;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* parent = nullptr;
};

// Asks through the factory's dialog; once the box shows, notes what it shows and clicks the button
// of that title (none for an empty title: the box is closed instead, as the window's close button
// does).
int askAndAnswer(std::string const& first, std::string const& second, std::string const& third,
                 QString const& click, Seen& seen) {
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.text = box->text();
        seen.informative = box->informativeText();
        seen.modality = box->windowModality();
        seen.parent = box->parentWidget();
        for (QAbstractButton* button : box->buttons())
            seen.buttons.push_back(button->text());
        if (click.isEmpty()) {
            box->close();
            return;
        }
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == click)
                button->click();
        }
    });
    std::unique_ptr<VtEditor::ChoiceDialog> const dialog(
        VtEditor::CocoaWidgetFactory::instance().createChoiceDialog());
    return dialog->choose("Track Contains Media", "Do you want to delete this track?", first, second, third);
}

} // namespace

TEST(CocoaChoiceDialogTest, EachButtonAnswersItsPlaceAndTheBoxIsASheetOfTheActiveWindow) {
    VtEditorCocoaTest::qtApplication();
    QWidget window;
    window.resize(300, 200);
    window.show();
    struct Case {
        QString click;
        int answer;
    };
    // Closing the box answers as Cancel does.
    for (Case const& c : std::vector<Case>{{"Cancel", 0}, {"OK", 1}, {"", 0}}) {
        // The offscreen platform gives the activation back to no window when a box closes.
        QApplication::setActiveWindow(&window);
        Seen seen;
        EXPECT_EQ(askAndAnswer("Cancel", "OK", "", c.click, seen), c.answer) << c.click.toStdString();
        EXPECT_EQ(seen.text, "Track Contains Media");
        EXPECT_EQ(seen.informative, "Do you want to delete this track?");
        EXPECT_EQ(seen.buttons.size(), 2u) << "no third button";
        EXPECT_EQ(seen.modality, Qt::WindowModal);
        EXPECT_EQ(seen.parent, &window);
    }
}

TEST(CocoaChoiceDialogTest, ThreeButtonsAndAnEmptyFirstTitleReadingOK) {
    VtEditorCocoaTest::qtApplication();
    Seen seen;
    EXPECT_EQ(askAndAnswer("", "Keep", "Discard", "Discard", seen), 2);
    EXPECT_EQ(seen.buttons.size(), 3u);
}
