#include "recorder/swf/MySWFRecords.h"

#include <map>

void MyFDTSoundStreamHead2::WriteToSWFStream(FSWFStream* stream) {
    FSWFStream body;
    body.WriteByte(m_playbackFlags);
    body.WriteBits(m_compression, 4);
    body.WriteBits(m_rateCode, 2);
    body.WriteBits(m_is16Bit, 1);
    body.WriteBits(m_isStereo, 1);
    body.WriteWord(m_samplesPerBlock);
    stream->WriteTag(45, body);
}

void MyFDTSoundStreamBlock_PCM::WriteToSWFStream(FSWFStream* stream) {
    FSWFStream body;
    body.WriteBytes(m_data.data(), m_data.size());
    stream->WriteTag(19, body);
}

void MyFDTSoundStreamBlock_ADPCM::WriteToSWFStream(FSWFStream* stream) {
    FSWFStream body;
    body.WriteBytes(m_coded.data(), m_coded.size());
    stream->WriteTag(19, body);
}

MyFDTSoundStreamBlock_MP3::MyFDTSoundStreamBlock_MP3(uint32_t size, uint8_t const* data, uint16_t sampleCount,
                                                     uint16_t seekSamples)
    : m_sampleCount(sampleCount), m_seekSamples(seekSamples) {
    if (data != nullptr)
        m_data.assign(data, data + size);
}

void MyFDTSoundStreamBlock_MP3::WriteToSWFStream(FSWFStream* stream) {
    FSWFStream body;
    body.WriteWord(m_sampleCount);
    body.WriteWord(m_seekSamples);
    body.WriteBytes(m_data.data(), m_data.size());
    stream->WriteTag(19, body);
}

MyFDTVideoStream::MyFDTVideoStream(int32_t frameCount, int32_t width, int32_t height, int deblocking,
                                   int smoothing)
    : m_id(FCharacterIds::Next()), m_frameCount(frameCount), m_width(width), m_height(height),
      m_deblocking(deblocking), m_smoothing(smoothing) {}

void MyFDTVideoStream::WriteToSWFStream(FSWFStream* stream) {
    FSWFStream body;
    body.WriteWord(m_id);
    body.WriteWord(uint32_t(m_frameCount));
    body.WriteWord(uint32_t(m_width));
    body.WriteWord(uint32_t(m_height));
    body.WriteBits(0, 5);
    body.WriteBits(uint32_t(m_deblocking), 2);
    body.WriteBits(uint32_t(m_smoothing), 1);
    body.WriteByte(3); // screen video
    stream->WriteTag(60, body);
}

void FDTCustomTag::WriteToSWFStream(FSWFStream* stream) {
    FSWFStream body;
    body.WriteBytes(m_text.data(), m_text.size());
    body.WriteByte(0);
    stream->WriteTag(m_code, body);
}

void MyFActionPushVariable::WriteToSWFStream(FSWFStream* stream) {
    stream->WriteByte(0x96);
    stream->WriteWord(uint32_t(m_name.size() + 7));
    stream->WriteByte(0x00);
    stream->WriteBytes(m_name.data(), m_name.size());
    stream->WriteByte(0x00);
    stream->WriteByte(0x07);
    stream->WriteDWord(uint32_t(m_value));
}

void MyFActionPushMemory::WriteToSWFStream(FSWFStream* stream) {
    stream->WriteByte(0x96);
    stream->WriteWord(uint32_t(m_bytes.size() + 2));
    stream->WriteByte(0x00);
    stream->WriteBytes(m_bytes.data(), m_bytes.size());
    stream->WriteByte(0x00);
}

FMyActionList::FMyActionList(std::vector<std::unique_ptr<FActionRecord>> records) {
    for (auto& record : records)
        AddAction(std::move(record));
}

void FMyActionList::AddAction(std::unique_ptr<FActionRecord> record) {
    if (record)
        m_records.push_back(std::move(record));
}

void FMyActionList::WriteToSWFStream(FSWFStream* stream) {
    for (auto& record : m_records)
        record->WriteToSWFStream(stream);
}

FMyActionSetVariable<float>::FMyActionSetVariable(std::string const& name, float value) {
    m_list.AddAction(FActionPush::String(name));
    m_list.AddAction(FActionPush::Float(value));
    m_list.AddAction(std::make_unique<FActionSetVariable>());
}

FMySetVariable<float>::FMySetVariable(std::string const& name, float value) {
    m_action.AddAction(std::make_unique<FMyActionSetVariable<float>>(name, value));
}

namespace {

void writeBranch(FSWFStream* stream, uint8_t code, int16_t offset) {
    stream->WriteByte(code);
    stream->WriteWord(2);
    stream->WriteWord(uint16_t(offset));
}

} // namespace

FMyActionIf::FMyActionIf(std::unique_ptr<FActionRecord> thenRecord,
                         std::unique_ptr<FActionRecord> elseRecord) {
    m_then.AddAction(std::move(thenRecord));
    m_else.AddAction(std::move(elseRecord));
}

void FMyActionIf::WriteToSWFStream(FSWFStream* stream) {
    FSWFStream thenBlock, elseBlock;
    m_then.WriteToSWFStream(&thenBlock);
    m_else.WriteToSWFStream(&elseBlock);
    auto const& elseBytes = elseBlock.bytes();
    stream->WriteByte(0x12);
    if (!elseBytes.empty())
        writeBranch(&thenBlock, 0x99, int16_t(elseBytes.size()));
    auto const& thenBytes = thenBlock.bytes();
    writeBranch(stream, 0x9D, int16_t(thenBytes.size()));
    stream->WriteBytes(thenBytes.data(), thenBytes.size());
    stream->WriteBytes(elseBytes.data(), elseBytes.size());
}

FMyActionForLoop::FMyActionForLoop(std::unique_ptr<FActionRecord> initialiser,
                                   std::unique_ptr<FActionRecord> condition,
                                   std::unique_ptr<FActionRecord> step, std::unique_ptr<FActionRecord> body)
    : m_initialiser(std::move(initialiser)), m_condition(std::move(condition)), m_step(std::move(step)),
      m_body(std::move(body)) {}

void FMyActionForLoop::WriteToSWFStream(FSWFStream* stream) {
    if (m_initialiser)
        m_initialiser->WriteToSWFStream(stream);
    FSWFStream conditionBlock, loopBlock;
    if (m_condition)
        m_condition->WriteToSWFStream(&conditionBlock);
    if (m_body)
        m_body->WriteToSWFStream(&loopBlock);
    if (m_step)
        m_step->WriteToSWFStream(&loopBlock);
    int const back = -int(conditionBlock.size() + loopBlock.size() + 11);
    writeBranch(&loopBlock, 0x99, int16_t(back));
    auto const& conditionBytes = conditionBlock.bytes();
    auto const& loopBytes = loopBlock.bytes();
    stream->WriteBytes(conditionBytes.data(), conditionBytes.size());
    stream->WriteByte(0x12);
    writeBranch(stream, 0x9D, int16_t(loopBytes.size()));
    stream->WriteBytes(loopBytes.data(), loopBytes.size());
}

FMyActionDefineFunction::FMyActionDefineFunction(std::string name,
                                                 std::unique_ptr<FActionRecord> firstBodyRecord)
    : m_name(std::move(name)) {
    m_body.AddAction(std::move(firstBodyRecord));
}

void FMyActionDefineFunction::WriteToSWFStream(FSWFStream* stream) {
    FSWFStream body, header;
    m_body.WriteToSWFStream(&body);
    m_name.WriteToSWFStream(&header);
    header.WriteWord(uint32_t(m_parameters.size()));
    for (auto const& parameter : m_parameters)
        parameter.WriteToSWFStream(&header);
    header.WriteWord(uint32_t(body.size()));
    auto const& headerBytes = header.bytes();
    auto const& bodyBytes = body.bytes();
    stream->WriteByte(0x9B);
    stream->WriteWord(uint32_t(headerBytes.size()));
    stream->WriteBytes(headerBytes.data(), headerBytes.size());
    stream->WriteBytes(bodyBytes.data(), bodyBytes.size());
}

void FMyActionDoOp::WriteToSWFStream(FSWFStream* stream) {
    // "<=", ">=" and "!=" are the negations of ">", "<" and "==".
    static std::map<std::string, std::vector<uint8_t>> const codes = {
        {"+", {0x47}},        {"-", {0x0B}},
        {"*", {0x0C}},        {"/", {0x0D}},
        {"%", {0x3F}},        {"==", {0x49}},
        {"<", {0x48}},        {">", {0x4D, 0x48}},
        {"!=", {0x49, 0x12}}, {"<=", {0x4D, 0x48, 0x12}},
        {">=", {0x48, 0x12}}, {"&", {0x60}},
        {"^", {0x62}},        {"<<", {0x63}},
        {">>", {0x64}},       {"|", {0x61}},
        {"&&", {0x10}},       {"||", {0x11}},
    };
    auto const found = codes.find(m_op);
    if (found == codes.end())
        return;
    stream->WriteBytes(found->second.data(), found->second.size());
    if (m_negate)
        stream->WriteByte(0x12);
}
