// Turns the text boxes of an opened project, an older kind of text clip, into text callouts with the
// same text, place, time, animation, effects, edge transitions, actions and markers. Run once by the
// editor right after the project is read, on the editing thread; every change goes through the
// project's commands. Keeps no state.
#pragma once

#include <memory>

namespace ZuMediaLib {

class ZuProject;

class TextBoxToTextCalloutConverter {
public:
    // An exception from a command ends the conversion; what ran before stays.
    static void convertTextBoxToTextCalloutWithProject(std::shared_ptr<ZuProject> const& project);
};

} // namespace ZuMediaLib
