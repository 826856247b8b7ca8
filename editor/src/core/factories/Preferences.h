// The user's preferences the core reads: default lengths (in seconds) of new items of each kind, and
// what is selected after a split. Implemented by the platform over its settings store; one per
// process, from the editor-object factory; main thread only.
#pragma once

namespace VtEditor {

class Preferences {
public:
    virtual ~Preferences() = default;

    virtual double imageDuration() const = 0;
    virtual double effectDuration() const = 0;
    virtual double transitionDuration() const = 0;
    virtual double calloutDuration() const = 0;
    virtual double captionDuration() const = 0;
    virtual double actionDuration() const = 0;
    virtual int selectionTypeSelectedAfterSplit() const = 0;
};

} // namespace VtEditor
