// A small reader and rewriter of uncompressed SWF files: a byte-and-bit iterator over a file, the
// header with its frame-size rectangle, a walker over the tags of a movie and the action records in
// its DoAction tags, and the merge of a recorded movie with the player template. Read errors are
// CFileException inside and false results outside. One thread per iterator.
#pragma once

#include "recorder/swf/CFileException.h"
#include "vtbase/CFile.h"

#include <cstdint>
#include <string>
#include <utility>

namespace SWFParse {

class ISWFIterator {
public:
    virtual ~ISWFIterator() = default;
    virtual unsigned char ReadByte();
    virtual void WriteByte(unsigned char value);
    virtual void Advance(int count);
    virtual unsigned long long GetPos() = 0;
    virtual void SetPos(unsigned long long position) = 0;
    // Transfers at an absolute position and leaves the current position where it was.
    virtual void ReadBytes(unsigned long long position, unsigned char* buffer, int count) = 0;
    virtual void WriteBytes(unsigned long long position, unsigned char const* buffer, int count) = 0;
    virtual void AppendBytes(unsigned char const* buffer, int count);

    // Bits come most significant first.
    int ReadBit();
    void WriteBit(int bit);
    void FlushBits();
    ISWFIterator& operator<<(unsigned int value);
    ISWFIterator& operator>>(unsigned int& value);

    void SetWriteMode(bool on) { m_writeMode = on; }

protected:
    uint32_t m_bitBuffer = 0;
    int m_bitPosition = 0;
    int m_writeMode = 0;
};

class CFileSource : public ISWFIterator {
public:
    enum Mode { Read = 32, ReadWrite = 34 };
    // Read mode opens only an existing file; read-and-write creates a missing one.
    CFileSource(std::string const& path, int mode);
    ~CFileSource() override;
    bool IsOpen() const { return m_open; }

    unsigned char ReadByte() override;
    void WriteByte(unsigned char value) override;
    void Advance(int count) override;
    unsigned long long GetPos() override;
    void SetPos(unsigned long long position) override;
    void ReadBytes(unsigned long long position, unsigned char* buffer, int count) override;
    void WriteBytes(unsigned long long position, unsigned char const* buffer, int count) override;

private:
    VtBase::CFile m_file;
    bool m_open = false;
};

template <typename T> struct VB {
    T& value;
    int bits;
    void Read(ISWFIterator& it);
    void Write(ISWFIterator& it) const;
};

struct SWFRect {
    int32_t Xmin = 0, Xmax = 0, Ymin = 0, Ymax = 0;
    void Read(ISWFIterator& it);
    // Always 31 bits per value (17 bytes once the next byte write pads it).
    void Write(ISWFIterator& it) const;
};

struct SWFHeader {
    char signature[3] = {0, 0, 0};
    uint8_t version = 0;
    uint32_t fileLength = 0;
    SWFRect frameSize;
    uint16_t frameRate = 0; // 8.8 fixed point
    uint16_t frameCount = 0;
    void Read(ISWFIterator& it);
    void Write(ISWFIterator& it) const;
    bool IsValid() const { return signature[0] == 'F' && signature[1] == 'W' && signature[2] == 'S'; }
};

using TagCallback = void (*)(ISWFIterator& it, int code, uint32_t length, void* user, int extra);
using ActionCallback = void (*)(ISWFIterator& it, int code, int length, void* user, int extra);

struct TagWalk {
    int code = 0;
    uint32_t length = 0;
    TagCallback tagCallback = nullptr;
    ActionCallback actionCallback = nullptr;
    void* user = nullptr;
    int extra = 0;

    void WalkTag(ISWFIterator& it);
    void WalkActions(ISWFIterator& it);
};

// Walks every tag of an uncompressed movie to its End tag. False when the file cannot be opened, is
// not "FWS" or ends early.
bool WalkFile(std::string const& path, TagCallback tagCallback, ActionCallback actionCallback, void* user,
              int extra, bool readWrite = false);

// The movie's stage in pixels, or (0, 0).
std::pair<int, int> MovieSize(std::string const& path);

// Writes the recorded movie, with the player template's definitions and actions and the player's
// variables in its second frame, to outputPath (replacing what was there).
bool MergePlayer(std::string const& templatePath, std::string const& videoOnlyPath,
                 std::string const& outputPath, int controllerBarHeight, int styleSwitch);

} // namespace SWFParse
