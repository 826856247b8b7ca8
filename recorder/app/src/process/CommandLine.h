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

    enum class Outcome {
        // The settings are filled: the recorder runs.
        record,
        // "help": the listing went to `out`; the program ends with status 0.
        end,
        // The command line cannot be recorded as given: the reason went to `out`, nothing is recorded.
        refused,
    };

    // Fills `settings` from the command line and registers the codec components it names. A command
    // line the parser cannot read, a value out of its range and, for a recording by hand, a -f path that
    // names no bundle are refused with one line saying why. `commandLineMode` receives the value of
    // "commandline"; without the option it is 0 (the editor's call), or 1 for a -f path naming the
    // bundle itself (a call by hand).
    static Outcome parse(int argc, char const* const* argv, RecorderLib::RecorderSettings& settings,
                         int& commandLineMode, std::ostream& out);

private:
    // Options the editor's argument list uses that the listing does not show: the switch of the
    // editor's screen codec (a recording by hand always has it) and the editor's long names of -b and
    // -n.
    static boost::program_options::options_description editorOptions();
};

} // namespace VtRecorder
