/*
 * Reads SWF movies tag by tag and merges a recorded one with a player template. CFileSource
 * supplies bytes at a file position, the iterator base layers bits on them, and TagWalk finds the
 * tags and hands them to callbacks. In a merge the callback copies tags to the output and lets
 * appendPlayer insert the player's variables and the template's tags on the way. File failures
 * travel as CFileException and become false or (0, 0) at the public functions.
 */
#include "recorder/swf/SWFParse.h"

#include "recorder/swf/FSWFStream.h"
#include "recorder/swf/MySWFRecords.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace SWFParse {

unsigned char ISWFIterator::ReadByte() {
    m_bitPosition = 0;
    return 0;
}

void ISWFIterator::WriteByte(unsigned char) {
    FlushBits();
    m_bitBuffer = 0;
    m_bitPosition = 0;
}

void ISWFIterator::Advance(int count) {
    FlushBits();
    SetPos(GetPos() + (unsigned long long)(int64_t(count)));
}

void ISWFIterator::AppendBytes(unsigned char const* buffer, int count) {
    WriteBytes(GetPos(), buffer, count);
    Advance(count);
}

int ISWFIterator::ReadBit() {
    if (m_bitPosition == 0)
        m_bitBuffer = ReadByte();
    int const bit = (m_bitBuffer >> (7 - m_bitPosition)) & 1;
    m_bitPosition = (m_bitPosition + 1) % 8;
    return bit;
}

void ISWFIterator::WriteBit(int bit) {
    if (m_bitPosition == 0)
        m_bitBuffer = 0;
    if (bit != 0)
        m_bitBuffer |= 1u << (7 - m_bitPosition);
    m_bitPosition = (m_bitPosition + 1) % 8;
    if (m_bitPosition == 0)
        WriteByte((unsigned char)(m_bitBuffer));
}

void ISWFIterator::FlushBits() {
    if (m_bitPosition == 0)
        return;
    // The position is cleared before WriteByte is called, because WriteByte itself starts with a
    // flush and would otherwise recurse without end. In write mode the unused low bits go out as
    // zeros; in read mode the rest of the byte is just dropped.
    m_bitPosition = 0;
    if (m_writeMode)
        WriteByte((unsigned char)(m_bitBuffer));
}

ISWFIterator& ISWFIterator::operator<<(unsigned int value) {
    for (int i = 0; i < 4; ++i)
        WriteByte((unsigned char)(value >> (8 * i)));
    return *this;
}

ISWFIterator& ISWFIterator::operator>>(unsigned int& value) {
    value = 0;
    for (int i = 0; i < 4; ++i)
        value |= unsigned(ReadByte()) << (8 * i);
    return *this;
}

CFileSource::CFileSource(std::string const& path, int mode) {
    std::error_code error;
    // Reading must not leave an empty file behind where there was none.
    if (mode != ReadWrite && !std::filesystem::is_regular_file(path, error))
        return;
    // Paths are UTF-8; the string's plain constructor would take them as ASCII.
    VtBase::CString name;
    name.Format(u"%s", path.c_str());
    m_open = m_file.Open(name, mode == ReadWrite ? unsigned(VtBase::CFile::modeReadWrite) : 0u);
}

CFileSource::~CFileSource() {
    if (m_open) {
        try {
            // A last partial byte is written here because a base destructor could no longer reach
            // this class's WriteByte.
            FlushBits();
        } catch (CFileException const&) {
            // The file is closed below either way; a caller that needed the byte saw the failure.
        }
        m_file.Close();
    }
}

// The end of the file raises an exception rather than giving a zero, so a walk over a cut-off
// movie stops instead of finding a false End tag.
unsigned char CFileSource::ReadByte() {
    unsigned char value = 0;
    if (!m_open || m_file.Read(&value, 1) != 1)
        CFileException::ThrowErrno(22);
    m_bitPosition = 0;
    return value;
}

void CFileSource::WriteByte(unsigned char value) {
    FlushBits();
    if (!m_open || m_file.Write(&value, 1) != 0)
        CFileException::ThrowErrno(5);
    m_bitBuffer = 0;
    m_bitPosition = 0;
}

void CFileSource::Advance(int count) {
    FlushBits();
    m_file.Seek(count, VtBase::CFile::current);
}

// Bits still held in the buffer while writing are not counted, so flush before measuring a length.
unsigned long long CFileSource::GetPos() {
    return (unsigned long long)(m_file.GetPosition());
}

void CFileSource::SetPos(unsigned long long position) {
    FlushBits();
    m_file.Seek(int64_t(position), VtBase::CFile::begin);
}

void CFileSource::ReadBytes(unsigned long long position, unsigned char* buffer, int count) {
    int64_t const previous = m_file.GetPosition();
    m_file.Seek(int64_t(position), VtBase::CFile::begin);
    uint32_t const read = count > 0 ? m_file.Read(buffer, uint32_t(count)) : 0;
    // Seeking back comes before the check so that the position is kept on a short read too.
    m_file.Seek(previous, VtBase::CFile::begin);
    if (count > 0 && read != uint32_t(count))
        CFileException::ThrowErrno(22);
}

void CFileSource::WriteBytes(unsigned long long position, unsigned char const* buffer, int count) {
    FlushBits();
    int64_t const previous = m_file.GetPosition();
    m_file.Seek(int64_t(position), VtBase::CFile::begin);
    int32_t const status = count > 0 ? m_file.Write(buffer, uint32_t(count)) : 0;
    m_file.Seek(previous, VtBase::CFile::begin);
    if (status != 0)
        CFileException::ThrowErrno(5);
}

template <> void VB<unsigned int>::Read(ISWFIterator& it) {
    unsigned int result = 0;
    for (int i = 0; i < bits; ++i)
        result = (result << 1) | unsigned(it.ReadBit());
    // A shift by 32 is undefined, so full-width values skip the mask.
    value = bits >= 32 ? result : result & ((1u << bits) - 1);
}

// Reads the raw bits through the unsigned version, then copies the sign bit upward: 11101 in 5
// bits is 29, and filling the higher bits gives -3.
template <> void VB<int>::Read(ISWFIterator& it) {
    unsigned int raw = 0;
    VB<unsigned int>{raw, bits}.Read(it);
    if (bits > 0 && bits < 32 && (raw & (1u << (bits - 1))))
        raw |= ~((1u << bits) - 1);
    value = int(raw);
}

// Sends the low bits of the two's-complement value, highest first; a value too large for the width
// loses its upper bits without an error.
template <typename T> void VB<T>::Write(ISWFIterator& it) const {
    for (int i = bits - 1; i >= 0; --i)
        it.WriteBit(int((unsigned(value) >> i) & 1));
}

template struct VB<int>;
template struct VB<unsigned int>;

// A 5-bit width comes first, then four signed values of that width. With a width of 15 that is 65
// bits, and the 7 left in the ninth byte are dropped by the next ReadByte.
void SWFRect::Read(ISWFIterator& it) {
    unsigned int bits = 0;
    VB<unsigned int>{bits, 5}.Read(it);
    for (int32_t* field : {&Xmin, &Xmax, &Ymin, &Ymax})
        VB<int>{*field, int(bits)}.Read(it);
}

void SWFRect::Write(ISWFIterator& it) const {
    unsigned int bits = 31;
    VB<unsigned int>{bits, 5}.Write(it);
    for (int32_t field : {Xmin, Xmax, Ymin, Ymax})
        VB<int>{field, 31}.Write(it);
}

void SWFHeader::Read(ISWFIterator& it) {
    for (char& c : signature)
        c = char(it.ReadByte());
    version = it.ReadByte();
    unsigned int length = 0;
    it >> length;
    fileLength = length;
    frameSize.Read(it);
    // Two statements fix the order of the reads; within one expression the compiler could swap
    // them. Bytes 00 and 0A give 0x0A00, or 10 frames per second.
    frameRate = uint16_t(it.ReadByte());
    frameRate = uint16_t(frameRate | it.ReadByte() << 8);
    frameCount = uint16_t(it.ReadByte());
    frameCount = uint16_t(frameCount | it.ReadByte() << 8);
}

void SWFHeader::Write(ISWFIterator& it) const {
    for (char c : signature)
        it.WriteByte((unsigned char)(c));
    it.WriteByte(version);
    it << fileLength;
    frameSize.Write(it);
    it.WriteByte((unsigned char)(frameRate & 0xFF));
    it.WriteByte((unsigned char)(frameRate >> 8));
    it.WriteByte((unsigned char)(frameCount & 0xFF));
    it.WriteByte((unsigned char)(frameCount >> 8));
}

void TagWalk::WalkTag(ISWFIterator& it) {
    unsigned const a = it.ReadByte();
    unsigned const b = it.ReadByte();
    // The code has ten bits and the short length six: hex bytes 43 02 give code 2 * 4 + 1 = 9 and
    // length 3.
    code = int(((b * 4) | (a / 64)) & 0x3FF);
    length = a % 64;
    if (length == 63) {
        unsigned int longLength = 0;
        it >> longLength;
        length = longLength;
    }
    unsigned long long const body = it.GetPos();
    if (tagCallback != nullptr)
        tagCallback(it, code, length, user, extra);
    if (code == 12 && actionCallback != nullptr) {
        if (tagCallback != nullptr)
            it.SetPos(body);
        WalkActions(it);
    }
    // Callbacks may leave the iterator anywhere, since the next tag is found from the saved body
    // position.
    it.SetPos(body + length);
}

void TagWalk::WalkActions(ISWFIterator& it) {
    for (;;) {
        int const action = it.ReadByte();
        int actionLength = 0;
        // Action codes from 0x80 up carry a 16-bit length and data; lower ones are a single byte.
        // The closing 0 action is also passed to the callback.
        if (action >= 0x80) {
            actionLength = it.ReadByte();
            actionLength |= it.ReadByte() << 8;
        }
        unsigned long long const data = it.GetPos();
        actionCallback(it, action, actionLength, user, extra);
        it.SetPos(data + (unsigned long long)(actionLength));
        if (action == 0)
            return;
    }
}

namespace {

bool walkSource(CFileSource& source, TagCallback tagCallback, ActionCallback actionCallback, void* user,
                int extra) {
    if (!source.IsOpen())
        return false;
    try {
        SWFHeader header;
        header.Read(source);
        if (!header.IsValid())
            return false;
        TagWalk walk{0, 0, tagCallback, actionCallback, user, extra};
        do {
            walk.WalkTag(source);
        } while (walk.code != 0);
        return true;
    } catch (CFileException const&) {
        return false;
    }
}

struct MergeState {
    CFileSource* output = nullptr;
    SWFHeader header;
    std::string templatePath;
    int controllerBarHeight = 0;
    int styleWrapper = 0;
    int showFrames = 0;
};

// Writes the long header form whatever the length, so tag 9 with 3 bytes becomes 7F 02 03 00 00 00
// before its body. The source must stand at the tag's body; it is read by position and does not
// move.
void copyTag(ISWFIterator& from, ISWFIterator& to, int code, uint32_t length) {
    unsigned char head[6] = {(unsigned char)((code * 64 + 63) % 256), (unsigned char)(code / 4),
                             (unsigned char)(length & 0xFF),          (unsigned char)((length >> 8) & 0xFF),
                             (unsigned char)((length >> 16) & 0xFF),  (unsigned char)(length >> 24)};
    to.AppendBytes(head, 6);
    // In pieces: a damaged length must fail as a short read, not as one huge allocation.
    std::vector<unsigned char> chunk(std::min<uint32_t>(length, 1u << 16));
    unsigned long long position = from.GetPos();
    uint32_t left = length;
    while (left > 0) {
        int const piece = int(std::min<uint32_t>(left, uint32_t(chunk.size())));
        from.ReadBytes(position, chunk.data(), piece);
        to.AppendBytes(chunk.data(), piece);
        position += unsigned(piece);
        left -= uint32_t(piece);
    }
}

void copyTemplateTag(ISWFIterator& it, int code, uint32_t length, void* user, int) {
    // An End tag here would cut the movie short, and a ShowFrame would add frames the header does
    // not count. FileAttributes (69) belongs at the start of a movie.
    if (code == 0 || code == 1 || code == 69)
        return;
    copyTag(it, *static_cast<CFileSource*>(user), code, length);
}

void appendPlayer(MergeState& state) {
    SWFHeader const& h = state.header;
    float const width = float(h.frameSize.Xmax - h.frameSize.Xmin) / 20.0f;
    // MergePlayer has already added the bar to Ymax, so it comes off again: 480 pixels with a bar
    // of 30 are stored as 510 and reported as 480. Twenty units make a pixel.
    float const height =
        float(h.frameSize.Ymax - h.frameSize.Ymin) / 20.0f - float(state.controllerBarHeight);
    FSWFStream variables;
    FMySetVariable<float>("width", width).WriteToSWFStream(&variables);
    FMySetVariable<float>("height", height).WriteToSWFStream(&variables);
    FMySetVariable<float>("fps", float(h.frameRate) / 256.0f).WriteToSWFStream(&variables);
    FMySetVariable<float>("styleWrapper", float(state.styleWrapper)).WriteToSWFStream(&variables);
    auto const& bytes = variables.bytes();
    state.output->AppendBytes(bytes.data(), int(bytes.size()));

    // A missing or damaged template leaves the movie without its player, not without its frames.
    CFileSource player(state.templatePath, CFileSource::Read);
    walkSource(player, &copyTemplateTag, nullptr, state.output, 0);
}

void copyMovieTag(ISWFIterator& it, int code, uint32_t length, void* user, int) {
    auto& state = *static_cast<MergeState*>(user);
    // The count is tested before it goes up, so the player goes in just ahead of the second
    // ShowFrame; a movie with one ShowFrame gets none.
    if (code == 1 && state.showFrames++ == 1)
        appendPlayer(state);
    copyTag(it, *state.output, code, length);
}

} // namespace

bool WalkFile(std::string const& path, TagCallback tagCallback, ActionCallback actionCallback, void* user,
              int extra, bool readWrite) {
    CFileSource source(path, readWrite ? CFileSource::ReadWrite : CFileSource::Read);
    return walkSource(source, tagCallback, actionCallback, user, extra);
}

std::pair<int, int> MovieSize(std::string const& path) {
    CFileSource source(path, CFileSource::Read);
    if (!source.IsOpen())
        return {0, 0};
    try {
        SWFHeader header;
        header.Read(source);
        if (!header.IsValid())
            return {0, 0};
        return {(header.frameSize.Xmax - header.frameSize.Xmin) / 20,
                (header.frameSize.Ymax - header.frameSize.Ymin) / 20};
    } catch (CFileException const&) {
        return {0, 0};
    }
}

// The input is opened first, so a missing recording leaves the output untouched. The two paths
// must differ, as the output is emptied before the input is read. A failure later on leaves a
// partial file behind.
bool MergePlayer(std::string const& templatePath, std::string const& videoOnlyPath,
                 std::string const& outputPath, int controllerBarHeight, int styleSwitch) {
    MergeState state;
    state.controllerBarHeight = controllerBarHeight;
    state.templatePath = templatePath;
    state.styleWrapper = styleSwitch ? 0 : 6;

    CFileSource input(videoOnlyPath, CFileSource::Read);
    if (!input.IsOpen())
        return false;
    CFileSource output(outputPath, CFileSource::ReadWrite);
    if (!output.IsOpen())
        return false;
    // An older, longer file at the path would otherwise keep its tail behind the new movie.
    std::error_code error;
    std::filesystem::resize_file(outputPath, 0, error);
    if (error)
        return false;
    // The frame rectangle takes 129 bits, and its last bit reaches the file through FlushBits.
    // With write mode off that bit would be dropped and the header would come out a byte short.
    output.SetWriteMode(true);
    state.output = &output;
    try {
        state.header.Read(input);
        state.header.version = 8;
        state.header.frameSize.Ymax += controllerBarHeight * 20;
        if (!state.header.IsValid())
            return false;
        state.header.Write(output);
        TagWalk walk{0, 0, &copyMovieTag, nullptr, &state, 0};
        do {
            walk.WalkTag(input);
        } while (walk.code != 0);
        output.FlushBits();
        // The header went out with the recording's own length. The inserted tags and the longer
        // tag headers change it, so the final size is stored at offset 4, behind the signature and
        // version.
        unsigned long long const length = output.GetPos();
        unsigned char field[4] = {(unsigned char)(length & 0xFF), (unsigned char)((length >> 8) & 0xFF),
                                  (unsigned char)((length >> 16) & 0xFF),
                                  (unsigned char)((length >> 24) & 0xFF)};
        output.WriteBytes(4, field, 4);
        return true;
    } catch (CFileException const&) {
        return false;
    }
}

} // namespace SWFParse
