#include "recorder/swf/FSWFActions.h"

#include <cstring>

void FActionGotoFrame::WriteToSWFStream(FSWFStream* stream) {
    stream->WriteByte(0x81);
    stream->WriteWord(2);
    stream->WriteWord(m_frame);
}

std::unique_ptr<FActionPush> FActionPush::String(std::string const& text) {
    auto push = std::make_unique<FActionPush>();
    push->AddString(text);
    return push;
}

std::unique_ptr<FActionPush> FActionPush::Float(float value) {
    auto push = std::make_unique<FActionPush>();
    push->AddFloat(value);
    return push;
}

std::unique_ptr<FActionPush> FActionPush::Integer(int32_t value) {
    auto push = std::make_unique<FActionPush>();
    push->AddInteger(value);
    return push;
}

void FActionPush::AddString(std::string const& text) {
    m_values.push_back(0);
    m_values.insert(m_values.end(), text.begin(), text.end());
    m_values.push_back(0);
}

void FActionPush::AddFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    m_values.push_back(1);
    for (int i = 0; i < 4; ++i)
        m_values.push_back(uint8_t(bits >> (8 * i)));
}

void FActionPush::AddInteger(int32_t value) {
    m_values.push_back(7);
    for (int i = 0; i < 4; ++i)
        m_values.push_back(uint8_t(uint32_t(value) >> (8 * i)));
}

void FActionPush::WriteToSWFStream(FSWFStream* stream) {
    stream->WriteByte(0x96);
    stream->WriteWord(uint32_t(m_values.size()));
    stream->WriteBytes(m_values.data(), m_values.size());
}

void FCTDoAction::WriteToSWFStream(FSWFStream* stream) {
    FSWFStream body;
    for (auto& action : m_actions)
        action->WriteToSWFStream(&body);
    body.WriteByte(0);
    stream->WriteTag(12, body);
}
