#include "editor/qt/application/CocoaTerminateHandler.h"

#include "editor/core/util/Localizer.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "vtlog/Log.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

namespace VtEditor {

namespace {

// The type of the exception being handled, demangled; its raw name when it does not demangle.
std::string currentExceptionTypeName() {
    std::type_info const* type = abi::__cxa_current_exception_type();
    if (!type)
        return std::string();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type->name());
}

void logCurrentException() {
    std::exception_ptr const current = std::current_exception();
    if (!current)
        return;
    std::string const typeName = currentExceptionTypeName();
    try {
        std::rethrow_exception(current);
    } catch (std::exception const& exception) {
        VtLog::error("Threw ", typeName, " exception:\nwhat(): ", exception.what(), "\n");
    } catch (...) {
        VtLog::error("Non-standard exception caught, about to exit(1).");
    }
}

bool onMainThread() {
    QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// Tells the user that the editor ends (on the main thread of a widget application; elsewhere only the
// log says so) and ends the process with status 1.
[[noreturn]] void endWithAlert() {
    if (onMainThread() && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QMessageBox alert(QMessageBox::Critical,
                          QString::fromStdString(Localizer::localizeString("Unexpected Error", "")),
                          QString::fromStdString(Localizer::localizeString("Unexpected Error", "")));
        alert.setObjectName("UnexpectedErrorAlert");
        alert.setInformativeText("An unexpected error occurred.  Veltrano is terminating.");
        alert.addButton(QString::fromStdString(Localizer::localizeString("Close", "")),
                        QMessageBox::AcceptRole);
        // A drag in progress lets go of the mouse, so that the alert gets it.
        prepareAlert(alert);
        alert.exec();
    } else {
        VtLog::error("An unexpected error occurred.  Veltrano is terminating.");
    }
    std::_Exit(1);
}

} // namespace

void CocoaTerminateHandler::install() {
    std::set_terminate(&CocoaTerminateHandler::handle);
}

void CocoaTerminateHandler::handle() {
    logCurrentException();
    endWithAlert();
}

void CocoaTerminateHandler::handleUncaughtException(std::string const& reason, std::string const& userInfo) {
    VtLog::error("uncaught nsexception:\n  ", reason, "\n  [", userInfo);
    endWithAlert();
}

} // namespace VtEditor
