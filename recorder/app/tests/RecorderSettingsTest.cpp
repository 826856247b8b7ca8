/*
 * Tests the settings records for screen, audio, camera and effects, and the RecorderSettings
 * object that owns them. Much of it concerns equality, because some records leave a field out of
 * the comparison on purpose. The rest covers ownership: setters store copies, and clone makes new
 * records that outlive their source. The hexadecimal text form of byte blocks and the list of
 * recent entries have their own tests.
 */
#include "settings/RecorderSettings.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace RecorderLib;

namespace {

constexpr uint32_t Krdr = 0x6B726472;
constexpr uint32_t Kry2 = 0x6B727932;

// A common starting point for the tests, which then change one field at a time. Of the six closing
// flags, 0 to 4 are down and 5 is up.
ScreenSettings parserScreen(uint32_t codec) {
    return ScreenSettings(0, 0, 0, 0, 30, codec, -1, 90, 1048576, 0, 0, false, false, false, false, false,
                          true);
}

AudioSettings microphone(char const* name) {
    return AudioSettings(name, 0, 0.0, 44000, 32, 2, 0, {0, 0, 0});
}

TEST(ScreenSettingsTest, ValueConstructorJoinsTheByteLimitFromItsHalves) {
    ScreenSettings const settings(1, 2, 3, 4, 25, Kry2, -1, 90, 0x00000010u, 0x2, 0, false, false, false,
                                  false, false, true);
    // The low half comes first in the constructor and the high half second: 0x2 shifted up by 32
    // bits, joined with 0x10, gives 0x200000010.
    EXPECT_EQ(settings.maxBytesBetweenKeyFrames(), 0x200000010LL);
    EXPECT_EQ(settings.codecType(), Kry2);
    EXPECT_EQ(settings.fps(), 25);
    ScreenSettings const fresh;
    // A default record starts with its first flag down and its last one up.
    EXPECT_FALSE(fresh.flag(0));
    EXPECT_TRUE(fresh.flag(5));
}

TEST(ScreenSettingsTest, EqualityIgnoresOnlyTheFirstFlag) {
    ScreenSettings const a = parserScreen(Krdr);
    ScreenSettings b = a;
    // Flag 0 is left out of the comparison, so records that differ in it alone still count as the
    // same.
    b.setFlag(0, true);
    EXPECT_EQ(a, b);
    for (int flag = 1; flag < 6; ++flag) {
        ScreenSettings c = a;
        // Turning the flag over, rather than setting it, guarantees a difference whatever value
        // the flag starts with.
        c.setFlag(flag, !c.flag(flag));
        EXPECT_NE(a, c) << "flag " << flag;
    }
    ScreenSettings d = a;
    d.setTenthValue(7);
    EXPECT_NE(a, d);
    ScreenSettings e = a;
    e.setMaxBytesBetweenKeyFrames(1);
    EXPECT_NE(a, e);
    ScreenSettings f = a;
    ScreenSettings const& alias = f;
    // Assigns the record to itself through a reference; its value must come through unchanged.
    f = alias;
    EXPECT_EQ(f, a);
}

TEST(AudioSettingsTest, EqualityIgnoresTheActiveFlagButNotANumber) {
    AudioSettings const a = microphone("mic");
    EXPECT_TRUE(a.isActive());
    AudioSettings b = a;
    // Switching a source off does not make it a different source as far as equality goes.
    b.setActive(false);
    EXPECT_EQ(a, b);
    AudioSettings c = a;
    // The blocks hold nothing but zeros in both records, so the length alone, two against three,
    // makes the difference.
    c.setByteBlock({0, 0});
    EXPECT_NE(a, c);
    AudioSettings nanA = a, nanB = a;
    nanA.setRealNumber(std::numeric_limits<double>::quiet_NaN());
    nanB.setRealNumber(std::numeric_limits<double>::quiet_NaN());
    EXPECT_NE(nanA, nanB);
    // NaN is unequal to itself, and the record follows that: it does not even equal itself. A
    // shortcut that compares addresses first would break this.
    EXPECT_NE(nanA, nanA);
}

struct HexCase {
    char const* text;
    std::vector<uint8_t> bytes;
};

class HexTextTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexTextTest, DecodesPairs) {
    EXPECT_EQ(AudioSettings::fromHexText(GetParam().text), GetParam().bytes);
}

// Each pair gives high digit * 16 + low digit, so "0a" is 0 * 16 + 10 = 10 and "ff" is 15 * 16 +
// 15 = 255. A single digit left at the end is dropped, as in "0af". For "0A" the sum is 0 * 16 -
// 22, which wraps to 234 in a byte.
INSTANTIATE_TEST_SUITE_P(Texts, HexTextTest,
                         ::testing::Values(HexCase{"0aff", {10, 255}}, HexCase{"0af", {10}}, HexCase{"", {}},
                                           HexCase{"7f80", {127, 128}},
                                           // Upper case is not a hexadecimal digit here: 'A' - 87 = -22.
                                           HexCase{"0A", {static_cast<uint8_t>(-22)}}));

TEST(AudioSettingsTest, HexTextRoundTrips) {
    EXPECT_EQ(AudioSettings::toHexText({10, 255}).str(), "0aff");
    EXPECT_EQ(AudioSettings::toHexText({0, 1, 0x7f, 0x80}).str(), "00017f80");
    // Runs every byte value through both directions, which covers leading zeros and values above
    // 127.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(AudioSettings::fromHexText(AudioSettings::toHexText(all)), all);
}

TEST(CameraSettingsTest, WidthStartsAtEngineDefaultAndCompares) {
    CameraSettings const a("cam", 1, 2);
    EXPECT_EQ(a.width(), -1);
    CameraSettings b = a;
    EXPECT_EQ(a, b);
    b.setWidth(320);
    EXPECT_NE(a, b);
    EXPECT_NE(a, CameraSettings("cam", 1, 3));
    EXPECT_EQ(RichRecSettings(true), RichRecSettings(true));
    EXPECT_NE(RichRecSettings(true), RichRecSettings(false));
}

TEST(RecorderSettingsTest, FolderSettersStoreFolderForm) {
    RecorderSettings settings;
    settings.setOutputFolder("C:\\out");
    settings.setLumrecFileName("Rec 1.vlrec");
    settings.setRecoveryDirectoryPath("");
    EXPECT_EQ(settings.outputFolder().str(), "C:/out/");
    // The recording's name gets a final slash too, because the bundle it names is a folder. An
    // empty path stays empty.
    EXPECT_EQ(settings.lumrecFileName().str(), "Rec 1.vlrec/");
    EXPECT_TRUE(settings.recoveryDirectoryPath().empty());
}

TEST(RecorderSettingsTest, CloneCopiesEveryRecordIntoNewOnes) {
    RecorderSettings source;
    source.setOutputFolder("/out");
    source.setLumrecFileName("a.vlrec");
    source.setBundleToLumrec(true);
    source.setDebugAttachSleepSeconds(3);
    source.setScreenSettings(parserScreen(Kry2));
    source.addAudioSettings(microphone("mic"));
    source.addAudioSettings(microphone("systemAudio"));
    source.addCameraSettings(CameraSettings("cam", 0, 0));
    source.setRichRecSettings(RichRecSettings(true));

    std::unique_ptr<RecorderSettings> const clone = source.clone();
    EXPECT_EQ(clone->outputFolder(), source.outputFolder());
    EXPECT_EQ(clone->lumrecFileName(), source.lumrecFileName());
    EXPECT_TRUE(clone->bundleToLumrec());
    EXPECT_EQ(clone->debugAttachSleepSeconds(), 3u);
    ASSERT_NE(clone->screenSettings(), nullptr);
    // The first check compares addresses, the second values: the clone must own a record of its
    // own with equal contents.
    EXPECT_NE(clone->screenSettings(), source.screenSettings());
    EXPECT_EQ(*clone->screenSettings(), *source.screenSettings());
    ASSERT_EQ(clone->audioSettingsCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // The list holds pointers, so copying the list alone would share its entries. Different
        // addresses with equal values show that each entry was copied, in order.
        EXPECT_NE(clone->audioSettingsList()[i].get(), source.audioSettingsList()[i].get());
        EXPECT_EQ(*clone->audioSettingsList()[i], *source.audioSettingsList()[i]);
    }
    EXPECT_EQ(clone->audioSettingsList()[1]->name().str(), "systemAudio");
    ASSERT_EQ(clone->cameraSettingsCount(), 1u);
    EXPECT_EQ(*clone->cameraSettingsList()[0], *source.cameraSettingsList()[0]);
    // A record that was not set stays absent in the clone and is not replaced by a default one.
    EXPECT_EQ(clone->effectsSettings(), nullptr);
    ASSERT_NE(clone->richRecSettings(), nullptr);
    EXPECT_TRUE(clone->richRecSettings()->enabled());

    // The clone lives on when its source is gone.
    source = RecorderSettings();
    // Assigning fresh settings drops the source's records. The clone's name below is still
    // readable because it does not point into them.
    EXPECT_EQ(source.audioSettingsCount(), 0u);
    EXPECT_EQ(source.screenSettings(), nullptr);
    EXPECT_EQ(clone->audioSettingsList()[0]->name().str(), "mic");
}

TEST(RecorderSettingsTest, RecordsAreCopiesThatTheSecondSetReplaces) {
    RecorderSettings settings;
    ScreenSettings screen = parserScreen(Krdr);
    settings.setScreenSettings(screen);
    screen.setWidth(800);
    settings.setScreenSettings(screen);
    screen.setWidth(1024);
    // The second set replaced width 0 with 800. The later change to 1024 touches the local record
    // alone, as the settings keep a copy.
    EXPECT_EQ(settings.screenSettings()->width(), 800);
    settings.clearScreenSettings();
    EXPECT_EQ(settings.screenSettings(), nullptr);
}

TEST(RecorderSettingsTest, ActiveAudioNeedsAnActiveEntry) {
    RecorderSettings settings;
    EXPECT_FALSE(settings.hasActiveAudio());
    // An entry in the list is not enough; at least one has to be active.
    AudioSettings inactive = microphone("mic");
    inactive.setActive(false);
    settings.addAudioSettings(inactive);
    EXPECT_FALSE(settings.hasActiveAudio());
    settings.addAudioSettings(microphone("other"));
    EXPECT_TRUE(settings.hasActiveAudio());
}

TEST(MruVectorTest, KeepsTheMostRecentWithinTheMaximum) {
    EffectsSettings::MruVector recent({}, 2);
    recent.add("a");
    recent.add("b");
    recent.add("c");
    // The newest entry stands first. With room for two, adding "c" pushes out "a", the oldest.
    EXPECT_EQ(recent.entries(), (std::vector<string>{"c", "b"}));
    // Adding an entry that is already listed moves it to the front without doubling it.
    recent.add("b");
    EXPECT_EQ(recent.entries(), (std::vector<string>{"b", "c"}));
    // Lowering the maximum cuts the list at once, from its old end.
    recent.setMaximum(1);
    EXPECT_EQ(recent.entries(), (std::vector<string>{"b"}));

    // A maximum of -1 sets no limit. However often "x" stood in the list, adding it leaves one, at
    // the front.
    EffectsSettings::MruVector unbounded({"x", "y", "x"}, -1);
    unbounded.add("x");
    EXPECT_EQ(unbounded.entries(), (std::vector<string>{"x", "y"}));
}

TEST(MruVectorTest, JoinsAndSplitsBySemicolons) {
    // join writes a semicolon after every entry, the last included, and split relies on it: "c"
    // has none behind it and is not taken. split also replaces the old list, and two bare
    // semicolons give two empty entries.
    EXPECT_EQ(EffectsSettings::MruVector({"a", "b"}, -1).join().str(), "a;b;");
    EXPECT_EQ(EffectsSettings::MruVector({}, -1).join().str(), "");
    EffectsSettings::MruVector recent({"old"}, -1);
    recent.split("a;b;c");
    EXPECT_EQ(recent.entries(), (std::vector<string>{"a", "b"}));
    recent.split(";;");
    EXPECT_EQ(recent.entries(), (std::vector<string>{"", ""}));
}

TEST(EffectsSettingsTest, CopiesCompareAndTheLastFlagGatesTheQuery) {
    EffectsSettings::SubRecord sub;
    sub.text = "sub";
    sub.blocks[3][15] = 9;
    EffectsSettings::Block16 block{};
    block[0] = 1;
    EffectsSettings const a(1, 2, block, 3, 4, block, "t1", "t2", 5, "t3", 6, "t4", 7, 8, 9, 10, block, sub,
                            sub, 11, "t5", "t6", 12, 13, "t7", true, false, true,
                            EffectsSettings::MruVector({"m"}, 3), false, 14, false, false, false, false);
    EffectsSettings const copy = a;
    EXPECT_EQ(copy, a);
    // A value deep inside the nested blocks shows that the copy reaches all the way down.
    EXPECT_EQ(copy.subRecord2().blocks[3][15], 9);
    EXPECT_EQ(copy.recent().maximum(), 3);
    EffectsSettings changed = a;
    // The record took its own copy of sub, so raising this flag changes just the record that is
    // given sub again.
    sub.flag2 = true;
    changed.setSubRecord2(sub);
    EXPECT_NE(changed, a);
    EXPECT_EQ(a.firstConstant(), 0);
    EXPECT_EQ(a.secondConstant(), 1);
    // With the last flag down, the query refuses true and lets false pass; with the flag up, true
    // passes as well.
    EXPECT_TRUE(a.allows(false));
    EXPECT_FALSE(a.allows(true));
    changed.setFlag8(true);
    EXPECT_TRUE(changed.allows(true));
    EffectsSettings const empty;
    EXPECT_EQ(empty.recent().maximum(), -1);
    EXPECT_TRUE(empty.text7().empty());
}

} // namespace
