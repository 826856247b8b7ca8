// Code tables of the DC differences and of the coefficient counts.
#include "screencodec/block/EntropySourceTables.h"

namespace VtScreenCodec {

constinit const HuffmanSourceEntry deltaDCQ2TestVideos[] = {
    escapeEntry(256, "01010"),  dcEntry(-22, "0100010010"), dcEntry(-21, "0100010111"),
    dcEntry(-20, "0100111110"), dcEntry(-19, "0100111111"), dcEntry(-18, "0101110011"),
    dcEntry(-17, "0111110100"), dcEntry(-16, "0111110101"), dcEntry(-15, "010001000"),
    dcEntry(-14, "010011100"),  dcEntry(-13, "010111010"),  dcEntry(-12, "010111011"),
    dcEntry(-11, "011111011"),  dcEntry(-10, "01000111"),   dcEntry(-9, "01011010"),
    dcEntry(-8, "01110010"),    dcEntry(-7, "01111110"),    dcEntry(-6, "0101100"),
    dcEntry(-5, "0111000"),     dcEntry(-4, "010000"),      dcEntry(-3, "011101"),
    dcEntry(-2, "01100"),       dcEntry(-1, "000"),         dcEntry(0, "1"),
    dcEntry(1, "001"),          dcEntry(2, "01101"),        dcEntry(3, "011110"),
    dcEntry(4, "010010"),       dcEntry(5, "0101111"),      dcEntry(6, "0100110"),
    dcEntry(7, "01111100"),     dcEntry(8, "01011011"),     dcEntry(9, "01000110"),
    dcEntry(10, "011111111"),   dcEntry(11, "011100111"),   dcEntry(12, "010111000"),
    dcEntry(13, "010011110"),   dcEntry(14, "010001010"),   dcEntry(15, "0111111100"),
    dcEntry(16, "0111111101"),  dcEntry(17, "0111001101"),  dcEntry(18, "0111001100"),
    dcEntry(19, "0101110010"),  dcEntry(20, "0100111011"),  dcEntry(21, "0100111010"),
    dcEntry(22, "0100010110"),  dcEntry(23, "0100010011"),  endEntry(),
};

constinit const HuffmanSourceEntry g_numCoefs_Q2[] = {
    {16, 0, 0}, // no count is escaped
    codeEntry(0, "0"),
    codeEntry(1, "111"),
    codeEntry(2, "101"),
    codeEntry(3, "1101"),
    codeEntry(4, "10011"),
    codeEntry(5, "110011"),
    codeEntry(6, "100101"),
    codeEntry(7, "100100"),
    codeEntry(8, "100000"),
    codeEntry(9, "1100100"),
    codeEntry(10, "1100101"),
    codeEntry(11, "100010"),
    codeEntry(12, "100001"),
    codeEntry(13, "100011"),
    codeEntry(14, "110000"),
    codeEntry(15, "110001"),
    endEntry(),
};

constinit const HuffmanSourceEntry g_numCoefs_Q3[] = {
    {16, 0, 0}, // no count is escaped
    codeEntry(0, "1"),
    codeEntry(1, "011"),
    codeEntry(2, "001"),
    codeEntry(3, "0101"),
    codeEntry(4, "00011"),
    codeEntry(5, "010010"),
    codeEntry(6, "010000"),
    codeEntry(7, "000010"),
    codeEntry(8, "0100111"),
    codeEntry(9, "0100110"),
    codeEntry(10, "000000"),
    codeEntry(11, "000100"),
    codeEntry(12, "000001"),
    codeEntry(13, "000101"),
    codeEntry(14, "010001"),
    codeEntry(15, "000011"),
    endEntry(),
};

constinit const HuffmanSourceEntry g_numCoefs_Q4[] = {
    {16, 0, 0}, // no count is escaped
    codeEntry(0, "1"),
    codeEntry(1, "011"),
    codeEntry(2, "001"),
    codeEntry(3, "0101"),
    codeEntry(4, "00001"),
    codeEntry(5, "010010"),
    codeEntry(6, "010001"),
    codeEntry(7, "000101"),
    codeEntry(8, "000000"),
    codeEntry(9, "0100111"),
    codeEntry(10, "000110"),
    codeEntry(11, "010000"),
    codeEntry(12, "000100"),
    codeEntry(13, "000001"),
    codeEntry(14, "000111"),
    codeEntry(15, "0100110"),
    endEntry(),
};

constinit const HuffmanSourceEntry g_numCoefs_Q5[] = {
    {16, 0, 0}, // no count is escaped
    codeEntry(0, "1"),
    codeEntry(1, "011"),
    codeEntry(2, "001"),
    codeEntry(3, "0101"),
    codeEntry(4, "00000"),
    codeEntry(5, "010010"),
    codeEntry(6, "010000"),
    codeEntry(7, "000110"),
    codeEntry(8, "000101"),
    codeEntry(9, "000100"),
    codeEntry(10, "000111"),
    codeEntry(11, "010001"),
    codeEntry(12, "000011"),
    codeEntry(13, "0100111"),
    codeEntry(14, "000010"),
    codeEntry(15, "0100110"),
    endEntry(),
};

constinit const HuffmanSourceEntry g_numCoefs_Q6[] = {
    {16, 0, 0}, // no count is escaped
    codeEntry(0, "1"),
    codeEntry(1, "011"),
    codeEntry(2, "001"),
    codeEntry(3, "0101"),
    codeEntry(4, "00001"),
    codeEntry(5, "010011"),
    codeEntry(6, "010000"),
    codeEntry(7, "000111"),
    codeEntry(8, "000101"),
    codeEntry(9, "000100"),
    codeEntry(10, "010001"),
    codeEntry(11, "000110"),
    codeEntry(12, "000001"),
    codeEntry(13, "000000"),
    codeEntry(14, "0100101"),
    codeEntry(15, "0100100"),
    endEntry(),
};

constinit const HuffmanSourceEntry g_numCoefs_Q7[] = {
    {16, 0, 0}, // no count is escaped
    codeEntry(0, "1"),
    codeEntry(1, "00"),
    codeEntry(2, "0111"),
    codeEntry(3, "0101"),
    codeEntry(4, "011001"),
    codeEntry(5, "010011"),
    codeEntry(6, "010001"),
    codeEntry(7, "010010"),
    codeEntry(8, "0110111"),
    codeEntry(9, "0110110"),
    codeEntry(10, "010000"),
    codeEntry(11, "0110101"),
    codeEntry(12, "0110001"),
    codeEntry(13, "0110000"),
    codeEntry(14, "01101001"),
    codeEntry(15, "01101000"),
    endEntry(),
};

constinit const HuffmanSourceEntry g_numCoefs_Q8[] = {
    {16, 0, 0}, // no count is escaped
    codeEntry(0, "1"),
    codeEntry(1, "00"),
    codeEntry(2, "0111"),
    codeEntry(3, "0110"),
    codeEntry(4, "010101"),
    codeEntry(5, "010100"),
    codeEntry(6, "010001"),
    codeEntry(7, "010010"),
    codeEntry(8, "010000"),
    codeEntry(9, "0101110"),
    codeEntry(10, "0101111"),
    codeEntry(11, "0101101"),
    codeEntry(12, "0100111"),
    codeEntry(13, "0100110"),
    codeEntry(14, "01011001"),
    codeEntry(15, "01011000"),
    endEntry(),
};

constinit const HuffmanSourceEntry g_numCoefs_Q9[] = {
    {16, 0, 0}, // no count is escaped
    codeEntry(0, "1"),
    codeEntry(1, "00"),
    codeEntry(2, "0111"),
    codeEntry(3, "0110"),
    codeEntry(4, "010110"),
    codeEntry(5, "010100"),
    codeEntry(6, "010010"),
    codeEntry(7, "010011"),
    codeEntry(8, "010001"),
    codeEntry(9, "0101111"),
    codeEntry(10, "0101110"),
    codeEntry(11, "0101011"),
    codeEntry(12, "0100001"),
    codeEntry(13, "0100000"),
    codeEntry(14, "01010101"),
    codeEntry(15, "01010100"),
    endEntry(),
};

constinit const HuffmanSourceEntry g_numCoefs_Q10[] = {
    {16, 0, 0}, // no count is escaped
    codeEntry(0, "1"),
    codeEntry(1, "00"),
    codeEntry(2, "0111"),
    codeEntry(3, "0110"),
    codeEntry(4, "010110"),
    codeEntry(5, "010101"),
    codeEntry(6, "010011"),
    codeEntry(7, "010010"),
    codeEntry(8, "010001"),
    codeEntry(9, "0101111"),
    codeEntry(10, "0101110"),
    codeEntry(11, "0101001"),
    codeEntry(12, "0101000"),
    codeEntry(13, "0100000"),
    codeEntry(14, "01000011"),
    codeEntry(15, "01000010"),
    endEntry(),
};

constinit const HuffmanSourceEntry g_numCoefs_Q11[] = {
    {16, 0, 0}, // no count is escaped
    codeEntry(0, "1"),
    codeEntry(1, "011"),
    codeEntry(2, "001"),
    codeEntry(3, "000"),
    codeEntry(4, "010110"),
    codeEntry(5, "010101"),
    codeEntry(6, "010100"),
    codeEntry(7, "010011"),
    codeEntry(8, "010001"),
    codeEntry(9, "010000"),
    codeEntry(10, "0101111"),
    codeEntry(11, "0100101"),
    codeEntry(12, "0100100"),
    codeEntry(13, "01011100"),
    codeEntry(14, "010111011"),
    codeEntry(15, "010111010"),
    endEntry(),
};

constinit const HuffmanSourceEntry g_numCoefs_Q12[] = {
    {16, 0, 0}, // no count is escaped
    codeEntry(0, "1"),
    codeEntry(1, "011"),
    codeEntry(2, "001"),
    codeEntry(3, "000"),
    codeEntry(4, "010111"),
    codeEntry(5, "010110"),
    codeEntry(6, "010100"),
    codeEntry(7, "010011"),
    codeEntry(8, "010010"),
    codeEntry(9, "010000"),
    codeEntry(10, "0101011"),
    codeEntry(11, "0100011"),
    codeEntry(12, "0100010"),
    codeEntry(13, "01010100"),
    codeEntry(14, "010101011"),
    codeEntry(15, "010101010"),
    endEntry(),
};

constinit const HuffmanSourceEntry g_numCoefs_Q13[] = {
    {16, 0, 0}, // no count is escaped
    codeEntry(0, "1"),
    codeEntry(1, "011"),
    codeEntry(2, "001"),
    codeEntry(3, "000"),
    codeEntry(4, "010110"),
    codeEntry(5, "010111"),
    codeEntry(6, "010100"),
    codeEntry(7, "010011"),
    codeEntry(8, "010010"),
    codeEntry(9, "010000"),
    codeEntry(10, "0101011"),
    codeEntry(11, "0100011"),
    codeEntry(12, "0100010"),
    codeEntry(13, "01010100"),
    codeEntry(14, "010101011"),
    codeEntry(15, "010101010"),
    endEntry(),
};

constinit const HuffmanSourceEntry g_numCoefs_Q14[] = {
    {16, 0, 0}, // no count is escaped
    codeEntry(0, "1"),
    codeEntry(1, "011"),
    codeEntry(2, "001"),
    codeEntry(3, "000"),
    codeEntry(4, "010111"),
    codeEntry(5, "010110"),
    codeEntry(6, "010101"),
    codeEntry(7, "010011"),
    codeEntry(8, "010010"),
    codeEntry(9, "010000"),
    codeEntry(10, "0101001"),
    codeEntry(11, "0100011"),
    codeEntry(12, "0100010"),
    codeEntry(13, "01010000"),
    codeEntry(14, "010100011"),
    codeEntry(15, "010100010"),
    endEntry(),
};

constinit HuffmanSourceEntry const* const g_numCoefs_Q[15] = {
    nullptr,        nullptr,        g_numCoefs_Q2,  g_numCoefs_Q3,  g_numCoefs_Q4,
    g_numCoefs_Q5,  g_numCoefs_Q6,  g_numCoefs_Q7,  g_numCoefs_Q8,  g_numCoefs_Q9,
    g_numCoefs_Q10, g_numCoefs_Q11, g_numCoefs_Q12, g_numCoefs_Q13, g_numCoefs_Q14};
constinit HuffmanSourceEntry const* const g_ACPair_Q[15] = {
    nullptr,      nullptr,      g_ACPair_Q2,  g_ACPair_Q3,  g_ACPair_Q4,
    g_ACPair_Q5,  g_ACPair_Q6,  g_ACPair_Q7,  g_ACPair_Q8,  g_ACPair_Q9,
    g_ACPair_Q10, g_ACPair_Q11, g_ACPair_Q12, g_ACPair_Q13, g_ACPair_Q14};

} // namespace VtScreenCodec
