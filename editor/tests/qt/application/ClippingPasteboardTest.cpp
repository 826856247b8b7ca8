// The clipboard of copied clips: the process keeps the clipping, the system clipboard only a marker
// of one type; pasting prefers the held clipping over whatever the clipboard holds.
#include "editor/qt/util/ClippingPasteboard.h"

#include "medialib/clipbin/Clipping.h"
#include "qt/support/QtTestApplication.h"
#include "support/EditorProject.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>

using VtEditor::ClippingPasteboard;
using VtEditor::CurrentClipping;
using Source = VtEditor::ClippingPasteboard::PasteSource;

namespace {

class ClippingPasteboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        ClippingPasteboard::recordCopy(nullptr, nullptr);
        QApplication::clipboard()->clear();
    }
    void TearDown() override { ClippingPasteboard::recordCopy(nullptr, nullptr); }

    static void copyText(QString const& text) {
        auto* data = new QMimeData();
        data->setText(text);
        QApplication::clipboard()->setMimeData(data);
    }
};

std::shared_ptr<VtMediaLib::Clipping> aClipping() {
    return std::make_shared<VtMediaLib::Clipping>("copied");
}

} // namespace

TEST_F(ClippingPasteboardTest, ACopyLeavesExactlyTheMarkerTypeOnTheClipboard) {
    copyText("from elsewhere");
    auto const clipping = aClipping();
    ClippingPasteboard::recordCopy(clipping, nullptr);
    QMimeData const* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), QStringList{"VtMediaLibClippingType"});
    EXPECT_EQ(data->data("VtMediaLibClippingType"), QByteArray("VtMediaLibClippingType"));
    EXPECT_EQ(CurrentClipping::globalCurrentClipping, clipping);
}

TEST_F(ClippingPasteboardTest, ACopyOfNothingEmptiesTheHeldClippingAndLeavesTheClipboard) {
    ClippingPasteboard::recordCopy(aClipping(), nullptr);
    copyText("kept");
    ClippingPasteboard::recordCopy(nullptr, nullptr);
    EXPECT_EQ(CurrentClipping::globalCurrentClipping, nullptr);
    EXPECT_EQ(CurrentClipping::globalCurrentClippingSourceProject, nullptr);
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

TEST_F(ClippingPasteboardTest, PastingPrefersTheHeldClippingThenRichTextThenTextThenAnImage) {
    ClippingPasteboard::recordCopy(aClipping(), nullptr);
    copyText("copied in another program afterwards");
    EXPECT_EQ(ClippingPasteboard::pasteSource(QApplication::clipboard()->mimeData()), Source::Clipping);
    ClippingPasteboard::recordCopy(nullptr, nullptr);

    struct Case {
        char const* what;
        std::function<void(QMimeData&)> fill;
        Source source;
    };
    std::vector<Case> const cases{
        {"rich and plain text",
         [](QMimeData& data) {
             data.setData("text/rtf", "{\\rtf1 Hello}");
             data.setText("Hello");
         },
         Source::RichText},
        {"plain text and an image",
         [](QMimeData& data) {
             data.setText("Hello");
             data.setData("image/tiff", "II*\0");
         },
         Source::PlainText},
        {"an image", [](QMimeData& data) { data.setData("image/tiff", "II*\0"); }, Source::TiffImage},
        {"a marker without a held clipping",
         [](QMimeData& data) { data.setData("VtMediaLibClippingType", "VtMediaLibClippingType"); },
         Source::Nothing},
    };
    for (Case const& c : cases) {
        QMimeData data;
        c.fill(data);
        EXPECT_EQ(ClippingPasteboard::pasteSource(&data), c.source) << c.what;
    }
}

TEST_F(ClippingPasteboardTest, PasteIsEnabledForTheMarkerOfThisProjectTextOrAnImage) {
    VtEditorTest::EditorProject copiedIn;
    VtEditorTest::EditorProject other;
    QMimeData marker;
    marker.setData("VtMediaLibClippingType", "VtMediaLibClippingType");
    EXPECT_FALSE(ClippingPasteboard::canPaste(&marker, copiedIn.zu.get())) << "another process's marker";
    ClippingPasteboard::recordCopy(aClipping(), copiedIn.zu);
    EXPECT_TRUE(ClippingPasteboard::canPaste(QApplication::clipboard()->mimeData(), copiedIn.zu.get()));
    EXPECT_FALSE(ClippingPasteboard::canPaste(&marker, other.zu.get())) << "held from another project";
    QMimeData text;
    text.setText("x");
    EXPECT_TRUE(ClippingPasteboard::canPaste(&text, other.zu.get()));
    QMimeData image;
    image.setData("image/tiff", "II*\0");
    EXPECT_TRUE(ClippingPasteboard::canPaste(&image, other.zu.get()));
    QMimeData html;
    html.setHtml("<b>x</b>");
    EXPECT_FALSE(ClippingPasteboard::canPaste(&html, other.zu.get()));
}

TEST_F(ClippingPasteboardTest, TheCoreClipboardServiceChangesNothing) {
    copyText("untouched");
    VtEditor::CocoaClipBoard clipBoard;
    clipBoard.setClipping(aClipping());
    EXPECT_EQ(QApplication::clipboard()->text(), "untouched");
    EXPECT_EQ(CurrentClipping::globalCurrentClipping, nullptr);
}
