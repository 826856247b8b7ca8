// The sharing client's texts and progress: wide strings both ways, the keys read from the defaults,
// the error table, and the upload's progress calls on a real progress object.
#include "editor/SharevaleCommunicator/KryWStringCategory.h"
#include "editor/SharevaleCommunicator/SVProgress.h"
#include "editor/SharevaleCommunicator/SharevaleCommunicator.h"
#include "editor/qt/application/UserDefaults.h"
#include "qt/sharevale/SharevaleTestServer.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace KryRemoteSdk;

TEST(SharevaleTexts, WideStringsRoundTripPastSixteenBits) {
    std::u32string const text = U"Caf\u00e9 \U0001F3AC \U00010348 end";
    QString const platform = KryWStringCategory::stringWithWString(text);
    EXPECT_EQ(platform, QString::fromUtf8("Caf\u00e9 \U0001F3AC \U00010348 end"));
    EXPECT_EQ(KryWStringCategory::getWString(platform), text);
    EXPECT_EQ(KryWStringCategory::getWString(platform).size(), text.size());
}

TEST(SharevaleTexts, LongTextsAreConvertedWhole) {
    // Well past the 512 units a fixed buffer would hold, with characters beyond 16 bits.
    std::u32string text;
    for (int i = 0; i < 700; ++i)
        text += (i % 2) ? U'a' : U'\U0001F600';
    QString const platform = KryCharToNSString(text.c_str());
    EXPECT_EQ(KryWStringCategory::getWString(platform), text);
    EXPECT_EQ(KryCharToNSString(nullptr), QString());
}

TEST(SharevaleTexts, KeysAreTheDefaultsOfThirtySixCharacters) {
    VtSharevaleTest::privateEnvironment();
    VtEditor::UserDefaults& defaults = VtEditor::UserDefaults::standard();
    QString const apiKey = "0d4b7f6e-2c1a-4e8b-9f3d-5a6c7b8e9f01";
    // Characters past 16 bits count as one each.
    QString const secretKey = QString::fromUtf8("s\u00e9cret-\U0001F511-") + QString(27, 'x');
    defaults.setObject(SharevaleCommunicator::apiKeyDefault, apiKey);
    defaults.setObject(SharevaleCommunicator::secretKeyDefault, secretKey);
    KryGuid key;
    ASSERT_TRUE(SharevaleCommunicator::copyApiKey(key));
    EXPECT_EQ(makeStringFromKryGuid(&key), apiKey);
    EXPECT_EQ(key[36], U'\0');
    KryGuid secret;
    std::fill(std::begin(secret), std::end(secret), U'x');
    ASSERT_TRUE(SharevaleCommunicator::buildSecretKey(secret));
    EXPECT_EQ(makeStringFromKryGuid(&secret), secretKey);
    EXPECT_EQ(secret[36], U'\0');

    // A key of another length is no key; neither is an empty one or none at all.
    for (QVariant const& value :
         {QVariant(apiKey + "0"), QVariant(apiKey.left(35)), QVariant(QString()), QVariant()}) {
        if (value.isValid())
            defaults.setObject(SharevaleCommunicator::apiKeyDefault, value);
        else
            defaults.removeObject(SharevaleCommunicator::apiKeyDefault);
        std::fill(std::begin(key), std::end(key), U'x');
        EXPECT_FALSE(SharevaleCommunicator::copyApiKey(key)) << value.toString().toStdString();
        EXPECT_TRUE(std::all_of(std::begin(key), std::end(key), [](char32_t c) { return c == U'\0'; }));
    }
    defaults.removeObject(SharevaleCommunicator::secretKeyDefault);
    EXPECT_FALSE(SharevaleCommunicator::buildSecretKey(secret));
    EXPECT_TRUE(std::all_of(std::begin(secret), std::end(secret), [](char32_t c) { return c == U'\0'; }));
}

TEST(SharevaleTexts, ErrorTable) {
    QString const uploadFailed = "Veltrano was unable to upload your video to www.sharevale.com.";
    struct Row {
        unsigned long code;
        QString title;
        QString messageStart;
        bool logged;
    };
    std::vector<Row> const rows = {
        {10, "The email or password entered is not correct.", "Please try again.", false},
        {12, "The email or password entered is not correct.", "Please try again.", false},
        {14, "The email or password entered is not correct.", "Please try again.", false},
        {13, uploadFailed, "An error occurred during the upload process.", true},
        {0, uploadFailed, "An error occurred during the upload process.", true},
        {24, "Your account has not been activated.", "Please activate your account", false},
        {26, uploadFailed, "The video file is larger than the storage space", false},
        {28, "Your account has expired.", "Please purchase additional time", false},
        {43, uploadFailed,
         QString::fromUtf8("Valid characters include _ ( ) - . , $ ! \u2018 a-Z 0-9 (space)."), false},
        {51, "www.sharevale.com is currently down for maintenance.", "Please try uploading again later.",
         false},
        {30001,
         "Veltrano was unable to upload your video to www.sharevale.com because the connection was lost.",
         "Check your internet connection.", false},
        {77, uploadFailed, "An error occurred during the upload process.", true},
    };
    for (Row const& row : rows) {
        SharevaleCommunicator::ErrorTexts const texts = SharevaleCommunicator::errorTexts(row.code);
        EXPECT_EQ(texts.title, row.title) << row.code;
        EXPECT_TRUE(texts.message.startsWith(row.messageStart))
            << row.code << ": " << texts.message.toStdString();
        EXPECT_EQ(texts.logged, row.logged) << row.code;
    }
    EXPECT_TRUE(SharevaleCommunicator::errorTexts(43).message.endsWith(
        "Titles cannot end with a period, contain accents, or contain foreign language characters."));
}

TEST(SharevaleProgress, CompleteOnlyWithTheLastCall) {
    SharevaleFramework::SVProgress progress(nullptr);
    EXPECT_EQ(progress.progress(), 0);
    EXPECT_TRUE(progress.updateProgress(0.5f, 50, 200, "movie"));
    EXPECT_EQ(progress.progress(), 25);
    // Everything sent, yet the service has not taken the upload: 100 % and not done.
    EXPECT_TRUE(progress.updateProgress(1.0f, 200, 200, "movie"));
    EXPECT_EQ(progress.progress(), 100);
    EXPECT_FALSE(progress.isDone());
    EXPECT_TRUE(progress.updateProgress(0.0f, 200, 200, "movie"));
    EXPECT_TRUE(progress.isDone());
    EXPECT_FALSE(progress.hasReturned());
}

TEST(SharevaleProgress, CancelStopsTheNextCallAndKeepsThePercentage) {
    SharevaleFramework::SVProgress progress(nullptr);
    EXPECT_TRUE(progress.updateProgress(0.3f, 3, 10, "movie"));
    progress.cancel();
    EXPECT_FALSE(progress.updateProgress(0.6f, 6, 10, "movie"));
    EXPECT_EQ(progress.progress(), 30);
    EXPECT_FALSE(progress.updateProgress(0.0f, 10, 10, "movie"));
    EXPECT_FALSE(progress.isDone());
}

} // namespace
