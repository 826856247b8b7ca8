#include "editor/qt/application/CocoaTerminateHandler.h"

#include "qt/support/QtTestApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <iostream>
#include <stdexcept>
#include <thread>

namespace {

// In the child of a death test: once the alert shows, say what it shows on standard error and close it.
void closeTheAlertWhenItShows() {
    QTimer::singleShot(10, [] {
        auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!alert) {
            closeTheAlertWhenItShows();
            return;
        }
        std::cerr << "alert " << alert->objectName().toStdString() << ": " << alert->text().toStdString()
                  << " / " << alert->informativeText().toStdString() << " / "
                  << alert->buttons().front()->text().toStdString() << std::endl;
        alert->buttons().front()->click();
    });
}

// In the child of a death test: the application with the handler installed, running the thrower from
// its event loop, as an editor's code runs. Never returns.
template <class Thrower> void throwFromTheEventLoop(Thrower thrower) {
    VtEditorCocoaTest::qtApplication();
    VtEditor::CocoaTerminateHandler::install();
    closeTheAlertWhenItShows();
    QTimer::singleShot(0, [thrower] {
        try {
            thrower();
        } catch (...) {
            std::terminate();
        }
    });
    QApplication::exec();
}

TEST(CocoaTerminateHandlerDeathTest, AnIntegerThrownEndsWithTheAlertAndStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        throwFromTheEventLoop([] { throw 42; }), ::testing::ExitedWithCode(1),
        "Non-standard exception caught, about to exit\\(1\\)\\.(.|\n)*alert UnexpectedErrorAlert: Unexpected "
        "Error / An unexpected error occurred\\.  Veltrano is terminating\\. / Close");
}

TEST(CocoaTerminateHandlerDeathTest, AStandardExceptionIsLoggedWithItsDemangledTypeAndText) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(throwFromTheEventLoop([] { throw std::out_of_range("index 7 past the end"); }),
                ::testing::ExitedWithCode(1),
                "Threw std::out_of_range exception:\nwhat\\(\\): index 7 past the end");
}

// Windows belong to the main thread: an exception ending another thread is logged and the process
// ends without an alert.
TEST(CocoaTerminateHandlerDeathTest, OffTheMainThreadItLogsAndEndsWithoutAnAlert) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            VtEditorCocoaTest::qtApplication();
            VtEditor::CocoaTerminateHandler::install();
            closeTheAlertWhenItShows();
            std::thread worker([] { throw std::runtime_error("worker failed"); });
            worker.join();
        },
        ::testing::ExitedWithCode(1),
        "Threw std::runtime_error exception:\nwhat\\(\\): worker failed(.|\n)*An unexpected error "
        "occurred\\.  "
        "Veltrano is terminating\\.\n$");
}

} // namespace
