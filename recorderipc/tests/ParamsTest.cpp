/*
 * Checks the fixed shared names and the one built from the login name.
 */
#include "recorderipc/Params.h"

#include "recorderipc/platform/LoginName.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using VtRecorderIPC::Params;

TEST(Params, QueueNameIsThePrefixFollowedByTheLoginName) {
    char login[256] = {};
    // getlogin_r can fail where no login terminal exists, as in a container or a service; the
    // expectation then falls back on LoginName, and the test checks only the prefix and the
    // joining.
    const std::string expectedUser = ::getlogin_r(login, sizeof login) == 0 && login[0] != '\0'
                                         ? std::string(login)
                                         : VtRecorderIPC::platform::LoginName::current();
    EXPECT_EQ(std::string(Params::toRecorderQueueName()), "Veltrano_To_Recorder_" + expectedUser);
}

TEST(Params, LoginNameIsNeverEmpty) {
    EXPECT_FALSE(VtRecorderIPC::platform::LoginName::current().empty());
}

TEST(Params, FixedNames) {
    EXPECT_STREQ(Params::messageQueueSemaphoreName(), "Veltrano_MQ_Semaphore");
    EXPECT_STREQ(Params::messageCounterName(), "Veltrano_Message_Counter");
}
