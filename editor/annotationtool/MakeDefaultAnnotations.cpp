// Writes the editor's default annotations and the callout panel's style templates as stand-alone
// vector drawing documents, built with the model itself so that the editor always reads them:
//   MakeDefaultAnnotations <resources folder>
// gives <resources>/AnnotationsBin/<type>/<name>.xml (at least two of each of the six types) and
// <resources>/AnnotationsBinTemplates/<kind>.xml (one per restylable shape and callout kind, as
// "calloutindices.plist" names them).
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/datatypes/refcount_ptr.h"
#include "medialib/vector/VectorNode.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using VtMediaLib::refcount_ptr;
using VtMediaLib::VectorNode;

namespace {

// Supplies the ThreadSafe object that the node calls below take as their first argument. Builder
// makes one and passes the same one for each node and value.
class ToolLock : public VtMediaLib::ThreadSafe {
public:
    VtMediaLib::ReadWriteMutex& mutex() const override { return m_mutex; }

private:
    // Mutable because mutex() is const yet hands out a reference that callers may lock.
    mutable VtMediaLib::ReadWriteMutex m_mutex;
};

struct Rgb {
    double red;
    double green;
    double blue;
};

// The styles in main fill these fields by position, so their order matters: {fill, stroke, 10, 0}
// sets strokeWidth to 10 and fillOpacity to 0. Trailing fields left out there keep the defaults
// given here.
struct Style {
    Rgb fill{1, 1, 1};
    Rgb stroke{0, 0, 0};
    double strokeWidth = 4;
    double fillOpacity = 1;
    std::string fillStyle = "solid";
};

// Builds each drawing as a tree of named nodes with named values. The methods that return a
// drawing start from root(), hang an object node under it and add the geometry and text below
// that. They can all be const because they change the nodes they are given or make, not the
// builder, whose one member is the lock.
class Builder {
public:
    Builder() : m_lock(std::make_shared<ToolLock>()) {}

    // The null parent makes this the top of a new tree, and the counted pointer returned is what
    // callers hold it by.
    refcount_ptr<VectorNode> root(std::string const& kind) const {
        return refcount_ptr<VectorNode>(VectorNode::create(m_lock, kind, nullptr));
    }
    // Returns a plain pointer to a node made under the parent. Callers use it only while their own
    // counted pointer to the drawing is in scope.
    VectorNode* child(VectorNode* parent, std::string const& kind) const {
        return VectorNode::create(m_lock, kind, parent);
    }
    void number(VectorNode* node, std::string const& name, double value) const {
        node->addValue<double>(m_lock, name, value);
    }
    void text(VectorNode* node, std::string const& name, std::string const& value) const {
        node->addValue<std::string>(m_lock, name, value);
    }
    // Stroke opacity and stroke style are fixed here, so a Style cannot vary them. Fill values are
    // written even when fillOpacity is 0.
    void style(VectorNode* node, Style const& s) const {
        number(node, "fill-red", s.fill.red);
        number(node, "fill-green", s.fill.green);
        number(node, "fill-blue", s.fill.blue);
        number(node, "fill-opacity", s.fillOpacity);
        number(node, "stroke-red", s.stroke.red);
        number(node, "stroke-green", s.stroke.green);
        number(node, "stroke-blue", s.stroke.blue);
        number(node, "stroke-opacity", 1);
        number(node, "stroke-width", s.strokeWidth);
        text(node, "stroke-style", "solid");
        text(node, "fill-style", s.fillStyle);
    }
    // An ellipse whose text rectangle spans the ratio of its radii both ways.
    VectorNode* ellipse(VectorNode* parent, double rx, double ry, double textRatio = 0.8) const {
        VectorNode* const node = child(parent, "ellipse");
        // With the centre at zero the radii are half the extents: 200 by 90 covers -200 to 200
        // across and -90 to 90 down.
        number(node, "center-x", 0);
        number(node, "center-y", 0);
        number(node, "radius-x", rx);
        number(node, "radius-y", ry);
        // Since one ratio scales both axes, a corner of the text rectangle gives 2 * ratio * ratio
        // in the ellipse equation, where 1 is the edge. The default 0.8 gives 1.28, outside it;
        // 0.66 gives about 0.87, inside. A ratio must stay below about 0.707 for the corners to
        // fit.
        number(node, "textrect-ratio", textRatio);
        return node;
    }
    // The words go into the RTF group as they are, so they must be plain text: a backslash or
    // brace would be read as markup. The size is in half-points, so 72 means 36 point, and the
    // space after it ends the control word without becoming part of the text.
    void textBox(VectorNode* parent, std::string const& words) const {
        VectorNode* const node = child(parent, "rtf-textbox");
        text(node, "text", "{\\rtf1\\ansi\\fs72 " + words + "}");
        text(node, "vertical-alignment", "top");
    }
    void tail(VectorNode* object, double x, double y) const {
        // Unlike child(), this call passes the string "tail" where the parent would go, so the
        // point starts outside the tree. The counted pointer holds it while its coordinates are
        // set, until addChild attaches it.
        refcount_ptr<VectorNode> const point(VectorNode::create(m_lock, "point", "tail"));
        number(point.get(), "point-x", x);
        number(point.get(), "point-y", y);
        object->addChild(point);
    }

    // The share of a visible bubble's radii that its text rectangle spans.
    static constexpr double kBubbleTextRatio = 0.66;

    // A text callout of the root kind drawn by the object kind, with a tail when it has one.
    refcount_ptr<VectorNode> bubble(std::string const& kind, std::string const& objectKind, Style const& s,
                                    bool withTail, std::string const& words = "Abc") const {
        // The tree becomes root, object, ellipse, text box, each inside the one before. The
        // optional tail is a child of the object, beside the ellipse.
        refcount_ptr<VectorNode> drawing = root(kind);
        VectorNode* const object = child(drawing.get(), objectKind);
        style(object, s);
        // The outline is drawn: the text area, its inset and the outline's inner half keep within it
        // (a rectangle of 0.8 of the radii would reach past the ellipse at its corners).
        textBox(ellipse(object, 200, 90, kBubbleTextRatio), words);
        if (withTail)
            tail(object, -150, 160);
        return drawing;
    }
    // A shape without text.
    refcount_ptr<VectorNode> shape(std::string const& kind, std::string const& objectKind,
                                   Style const& s) const {
        refcount_ptr<VectorNode> drawing = root(kind);
        VectorNode* const object = child(drawing.get(), objectKind);
        style(object, s);
        // Takes the default text ratio, which has nothing to fit here because no text box is
        // added.
        ellipse(object, 200, 120);
        return drawing;
    }
    refcount_ptr<VectorNode> blockArrow(std::string const& kind, Style const& s, bool withText) const {
        refcount_ptr<VectorNode> drawing = root(kind);
        VectorNode* const object = child(drawing.get(), "arrow-object");
        style(object, s);
        // The measurements sit two levels below the object, on an arrow node inside a scale node
        // of 1 by 1. There is no ellipse in this tree, so the text box hangs on the arrow node
        // itself.
        VectorNode* const scale = child(object, "scale");
        number(scale, "scale-x", 1);
        number(scale, "scale-y", 1);
        VectorNode* const arrow = child(scale, "arrow");
        number(arrow, "rect-rx", 200);
        number(arrow, "rect-ry", 80);
        number(arrow, "fleche-x", 100);
        number(arrow, "fleche-ry", 40);
        if (withText)
            textBox(arrow, "Abc");
        return drawing;
    }
    refcount_ptr<VectorNode> lineArrow(Rgb const& color, std::string const& anchor, double x,
                                       double y) const {
        refcount_ptr<VectorNode> drawing = root("arrow-1d");
        number(drawing.get(), "rect-padding", 10);
        VectorNode* const object = child(drawing.get(), "1d-arrow-object");
        // Stroke values are written one by one because style() would add fill values as well. The
        // width is fixed at 10 for both line arrows.
        number(object, "stroke-red", color.red);
        number(object, "stroke-green", color.green);
        number(object, "stroke-blue", color.blue);
        number(object, "stroke-opacity", 1);
        number(object, "stroke-width", 10);
        text(object, "stroke-style", "solid");
        text(object, "shape-anchor", anchor);
        text(object, "shape-tail", "none");
        // An ordinary child of the object, made with a parent, unlike the point in tail(). It
        // holds the one coordinate pair the drawing gets; no second point is written.
        VectorNode* const point = child(object, "point");
        number(point, "point-x", x);
        number(point, "point-y", y);
        return drawing;
    }
    refcount_ptr<VectorNode> area(std::string const& kind, std::string const& objectKind, Rgb const& color,
                                  double opacity, double rx, double ry) const {
        refcount_ptr<VectorNode> drawing = root(kind);
        VectorNode* const object = child(drawing.get(), objectKind);
        // Only fill values are written, with no stroke and no fill style, so style() is not used.
        // The ellipse node carries the extents for these rectangle kinds too: radii of 200 and 40
        // stand for 400 by 80.
        number(object, "fill-red", color.red);
        number(object, "fill-green", color.green);
        number(object, "fill-blue", color.blue);
        number(object, "fill-opacity", opacity);
        ellipse(object, rx, ry);
        return drawing;
    }
    refcount_ptr<VectorNode> textOnly(std::string const& words, double rx, double ry) const {
        refcount_ptr<VectorNode> drawing = root("text-rectangle");
        VectorNode* const object = child(drawing.get(), "text-rectangle-object");
        // The object gets no fill or stroke values, and the text keeps the wider default ratio:
        // radii of 200 and 60 give a text rectangle reaching 160 and 48 from the centre.
        textBox(ellipse(object, rx, ry), words);
        return drawing;
    }

private:
    std::shared_ptr<ToolLock> m_lock;
};

bool writeDrawing(fs::path const& path, refcount_ptr<VectorNode> const& drawing) {
    std::error_code error;
    // The error code keeps this call from throwing. It is not tested, because a folder that could
    // not be made leaves the file unopened, and the stream check below reports that.
    fs::create_directories(path.parent_path(), error);
    std::ostringstream document;
    // The document is completed in memory before the file is opened, since opening truncates what
    // an earlier run left there.
    drawing->toStandaloneXML(document);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << document.str();
    // Closing comes before the check because buffered bytes may reach the disk only now; a full
    // disk could otherwise go unnoticed.
    out.close();
    if (!out) {
        std::fprintf(stderr, "MakeDefaultAnnotations: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeDefaultAnnotations <resources folder>\n");
        return 2;
    }
    fs::path const resources(argv[1]);
    fs::path const library = resources / "AnnotationsBin";
    fs::path const templates = resources / "AnnotationsBinTemplates";
    Builder const b;

    Style const blue{{0.25, 0.5, 0.9}, {0.1, 0.2, 0.5}, 4};
    Style const yellow{{1.0, 0.9, 0.3}, {0.6, 0.45, 0.0}, 4};
    Style const white{{1, 1, 1}, {0, 0, 0}, 4};
    Style const red{{0.85, 0.15, 0.1}, {0.4, 0.05, 0.0}, 6};
    // The opacity of 1 is the default, spelled out only to reach the fill style after it.
    Style const green{{0.3, 0.75, 0.3}, {0.1, 0.35, 0.1}, 6, 1, "gradient"};
    // Zero fill opacity leaves the red line as the visible part, although the white fill is still
    // written.
    Style const outline{{1, 1, 1}, {0.85, 0.1, 0.1}, 10, 0};

    // All drawings are built before the first is written. The braces form an initializer list,
    // whose elements are const, so the vector copies each pair; counted pointers allow that where
    // a move-only pointer would not. Each template's file name repeats the root kind passed on its
    // line, so the two must be changed together.
    std::vector<std::pair<fs::path, refcount_ptr<VectorNode>>> const files{
        {library / "Text" / "Plain Text.xml", b.textOnly("Abc", 200, 60)},
        {library / "Text" / "Title.xml", b.textOnly("Title", 320, 80)},
        {library / "Callout" / "Speech Bubble.xml",
         b.bubble("callout-speechbubble", "speech-bubble-object", white, true)},
        {library / "Callout" / "Blue Bubble.xml",
         b.bubble("callout-speechbubble", "speech-bubble-object", blue, true)},
        {library / "Callout" / "Thought.xml",
         b.bubble("callout-thoughtbubble", "thought-bubble-object", white, true)},
        {library / "Callout" / "Note.xml",
         b.bubble("callout-rounded-rectangle", "rounded-rectangle-object", yellow, false)},
        {library / "Arrow" / "Red Line.xml", b.lineArrow({0.85, 0.1, 0.1}, "triangle", 240, -120)},
        {library / "Arrow" / "Blue Line.xml", b.lineArrow({0.2, 0.4, 0.9}, "diamond", 240, -60)},
        {library / "Arrow" / "Block Arrow.xml", b.blockArrow("shape-arrow", red, false)},
        {library / "Arrow" / "Text Arrow.xml", b.blockArrow("callout-arrow", blue, true)},
        {library / "Shape" / "Red Outline.xml", b.shape("shape-rectangle", "rectangle-object", outline)},
        {library / "Shape" / "Green Rounded.xml",
         b.shape("shape-rounded-rectangle", "rounded-rectangle-object", green)},
        {library / "Shape" / "Ellipse.xml", b.shape("shape-ellipse", "speech-bubble-notail", outline)},
        {library / "Highlighter" / "Yellow.xml",
         b.area("highlight-rectangle", "highlight-object", {1, 1, 0}, 1.0, 200, 40)},
        {library / "Highlighter" / "Green.xml",
         b.area("highlight-rectangle", "highlight-object", {0.5, 1, 0.5}, 1.0, 200, 40)},
        {library / "Blur" / "Blur.xml",
         b.area("blur-rectangle", "blur-object", {0.5, 0.5, 0.5}, 1.0, 160, 90)},
        {library / "Blur" / "Wide Blur.xml",
         b.area("blur-rectangle", "blur-object", {0.5, 0.5, 0.5}, 1.0, 300, 60)},
        // The style chooser's templates: their looks stand for the kind, the callout keeps its own values.
        {templates / "shape-rectangle.xml", b.shape("shape-rectangle", "rectangle-object", white)},
        {templates / "shape-rounded-rectangle.xml",
         b.shape("shape-rounded-rectangle", "rounded-rectangle-object", white)},
        {templates / "shape-ellipse.xml", b.shape("shape-ellipse", "speech-bubble-notail", white)},
        {templates / "callout-speechbubble.xml",
         b.bubble("callout-speechbubble", "speech-bubble-object", white, true)},
        {templates / "callout-rectangle.xml",
         b.bubble("callout-rectangle", "square-bubble-object", white, true)},
        {templates / "callout-thoughtbubble.xml",
         b.bubble("callout-thoughtbubble", "thought-bubble-object", white, true)},
        {templates / "callout-rounded-rectangle.xml",
         b.bubble("callout-rounded-rectangle", "rounded-rectangle-object", white, false)},
        {templates / "callout-ellipse.xml",
         b.bubble("callout-ellipse", "speech-bubble-notail", white, false)},
    };
    bool ok = true;
    // The call stands left of && so that it runs even after an earlier failure; with ok first, one
    // bad file would skip all the rest.
    for (auto const& [path, drawing] : files)
        ok = writeDrawing(path, drawing) && ok;
    return ok ? 0 : 1;
}
