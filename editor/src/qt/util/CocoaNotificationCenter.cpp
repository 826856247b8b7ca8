/*
 * Posting converts the name from UTF-8 and passes it to the shared default centre; registering
 * here stores nothing.
 */
#include "editor/qt/util/CocoaNotificationCenter.h"

#include "editor/qt/util/DefaultNotificationCenter.h"

namespace VtEditor {

void CocoaNotificationCenter::postNotification(std::string const& name) {
    DefaultNotificationCenter::instance().post(QString::fromStdString(name));
}

void CocoaNotificationCenter::registerForNotification(std::string const&, std::function<void()>) {}

} // namespace VtEditor
