// The effects part of a recording's settings. The recorder carries it in its settings container but
// never fills or reads it, so its fields are known only by order and type; it copies and compares
// whole. MruVector is its list of recent texts. Plain values.
#pragma once

#include "recorderlib/String.h"

#include <array>
#include <cstdint>
#include <vector>

namespace RecorderLib {

class EffectsSettings {
public:
    // Recent texts, most recent first, at most `maximum` of them (-1: no limit).
    class MruVector {
    public:
        MruVector() = default;
        MruVector(std::vector<string> entries, int32_t maximum);
        MruVector(MruVector const&) = default;
        MruVector& operator=(MruVector const&) = default;
        virtual ~MruVector() = default;

        // The text moves to the front; older copies of it go.
        void add(string const& text);
        void setMaximum(int32_t maximum);
        int32_t maximum() const { return m_maximum; }
        std::vector<string> const& entries() const { return m_entries; }

        // Each entry followed by ";".
        string join() const;
        // Entries end at each ";"; what follows the last one is not kept.
        void split(string const& text);

        bool operator==(MruVector const& other) const {
            return m_entries == other.m_entries && m_maximum == other.m_maximum;
        }
        bool operator!=(MruVector const& other) const { return !(*this == other); }

    private:
        // A negative maximum other than -1 is no limit either.
        void trim();

        std::vector<string> m_entries;
        int32_t m_maximum = -1;
    };

    using Block16 = std::array<uint8_t, 16>;

    struct SubRecord {
        int32_t number1 = 0;
        bool flag1 = false;
        bool flag2 = false;
        int32_t number2 = 0;
        string text;
        std::array<Block16, 4> blocks{};

        bool operator==(SubRecord const& other) const {
            return number1 == other.number1 && flag1 == other.flag1 && flag2 == other.flag2 &&
                   number2 == other.number2 && text == other.text && blocks == other.blocks;
        }
    };

    EffectsSettings() = default;
    EffectsSettings(int32_t int1, int32_t int2, Block16 const& block1, int32_t int3, int32_t int4,
                    Block16 const& block2, string text1, string text2, int32_t int5, string text3,
                    int32_t int6, string text4, int32_t int7, int32_t int8, int32_t int9, int32_t int10,
                    Block16 const& block3, SubRecord subRecord1, SubRecord subRecord2, int32_t int11,
                    string text5, string text6, int32_t int12, int32_t int13, string text7, bool flag1,
                    bool flag2, bool flag3, MruVector recent, bool flag4, int32_t int14, bool flag5,
                    bool flag6, bool flag7, bool flag8);
    EffectsSettings(EffectsSettings const&) = default;
    EffectsSettings& operator=(EffectsSettings const&) = default;
    virtual ~EffectsSettings() = default;

#define VT_EFFECTS_FIELD(Type, name, Name)                                                                   \
    Type const& name() const {                                                                               \
        return m_##name;                                                                                     \
    }                                                                                                        \
    void set##Name(Type const& value) {                                                                      \
        m_##name = value;                                                                                    \
    }
    VT_EFFECTS_FIELD(int32_t, int1, Int1)
    VT_EFFECTS_FIELD(int32_t, int2, Int2)
    VT_EFFECTS_FIELD(Block16, block1, Block1)
    VT_EFFECTS_FIELD(int32_t, int3, Int3)
    VT_EFFECTS_FIELD(int32_t, int4, Int4)
    VT_EFFECTS_FIELD(Block16, block2, Block2)
    VT_EFFECTS_FIELD(string, text1, Text1)
    VT_EFFECTS_FIELD(string, text2, Text2)
    VT_EFFECTS_FIELD(int32_t, int5, Int5)
    VT_EFFECTS_FIELD(string, text3, Text3)
    VT_EFFECTS_FIELD(int32_t, int6, Int6)
    VT_EFFECTS_FIELD(string, text4, Text4)
    VT_EFFECTS_FIELD(int32_t, int7, Int7)
    VT_EFFECTS_FIELD(int32_t, int8, Int8)
    VT_EFFECTS_FIELD(int32_t, int9, Int9)
    VT_EFFECTS_FIELD(int32_t, int10, Int10)
    VT_EFFECTS_FIELD(Block16, block3, Block3)
    VT_EFFECTS_FIELD(SubRecord, subRecord1, SubRecord1)
    VT_EFFECTS_FIELD(SubRecord, subRecord2, SubRecord2)
    VT_EFFECTS_FIELD(int32_t, int11, Int11)
    VT_EFFECTS_FIELD(string, text5, Text5)
    VT_EFFECTS_FIELD(string, text6, Text6)
    VT_EFFECTS_FIELD(int32_t, int12, Int12)
    VT_EFFECTS_FIELD(int32_t, int13, Int13)
    VT_EFFECTS_FIELD(string, text7, Text7)
    VT_EFFECTS_FIELD(bool, flag1, Flag1)
    VT_EFFECTS_FIELD(bool, flag2, Flag2)
    VT_EFFECTS_FIELD(bool, flag3, Flag3)
    VT_EFFECTS_FIELD(MruVector, recent, Recent)
    VT_EFFECTS_FIELD(bool, flag4, Flag4)
    VT_EFFECTS_FIELD(int32_t, int14, Int14)
    VT_EFFECTS_FIELD(bool, flag5, Flag5)
    VT_EFFECTS_FIELD(bool, flag6, Flag6)
    VT_EFFECTS_FIELD(bool, flag7, Flag7)
    VT_EFFECTS_FIELD(bool, flag8, Flag8)
#undef VT_EFFECTS_FIELD

    int32_t firstConstant() const {
        return 0;
    }
    int32_t secondConstant() const {
        return 1;
    }
    // True unless asked with true while the last flag is clear.
    bool allows(bool asked) const {
        return !asked || m_flag8;
    }

    bool operator==(EffectsSettings const& other) const;
    bool operator!=(EffectsSettings const& other) const {
        return !(*this == other);
    }

private:
    int32_t m_int1 = 0, m_int2 = 0;
    Block16 m_block1{};
    int32_t m_int3 = 0, m_int4 = 0;
    Block16 m_block2{};
    string m_text1, m_text2;
    int32_t m_int5 = 0;
    string m_text3;
    int32_t m_int6 = 0;
    string m_text4;
    int32_t m_int7 = 0, m_int8 = 0, m_int9 = 0, m_int10 = 0;
    Block16 m_block3{};
    SubRecord m_subRecord1, m_subRecord2;
    int32_t m_int11 = 0;
    string m_text5, m_text6;
    int32_t m_int12 = 0, m_int13 = 0;
    string m_text7;
    bool m_flag1 = false, m_flag2 = false, m_flag3 = false;
    MruVector m_recent;
    bool m_flag4 = false;
    int32_t m_int14 = 0;
    bool m_flag5 = false, m_flag6 = false, m_flag7 = false, m_flag8 = false;
};

} // namespace RecorderLib
