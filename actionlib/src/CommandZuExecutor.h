// The one operation through which the value enforcers and the action refresher queue their
// follow-up update commands; they run when the outermost command closes. The extended project
// implements it.
#pragma once

#include <memory>

namespace ZuMediaLib {

class ZuUpdateCommand;

class CommandZuExecutor {
public:
    virtual ~CommandZuExecutor() = default;
    virtual bool zuUpdate(std::shared_ptr<ZuUpdateCommand> command) = 0;
};

} // namespace ZuMediaLib
