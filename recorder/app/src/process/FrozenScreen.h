// A still picture of the shared monitor for the editor's region selection on a Wayland session, where
// the editor cannot read the screen: the first picture of the recorder's own screen cast (so the
// choice the user gives there, and the restore token it leaves, serve the recording that follows),
// written as a binary PPM. Main thread, before the recorder's option table is read.
#pragma once

#include <ostream>
#include <string>

namespace VtRecorder {

class FrozenScreen {
public:
    // The option that asks for the picture, followed by the file to write.
    static constexpr char const* kOption = "--frozen-screen";
    // Writes the picture to path; answers the program's exit status, a reason on err when it fails.
    static int write(std::string const& path, std::ostream& err);
};

} // namespace VtRecorder
