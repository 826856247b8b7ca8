// Where the capture inputs leave the recorder error file when their device fails (the error code, its
// description and what to do about it): the recorder program installs its writer at start-up; without
// one the error is only logged. Any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace KryCapture {

using RecorderErrorWriter = std::function<void(int64_t code, std::string const& localizedError,
                                               std::string const& localizedRecovery)>;

void setRecorderErrorWriter(RecorderErrorWriter writer);
void writeRecorderError(int64_t code, std::string const& localizedError,
                        std::string const& localizedRecovery);

} // namespace KryCapture
