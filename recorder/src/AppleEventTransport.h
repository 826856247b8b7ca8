// How the presentation watchers reach presentation programs: the running processes, questions sent
// to a program with their replies, and the owners of the on-screen windows front to back. This
// platform has no such service: the installed transport answers nothing and says it is not
// available. Tests install a scripted one. Used on the presentation poller's thread only.
#pragma once

#include "recorder/SlideInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KryCapture {

struct ProcessSerialNumber {
    uint32_t highLongOfPSN = 0;
    uint32_t lowLongOfPSN = 0;
    bool operator==(ProcessSerialNumber const& other) const = default;
};

// A reply; each read answers 0 on success or a non-zero result code.
class AppleEventInterface {
public:
    virtual ~AppleEventInterface() = default;
    virtual int16_t getTransactionID(int32_t* out) = 0;
    virtual int16_t getReturnID(int16_t* out) = 0;
    virtual int16_t getLong(int32_t* out) = 0;
    virtual int16_t getBool(bool* out) = 0;
    virtual int16_t getEnum(uint32_t* out) = 0;
    // A missing value (or a number) reads as success with no text.
    virtual int16_t getUnicodeText(OptionalText* out) = 0;
};

// Whom a question goes to: a program by its signature, or a process.
struct AppleEventAddress {
    bool bySignature = false;
    uint32_t signature = 0;
    ProcessSerialNumber process;
};

class AppleEventTransport {
public:
    virtual ~AppleEventTransport() = default;

    virtual bool available() const = 0;
    // The process after `process` (start from 0, 0) and its application file's name; false at the end.
    virtual bool nextProcess(ProcessSerialNumber* process, std::string* applicationName) = 0;
    // The question in the event-building syntax, each "@" taking the next argument; the reply, or
    // none when the send failed or timed out.
    virtual std::unique_ptr<AppleEventInterface> send(AppleEventAddress const& address, uint32_t eventClass,
                                                      uint32_t eventId, std::string const& format,
                                                      std::vector<int32_t> const& arguments) = 0;
    // The processes owning the on-screen windows (no desktop elements), front first.
    virtual std::vector<ProcessSerialNumber> windowOwnersFrontToBack() = 0;

    // The process's transport; without one installed, the one that answers nothing.
    static AppleEventTransport& current();
    // Not owned; null goes back to the one that answers nothing.
    static void install(AppleEventTransport* transport);
};

} // namespace KryCapture
