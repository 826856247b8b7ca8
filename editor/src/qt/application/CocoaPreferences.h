// The core's editing defaults over the application's defaults: each answer is read from the shared
// VeltranoZuPrefs (or the one given) when asked. Holds no state of its own; main thread only.
#pragma once

#include "editor/core/factories/Preferences.h"

namespace VtEditor {

class VeltranoZuPrefs;

class CocoaPreferences : public Preferences {
public:
    // Reads the shared prefs.
    CocoaPreferences() = default;
    explicit CocoaPreferences(VeltranoZuPrefs& prefs) : m_prefs(&prefs) {}

    double imageDuration() const override;
    double effectDuration() const override;
    double transitionDuration() const override;
    double calloutDuration() const override;
    double captionDuration() const override;
    double actionDuration() const override;
    int selectionTypeSelectedAfterSplit() const override;

private:
    VeltranoZuPrefs& prefs() const;

    VeltranoZuPrefs* m_prefs = nullptr;
};

} // namespace VtEditor
