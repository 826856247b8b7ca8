// The recorder's command line: the option table the editor's argument list is written against, and
// the parser that turns one command line into the recording's settings. Main thread, at start-up.
#pragma once

#include <boost/program_options/options_description.hpp>
#include <ostream>

namespace RecorderLib {
class RecorderSettings;
}

namespace VtRecorder {

class CommandLine {
public:
    // The table, captioned "Allowed options".
    static boost::program_options::options_description options();

    // Fills `settings` from the command line and registers the codec components it names. Answers false
    // when the program is to end at once ("help", whose listing goes to `out`). A command line the
    // parser refuses prints "exception.what() = " and the reason on `out`; what was stored before the
    // failure still applies. `commandLineMode` receives the value of "commandline"; without the option
    // it is 0 (the editor's call), or 1 for a -f path naming the bundle itself (a call by hand).
    static bool parse(int argc, char const* const* argv, RecorderLib::RecorderSettings& settings,
                      int& commandLineMode, std::ostream& out);
};

} // namespace VtRecorder
