// Every test program's last check: no window of a selection is left when the tests end (a window
// that outlives the application cannot be taken down cleanly).
#include "support/PickerTestSupport.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace ZonepickerTest {
namespace {

class LeftWindowsCheck : public ::testing::Environment {
public:
    void TearDown() override {
        if (QApplication::instance() == nullptr)
            return;
        deleteLeftWindows();
        for (QWidget* widget : QApplication::allWidgets())
            ADD_FAILURE() << "a widget is left: " << widget->metaObject()->className() << " "
                          << widget->windowTitle().toStdString() << " " << widget->geometry().width() << "x"
                          << widget->geometry().height() << " flags " << std::hex
                          << int(widget->windowFlags());
    }
};

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new LeftWindowsCheck);

} // namespace
} // namespace ZonepickerTest
