/*
 * Counts the live scopes instead of keeping a flag, so that when scopes nest, the end of an inner
 * one leaves the mode on.
 */
#include "medialib/datatypes/ExecutingUpdateCommandsMode.h"

namespace VtMediaLib {

std::int32_t ExecutingUpdateCommandsMode::s_executingUpdateCommandsCount = 0;

ExecutingUpdateCommandsMode::ExecutingUpdateCommandsMode() {
    ++s_executingUpdateCommandsCount;
}

ExecutingUpdateCommandsMode::~ExecutingUpdateCommandsMode() {
    --s_executingUpdateCommandsCount;
}

bool ExecutingUpdateCommandsMode::isExecutingUpdateCommands() {
    return s_executingUpdateCommandsCount > 0;
}

} // namespace VtMediaLib
