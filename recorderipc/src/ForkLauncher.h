// The launcher behind Launcher::instance(): fork, then exec the program without
// a PATH search. Stateless; any thread may call it.
#pragma once

#include "recorderipc/Launcher.h"

namespace VtRecorderIPC {

class ForkLauncher : public Launcher {
public:
    ForkLauncher() = default;

    int launchProcess(const std::string& directory, const std::string& executableName,
                      const std::vector<std::string>& arguments) override;
};

} // namespace VtRecorderIPC
