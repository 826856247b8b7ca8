#include "recorderipc/internal/ChannelNames.h"

#include "recorderipc/platform/LoginName.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using VtRecorderIPC::internal::ChannelNames;

// Sets the environment's suffix for one test and puts back what was there.
class EnvironmentSuffix {
public:
    explicit EnvironmentSuffix(char const* value) {
        if (char const* before = std::getenv(kName))
            m_before = before;
        if (value)
            ::setenv(kName, value, 1);
        else
            ::unsetenv(kName);
    }
    ~EnvironmentSuffix() {
        if (m_before)
            ::setenv(kName, m_before->c_str(), 1);
        else
            ::unsetenv(kName);
    }
    EnvironmentSuffix(EnvironmentSuffix const&) = delete;
    EnvironmentSuffix& operator=(EnvironmentSuffix const&) = delete;

private:
    static constexpr char const* kName = "VT_RECORDER_CHANNEL_SUFFIX";
    std::optional<std::string> m_before;
};

struct Case {
    char const* value;
    std::string suffix;
};

// An editor and its recorders started with the same suffix share a channel apart from other editors
// of the user; a value that could leave the shared memory's flat namespace, or run long, is not used.
TEST(ChannelNames, TheEnvironmentsSuffixKeepsOneEditorsChannelApart) {
    std::string const queue = "Veltrano_To_Recorder_" + VtRecorderIPC::platform::LoginName::current();
    for (Case const& c : {Case{nullptr, ""}, Case{"", ""}, Case{"_roads-2", "_roads-2"}, Case{"../etc", ""},
                          Case{"a/b", ""}, Case{"with space", ""},
                          Case{"x123456789x123456789x123456789x123456789x123456789x123456789abcde", ""}}) {
        EnvironmentSuffix const set(c.value);
        EXPECT_EQ(ChannelNames::commandQueue(), queue + c.suffix) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(ChannelNames::counter(), "Veltrano_MQ_Semaphore" + c.suffix);
    }
}

// A suffix the process sets for itself comes before the environment's.
TEST(ChannelNames, TheProcesssOwnSuffixComesFirst) {
    EnvironmentSuffix const set("_fromEnvironment");
    ChannelNames::setSuffixForTesting("_own");
    EXPECT_EQ(ChannelNames::counter(), "Veltrano_MQ_Semaphore_own");
    ChannelNames::setSuffixForTesting("");
    EXPECT_EQ(ChannelNames::counter(), "Veltrano_MQ_Semaphore_fromEnvironment");
}

} // namespace
