// The tags and ActionScript records the SWF writer adds to the kit: sound stream tags, a custom tag,
// a video stream definition, raw pushes, action lists and compound constructs (if/else, for loops,
// function definitions, operators) and a few one-byte actions. Each object owns what it holds.
#pragma once

#include "recorder/swf/FSWFActions.h"
#include "recorder/swf/FSWFStream.h"
#include "recorder/swf/FSWFTags.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// SoundStreamHead2 (tag 45).
class MyFDTSoundStreamHead2 : public FDT {
public:
    MyFDTSoundStreamHead2(uint8_t playbackFlags, uint8_t compression, uint8_t is16Bit, uint8_t isStereo,
                          uint8_t rateCode, uint16_t samplesPerBlock)
        : m_playbackFlags(playbackFlags), m_compression(compression), m_is16Bit(is16Bit),
          m_isStereo(isStereo), m_rateCode(rateCode), m_samplesPerBlock(samplesPerBlock) {}
    void WriteToSWFStream(FSWFStream* stream) override;

private:
    uint8_t m_playbackFlags, m_compression, m_is16Bit, m_isStereo, m_rateCode;
    uint16_t m_samplesPerBlock;
};

// SoundStreamBlock (tag 19) of uncoded samples.
class MyFDTSoundStreamBlock_PCM : public FDT {
public:
    MyFDTSoundStreamBlock_PCM(uint32_t size, uint8_t const* data) : m_data(data, data + size) {}
    void WriteToSWFStream(FSWFStream* stream) override;

private:
    std::vector<uint8_t> m_data;
};

// SoundStreamBlock (tag 19) of ADPCM-coded samples: the sound base codes them at construction.
class MyFDTSoundStreamBlock_ADPCM : public FDTDefineSoundADPCM {
public:
    using FDTDefineSoundADPCM::FDTDefineSoundADPCM;
    void WriteToSWFStream(FSWFStream* stream) override;
};

// SoundStreamBlock (tag 19) of MP3 frames.
class MyFDTSoundStreamBlock_MP3 : public FDT {
public:
    MyFDTSoundStreamBlock_MP3(uint32_t size, uint8_t const* data, uint16_t sampleCount, uint16_t seekSamples);
    void WriteToSWFStream(FSWFStream* stream) override;

private:
    std::vector<uint8_t> m_data;
    uint16_t m_sampleCount, m_seekSamples;
};

// DefineVideoStream (tag 60), with the screen video codec id.
class MyFDTVideoStream : public FDT {
public:
    MyFDTVideoStream(int32_t frameCount, int32_t width, int32_t height, int deblocking, int smoothing);
    uint16_t ID() const override { return m_id; }
    void WriteToSWFStream(FSWFStream* stream) override;

private:
    uint16_t m_id;
    int32_t m_frameCount, m_width, m_height;
    int m_deblocking, m_smoothing;
};

// A tag of any code whose body is a zero-terminated text.
class FDTCustomTag : public FDT {
public:
    FDTCustomTag(std::string text, int32_t tagCode) : m_code(tagCode), m_text(std::move(text)) {}
    void WriteToSWFStream(FSWFStream* stream) override;

private:
    int32_t m_code;
    std::string m_text;
};

// Pushes a name and an integer at once.
class MyFActionPushVariable : public FActionRecord {
public:
    MyFActionPushVariable(std::string name, int32_t value) : m_name(std::move(name)), m_value(value) {}
    void WriteToSWFStream(FSWFStream* stream) override;

private:
    std::string m_name;
    int32_t m_value;
};

// A push whose typed values are given as raw bytes (several at once).
class MyFActionPushMemory : public FActionRecord {
public:
    MyFActionPushMemory(uint8_t const* bytes, int32_t length) : m_bytes(bytes, bytes + length) {}
    void WriteToSWFStream(FSWFStream* stream) override;

private:
    std::vector<uint8_t> m_bytes;
};

class FMyActionList : public FActionRecord {
public:
    FMyActionList() = default;
    // The records in order (null entries are skipped).
    explicit FMyActionList(std::vector<std::unique_ptr<FActionRecord>> records);
    void AddAction(std::unique_ptr<FActionRecord> record);
    bool HasActions() const { return !m_records.empty(); }
    void WriteToSWFStream(FSWFStream* stream) override;

private:
    std::vector<std::unique_ptr<FActionRecord>> m_records;
};

template <typename T> class FMyActionSetVariable;

// Sets a movie variable to a 32-bit float: push name, push value, ActionSetVariable.
template <> class FMyActionSetVariable<float> : public FActionRecord {
public:
    FMyActionSetVariable(std::string const& name, float value);
    void WriteToSWFStream(FSWFStream* stream) override { m_list.WriteToSWFStream(stream); }

private:
    FMyActionList m_list;
};

template <typename T> class FMySetVariable;

// A DoAction tag that sets one float variable.
template <> class FMySetVariable<float> : public FCT {
public:
    FMySetVariable(std::string const& name, float value);
    void WriteToSWFStream(FSWFStream* stream) override { m_action.WriteToSWFStream(stream); }

private:
    FCTDoAction m_action;
};

// if (condition on the stack) then ... else ...
class FMyActionIf : public FActionRecord {
public:
    FMyActionIf(std::unique_ptr<FActionRecord> thenRecord, std::unique_ptr<FActionRecord> elseRecord);
    void AddAction(std::unique_ptr<FActionRecord> record) { m_then.AddAction(std::move(record)); }
    void WriteToSWFStream(FSWFStream* stream) override;

private:
    FMyActionList m_then, m_else;
};

// for (initialiser; condition; step) body
class FMyActionForLoop : public FActionRecord {
public:
    FMyActionForLoop(std::unique_ptr<FActionRecord> initialiser, std::unique_ptr<FActionRecord> condition,
                     std::unique_ptr<FActionRecord> step, std::unique_ptr<FActionRecord> body);
    void WriteToSWFStream(FSWFStream* stream) override;

private:
    std::unique_ptr<FActionRecord> m_initialiser, m_condition, m_step, m_body;
};

class FMyActionDefineFunction : public FActionRecord {
public:
    FMyActionDefineFunction(std::string name, std::unique_ptr<FActionRecord> firstBodyRecord);
    void AddParameter(std::string name) { m_parameters.emplace_back(std::move(name)); }
    void AddAction(std::unique_ptr<FActionRecord> record) { m_body.AddAction(std::move(record)); }
    void WriteToSWFStream(FSWFStream* stream) override;

private:
    FString m_name;
    std::vector<FString> m_parameters;
    FMyActionList m_body;
};

// A binary operator by its ActionScript text, optionally negated.
class FMyActionDoOp : public FActionRecord {
public:
    FMyActionDoOp(std::string op, int32_t negate) : m_op(std::move(op)), m_negate(negate) {}
    void WriteToSWFStream(FSWFStream* stream) override;

private:
    std::string m_op;
    int32_t m_negate;
};

class FCTMyDoAction : public FCTDoAction {
public:
    explicit FCTMyDoAction(std::unique_ptr<FActionRecord> first) { AddAction(std::move(first)); }
};

template <uint8_t N> class FMyActionJustWriteASingleByte : public FActionRecord {
public:
    void WriteToSWFStream(FSWFStream* stream) override { stream->WriteByte(N); }
};

class FActionCallMethod : public FMyActionJustWriteASingleByte<82> {};
class FActionStackSwap : public FMyActionJustWriteASingleByte<77> {};

class FActionSetMember : public FActionRecord {
public:
    void WriteToSWFStream(FSWFStream* stream) override { stream->WriteByte(0x4F); }
};
