/*
 * Looks cursors up by name in the widget factory and compares the Qt cursors behind them: built-in
 * shapes for the standard names, bitmaps with a given size and hot spot for the image names, null
 * for unknown ones. Each cursor found passes through CocoaCursor::qtCursor, which gives access to
 * the QCursor. The tests share the factory's single instance, so they must not rely on a cursor
 * being made for the first time. A last check covers the transition row, which returns null.
 */
#include "editor/qt/factories/CocoaWidgetFactory.h"

#include "editor/core/factories/CursorNames.h"
#include "editor/qt/widgets/CocoaCursor.h"
#include "qt/support/QtTestApplication.h"

#include <gtest/gtest.h>

using VtEditor::CocoaCursor;
using VtEditor::CocoaWidgetFactory;
using VtEditor::CursorNames;

namespace {

class CocoaWidgetFactoryTest : public ::testing::Test {
protected:
    // Qt needs its application object before cursors and pixmaps can be made.
    void SetUp() override { VtEditorCocoaTest::qtApplication(); }
    CocoaWidgetFactory& factory = CocoaWidgetFactory::instance();
};

TEST_F(CocoaWidgetFactoryTest, StandardCursorsAreQtShapes) {
    struct Case {
        std::string const* name;
        Qt::CursorShape shape;
    };
    // Qt has no one-sided resize shape among those used here, so left, right and left-right share
    // the horizontal one.
    Case const cases[] = {
        {&CursorNames::ResizeUpDown, Qt::SizeVerCursor}, {&CursorNames::ResizeLeftRight, Qt::SizeHorCursor},
        {&CursorNames::ResizeLeft, Qt::SizeHorCursor},   {&CursorNames::ResizeRight, Qt::SizeHorCursor},
        {&CursorNames::OpenHand, Qt::OpenHandCursor},    {&CursorNames::Arrow, Qt::ArrowCursor},
    };
    for (Case const& c : cases) {
        QCursor const* cursor = CocoaCursor::qtCursor(factory.cursorWithName(*c.name));
        ASSERT_NE(cursor, nullptr) << *c.name;
        EXPECT_EQ(cursor->shape(), c.shape) << *c.name;
    }
}

TEST_F(CocoaWidgetFactoryTest, ImageCursorsAreOurPicturesWithTheirHotSpots) {
    struct Case {
        std::string const* name;
        QPoint hotSpot;
        QSize size;
    };
    Case const cases[] = {
        {&CursorNames::ActionResize, QPoint(0, 2), QSize(16, 16)},
        {&CursorNames::ExtendFrameLeft, QPoint(0, 2), QSize(16, 16)},
        {&CursorNames::ExtendFrameRight, QPoint(0, 2), QSize(16, 16)},
        {&CursorNames::ClipSpeedResize, QPoint(13, 7), QSize(27, 15)},
    };
    for (Case const& c : cases) {
        QCursor const* cursor = CocoaCursor::qtCursor(factory.cursorWithName(*c.name));
        ASSERT_NE(cursor, nullptr) << *c.name;
        EXPECT_EQ(cursor->shape(), Qt::BitmapCursor) << *c.name;
        EXPECT_EQ(cursor->hotSpot(), c.hotSpot) << *c.name;
        QImage const image = cursor->pixmap().toImage();
        EXPECT_EQ(image.size(), c.size) << *c.name;
        // Drawn: some of it opaque, some of it clear.
        bool opaque = false;
        bool clear = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Partly transparent pixels count for neither flag. A blank picture fails on
                // opaque and a solid block fails on clear.
                int const alpha = qAlpha(image.pixel(x, y));
                opaque = opaque || alpha == 255;
                clear = clear || alpha == 0;
            }
        }
        EXPECT_TRUE(opaque && clear) << *c.name;
    }
}

TEST_F(CocoaWidgetFactoryTest, NamesAreComparedExactlyAndEachKnownNameIsMadeOnce) {
    // The constant's text differs from its own identifier, so looking up the identifier must find
    // nothing.
    EXPECT_EQ(CursorNames::ClipSpeedResize, "ClipSpeedCursor");
    EXPECT_EQ(factory.cursorWithName("ClipSpeedResize"), nullptr);
    EXPECT_EQ(factory.cursorWithName("clipspeedcursor"), nullptr);
    EXPECT_EQ(factory.createCursorWithName("Nothing"), nullptr);
    // Equal pointers from two lookups show that the second reuses the first one's cursor.
    EXPECT_EQ(factory.cursorWithName(CursorNames::ActionResize),
              factory.cursorWithName(CursorNames::ActionResize));
}

TEST_F(CocoaWidgetFactoryTest, ATransitionBetweenClipsHasNoWidget) {
    EXPECT_EQ(factory.createTransitionWidget(nullptr, nullptr), nullptr);
}

} // namespace
