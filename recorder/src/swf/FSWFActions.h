// The kit's ActionScript records (pushes, one-byte actions, frame jumps) and the DoAction tag that
// carries a list of them. Records own what they hold; a DoAction tag owns its records.
#pragma once

#include "recorder/swf/FSWFStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A record that is one action code without data.
class FActionCode : public FActionRecord {
public:
    explicit FActionCode(uint8_t code) : m_code(code) {}
    void WriteToSWFStream(FSWFStream* stream) override { stream->WriteByte(m_code); }

private:
    uint8_t m_code;
};

class FActionSetVariable : public FActionCode {
public:
    FActionSetVariable() : FActionCode(0x1D) {}
};
class FActionGetVariable : public FActionCode {
public:
    FActionGetVariable() : FActionCode(0x1C) {}
};
class FActionNot : public FActionCode {
public:
    FActionNot() : FActionCode(0x12) {}
};
class FActionPop : public FActionCode {
public:
    FActionPop() : FActionCode(0x17) {}
};
class FActionPlay : public FActionCode {
public:
    FActionPlay() : FActionCode(0x06) {}
};
class FActionStop : public FActionCode {
public:
    FActionStop() : FActionCode(0x07) {}
};

// ActionGotoFrame (0x81): frame numbers count from 0.
class FActionGotoFrame : public FActionRecord {
public:
    explicit FActionGotoFrame(uint16_t frame) : m_frame(frame) {}
    void WriteToSWFStream(FSWFStream* stream) override;

private:
    uint16_t m_frame;
};

// ActionPush (0x96) of one or more typed values.
class FActionPush : public FActionRecord {
public:
    FActionPush() = default;
    static std::unique_ptr<FActionPush> String(std::string const& text);
    static std::unique_ptr<FActionPush> Float(float value);
    static std::unique_ptr<FActionPush> Integer(int32_t value);

    void AddString(std::string const& text);
    void AddFloat(float value);
    void AddInteger(int32_t value);
    void WriteToSWFStream(FSWFStream* stream) override;

private:
    std::vector<uint8_t> m_values;
};

// DoAction (tag 12): the records in order and the end-of-actions byte.
class FCTDoAction : public FCT {
public:
    FCTDoAction() = default;
    void AddAction(std::unique_ptr<FActionRecord> action) { m_actions.push_back(std::move(action)); }
    bool HasActions() const { return !m_actions.empty(); }
    void WriteToSWFStream(FSWFStream* stream) override;

private:
    std::vector<std::unique_ptr<FActionRecord>> m_actions;
};
