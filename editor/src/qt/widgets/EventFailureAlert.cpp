#include "editor/qt/widgets/EventFailureAlert.h"

#include "editor/core/project/EditRollback.h"
#include "editor/core/util/Localizer.h"
#include "vtlog/Log.h"

#include <QMessageBox>
#include <QPushButton>
#include <exception>

namespace VtEditor {

char const* const EventFailureAlert::message = "Veltrano was unable to complete your operation.";
char const* const EventFailureAlert::closeButton = "Close";

namespace {

// Drags and releases continue their press; a drag and drop continues its entering.
EventFailureAlert::Gesture group(EventFailureAlert::Gesture gesture) {
    if (gesture == EventFailureAlert::Gesture::drag)
        return EventFailureAlert::Gesture::press;
    if (gesture == EventFailureAlert::Gesture::dropEntered)
        return EventFailureAlert::Gesture::drop;
    return gesture;
}

struct GestureState {
    EventFailureAlert::Gesture current = EventFailureAlert::Gesture::press;
    bool alerted = false;
};

GestureState& state() {
    static GestureState gestureState;
    return gestureState;
}

void begin(EventFailureAlert::Gesture gesture) {
    GestureState& s = state();
    EventFailureAlert::Gesture const kind = group(gesture);
    bool const fresh = gesture == EventFailureAlert::Gesture::press ||
                       gesture == EventFailureAlert::Gesture::menu ||
                       gesture == EventFailureAlert::Gesture::dropEntered || kind != s.current;
    s.current = kind;
    if (fresh)
        s.alerted = false;
}

// Not modal: the alert must not run a nested event loop inside the handler that failed, and the
// gesture under way goes on (its later failures show nothing more).
void showAlert() {
    auto* alert = new QMessageBox(QMessageBox::Warning, QStringLiteral("Veltrano"),
                                  QString::fromStdString(Localizer::localizeString(
                                      EventFailureAlert::message, "An operation on the timeline failed")));
    alert->setObjectName(QStringLiteral("operationFailureAlert"));
    alert->addButton(QString::fromStdString(Localizer::localizeString(EventFailureAlert::closeButton,
                                                                      "Button closing an error alert")),
                     QMessageBox::AcceptRole);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::NonModal);
    alert->show();
}

void report(char const* where, char const* what) {
    VtLog::error("CocoaWidgetView ", where, ": exception: ", what);
    GestureState& s = state();
    if (s.alerted)
        return;
    s.alerted = true;
    showAlert();
}

} // namespace

bool EventFailureAlert::run(Gesture gesture, char const* where, std::function<void()> const& body) {
    begin(gesture);
    // What the handler's edits began before it failed is taken back with it.
    EditRollback::Scope edit;
    try {
        body();
        return true;
    } catch (std::exception const& e) {
        edit.rollBack();
        report(where, e.what());
    } catch (...) {
        // Qt cannot unwind through its event dispatch: whatever the core threw stops here.
        edit.rollBack();
        report(where, "an exception of unknown type");
    }
    return false;
}

} // namespace VtEditor
