/*
 * Walks a tree of vector nodes depth first and turns it into calls on the drawing tool. A node's
 * kind selects a prototype state from a table; a clone of it gets start before the children and
 * stop after them, so a polygon can set its colours, let its points build the path and then paint
 * it. Parameters are read at one time for the whole walk. When a node throws, each level on the
 * way out gives back the tool state it had pushed. A node of a kind that is not in the table draws
 * nothing itself, but its children are still visited.
 */
#include "rendering/callouts/VectorNodeRenderer.h"

#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/TransformMatrix.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeParameterSearch.h"
#include "medialib/vector/VectorNodeUtil.h"
#include "rendering/callouts/BubbleDrawing.h"
#include "rendering/callouts/GradientUtil.h"
#include "rendering/callouts/VectorNodeDrawTool.h"
#include "rendering/core/CGUtil.h"
#include "rendering/core/VtRenderLibException.h"

#include <cmath>
#include <map>
#include <string>

namespace VtRenderLib {

using VtMediaLib::Point;
using VtMediaLib::RationalTime;
using VtMediaLib::Rect;
using VtMediaLib::TransformMatrix;
using ConstNodePtr = VectorNodeRenderer::ConstNodePtr;
namespace VectorNodeUtil = VtMediaLib::VectorNodeUtil;

namespace {

// What the states of one walk share.
struct RenderInfo {
    // Taken once per render, so animated parameters of different nodes belong to the same moment.
    RationalTime time;
    // Both references point to objects that the renderer holds or refers to, so a RenderInfo is
    // good only while the render call runs.
    VectorNodeRenderer::TextTransform const& textTransform;
    VectorNodeDrawTool& tool;
};

// N: the first number parameter of that name in the node or below it.
double numberOr(ConstNodePtr const& node, std::string const& name, double fallback, RationalTime t) {
    auto const parameter = VectorNodeUtil::vectorNodeFindParameter<double>(node, name);
    // A missing parameter is a normal case here and gives the caller's default, whereas own()
    // throws.
    return parameter ? parameter->valueAtTime(t) : fallback;
}

// S: the same for text parameters.
std::string textOr(ConstNodePtr const& node, std::string const& name, std::string const& fallback,
                   RationalTime t) {
    auto const parameter = VectorNodeUtil::vectorNodeFindParameterIn<std::string>(node, name);
    return parameter ? parameter->valueAtTime(t) : fallback;
}

// V: the node's own number parameter, which its kind cannot draw without.
double own(ConstNodePtr const& node, std::string const& name, RationalTime t) {
    // Looks at the node itself and not below it. The exception ends the whole walk, and walk()
    // unwinds the tool on its way out.
    auto const parameter = node->parameter<double>(name);
    if (!parameter)
        throw VtRenderLibException("vector node of kind \"" + node->kind() + "\" has no number parameter \"" +
                                   name + "\"");
    return parameter->valueAtTime(t);
}

// The node's transform is applied to the coordinates and not to the tool, whose matrix stays as it
// was.
Point transformed(ConstNodePtr const& node, double x, double y, RationalTime t) {
    return VectorNodeUtil::vectorNodesTransform(node, t) * Point(x, y, 0);
}

// Missing parameters give a solid line of width 10 with miter limit 10. The callers push a tool
// state first, so that these settings end with the node's outline.
void applyStrokeSettings(ConstNodePtr const& node, RenderInfo const& info) {
    std::string const style = textOr(node, "stroke-style", "solid", info.time);
    double const width = numberOr(node, "stroke-width", 10, info.time);
    double const miter = numberOr(node, "stroke-miterlimit", 10, info.time);
    // The dash pattern is scaled by the width, so style and width must be given the same value.
    info.tool.setStrokeStyle(style, static_cast<float>(width));
    info.tool.setStrokeWidth(static_cast<float>(width));
    info.tool.setMiterLimit(static_cast<float>(miter));
}

// Lets the same code read a colour from the fill or from the stroke parameters of a node.
struct ColorNames {
    char const* red;
    char const* green;
    char const* blue;
    char const* opacity;
};

ColorNames const kFillNames{"fill-red", "fill-green", "fill-blue", "fill-opacity"};
// Also serves as the fill of the line arrow, whose end shapes take the colour of the line.
ColorNames const kStrokeAsFillNames{"stroke-red", "stroke-green", "stroke-blue", "stroke-opacity"};

struct DeviceColor {
    double red;
    double green;
    double blue;
    float opacity;
};

// The node's own colour parameters, turned from calibrated into device colour.
DeviceColor deviceColor(ConstNodePtr const& node, RenderInfo const& info, ColorNames const& names) {
    // All four parameters are required; own() throws for the first one that is missing.
    DeviceColor color{own(node, names.red, info.time), own(node, names.green, info.time),
                      own(node, names.blue, info.time),
                      static_cast<float>(own(node, names.opacity, info.time))};
    // Changes the three components in place; the opacity is no colour and stays out of the
    // conversion.
    CGUtil::convertCalibratedColorToDeviceColor(color.red, color.green, color.blue);
    return color;
}

void setStroke(ConstNodePtr const& node, RenderInfo const& info) {
    DeviceColor const c = deviceColor(node, info, kStrokeAsFillNames);
    info.tool.setStroke(static_cast<float>(c.red), static_cast<float>(c.green), static_cast<float>(c.blue),
                        c.opacity);
}

// The z rotation of the clip that shows the drawing: gradients keep to the canvas's orientation.
double calloutRotation(ConstNodePtr const& node, RationalTime t) {
    ConstNodePtr const root = VectorNodeUtil::findRootParentNode(node);
    // The root's media is held weakly. A drawing without a living parent, or with one that is not
    // visual, counts as not rotated.
    auto const visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(root->parentMedia().lock());
    if (!visual)
        return 0.0;
    // Index 2 is the z component.
    return visual->rotation()->at(2)->valueAtTime(t);
}

void setFill(ConstNodePtr const& node, RenderInfo const& info, ColorNames const& names) {
    DeviceColor const color = deviceColor(node, info, names);
    double const red = color.red;
    double const green = color.green;
    double const blue = color.blue;
    float const opacity = color.opacity;
    // The fallback only has to differ from "gradient": a node without a fill style gets the plain
    // colour.
    if (textOr(node, "fill-style", "notfound", info.time) != "gradient") {
        info.tool.setFill(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
                          opacity);
        return;
    }
    double light[3] = {};
    double dark[3] = {};
    // Derives the two outer colours from the node's colour, which itself stays as the middle stop.
    GradientUtil::calcGradientColors(red, green, blue, light, dark);
    double start[2] = {};
    double end[2] = {};
    GradientUtil::calcGradientPoints(node, info.time, start, end);
    // Turns both ends of the gradient line about the origin by the same angle, so its length does
    // not change; without rotation the points stay as calculated.
    TransformMatrix const turn = TransformMatrix::rotateAroundZ(calloutRotation(node, info.time));
    Point const a = turn * Point(start[0], start[1], 0);
    Point const b = turn * Point(end[0], end[1], 0);
    // The stops run from light through the node's colour to dark, all with the same opacity, so
    // only the colour varies along the line.
    float const c1[4] = {static_cast<float>(light[0]), static_cast<float>(light[1]),
                         static_cast<float>(light[2]), opacity};
    float const c2[4] = {static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
                         opacity};
    float const c3[4] = {static_cast<float>(dark[0]), static_cast<float>(dark[1]),
                         static_cast<float>(dark[2]), opacity};
    info.tool.setGradientFill(c1, c2, c3, static_cast<float>(a.x()), static_cast<float>(a.y()),
                              static_cast<float>(b.x()), static_cast<float>(b.y()));
}

// How a state moves the text rectangle before drawing into it.
enum class TextInset { None, Five };

void drawTextBox(ConstNodePtr const& node, RenderInfo const& info, TextInset inset,
                 bool unmirrorWidth = false) {
    // Without text the function returns before it touches the tool, so the text transform is not
    // called either.
    std::string const text = textOr(node, "text", std::string(), info.time);
    if (text.empty())
        return;
    std::string const alignment = textOr(node, "vertical-alignment", "top", info.time);
    Rect<double> r = VectorNodeUtil::calcTextRect(node, info.time);
    // Moves the top-left corner by 5 and takes the same 5 off the size, so the far edges stay put:
    // 0, 0, 100 x 50 becomes 5, 5, 95 x 45.
    if (inset == TextInset::Five)
        r = Rect<double>(r.x() + 5, r.y() + 5, r.width() - 5, r.height() - 5);
    // Describes the same span from its other end: x = 80 with width -60 becomes x = 20 with width
    // 60.
    if (unmirrorWidth && r.width() < 0)
        r = Rect<double>(r.x() + r.width(), r.y(), -r.width(), r.height());
    // Has to come before the drawing, because drawRTFText puts its box at the tool's origin and is
    // told only the size.
    info.textTransform(info.tool, r);
    info.tool.drawRTFText(text, static_cast<float>(r.width()), static_cast<float>(r.height()), alignment);
}

// Pops the tool's state when the drawing ends, also by an exception.
class ScopedToolState {
public:
    explicit ScopedToolState(VectorNodeDrawTool& tool) : m_tool(tool) { m_tool.pushState(); }
    ~ScopedToolState() { reset(); }
    // Pops now rather than at the end of the scope.
    void reset() {
        // The flag keeps the destructor from popping a second time after an early reset.
        if (m_pushed)
            m_tool.popState();
        m_pushed = false;
    }
    // A copy would pop the same pushed state once more.
    ScopedToolState(ScopedToolState const&) = delete;
    ScopedToolState& operator=(ScopedToolState const&) = delete;

private:
    VectorNodeDrawTool& m_tool;
    bool m_pushed = true;
};

// The behaviour of one node kind during a visit. The hooks do nothing by default, so a kind
// overrides only what it needs.
class State {
public:
    virtual ~State() = default;
    virtual void start(ConstNodePtr const&, RenderInfo const&) {}
    virtual void stop(ConstNodePtr const&, RenderInfo const&) {}
    // After an error below a started node: gives back what start pushed and stop has not popped.
    virtual void abandon(RenderInfo const&) {}
    // Each visit works on its own copy: a state may remember what it pushed, and nested nodes of
    // one kind would otherwise overwrite each other's memory.
    virtual std::unique_ptr<State> clone() const = 0;
};

// Supplies clone() through the copy constructor of Derived. The cast holds only if a class passes
// itself as the argument, as in class X : StateOf<X>.
template <class Derived> class StateOf : public State {
public:
    std::unique_ptr<State> clone() const override {
        return std::make_unique<Derived>(static_cast<Derived const&>(*this));
    }
};

// Stands in for kinds without an entry in the table, so that their children are still walked.
class NullState : public StateOf<NullState> {};

class PointState : public StateOf<PointState> {
public:
    void start(ConstNodePtr const& node, RenderInfo const& info) override {
        Point const p =
            transformed(node, own(node, "point-x", info.time), own(node, "point-y", info.time), info.time);
        // The first point opens the path and later ones extend it, so points (0, 0), (10, 0) and
        // (10, 5) give one move and two lines; the polygon's stop closes them. A path still open
        // in the tool would be continued instead of a new one begun.
        if (info.tool.hasPath()) {
            info.tool.addLineToPoint(static_cast<float>(p.x()), static_cast<float>(p.y()));
        } else {
            info.tool.beginPath();
            info.tool.moveToPoint(static_cast<float>(p.x()), static_cast<float>(p.y()));
        }
    }
};

// A state whose node's start pushes the tool's state and whose stop pops it, also when drawing fails in
// between.
template <class Derived> class PushingStateOf : public StateOf<Derived> {
public:
    // Does nothing if start failed before its push or if stop has already popped, for example when
    // a polygon's text throws after the outline is finished.
    void abandon(RenderInfo const& info) override { pop(info.tool); }

protected:
    void push(VectorNodeDrawTool& tool) {
        tool.pushState();
        m_pushed = true;
    }
    void pop(VectorNodeDrawTool& tool) {
        if (m_pushed)
            tool.popState();
        m_pushed = false;
    }

private:
    bool m_pushed = false;
};

class PolygonState : public PushingStateOf<PolygonState> {
public:
    void start(ConstNodePtr const& node, RenderInfo const& info) override {
        // Comes before the colours are read, so that an exception from a missing one finds the
        // push on record and is undone by abandon.
        push(info.tool);
        applyStrokeSettings(node, info);
        setFill(node, info, kFillNames);
        setStroke(node, info);
    }
    void stop(ConstNodePtr const& node, RenderInfo const& info) override {
        // By now the child points have built the path, and the fill and stroke set in start are
        // still in force.
        info.tool.closePath();
        info.tool.fillStrokePath();
        // Ends the stroke settings before the text is drawn.
        pop(info.tool);
        drawTextBox(node, info, TextInset::None);
    }
};

class RectState : public StateOf<RectState> {
public:
    // Position and size are required parameters and are used as read, without the node's
    // transform; the rect gets no stroke.
    void start(ConstNodePtr const& node, RenderInfo const& info) override {
        setFill(node, info, kFillNames);
        info.tool.fillRect(static_cast<float>(own(node, "x", info.time)),
                           static_cast<float>(own(node, "y", info.time)),
                           static_cast<float>(own(node, "width", info.time)),
                           static_cast<float>(own(node, "height", info.time)));
    }
};

// Turns centre and radii into corner and size: the defaults, centre (0, 0) with radii 200 and 100,
// fill 400 x 200 from (-200, -100).
void fillCentredRect(ConstNodePtr const& node, RenderInfo const& info) {
    double const cx = numberOr(node, "center-x", 0, info.time);
    double const cy = numberOr(node, "center-y", 0, info.time);
    double const rx = numberOr(node, "radius-x", 200, info.time);
    double const ry = numberOr(node, "radius-y", 100, info.time);
    info.tool.fillRect(static_cast<float>(cx - rx), static_cast<float>(cy - ry), static_cast<float>(2 * rx),
                       static_cast<float>(2 * ry));
}

class HighlightState : public StateOf<HighlightState> {
public:
    void start(ConstNodePtr const& node, RenderInfo const& info) override {
        setFill(node, info, kFillNames);
        fillCentredRect(node, info);
    }
};

class BlurState : public StateOf<BlurState> {
public:
    // Sets no colour of its own, so the rect is filled with whatever fill the tool holds at that
    // moment.
    void start(ConstNodePtr const& node, RenderInfo const& info) override { fillCentredRect(node, info); }
};

// Draws nothing itself; it moves the origin for its children, and stop takes the move back.
class TextState : public PushingStateOf<TextState> {
public:
    void start(ConstNodePtr const& node, RenderInfo const& info) override {
        push(info.tool);
        info.tool.translate(static_cast<float>(own(node, "x", info.time)),
                            static_cast<float>(own(node, "y", info.time)));
    }
    void stop(ConstNodePtr const&, RenderInfo const& info) override { pop(info.tool); }
};

class TextObjectState : public StateOf<TextObjectState> {
public:
    void start(ConstNodePtr const& node, RenderInfo const& info) override {
        drawTextBox(node, info, TextInset::Five);
    }
};

// One class for six kinds that differ only in the outline function given in makeStateTable();
// cloning copies the function along.
class BubbleState : public StateOf<BubbleState> {
public:
    explicit BubbleState(BubbleDrawingFunction function) : m_function(function) {}
    void start(ConstNodePtr const& node, RenderInfo const& info) override {
        setFill(node, info, kFillNames);
        setStroke(node, info);
        // These numbers apply only where the node and the nodes below it lack the parameter.
        double const cx = numberOr(node, "center-x", 400, info.time);
        double const cy = numberOr(node, "center-y", 300, info.time);
        double const rx = numberOr(node, "radius-x", 200, info.time);
        double const ry = numberOr(node, "radius-y", 100, info.time);
        double const px = numberOr(node, "point-x", 20, info.time);
        double const py = numberOr(node, "point-y", 20, info.time);
        {
            // The inner block ends before the text, so stroke width, style and whatever the
            // outline function leaves in the tool do not reach it.
            ScopedToolState const outline(info.tool);
            applyStrokeSettings(node, info);
            // Only the radii go through the node's transform; centre and tail point are passed on
            // as read.
            Point const r = transformed(node, rx, ry, info.time);
            m_function(info.tool, cx, cy, r.x(), r.y(), px, py);
        }
        drawTextBox(node, info, TextInset::Five);
    }

private:
    BubbleDrawingFunction m_function;
};

class ArrowState : public StateOf<ArrowState> {
public:
    void start(ConstNodePtr const& node, RenderInfo const& info) override {
        setFill(node, info, kFillNames);
        setStroke(node, info);
        // f holds the x of the head's base and the shaft's half height, r the x of the tip and the
        // head's half height.
        Point const f = transformed(node, numberOr(node, "fleche-x", 400, info.time),
                                    numberOr(node, "fleche-ry", 300, info.time), info.time);
        Point const r = transformed(node, numberOr(node, "rect-rx", 200, info.time),
                                    numberOr(node, "rect-ry", 100, info.time), info.time);
        VectorNodeDrawTool& tool = info.tool;
        auto const x = [](double v) { return static_cast<float>(v); };
        ScopedToolState outline(tool);
        applyStrokeSettings(node, info);
        tool.beginPath();
        // Seven corners, starting at the tip and symmetric about the x axis. With r = (200, 100)
        // and f = (80, 50) the tip is at (200, 0), the head's base stands at x = 80 from -100 to
        // 100, and the shaft runs back to x = -200 with a height of 100.
        tool.moveToPoint(x(r.x()), 0);
        tool.addLineToPoint(x(f.x()), x(-r.y()));
        tool.addLineToPoint(x(f.x()), x(-f.y()));
        tool.addLineToPoint(x(-r.x()), x(-f.y()));
        tool.addLineToPoint(x(-r.x()), x(f.y()));
        tool.addLineToPoint(x(f.x()), x(f.y()));
        tool.addLineToPoint(x(f.x()), x(r.y()));
        tool.closePath();
        tool.fillStrokePath();
        // Drops the stroke settings now, since the guard itself would live until the end of the
        // function.
        outline.reset();
        // Confines the move that the text transform makes to this arrow's text.
        ScopedToolState const textState(tool);
        drawTextBox(node, info, TextInset::Five, true);
    }
};

// The half angle of an arrow head's barbs: 155 degrees from the line.
double const kBarbAngle = 2.705260340591211;
// Fixed, so the heads do not grow with the stroke width.
double const kBarbLength = 40.0;

// Draws the shape at the end (x, y) of a line whose other end is (ox, oy). Names other than the
// four below, "none" among them, draw nothing.
void drawEndShape(VectorNodeDrawTool& tool, std::string const& shape, double x, double y, double ox,
                  double oy) {
    // Points outwards along the line. If both ends coincide, atan2 gives 0 and the shape faces
    // along +x.
    double const a = std::atan2(y - oy, x - ox);
    // The barbs are relative to the end point. For a line from (0, 0) to (100, 0) they lie at
    // about (-36.3, 16.9) and (-36.3, -16.9), behind the tip and on either side of the line.
    float const b1x = static_cast<float>(kBarbLength * std::cos(a + kBarbAngle));
    float const b1y = static_cast<float>(kBarbLength * std::sin(a + kBarbAngle));
    float const b2x = static_cast<float>(kBarbLength * std::cos(a - kBarbAngle));
    float const b2y = static_cast<float>(kBarbLength * std::sin(a - kBarbAngle));
    float const fx = static_cast<float>(x);
    float const fy = static_cast<float>(y);
    // Both barbs as one closed path at the end point, pushed in a state of its own; after the second barb
    // the path goes back to (backX, backY).
    auto const barbPath = [&](float backX, float backY) {
        // Stays pushed when the lambda returns: the caller first strokes or fills the path and
        // then must pop.
        tool.pushState();
        tool.setMiteredLineJoin();
        tool.translate(fx, fy);
        tool.beginPath();
        tool.moveToPoint(b1x, b1y);
        tool.addLineToPoint(0, 0);
        tool.addLineToPoint(b2x, b2y);
        tool.addLineToPoint(backX, backY);
        tool.closePath();
    };
    // A closed shape around the end point, filled and stroked in a state of its own.
    auto const filledShapeAtEnd = [&](auto const& addShape) {
        tool.pushState();
        tool.beginPath();
        tool.translate(fx, fy);
        addShape();
        tool.closePath();
        tool.fillStrokePath();
        tool.popState();
    };
    if (shape == "arrow") {
        // Going back to the tip makes the closing line retrace the first barb, so the head has no
        // third side.
        barbPath(0, 0);
        tool.strokePath();
        tool.popState();
    } else if (shape == "triangle") {
        // Going back to the first barb draws the base, which gives a closed triangle that can be
        // filled.
        barbPath(b1x, b1y);
        tool.fillStrokePath();
        tool.popState();
    } else if (shape == "circle") {
        filledShapeAtEnd([&] { tool.addEllipseInRect(-10, -10, 20, 20); });
    } else if (shape == "diamond") {
        filledShapeAtEnd([&] {
            // The extra 45 degrees stand the square on a corner, so that one of its diagonals,
            // about 28 long, lies along the line.
            tool.rotate(static_cast<float>(a + M_PI / 4));
            tool.addRect(-10, -10, 20, 20);
        });
    }
}

class OneDArrowState : public StateOf<OneDArrowState> {
public:
    void start(ConstNodePtr const& node, RenderInfo const& info) override {
        VectorNodeDrawTool& tool = info.tool;
        // Left in force for the children and the later siblings, until the enclosing state ends.
        tool.scale(1, -1);
        setStroke(node, info);
        // Reads the stroke colour as fill, so that filled end shapes match the line.
        setFill(node, info, kStrokeAsFillNames);
        double const miter = numberOr(node, "stroke-miterlimit", 10, info.time);
        double const width = numberOr(node, "stroke-width", 10, info.time);
        double const px = numberOr(node, "point-x", 100, info.time);
        double const py = numberOr(node, "point-y", 100, info.time);
        std::string const style = textOr(node, "stroke-style", "solid", info.time);
        std::string const anchor = textOr(node, "shape-anchor", "none", info.time);
        std::string const tail = textOr(node, "shape-tail", "none", info.time);
        tool.setStrokeWidth(static_cast<float>(width));
        tool.setMiterLimit(static_cast<float>(miter));
        // Limits the dash style to the line itself; the end shapes are drawn after the pop and do
        // not take it on.
        tool.pushState();
        tool.setStrokeStyle(style, static_cast<float>(width));
        tool.strokeLine(0, 0, static_cast<float>(px), static_cast<float>(py));
        tool.popState();
        // The line runs from the origin to the point, so the anchor shape faces away from the
        // point and the tail shape away from the origin.
        drawEndShape(tool, anchor, 0, 0, px, py);
        drawEndShape(tool, tail, px, py, 0, 0);
    }
};

using StateTable = std::map<std::string, std::unique_ptr<State>>;

// The entries are prototypes that are cloned and never started themselves. The key must equal the
// node's kind exactly; a new kind without an entry here would silently draw nothing.
StateTable makeStateTable() {
    StateTable table;
    table.emplace("point", std::make_unique<PointState>());
    table.emplace("polygon", std::make_unique<PolygonState>());
    table.emplace("rect", std::make_unique<RectState>());
    table.emplace("speech-bubble-object", std::make_unique<BubbleState>(drawSpeechBubble));
    table.emplace("speech-bubble-notail", std::make_unique<BubbleState>(drawSpeechBubbleNoTail));
    table.emplace("square-bubble-object", std::make_unique<BubbleState>(drawSquareBubble));
    table.emplace("thought-bubble-object", std::make_unique<BubbleState>(drawThoughtBubble));
    table.emplace("rectangle-object", std::make_unique<BubbleState>(drawRectangle));
    table.emplace("rounded-rectangle-object", std::make_unique<BubbleState>(drawRoundedRectangle));
    table.emplace("text", std::make_unique<TextState>());
    table.emplace("text-rectangle-object", std::make_unique<TextObjectState>());
    table.emplace("arrow-object", std::make_unique<ArrowState>());
    table.emplace("highlight-object", std::make_unique<HighlightState>());
    table.emplace("blur-object", std::make_unique<BlurState>());
    table.emplace("1d-arrow-object", std::make_unique<OneDArrowState>());
    return table;
}

} // namespace

struct VectorNodeRenderer::Impl {
    // Keeps only a reference, so the tool must outlive the renderer.
    explicit Impl(VectorNodeDrawTool& drawTool) : tool(drawTool), states(makeStateTable()) {}

    void walk(ConstNodePtr const& node, RenderInfo const& info) const {
        auto const found = states.find(node->kind());
        std::unique_ptr<State> const state =
            found != states.end() ? found->second->clone() : std::make_unique<NullState>();
        try {
            state->start(node, info);
            // Children come in their stored order, so what a later sibling paints lies over an
            // earlier one. Kinds that paint in start end up below their children, while the
            // polygon paints after them.
            for (ConstNodePtr const& child : node->children())
                walk(child, info);
            state->stop(node, info);
        } catch (...) {
            // The tool goes back to where this node found it before the error moves on.
            state->abandon(info);
            // Passes the same exception on, so the caller of the render method still learns of the
            // failure.
            throw;
        }
    }

    VectorNodeDrawTool& tool;
    StateTable states;
    // In force until setTextTransform replaces it.
    TextTransform textTransform = &VectorNodeRenderer::defaultTextTransform;
};

VectorNodeRenderer::VectorNodeRenderer(VectorNodeDrawTool& tool) : m_impl(std::make_unique<Impl>(tool)) {}

VectorNodeRenderer::~VectorNodeRenderer() = default;

std::unique_ptr<VectorNodeRenderer> VectorNodeRenderer::create(VectorNodeDrawTool& tool) {
    return std::unique_ptr<VectorNodeRenderer>(new VectorNodeRenderer(tool));
}

void VectorNodeRenderer::setTextTransform(TextTransform transform) {
    m_impl->textTransform = std::move(transform);
}

void VectorNodeRenderer::defaultTextTransform(VectorNodeDrawTool& tool, Rect<double> const& rect) {
    // Brings the corner of the box to the origin, where drawRTFText begins; the size is not needed
    // for that.
    tool.translate(static_cast<float>(rect.x()), static_cast<float>(rect.y()));
}

void VectorNodeRenderer::renderVectorNode(ConstNodePtr const& node, RationalTime t) {
    // Read before the tool is touched, so a failure here leaves nothing to undo.
    double const w = VectorNodeUtil::calcWidth(node, t);
    double const h = VectorNodeUtil::calcHeight(node, t);
    ScopedToolState const scope(m_impl->tool);
    // Shapes are laid out around the origin, so the origin goes to the middle of the drawing: a
    // size of 400 x 300 at time t moves it by (200, 150).
    m_impl->tool.translate(static_cast<float>(0.5 * w), static_cast<float>(0.5 * h));
    m_impl->walk(node, RenderInfo{t, m_impl->textTransform, m_impl->tool});
}

// For callers whose tool already has its origin where the drawing's centre belongs; the size is
// not calculated.
void VectorNodeRenderer::renderVectorNodeNoTranslate(ConstNodePtr const& node, RationalTime t) {
    // Also ends what a node leaves in the tool without a push of its own, such as the flipped y
    // axis of the line arrow.
    ScopedToolState const scope(m_impl->tool);
    m_impl->walk(node, RenderInfo{t, m_impl->textTransform, m_impl->tool});
}

} // namespace VtRenderLib
