// The command queue's dimensions, codes and the two ways of getting hold of it:
// created (editor side) or opened (recorder side). Stateless helpers; the queue
// objects they return belong to the caller.
#pragma once

#include <boost/interprocess/ipc/message_queue.hpp>
#include <cstdint>
#include <memory>
#include <string>

namespace VtRecorderIPC::internal {

// Four-character codes, first character in the most significant byte.
enum CommandCode : std::uint32_t {
    kPrepareCode = 0x70657072, // "pepr"
    kStartCode = 0x73747274,   // "strt"
    kPauseCode = 0x70617573,   // "paus"
    kResumeCode = 0x7273756d,  // "rsum"
    kStopCode = 0x73746f70,    // "stop"
    kQuitCode = 0x71756974,    // "quit"
    kAbortCode = 0x61627274,   // "abrt"
};

class CommandQueue {
public:
    static constexpr std::size_t kMaxMessages = 4;
    static constexpr std::size_t kMessageSize = sizeof(std::uint32_t);
    // Only the user who made the queue may open it: nobody else can send the
    // recorder commands or take them away.
    static constexpr unsigned kPermissions = 0600;

    using Queue = boost::interprocess::message_queue;

    // Removes any object of that name and creates an empty queue. On failure the
    // name is removed again and the library's exception propagates.
    static std::unique_ptr<Queue> create(std::string const& name);

    // Opens the existing queue after checking that it is this user's own.
    static std::unique_ptr<Queue> open(std::string const& name);

    // The code as the 4 bytes that travel: native byte order.
    static void sendBlocking(Queue& queue, std::uint32_t code);
};

} // namespace VtRecorderIPC::internal
