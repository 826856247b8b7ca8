// Asked by the command loop after "quit" whether the recorder may end: when the recording's files are
// final (the facade's stopping flag), or when nothing is being recorded. Sets exit code 30 after an
// abort. Main thread; does not own the facade.
#pragma once

#include "recorderipc/EventLoopExitCondition.h"

namespace RecorderLib {
class DezEzizezod;
}

namespace VtRecorder {

class FileFinishedExitCondition : public VtRecorderIPC::EventLoopExitCondition {
public:
    explicit FileFinishedExitCondition(RecorderLib::DezEzizezod& facade);

    bool canExit() override;

private:
    RecorderLib::DezEzizezod& m_facade;
};

} // namespace VtRecorder
