// Builds the player template "zephtel_player.swf" that the SWF writer merges into every recorded
// movie: a control bar with a play and a stop button, placed below the picture. Its ActionScript
// reads the movie variable "height" (the picture's height, set by the merge) to put the bar under
// the picture. Uncompressed; its character ids stay at 1500 and below and its depth is one of the
// top depths the recording leaves to the player.
#include "recorder/swf/CSWFWriter.h"
#include "recorder/swf/FSWFActions.h"
#include "recorder/swf/FSWFStream.h"
#include "recorder/swf/FSWFTags.h"
#include "recorder/swf/MySWFRecords.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// In pixels; polygon() turns pixels into twips at 20 to the pixel. The icons span y 3 to 15 and
// must stay inside this height.
constexpr int kBarHeight = 18;
constexpr int kBarWidth = 4000; // wider than any stage; the player clips it

// DefineSprite (tag 39): a clip of one frame holding the given control tags.
class ControlBarSprite : public FDT {
public:
    // The id is drawn at construction, so it is fixed before the clip is filled or written.
    ControlBarSprite() : m_id(FCharacterIds::Next()) {}
    uint16_t ID() const override { return m_id; }
    void Add(std::unique_ptr<FCT> tag) { m_tags.push_back(std::move(tag)); }
    void WriteToSWFStream(FSWFStream* stream) override {
        // The clip is built in a stream of its own because a tag's header carries the length of
        // its body, known only at the end.
        FSWFStream body;
        body.WriteWord(m_id);
        // The frame count, which must match the single ShowFrame written below.
        body.WriteWord(1);
        for (auto& tag : m_tags)
            tag->WriteToSWFStream(&body);
        FCTShowFrame().WriteToSWFStream(&body);
        // An End tag, code 0 and length 0 in one word. It closes the clip's own tag list, not the
        // movie's.
        body.WriteWord(0);
        stream->WriteTag(39, body);
    }

private:
    uint16_t m_id;
    std::vector<std::unique_ptr<FCT>> m_tags;
};

// PlaceObject2 of a named instance, so the ActionScript can move it.
class NamedPlacement : public FCT {
public:
    NamedPlacement(uint16_t depth, uint16_t id, std::string name)
        : m_depth(depth), m_id(id), m_name(std::move(name)) {}
    void WriteToSWFStream(FSWFStream* stream) override {
        FSWFStream body;
        // Has character (0x02), has matrix (0x04), has name (0x20). The fields after the depth
        // must be exactly these, in this order, or the player misreads the rest of the tag.
        body.WriteByte(0x02 | 0x04 | 0x20);
        body.WriteWord(m_depth);
        body.WriteWord(m_id);
        FMatrix().WriteToSWFStream(&body);
        FString(m_name).WriteToSWFStream(&body);
        stream->WriteTag(26, body);
    }

private:
    uint16_t m_depth, m_id;
    std::string m_name;
};

// ActionSetTarget (0x8B): the following actions address that timeline.
class SetTarget : public FActionRecord {
public:
    explicit SetTarget(std::string target) : m_target(std::move(target)) {}
    void WriteToSWFStream(FSWFStream* stream) override {
        stream->WriteByte(0x8B);
        // The length counts the zero byte that ends the string: "/" gives 1 + 1 = 2.
        stream->WriteWord(uint32_t(m_target.size() + 1));
        FString(m_target).WriteToSWFStream(stream);
    }

private:
    std::string m_target;
};

// Appends a filled, closed outline to the movie and returns its id. Points are in pixels and there
// must be at least one, since the first seeds the bounds and starts the outline.
uint16_t polygon(FSWFStream& movie, std::vector<std::pair<int, int>> const& points, FColor fill) {
    // Bounds in twips, needed before the shape can be constructed. The play triangle (6,3),
    // (16,9), (6,15) gives x 120 to 320 and y 60 to 300.
    int32_t xmin = points[0].first * 20, xmax = xmin, ymin = points[0].second * 20, ymax = ymin;
    for (auto const& [x, y] : points) {
        xmin = std::min(xmin, x * 20);
        xmax = std::max(xmax, x * 20);
        ymin = std::min(ymin, y * 20);
        ymax = std::max(ymax, y * 20);
    }
    auto shape = std::make_unique<FDTDefineShape3>(FRect{xmin, xmax, ymin, ymax});
    int const style = shape->AddFillStyle(std::make_unique<FFillStyleSolid>(fill));
    shape->FinishStyleArrays();
    auto start = std::make_unique<FShapeRecChange>();
    start->SelectFillStyle1(style);
    // The start is an absolute position; the edges that follow are offsets from the point before.
    start->MoveTo(points[0].first * 20, points[0].second * 20);
    shape->AddShapeRecord(std::move(start));
    // Runs one step past the last point, where the modulo wraps to the first and closes the
    // outline. For the triangle, i = 3 goes from (6,15) to (6,3), an edge of 0, -240 twips.
    for (size_t i = 1; i <= points.size(); ++i) {
        auto const& from = points[i - 1];
        auto const& to = points[i % points.size()];
        shape->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>((to.first - from.first) * 20,
                                                                      (to.second - from.second) * 20));
    }
    shape->AddShapeRecord(std::make_unique<FShapeRecEnd>());
    // Read before the move below, which leaves the pointer empty.
    uint16_t const id = shape->ID();
    movie.AppendTag(std::move(shape));
    return id;
}

// Appends a button and returns its id. Both shapes must already be in the movie, as a definition
// may refer only to earlier ones; the action's ownership passes to the button.
uint16_t button(FSWFStream& movie, uint16_t face, uint16_t pressed, std::unique_ptr<FActionRecord> action) {
    auto definition = std::make_unique<FDTDefineButton2>(false);
    definition->AddButtonRecord({FButtonRecord2::Up, face, 1, FMatrix()});
    // The hit area is never drawn but decides where the mouse counts, so the icon reacts and the
    // bar around it does not. The records can share depth 1 because the up, over and down states
    // show one at a time.
    definition->AddButtonRecord({FButtonRecord2::Over | FButtonRecord2::HitTest, face, 1, FMatrix()});
    definition->AddButtonRecord({FButtonRecord2::Down, pressed, 1, FMatrix()});
    std::vector<std::unique_ptr<FActionRecord>> actions;
    // The buttons live in the bar's clip; they steer the recording's timeline.
    actions.push_back(std::make_unique<SetTarget>("/"));
    // Must follow the target switch: ahead of it, play or stop would act on the bar's one-frame
    // clip.
    actions.push_back(std::move(action));
    actions.push_back(std::make_unique<SetTarget>(""));
    definition->AddCondAction(0x08 << 8, std::move(actions));
    uint16_t const id = definition->ID();
    movie.AppendTag(std::move(definition));
    return id;
}

} // namespace

// Returns 0 when the template is written, 1 when the id check or the writing fails, and 2 on wrong
// usage.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output.swf\n", argv[0]);
        return 2;
    }
    // Comes before the first definition, so that the id check at the end measures this movie's
    // ids.
    FCharacterIds::Restart();
    FSWFStream movie;
    FColor const bar{0x30, 0x30, 0x30, 0xFF}, icon{0xE0, 0xE0, 0xE0, 0xFF}, pressed{0xFF, 0xC0, 0x40, 0xFF};

    uint16_t const background =
        polygon(movie, {{0, 0}, {kBarWidth, 0}, {kBarWidth, kBarHeight}, {0, kBarHeight}}, bar);
    // Icon corners in pixels within the bar. Both icons are 10 wide and centred on y = 9, half of
    // the bar's height, so a new height needs new corners.
    std::vector<std::pair<int, int>> const triangle{{6, 3}, {16, 9}, {6, 15}};
    std::vector<std::pair<int, int>> const square{{24, 4}, {34, 4}, {34, 14}, {24, 14}};
    // C++ leaves open which polygon() call runs first, but both finish before button() starts, so
    // the shapes precede the button in the movie.
    uint16_t const play = button(movie, polygon(movie, triangle, icon), polygon(movie, triangle, pressed),
                                 std::make_unique<FActionPlay>());
    uint16_t const stop = button(movie, polygon(movie, square, icon), polygon(movie, square, pressed),
                                 std::make_unique<FActionStop>());

    auto sprite = std::make_unique<ControlBarSprite>();
    // Depths 1 to 3 belong to the clip's own display list and cannot clash with the movie's. The
    // background has the lowest, so the buttons show above it.
    sprite->Add(std::make_unique<FCTPlaceObject2>(FCTPlaceObject2::HasCharacter | FCTPlaceObject2::HasMatrix,
                                                  1, background, FMatrix()));
    sprite->Add(std::make_unique<FCTPlaceObject2>(FCTPlaceObject2::HasCharacter | FCTPlaceObject2::HasMatrix,
                                                  2, play, FMatrix()));
    sprite->Add(std::make_unique<FCTPlaceObject2>(FCTPlaceObject2::HasCharacter | FCTPlaceObject2::HasMatrix,
                                                  3, stop, FMatrix()));
    uint16_t const barId = sprite->ID();
    movie.AppendTag(std::move(sprite));
    // The instance name must equal the string pushed below, or the script finds no clip to move.
    movie.AppendTag(
        std::make_unique<NamedPlacement>(uint16_t(CSWFWriter::kFirstPlayerDepth), barId, "vtControlBar"));

    // vtControlBar._y = height (property 1 is _y).
    auto layout = std::make_unique<FCTDoAction>();
    // ActionSetProperty pops the value, then the property, then the target, so they are pushed in
    // reverse. GetVariable replaces the name "height" by its value: for 480 the stack holds
    // "vtControlBar", 1, 480, and the bar moves to y 480.
    auto target = std::make_unique<FActionPush>();
    target->AddString("vtControlBar");
    target->AddInteger(1);
    layout->AddAction(std::move(target));
    layout->AddAction(FActionPush::String("height"));
    layout->AddAction(std::make_unique<FActionGetVariable>());
    layout->AddAction(std::make_unique<FMyActionJustWriteASingleByte<0x23>>()); // ActionSetProperty
    movie.AppendTag(std::move(layout));
    // Ends the frame that holds both the placement and the script, so the clip exists when the
    // script runs.
    movie.AppendTag(std::make_unique<FCTShowFrame>());

    // Checked once all definitions have drawn their ids and before anything is written, so a
    // failure here leaves no new file.
    if (FCharacterIds::Last() > 1500) {
        std::fprintf(stderr, "the player uses ids above 1500\n");
        return 1;
    }
    // The stage size is in twips: 640 * 20 = 12800 wide and (480 + 18) * 20 = 9960 high, the bar's
    // height included.
    if (!movie.CreateMovie(argv[1], 640 * 20, (480 + kBarHeight) * 20, 10, 8)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
