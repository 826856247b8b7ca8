#include "settings/EffectsSettings.h"

#include <algorithm>
#include <tuple>

namespace RecorderLib {

EffectsSettings::MruVector::MruVector(std::vector<string> entries, int32_t maximum)
    : m_entries(std::move(entries)), m_maximum(maximum) {}

void EffectsSettings::MruVector::add(string const& text) {
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), text), m_entries.end());
    m_entries.insert(m_entries.begin(), text);
    trim();
}

void EffectsSettings::MruVector::setMaximum(int32_t maximum) {
    m_maximum = maximum;
    trim();
}

void EffectsSettings::MruVector::trim() {
    if (m_maximum >= 0 && m_entries.size() > static_cast<std::size_t>(m_maximum))
        m_entries.resize(static_cast<std::size_t>(m_maximum));
}

string EffectsSettings::MruVector::join() const {
    std::string text;
    for (string const& entry : m_entries)
        text += entry.str() + ';';
    return string(text);
}

void EffectsSettings::MruVector::split(string const& text) {
    m_entries.clear();
    std::string entry;
    for (char character : text.str()) {
        if (character == ';') {
            m_entries.emplace_back(entry);
            entry.clear();
        } else {
            entry.push_back(character);
        }
    }
}

EffectsSettings::EffectsSettings(int32_t int1, int32_t int2, Block16 const& block1, int32_t int3,
                                 int32_t int4, Block16 const& block2, string text1, string text2,
                                 int32_t int5, string text3, int32_t int6, string text4, int32_t int7,
                                 int32_t int8, int32_t int9, int32_t int10, Block16 const& block3,
                                 SubRecord subRecord1, SubRecord subRecord2, int32_t int11, string text5,
                                 string text6, int32_t int12, int32_t int13, string text7, bool flag1,
                                 bool flag2, bool flag3, MruVector recent, bool flag4, int32_t int14,
                                 bool flag5, bool flag6, bool flag7, bool flag8)
    : m_int1(int1), m_int2(int2), m_block1(block1), m_int3(int3), m_int4(int4), m_block2(block2),
      m_text1(std::move(text1)), m_text2(std::move(text2)), m_int5(int5), m_text3(std::move(text3)),
      m_int6(int6), m_text4(std::move(text4)), m_int7(int7), m_int8(int8), m_int9(int9), m_int10(int10),
      m_block3(block3), m_subRecord1(std::move(subRecord1)), m_subRecord2(std::move(subRecord2)),
      m_int11(int11), m_text5(std::move(text5)), m_text6(std::move(text6)), m_int12(int12), m_int13(int13),
      m_text7(std::move(text7)), m_flag1(flag1), m_flag2(flag2), m_flag3(flag3), m_recent(std::move(recent)),
      m_flag4(flag4), m_int14(int14), m_flag5(flag5), m_flag6(flag6), m_flag7(flag7), m_flag8(flag8) {}

bool EffectsSettings::operator==(EffectsSettings const& other) const {
    auto fields = [](EffectsSettings const& s) {
        return std::tie(s.m_int1, s.m_int2, s.m_block1, s.m_int3, s.m_int4, s.m_block2, s.m_text1, s.m_text2,
                        s.m_int5, s.m_text3, s.m_int6, s.m_text4, s.m_int7, s.m_int8, s.m_int9, s.m_int10,
                        s.m_block3, s.m_subRecord1, s.m_subRecord2, s.m_int11, s.m_text5, s.m_text6,
                        s.m_int12, s.m_int13, s.m_text7, s.m_flag1, s.m_flag2, s.m_flag3, s.m_recent,
                        s.m_flag4, s.m_int14, s.m_flag5, s.m_flag6, s.m_flag7, s.m_flag8);
    };
    return fields(*this) == fields(other);
}

} // namespace RecorderLib
