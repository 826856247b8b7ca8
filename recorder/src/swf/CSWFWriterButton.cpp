// Clickable buttons over the recorded movie: one bitmap per mouse state inside a rectangle or an
// ellipse, and on release an action (play unless a quiz runs, stop, or leave the quiz for a frame).
// Their placements get their depths, above every recorded frame, when the movie is finished.
#include "recorder/swf/CSWFWriter.h"
#include "recorder/swf/MySWFRecords.h"

namespace {

// One state's shape; answers its character id.
uint16_t addStateShape(FSWFStream* stream, SWFPixelRect const& rect, uint16_t bitmapId, FColor fillColor,
                       FColor lineColor, int shapeKind, int oval) {
    int32_t const X0 = rect.x0 * 20, X1 = rect.x1 * 20, Y0 = rect.y0 * 20, Y1 = rect.y1 * 20;
    int32_t const w = X1 - X0, h = Y1 - Y0;
    FRect const bounds{X0 - 10, X1 + 10, Y0 - 10, Y1 + 10};
    std::unique_ptr<FDTDefineShape3> shape = shapeKind == 16 ? std::make_unique<FDTDefineShape>(bounds)
                                                             : std::make_unique<FDTDefineShape3>(bounds);
    int fill;
    if (bitmapId != 0) {
        FMatrix matrix;
        matrix.hasScale = true;
        matrix.scaleX = matrix.scaleY = 0x140000;
        matrix.translateX = X0;
        matrix.translateY = Y0;
        fill = shape->AddFillStyle(std::make_unique<FFillStyleBitmap>(true, bitmapId, matrix));
    } else {
        fill = shape->AddFillStyle(std::make_unique<FFillStyleSolid>(fillColor));
    }
    int const line = shape->AddLineStyle(FLineStyle{20, lineColor});
    shape->FinishStyleArrays();

    auto change = std::make_unique<FShapeRecChange>();
    change->SelectLineStyle(line);
    change->SelectFillStyle1(fill);
    if (!oval) {
        change->MoveTo(X1, Y0);
        shape->AddShapeRecord(std::move(change));
        shape->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(0, h));
        shape->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(-w, 0));
        shape->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(0, -h));
        shape->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(w, 0));
    } else {
        double const a = 0.1465, b = 0.207;
        auto t = [](double v) { return int32_t(v); };
        change->MoveTo(X0 + t(0.8535 * w), Y0 + t(0.8535 * h));
        shape->AddShapeRecord(std::move(change));
        int32_t const edges[8][4] = {
            {t(-a * w), t(a * h), t(-b * w), 0},  {t(-b * w), 0, t(-a * w), t(-a * h)},
            {t(-a * w), t(-a * h), 0, t(-b * h)}, {0, t(-b * h), t(a * w), t(-a * h)},
            {t(a * w), t(-a * h), t(b * w), 0},   {t(b * w), 0, t(a * w), t(a * h)},
            {t(a * w), t(a * h), 0, t(b * h)},    {0, t(b * h), t(-a * w), t(a * h)},
        };
        for (auto const& e : edges)
            shape->AddShapeRecord(std::make_unique<FShapeRecEdgeCurved>(e[0], e[1], e[2], e[3]));
    }
    shape->AddShapeRecord(std::make_unique<FShapeRecEnd>());
    uint16_t const id = shape->ID();
    stream->AppendTag(std::move(shape));
    return id;
}

} // namespace

uint16_t CSWFWriter::addButton(FSWFStream* stream, int depth, SWFPixelRect const& rect, int actionKind,
                               uint16_t upBitmapId, uint16_t downBitmapId, uint16_t overBitmapId,
                               int shapeKind, int oval, FColor lineColor, int targetFrame) {
    // A state without a bitmap shows a white face; the hit area is solid black.
    FColor const face{0xFF, 0xFF, 0xFF, 0xFF};
    uint16_t const up = addStateShape(stream, rect, upBitmapId, face, lineColor, shapeKind, oval);
    uint16_t const over = addStateShape(stream, rect, overBitmapId, face, lineColor, shapeKind, oval);
    uint16_t const down = addStateShape(stream, rect, downBitmapId, face, lineColor, shapeKind, oval);
    uint16_t const hit = addStateShape(stream, rect, 0, FColor{0, 0, 0, 0xFF}, lineColor, shapeKind, oval);

    auto button = std::make_unique<FDTDefineButton2>(false);
    button->AddButtonRecord({FButtonRecord2::Up, up, 1, FMatrix()});
    button->AddButtonRecord({FButtonRecord2::Over, over, 1, FMatrix()});
    button->AddButtonRecord({FButtonRecord2::Down, down, 1, FMatrix()});
    button->AddButtonRecord({FButtonRecord2::HitTest, hit, 1, FMatrix()});

    std::vector<std::unique_ptr<FActionRecord>> actions;
    if (actionKind == 6) {
        actions.push_back(FActionPush::String("bInQuiz"));
        actions.push_back(std::make_unique<FActionGetVariable>());
        actions.push_back(std::make_unique<FActionNot>());
        actions.push_back(std::make_unique<FMyActionIf>(std::make_unique<FActionPlay>(), nullptr));
    } else if (actionKind == 7) {
        actions.push_back(std::make_unique<FActionStop>());
    } else if (actionKind == 129) {
        actions.push_back(FActionPush::String("bInQuiz"));
        actions.push_back(FActionPush::Integer(0));
        actions.push_back(std::make_unique<FActionSetVariable>());
        actions.push_back(FActionPush::Integer(0));
        actions.push_back(FActionPush::String("vtMovie_mc"));
        actions.push_back(std::make_unique<FActionGetVariable>());
        actions.push_back(FActionPush::String("removeMovieClip"));
        actions.push_back(std::make_unique<FActionCallMethod>());
        actions.push_back(std::make_unique<FActionPop>());
        actions.push_back(std::make_unique<FActionGotoFrame>(uint16_t(targetFrame)));
        actions.push_back(std::make_unique<FActionStop>());
    }
    if (!actions.empty())
        button->AddCondAction(0x08 << 8, std::move(actions)); // OverDownToOverUp: released over the button
    uint16_t const buttonId = button->ID();
    stream->AppendTag(std::move(button));

    auto placement = std::make_unique<FCTPlaceObject2>(
        FCTPlaceObject2::HasCharacter | FCTPlaceObject2::HasMatrix | FCTPlaceObject2::HasRatio,
        uint16_t(depth), buttonId, FMatrix(), 0);
    m_buttonPlacements.push_back(placement.get());
    stream->AppendTag(std::move(placement));
    return buttonId;
}
