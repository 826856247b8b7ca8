/*
 * Forwards each question to the prefs object that prefs() picks and keeps no copy of the answer.
 */
#include "editor/qt/application/CocoaPreferences.h"

#include "editor/qt/application/VeltranoZuPrefs.h"

namespace VtEditor {

// Null, as the default constructor leaves it, means the shared object, looked up at each call. A
// given object is not owned and must outlive this one.
VeltranoZuPrefs& CocoaPreferences::prefs() const {
    return m_prefs ? *m_prefs : VeltranoZuPrefs::sharedPrefs();
}

double CocoaPreferences::imageDuration() const {
    return prefs().imageDuration();
}
double CocoaPreferences::effectDuration() const {
    return prefs().effectDuration();
}
double CocoaPreferences::transitionDuration() const {
    return prefs().transitionDuration();
}
double CocoaPreferences::calloutDuration() const {
    return prefs().calloutDuration();
}
double CocoaPreferences::captionDuration() const {
    return prefs().captionDuration();
}
double CocoaPreferences::actionDuration() const {
    return prefs().actionDuration();
}
int CocoaPreferences::selectionTypeSelectedAfterSplit() const {
    return prefs().selectionTypeAfterSplit();
}

} // namespace VtEditor
