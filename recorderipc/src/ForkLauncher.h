// The launcher behind Launcher::instance(): fork, then exec the program without
// a PATH search. Stateless; any thread may call it.
#pragma once

#include "recorderipc/Launcher.h"

namespace VtRecorderIPC {

class ForkLauncher : public Launcher {
public:
    ForkLauncher() = default;

    int launchProcess(std::string const& directory, std::string const& executableName,
                      std::vector<std::string> const& arguments) override;
};

} // namespace VtRecorderIPC
