#include "recorderipc/CSignals/Communicator.h"

#include "recorderipc/Communicator.h"
#include "recorderipc/internal/ChannelNames.h"
#include "support/ChannelFixture.h"

#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/ipc/message_queue.hpp>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace VtRecorderIPC;
using namespace VtRecorderIPCTest;
namespace bip = boost::interprocess;

namespace {

std::string runtimeErrorOf(std::function<void()> const& operation) {
    try {
        operation();
    } catch (std::runtime_error const& error) {
        return error.what();
    }
    return "(no exception)";
}

void fillQueue(Communicator& communicator) {
    for (int i = 0; i < 4; ++i) {
        communicator.start();
    }
}

} // namespace

TEST(CSignalsCommunicator, CreateMakesAnEmptyFourByFourQueueOnlyItsUserCanOpen) {
    PrivateChannelNames names;
    // A permissive umask must not widen the queue's permissions.
    const mode_t savedMask = ::umask(0);
    std::unique_ptr<Communicator> communicator = Communicator::create();
    ::umask(savedMask);
    ASSERT_NE(dynamic_cast<CSignals::Communicator*>(communicator.get()), nullptr);

    bip::message_queue queue(bip::open_only, names.queueName().c_str());
    EXPECT_EQ(queue.get_max_msg(), 4u);
    EXPECT_EQ(queue.get_max_msg_size(), 4u);
    EXPECT_EQ(queue.get_num_msg(), 0u);

    struct stat status {};
    ASSERT_EQ(::stat(("/dev/shm/" + names.queueName()).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(status.st_uid, ::geteuid());
}

TEST(CSignalsCommunicator, CreateReplacesAStaleQueueOfTheSameName) {
    PrivateChannelNames names;
    {
        bip::message_queue stale(bip::create_only, names.queueName().c_str(), 10, 64);
        char const junk[] = "left over";
        stale.send(junk, sizeof junk, 0);
    }
    std::unique_ptr<Communicator> communicator = Communicator::create();
    bip::message_queue queue(bip::open_only, names.queueName().c_str());
    EXPECT_EQ(queue.get_max_msg(), 4u);
    EXPECT_EQ(queue.get_num_msg(), 0u);
}

struct CodeCase {
    char const* operation;
    std::function<void(Communicator&)> send;
    std::uint32_t code;
};

void PrintTo(CodeCase const& codeCase, std::ostream* out) {
    *out << codeCase.operation;
}

class CSignalsCommunicatorCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CSignalsCommunicatorCodes, SendsItsFourCharacterCode) {
    PrivateChannelNames names;
    std::unique_ptr<Communicator> communicator = Communicator::create();
    GetParam().send(*communicator);
    EXPECT_EQ(drain(names.queueName()), std::vector<std::uint32_t>{GetParam().code});
}

// prepare() starts from a new, empty queue, so only the other six can find it full.
class CSignalsCommunicatorTimeouts : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CSignalsCommunicatorTimeouts, FullQueueThrowsTheOperationsTimeoutText) {
    PrivateChannelNames names;
    std::unique_ptr<Communicator> communicator = Communicator::create();
    fillQueue(*communicator);
    communicator->setTimeout(0);
    EXPECT_EQ(runtimeErrorOf([&] { GetParam().send(*communicator); }),
              std::string("communicator::") + GetParam().operation + " timeout");
    EXPECT_EQ(drain(names.queueName()).size(), 4u);
}

const CodeCase kStart{"start", [](Communicator& c) { c.start(); }, 0x73747274};
const CodeCase kPause{"pause", [](Communicator& c) { c.pause(); }, 0x70617573};
const CodeCase kResume{"resume", [](Communicator& c) { c.resume(); }, 0x7273756d};
const CodeCase kStop{"stop", [](Communicator& c) { c.stop(); }, 0x73746f70};
const CodeCase kQuit{"quit", [](Communicator& c) { c.quit(); }, 0x71756974};
const CodeCase kAbort{"abort", [](Communicator& c) { c.abort(); }, 0x61627274};
const CodeCase kPrepare{"prepare", [](Communicator& c) { c.prepare(); }, 0x70657072};

std::string caseName(const ::testing::TestParamInfo<CodeCase>& info) {
    return info.param.operation;
}

INSTANTIATE_TEST_SUITE_P(AllCommands, CSignalsCommunicatorCodes,
                         ::testing::Values(kPrepare, kStart, kPause, kResume, kStop, kQuit, kAbort),
                         caseName);
INSTANTIATE_TEST_SUITE_P(AllButPrepare, CSignalsCommunicatorTimeouts,
                         ::testing::Values(kStart, kPause, kResume, kStop, kQuit, kAbort), caseName);

TEST(CSignalsCommunicator, PrepareTravelsAsItsCodeInNativeByteOrder) {
    PrivateChannelNames names;
    std::unique_ptr<Communicator> communicator = Communicator::create();
    communicator->prepare();
    bip::message_queue queue(bip::open_only, names.queueName().c_str());
    unsigned char bytes[4] = {};
    bip::message_queue::size_type received = 0;
    unsigned int priority = 7;
    ASSERT_TRUE(queue.try_receive(bytes, sizeof bytes, received, priority));
    EXPECT_EQ(received, 4u);
    EXPECT_EQ(priority, 0u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 4), "rpep"); // little-endian host
}

TEST(CSignalsCommunicator, FifthUnreadCommandWaitsForTheTimeoutThenThrows) {
    PrivateChannelNames names;
    std::unique_ptr<Communicator> communicator = Communicator::create();
    communicator->setTimeout(150);
    fillQueue(*communicator);
    auto const before = std::chrono::steady_clock::now();
    EXPECT_EQ(runtimeErrorOf([&] { communicator->stop(); }), "communicator::stop timeout");
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(140));
}

TEST(CSignalsCommunicator, NegativeTimeoutStillSendsWhileThereIsRoom) {
    PrivateChannelNames names;
    std::unique_ptr<Communicator> communicator = Communicator::create();
    communicator->setTimeout(-5);
    communicator->pause();
    communicator->resume();
    EXPECT_EQ(drain(names.queueName()), (std::vector<std::uint32_t>{0x70617573, 0x7273756d}));
}

TEST(CSignalsCommunicator, PrepareDropsUnreadCommands) {
    PrivateChannelNames names;
    std::unique_ptr<Communicator> communicator = Communicator::create();
    communicator->start();
    communicator->pause();
    communicator->stop();
    communicator->prepare();
    EXPECT_EQ(drain(names.queueName()), std::vector<std::uint32_t>{0x70657072});
}

TEST(CSignalsCommunicator, PrepareWorksOnAFullQueue) {
    PrivateChannelNames names;
    std::unique_ptr<Communicator> communicator = Communicator::create();
    fillQueue(*communicator);
    communicator->setTimeout(0);
    communicator->prepare();
    EXPECT_EQ(drain(names.queueName()), std::vector<std::uint32_t>{0x70657072});
}

TEST(CSignalsCommunicator, SecondCommunicatorTakesOverTheName) {
    PrivateChannelNames names;
    std::unique_ptr<Communicator> first = Communicator::create();
    std::unique_ptr<Communicator> second = Communicator::create();
    // The first still sends, into a queue nobody can open any more.
    first->start();
    EXPECT_TRUE(drain(names.queueName()).empty());
    second->stop();
    EXPECT_EQ(drain(names.queueName()), std::vector<std::uint32_t>{0x73746f70});
}

TEST(CSignalsCommunicator, DestructionRemovesTheNameButAnOpenHandleLivesOn) {
    PrivateChannelNames names;
    std::unique_ptr<Communicator> communicator = Communicator::create();
    communicator->start();
    bip::message_queue recorderSide(bip::open_only, names.queueName().c_str());
    communicator.reset();

    EXPECT_THROW(bip::message_queue(bip::open_only, names.queueName().c_str()), bip::interprocess_exception);
    EXPECT_EQ(recorderSide.get_num_msg(), 1u);
}

TEST(CSignalsCommunicator, CreateFailsWhenTheQueueCannotBeMade) {
    PrivateChannelNames names;
    // A name too long for the system makes the queue impossible to create.
    VtRecorderIPC::internal::ChannelNames::setSuffixForTesting(names.suffix() + std::string(300, 'x'));
    EXPECT_THROW(Communicator::create(), bip::interprocess_exception);
    VtRecorderIPC::internal::ChannelNames::setSuffixForTesting(names.suffix());
}

TEST(CSignalsCommunicator, PrepareReachesARecorderThatOpenedTheQueueFirst) {
    PrivateChannelNames names;
    std::unique_ptr<Communicator> communicator = Communicator::create();
    communicator->stop();
    // The recorder is launched before the first prepare and may open the queue at once.
    bip::message_queue recorderSide(bip::open_only, names.queueName().c_str());
    communicator->prepare();
    communicator->start();

    std::uint32_t code = 0;
    bip::message_queue::size_type received = 0;
    unsigned int priority = 0;
    std::vector<std::uint32_t> codes;
    while (recorderSide.try_receive(&code, sizeof code, received, priority)) {
        codes.push_back(code);
    }
    EXPECT_EQ(codes, (std::vector<std::uint32_t>{0x70657072, 0x73747274}));
}

TEST(CSignalsCommunicator, WakesTheLaunchedProcessAfterEachSendButNotAfterATimeout) {
    PrivateChannelNames names;
    std::unique_ptr<Communicator> communicator = Communicator::create();
    int toProbe[2];
    int fromProbe[2];
    ASSERT_EQ(::pipe(toProbe), 0);
    ASSERT_EQ(::pipe(fromProbe), 0);
    // The probe inherits only its own ends, so closing ours ends it.
    ::fcntl(toProbe[1], F_SETFD, FD_CLOEXEC);
    ::fcntl(fromProbe[0], F_SETFD, FD_CLOEXEC);
    int const pid = communicator->launchRecorder(
        fakeRecorderDir(), fakeRecorderName(),
        {fakeRecorderName(), "signal-probe", std::to_string(toProbe[0]), std::to_string(fromProbe[1])});
    ::close(toProbe[0]);
    ::close(fromProbe[1]);
    ASSERT_GT(pid, 0);
    // Whether a wake-up signal reached the probe since the last question.
    auto signalled = [&]() -> char {
        const char question = '?';
        char answer = 'x';
        if (::write(toProbe[1], &question, 1) != 1 || ::read(fromProbe[0], &answer, 1) != 1) {
            return 'x';
        }
        return answer;
    };
    char ready = 0;
    ASSERT_EQ(::read(fromProbe[0], &ready, 1), 1);

    communicator->start();
    EXPECT_EQ(signalled(), '1');
    EXPECT_EQ(signalled(), '0');
    for (int i = 0; i < 3; ++i) {
        communicator->pause();
    }
    EXPECT_EQ(signalled(), '1');
    communicator->setTimeout(0);
    EXPECT_THROW(communicator->resume(), std::runtime_error);
    EXPECT_EQ(signalled(), '0');
    communicator->prepare();
    EXPECT_EQ(signalled(), '1');

    ::close(toProbe[1]);
    ::close(fromProbe[0]);
    EXPECT_EQ(waitForExit(pid), 0);
}
