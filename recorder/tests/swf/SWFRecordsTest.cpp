/*
 * Compares the bytes that SWF tags and actions serialise to with sequences written out by hand.
 * Most tests pass an object to serialise, which gives it a new FSWFStream and returns that
 * stream's bytes, so no output depends on an earlier one; concat and text assemble the expected
 * side. The tag header and edge tests drive FSWFStream directly. The id test changes a counter
 * shared by the whole process and restarts it when done.
 */
#include "recorder/swf/FSWFActions.h"
#include "recorder/swf/FSWFStream.h"
#include "recorder/swf/FSWFTags.h"
#include "recorder/swf/MySWFRecords.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes serialise(FObj& object) {
    FSWFStream stream;
    object.WriteToSWFStream(&stream);
    return stream.bytes();
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (auto const& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The terminating zero is left out, so expected sequences add it where the record has one.
Bytes text(char const* s) {
    return Bytes(s, s + std::strlen(s));
}

TEST(SWFRecordsTest, TheWritersSoundStreamHeadIsItsFourByteBody) {
    // Rate code 2, 16-bit, mono; ADPCM; 2205 samples per 1/10 s block.
    MyFDTSoundStreamHead2 head(0x0A, 1, 1, 0, 2, 2205);
    // Code 45 with length 4 makes 0x0B44. In 0x1A the high four bits hold coding 1, followed by
    // rate 2, the 16-bit flag and a 0 for mono; 0x089D is 2205.
    EXPECT_EQ(serialise(head), (Bytes{0x44, 0x0B, 0x0A, 0x1A, 0x9D, 0x08}));
}

TEST(SWFRecordsTest, APushOfANameAndAnIntegerIsOneRecord) {
    MyFActionPushVariable push("vtMovieFPS", 10);
    // Length 0x11 is 17: a type byte, ten letters and a zero, then a type byte and four bytes of
    // integer.
    Bytes const expected =
        concat({{0x96, 0x11, 0x00, 0x00}, text("vtMovieFPS"), {0x00, 0x07, 0x0A, 0, 0, 0}});
    EXPECT_EQ(expected.size(), 20u);
    EXPECT_EQ(serialise(push), expected);

    MyFActionPushVariable unnamed("", -2);
    // An empty name is still pushed as a type byte and a zero, so the length is 2 + 5 = 7.
    EXPECT_EQ(serialise(unnamed), (Bytes{0x96, 0x07, 0x00, 0x00, 0x00, 0x07, 0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST(SWFRecordsTest, ARawPushCarriesTwoStringsAtOnce) {
    char const block[] = "scaleMode\0\0noScale";
    // The 18 bytes include both zeros in the middle: the first ends scaleMode, the second is the
    // string type of noScale. The record adds the first type byte and the last zero, hence a
    // length of 20.
    MyFActionPushMemory push(reinterpret_cast<uint8_t const*>(block), 18);
    EXPECT_EQ(serialise(push),
              concat({{0x96, 20, 0, 0x00}, text("scaleMode"), {0, 0}, text("noScale"), {0}}));
}

TEST(SWFRecordsTest, OperatorsWriteTheirCodesAndTheNegation) {
    struct Case {
        char const* op;
        int negate;
        Bytes bytes;
    } const cases[] = {
        {"+", 0, {0x47}},        {"-", 0, {0x0B}},
        {"*", 0, {0x0C}},        {"/", 0, {0x0D}},
        {"%", 0, {0x3F}},        {"==", 0, {0x49}},
        {"<", 0, {0x48}},        {">", 0, {0x4D, 0x48}},
        {"!=", 0, {0x49, 0x12}}, {"<=", 0, {0x4D, 0x48, 0x12}},
        {">=", 0, {0x48, 0x12}}, {">=", 1, {0x48, 0x12, 0x12}},
        {"&", 0, {0x60}},        {"^", 0, {0x62}},
        {"<<", 0, {0x63}},       {">>", 0, {0x64}},
        {"|", 0, {0x61}},        {"&&", 0, {0x10}},
        {"||", 1, {0x11, 0x12}}, {"**", 1, {}},
    };
    for (auto const& c : cases) {
        // Greater-than is a swap (0x4D) and a less-than; <= is the same with a Not (0x12), and >=
        // is less-than with a Not. Negate appends one more Not, while an unknown operator writes
        // nothing, even negated.
        FMyActionDoOp op(c.op, c.negate);
        EXPECT_EQ(serialise(op), c.bytes) << c.op << " negate " << c.negate;
    }
}

TEST(SWFRecordsTest, AnIfWithoutElseJumpsOverItsThenList) {
    FMyActionIf branch(std::make_unique<FActionPlay>(), nullptr);
    // If jumps when its value is true, so the Not comes first: a failed condition jumps 1 byte,
    // over Play.
    EXPECT_EQ(serialise(branch), (Bytes{0x12, 0x9D, 2, 0, 1, 0, 0x06}));

    FMyActionIf both(std::make_unique<FActionPlay>(), std::make_unique<FActionStop>());
    // AddAction appends to the then list, so Pop lands before the Jump and the If offset is 1 + 1
    // + 5 = 7.
    both.AddAction(std::make_unique<FActionPop>());
    // Then list: Play, Pop, Jump over the 1-byte else list.
    EXPECT_EQ(serialise(both), (Bytes{0x12, 0x9D, 2, 0, 7, 0, 0x06, 0x17, 0x99, 2, 0, 1, 0, 0x07}));
}

TEST(SWFRecordsTest, ALoopJumpsBackToItsCondition) {
    // The fourth argument, Play, is written ahead of the third, Stop: the step comes third in the
    // call but runs after the body. The If offset 7 covers both and the 5-byte Jump.
    FMyActionForLoop loop(std::make_unique<FActionPop>(), std::make_unique<FMyActionDoOp>("<", 0),
                          std::make_unique<FActionStop>(), std::make_unique<FActionPlay>());
    // init; cond; Not; If over the loop block (Play, Stop, Jump back -(1 + 2 + 11) = -14).
    Bytes const expected{0x17, 0x48, 0x12, 0x9D, 2, 0, 7, 0, 0x06, 0x07, 0x99, 2, 0, 0xF2, 0xFF};
    EXPECT_EQ(serialise(loop), expected);
    // The jump ends at byte 15; 14 back is byte 1, the condition.
}

TEST(SWFRecordsTest, AFunctionHeaderNamesItsParametersAndBodyLength) {
    FMyActionDefineFunction function("f", std::make_unique<FActionPlay>());
    function.AddParameter("a");
    function.AddParameter("bc");
    function.AddAction(std::make_unique<FActionStop>());
    // Length 11 covers the name (2), the parameter count (2), the parameters (2 + 3) and the body
    // length (2). The two body bytes come after it and are not counted.
    Bytes const expected{0x9B, 11, 0, 'f', 0, 2, 0, 'a', 0, 'b', 'c', 0, 2, 0, 0x06, 0x07};
    EXPECT_EQ(serialise(function), expected);
}

TEST(SWFRecordsTest, OneByteActionsAndTheCustomTag) {
    FActionCallMethod call;
    FActionStackSwap swap;
    FActionSetMember member;
    EXPECT_EQ(serialise(call), Bytes{0x52});
    EXPECT_EQ(serialise(swap), Bytes{0x4D});
    EXPECT_EQ(serialise(member), Bytes{0x4F});

    // Two letters give length 3 because a terminating zero is written too. 777 << 6 | 3 is 0xC243,
    // low byte first.
    FDTCustomTag custom("hi", 777);
    EXPECT_EQ(serialise(custom),
              (Bytes{uint8_t((777 << 6 | 3) & 0xFF), uint8_t((777 << 6 | 3) >> 8), 'h', 'i', 0}));
}

TEST(SWFRecordsTest, AFloatVariableIsADoActionOfTwoPushesAndASet) {
    FMySetVariable<float> set("fps", 10.0f);
    Bytes body =
        concat({{0x96, 5, 0, 0}, text("fps"), {0}, {0x96, 5, 0, 1, 0x00, 0x00, 0x20, 0x41}, {0x1D, 0x00}});
    // The body is 8 + 8 + 2 = 18 bytes, so the header is the short form 0x0312.
    uint32_t const header = 12 << 6 | uint32_t(body.size());
    Bytes expected = concat({{uint8_t(header & 0xFF), uint8_t(header >> 8)}, body});
    EXPECT_EQ(serialise(set), expected);
}

TEST(SWFRecordsTest, TagHeadersAreShortUpTo62BytesAndLongBeyond) {
    // A length of 63 would equal 0x3F, the mark of the long form, so 62 is the longest short one.
    // Codes 19, 20 and 36 take the long form even with 3 bytes.
    struct Case {
        size_t length;
        int code;
        bool longForm;
    } const cases[] = {{0, 1, false}, {62, 12, false}, {63, 12, true}, {5000, 12, true},
                       {3, 19, true}, {3, 20, true},   {3, 36, true},  {3, 45, false}};
    for (auto const& c : cases) {
        FSWFStream body, out;
        for (size_t i = 0; i < c.length; ++i)
            body.WriteByte(uint32_t(i));
        out.WriteTag(c.code, body);
        auto const& bytes = out.bytes();
        if (c.longForm) {
            ASSERT_EQ(bytes.size(), c.length + 6);
            EXPECT_EQ(bytes[0] | bytes[1] << 8, c.code << 6 | 0x3F);
            EXPECT_EQ(size_t(bytes[2] | bytes[3] << 8 | bytes[4] << 16 | bytes[5] << 24), c.length);
        } else {
            ASSERT_EQ(bytes.size(), c.length + 2);
            EXPECT_EQ(size_t(bytes[0] | bytes[1] << 8), size_t(c.code) << 6 | c.length);
        }
    }
}

TEST(SWFRecordsTest, DefinitionsDrawIdsFromTheProcessCounter) {
    // The counter holds the last id handed out, so the first one after 1500 is 1501; shapes and
    // bitmaps draw from the same series.
    FCharacterIds::Restart(1500);
    FDTDefineShape3 shape(FRect{0, 20, 0, 20});
    uint8_t pixel[4] = {1, 2, 3, 4};
    FDTDefineBitsLossless2 bitmap(5, 1, 1, 0, nullptr, pixel, 4);
    EXPECT_EQ(shape.ID(), 1501);
    EXPECT_EQ(bitmap.ID(), 1502);
    // Ids are 16 bits wide, so 65535 is the last one and nothing remains after it.
    FCharacterIds::Restart(65534);
    EXPECT_EQ(FCharacterIds::Remaining(), 1);
    EXPECT_EQ(FCharacterIds::Next(), 65535);
    EXPECT_EQ(FCharacterIds::Remaining(), 0);
    // Without this, later tests in the same process would start with no ids left.
    FCharacterIds::Restart();
}

TEST(SWFRecordsTest, AnEdgeLongerThanARecordHoldsGoesInPieces) {
    // 4000 pixels: 80000 twips, more than 17 signed bits.
    FShapeRecEdgeStraight edge(80000, 0);
    FSWFStream out;
    edge.Write(&out, 1, 0);
    auto const& bytes = out.bytes();
    // Two horizontal pieces of 40000 twips, 17 bits each: 1 1 1111 0 0 and the value, twice.
    auto bitAt = [&bytes](size_t i) { return (bytes[i / 8] >> (7 - i % 8)) & 1; };
    // Gives n bits as an unsigned number, most significant first. That suits 40000, whose sign bit
    // in 17 bits is 0.
    auto field = [&](size_t at, int n) {
        int v = 0;
        for (int i = 0; i < n; ++i)
            v = v << 1 | bitAt(at + size_t(i));
        return v;
    };
    for (size_t piece = 0; piece < 2; ++piece) {
        // A piece is 2 + 4 + 2 + 17 = 25 bits, and the second follows with no padding.
        size_t const at = piece * 25;
        EXPECT_EQ(field(at, 2), 3);
        // The width is stored less 2 in four bits, so 15 stands for 17, the widest an edge can be.
        EXPECT_EQ(field(at + 2, 4), 15);
        EXPECT_EQ(field(at + 6, 2), 0); // not general, horizontal
        EXPECT_EQ(field(at + 8, 17), 40000);
    }
    // 50 bits round up to 7 bytes.
    EXPECT_EQ(bytes.size(), 7u);
}

} // namespace
