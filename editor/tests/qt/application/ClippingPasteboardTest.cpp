// The clipboard of copied clips: the process keeps the clipping, the system clipboard only a marker
// of one type; pasting takes the held clipping while its marker is what the clipboard holds.
#include "editor/qt/util/ClippingPasteboard.h"

#include "medialib/clipbin/Clipping.h"
#include "qt/support/QtTestApplication.h"
#include "support/EditorProject.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>
#include <unistd.h>

using VtEditor::ClippingPasteboard;
using VtEditor::CurrentClipping;
using Source = VtEditor::ClippingPasteboard::PasteSource;

namespace {

// The held clipping and the clipboard are shared by the whole process, so what one test leaves
// would reach the next. Both are reset before a test, and the clipping is released after it as
// well.
class ClippingPasteboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt's clipboard needs a running application object, so this comes before anything that
        // touches it.
        VtEditorCocoaTest::qtApplication();
        ClippingPasteboard::recordCopy(nullptr, nullptr);
        // A separate step, because recording a copy of nothing leaves the clipboard as it is.
        QApplication::clipboard()->clear();
    }
    void TearDown() override { ClippingPasteboard::recordCopy(nullptr, nullptr); }

    static void copyText(QString const& text) {
        // Allocated and not deleted here: setMimeData() hands the object to the clipboard, which
        // then owns it.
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
    // Text is put there first, so the check for exactly one format also shows that a copy replaces
    // what was there.
    copyText("from elsewhere");
    auto const clipping = aClipping();
    ClippingPasteboard::recordCopy(clipping, nullptr);
    QMimeData const* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), QStringList{"VtMediaLibClippingType"});
    // The marker names this process and the copy.
    QByteArray const marker = data->data("VtMediaLibClippingType");
    EXPECT_TRUE(
        marker.startsWith("VtMediaLibClippingType " + QByteArray::number(qlonglong(::getpid())) + " "))
        << marker.toStdString();
    EXPECT_EQ(CurrentClipping::globalCurrentClipping, clipping);
    ClippingPasteboard::recordCopy(aClipping(), nullptr);
    EXPECT_NE(QApplication::clipboard()->mimeData()->data("VtMediaLibClippingType"), marker)
        << "two copies, one marker";
}

TEST_F(ClippingPasteboardTest, ACopyOfNothingEmptiesTheHeldClippingAndLeavesTheClipboard) {
    ClippingPasteboard::recordCopy(aClipping(), nullptr);
    // The text takes the marker's place while the clipping is still held, so the two can be told
    // apart: the next call must drop the clipping and keep the text.
    copyText("kept");
    ClippingPasteboard::recordCopy(nullptr, nullptr);
    EXPECT_EQ(CurrentClipping::globalCurrentClipping, nullptr);
    EXPECT_EQ(CurrentClipping::globalCurrentClippingSourceProject, nullptr);
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

TEST_F(ClippingPasteboardTest, PastingTakesTheNewestOfTheHeldClippingRichTextTextAndAnImage) {
    ClippingPasteboard::recordCopy(aClipping(), nullptr);
    EXPECT_EQ(ClippingPasteboard::pasteSource(QApplication::clipboard()->mimeData()), Source::Clipping);
    copyText("copied in another program afterwards");
    // The clipping is still held at this point. It no longer counts because its marker has left
    // the clipboard.
    EXPECT_EQ(ClippingPasteboard::pasteSource(QApplication::clipboard()->mimeData()), Source::PlainText);
    // Drops the held clipping, so the cases below depend on their own data alone.
    ClippingPasteboard::recordCopy(nullptr, nullptr);

    struct Case {
        char const* what;
        std::function<void(QMimeData&)> fill;
        Source source;
    };
    // The cases fix the order of preference when several formats are present: rich text before
    // plain text, and plain text before an image. A marker counts for nothing once no clipping is
    // held.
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
        // Passed to pasteSource() directly and not given to the clipboard, so it can live on the
        // stack.
        QMimeData data;
        c.fill(data);
        EXPECT_EQ(ClippingPasteboard::pasteSource(&data), c.source) << c.what;
    }
}

TEST_F(ClippingPasteboardTest, PasteIsEnabledForTheMarkerOfTheHeldClippingTextOrAnImage) {
    VtEditorTest::EditorProject copiedIn;
    VtEditorTest::EditorProject other;
    QMimeData marker;
    marker.setData("VtMediaLibClippingType", "VtMediaLibClippingType 1 1");
    // Nothing is held yet. The same marker is tried again below with a clipping held, and is
    // refused there too, so the marker must match the held copy and not just have the right type.
    EXPECT_FALSE(ClippingPasteboard::canPaste(&marker, copiedIn.zu.get())) << "another process's marker";
    ClippingPasteboard::recordCopy(aClipping(), copiedIn.zu);
    EXPECT_TRUE(ClippingPasteboard::canPaste(QApplication::clipboard()->mimeData(), copiedIn.zu.get()));
    EXPECT_TRUE(ClippingPasteboard::canPaste(QApplication::clipboard()->mimeData(), other.zu.get()))
        << "held from another open project";
    EXPECT_FALSE(ClippingPasteboard::canPaste(&marker, other.zu.get())) << "another process's marker";
    QMimeData stale;
    // The bytes are taken before the next copy is recorded. They come from this process and the
    // same project, so only the copy itself tells this marker from the current one.
    stale.setData("VtMediaLibClippingType",
                  QApplication::clipboard()->mimeData()->data("VtMediaLibClippingType"));
    ClippingPasteboard::recordCopy(aClipping(), copiedIn.zu);
    EXPECT_FALSE(ClippingPasteboard::canPaste(&stale, copiedIn.zu.get())) << "an earlier copy's marker";
    QMimeData text;
    text.setText("x");
    // Text needs no marker: it can be pasted although the held clipping came from a different
    // project.
    EXPECT_TRUE(ClippingPasteboard::canPaste(&text, other.zu.get()));
    QMimeData image;
    image.setData("image/tiff", "II*\0");
    EXPECT_TRUE(ClippingPasteboard::canPaste(&image, other.zu.get()));
    QMimeData html;
    // Sets HTML and no plain text beside it, and HTML alone is not one of the formats that can be
    // pasted.
    html.setHtml("<b>x</b>");
    EXPECT_FALSE(ClippingPasteboard::canPaste(&html, other.zu.get()));
}

TEST_F(ClippingPasteboardTest, TheCoreClipboardServiceChangesNothing) {
    copyText("untouched");
    VtEditor::CocoaClipBoard clipBoard;
    // Setting a clipping through this service neither holds it for pasting nor puts a marker on
    // the clipboard; recordCopy() does both.
    clipBoard.setClipping(aClipping());
    EXPECT_EQ(QApplication::clipboard()->text(), "untouched");
    EXPECT_EQ(CurrentClipping::globalCurrentClipping, nullptr);
}
