#include "recorderipc/Boost/Communicator.h"

#include "recorderipc/internal/ChannelNames.h"
#include "recorderipc/internal/MessageCounter.h"
#include "support/ChannelFixture.h"

#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/ipc/message_queue.hpp>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace VtRecorderIPC;
using namespace VtRecorderIPCTest;
namespace bip = boost::interprocess;
using internal::ChannelNames;
using internal::MessageCounter;

TEST(BoostCommunicator, CreatesThePrivateQueueAndAZeroCounter) {
    PrivateChannelNames names;
    std::unique_ptr<Boost::Communicator> communicator = Boost::Communicator::create();
    EXPECT_EQ(MessageCounter(ChannelNames::counter()).value(), 0u);
    for (std::string const& name : {names.queueName(), ChannelNames::counter()}) {
        struct stat status {};
        ASSERT_EQ(::stat(("/dev/shm/" + name).c_str(), &status), 0) << name;
        EXPECT_EQ(status.st_mode & 0777, 0600u) << name;
    }
}

TEST(BoostCommunicator, EverySendIsQueuedAndCounted) {
    PrivateChannelNames names;
    std::unique_ptr<Boost::Communicator> communicator = Boost::Communicator::create();
    communicator->start();
    communicator->pause();
    // prepare() does not re-create the queue here.
    communicator->prepare();
    communicator->setTimeout(0);
    EXPECT_EQ(MessageCounter(ChannelNames::counter()).value(), 3u);
    EXPECT_EQ(drain(names.queueName()), (std::vector<std::uint32_t>{0x73747274, 0x70617573, 0x70657072}));
}

TEST(BoostCommunicator, DestructionRemovesQueueAndCounter) {
    PrivateChannelNames names;
    Boost::Communicator::create()->start();
    EXPECT_THROW(bip::message_queue(bip::open_only, names.queueName().c_str()), bip::interprocess_exception);
    EXPECT_THROW(MessageCounter{ChannelNames::counter()}, bip::interprocess_exception);
}
