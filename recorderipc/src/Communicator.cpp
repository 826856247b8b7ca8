/*
 * Binds the interface's factory to the CSignals implementation, hiding it from callers.
 */
#include "recorderipc/Communicator.h"

#include "recorderipc/CSignals/Communicator.h"

namespace VtRecorderIPC {

std::unique_ptr<Communicator> Communicator::create() {
    return CSignals::Communicator::create();
}

} // namespace VtRecorderIPC
