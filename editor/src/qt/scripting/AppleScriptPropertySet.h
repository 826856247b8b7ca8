// One property set a script makes (Properties.Set), while its write runs: whatever steps the write's
// changes make are one step of the project's history, named in the Edit menu's words by what the
// property changes ("Opacity", "Canvas Size") unless the change names its own ("Rename Marker"); a set
// that leaves what a script can set of the object as it was leaves no step, so the project is no more
// edited than before; a write that fails leaves nothing. Made on the stack by the bus's Properties.Set; the
// changes the write makes find it through `current`. Main thread only.
#pragma once

#include <QString>
#include <memory>
#include <string>

namespace VtMediaLib {
class CommandHistoryState;
class Project;
} // namespace VtMediaLib

namespace VtEditor {

class AppleScriptPropertySet {
public:
    // A set of the property of the interface (without the "org.veltrano.Veltrano." prefix).
    AppleScriptPropertySet(QString const& interface, QString const& property);
    // Unless `finish` came first (the write threw), the write's steps are taken back.
    ~AppleScriptPropertySet();
    AppleScriptPropertySet(AppleScriptPropertySet const&) = delete;
    AppleScriptPropertySet& operator=(AppleScriptPropertySet const&) = delete;

    // The set whose write runs now; null outside one.
    static AppleScriptPropertySet* current();
    // The Edit menu's name for a step of the set ("Opacity").
    std::string const& stepName() const { return m_stepName; }
    // A change of the write begins on the project: the first one notes the history as it was before
    // the set, and the name it gives its steps.
    void changeBegins(std::shared_ptr<VtMediaLib::Project> const& project, std::string const& stepName);
    // After the write: its steps joined into one under the first change's name, or, when the object
    // reads as it did before (`unchanged`), taken back.
    void finish(bool unchanged);

    // What the Edit menu calls a set of the property: a name of its own where the property's words
    // would not say what changed ("Canvas Size" for a project's width), else its words ("Opacity").
    static std::string stepNameFor(QString const& interface, QString const& property);

private:
    void takeBack();

    std::string m_stepName;
    std::shared_ptr<VtMediaLib::Project> m_project;
    std::unique_ptr<VtMediaLib::CommandHistoryState> m_before;
    std::string m_firstStepName;
    bool m_finished = false;
    AppleScriptPropertySet* m_outer;
};

} // namespace VtEditor
