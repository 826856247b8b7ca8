// Properties over the drawings of real callouts: a number, a colour and a string parameter read from
// the first node that carries them and changed through the project as one undo step, with other clips
// left out, and the value each callout had before its first change recorded and restored by a reset.
#include "InspectorFixture.h"
#include "editor/core/properties/PropertyDefaultsRegistry.h"
#include "editor/qt/properties/CocoaCalloutProperty.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNodeParameterSearch.h"
#include "medialib/vector/VectorNodeUtil.h"
#include "support/CalloutShapes.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorCocoaTest::Inspector;
using VtTest::ClipKind;

namespace {

using Drawing = VtEditorTest::Drawing;
using VtMediaLib::VectorNode;

// A callout's drawing: an object node with a colour "fill" (its blue left out when asked), a
// "stroke-width" of 2 and a "fill-style"; below it a frame node with a second "stroke-width" of 9.
Drawing styledDrawing(VtEditorTest::Lock const& lock, bool withBlue) {
    VtMediaLib::refcount_ptr<VectorNode> const root(VectorNode::create(lock, "callout-rectangle", nullptr));
    VectorNode* const object = VectorNode::create(lock, "callout-rectangle-object", root.get());
    object->addValue<double>(lock, "fill-red", 1.0);
    object->addValue<double>(lock, "fill-green", 0.2);
    if (withBlue)
        object->addValue<double>(lock, "fill-blue", 0.0);
    object->addValue<double>(lock, "stroke-width", 2.0);
    object->addValue<std::string>(lock, "fill-style", "solid");
    VectorNode* const frame = VectorNode::create(lock, "rect", object);
    frame->addValue<double>(lock, "stroke-width", 9.0);
    return Drawing(root);
}

struct CalloutStyle {
    std::shared_ptr<VtMediaLib::Callout> callout(bool withBlue = true) {
        auto clip = std::dynamic_pointer_cast<VtMediaLib::Callout>(
            inspector.p.kinds.place(ClipKind::Callout, ++m_tracks, 0, 100));
        inspector.p.kinds.edit([&](auto&) {
            VtEditorTest::showDrawing(*clip,
                                      styledDrawing(VtEditorTest::Lock(inspector.p.kinds.project), withBlue));
        });
        return clip;
    }
    template <typename T>
    T at(std::shared_ptr<VtMediaLib::Callout const> const& clip, std::string const& name) {
        return VtMediaLib::VectorNodeUtil::vectorNodeFindParameterIn<T>(clip->vectorNode()->value(), name)
            ->valueAtTime(VtMediaLib::RationalTime(0));
    }
    static std::string recorded(MediaConstPtr const& clip, std::string const& name) {
        auto const* meta = dynamic_cast<VtMediaLib::SubProject const*>(clip.get());
        if (!meta || !meta->metaDataPtr() || !meta->metaDataAttribute(name))
            return "(none)";
        return meta->metaDataValue(name);
    }
    // Selects the clips as a user does and refreshes the panel's values.
    void select(std::vector<std::shared_ptr<VtMediaLib::Media const>> const& clips) {
        inspector.p.selection->selectMedias(clips);
        inspector.tick();
        if (!panel.isActivePanel())
            panel.activatePanel(); // the properties made so far take part
        panel.adjustUserInterfaceToPlayheadPropertyMessage({});
    }

    Inspector inspector;
    PropertyPanelController panel{inspector.controller, "CalloutPropertyTestPanel"};
    int m_tracks = 0;
};

} // namespace

// A movie and a callout selected: the width shows the callout's first "stroke-width" (2, not the 9
// below it); a new width changes that parameter alone, leaves the movie without command or record, is
// one undo step, and records 2 under "default-callout-stroke-width"; a reset brings 2 back.
TEST(CalloutPropertyTest, WidthOfTheCalloutOnly) {
    CalloutStyle s;
    auto const movie = s.inspector.p.movie(0, 0, 100);
    auto const callout = s.callout();
    auto* width = new CocoaCalloutProperty(&s.panel, PropertyDefaultsRegistry::strokeWidthParameterName,
                                           CocoaProperty::e_PropertyTypeDouble);
    s.panel.addPropertyObject(width);
    EXPECT_EQ(width->defaultMetaDataAttributeName(), "default-callout-stroke-width");
    s.select({movie, callout});
    EXPECT_EQ(width->values(), QVariantList{2.0});
    EXPECT_DOUBLE_EQ(width->value().toDouble(), 2.0);

    width->setValue(5.5);
    EXPECT_DOUBLE_EQ(s.at<double>(callout, "stroke-width"), 5.5);
    auto const frame = VtMediaLib::VectorNodeUtil::vectorNodeFindParameterIn<double>(
        VtMediaLib::VectorNodeUtil::findFirstNodeOfKind(callout->vectorNode()->value(), "rect"),
        "stroke-width");
    EXPECT_DOUBLE_EQ(frame->valueAtTime(VtMediaLib::RationalTime(0)), 9.0);
    EXPECT_EQ(CalloutStyle::recorded(callout, "default-callout-stroke-width"), "2");
    EXPECT_EQ(CalloutStyle::recorded(movie, "default-callout-stroke-width"), "(none)");
    EXPECT_FALSE(width->equalsDefaultValue());

    // The next edit (the record is kept, not replaced) is one step that undo and redo replay.
    CocoaProperty::userActionInitiated();
    auto const before = s.inspector.p.snapshot();
    width->setValue(7.0);
    EXPECT_DOUBLE_EQ(s.at<double>(callout, "stroke-width"), 7.0);
    EXPECT_EQ(CalloutStyle::recorded(callout, "default-callout-stroke-width"), "2");
    s.inspector.p.expectReplays(before);

    // A gesture later (a click), the reset is a step of its own.
    CocoaProperty::userActionInitiated();
    auto const changed = s.inspector.p.snapshot();
    width->resetValue();
    EXPECT_DOUBLE_EQ(s.at<double>(callout, "stroke-width"), 2.0);
    EXPECT_TRUE(width->equalsDefaultValue());
    s.inspector.p.expectOneUndoStep(changed);
}

// Parameters the drawing lacks: no "radius" node, a fill without its blue. No value is shown and an
// edit changes nothing in the project and records nothing.
TEST(CalloutPropertyTest, MissingParametersGiveNoValue) {
    CalloutStyle s;
    auto const callout = s.callout(false);
    auto* radius = new CocoaCalloutProperty(&s.panel, PropertyDefaultsRegistry::radiusParameterName,
                                            CocoaProperty::e_PropertyTypeDouble);
    auto* fill = new CocoaCalloutProperty(&s.panel, PropertyDefaultsRegistry::fillColorParameterName,
                                          CocoaProperty::e_PropertyTypeColor);
    s.panel.addPropertyObject(radius);
    s.panel.addPropertyObject(fill);
    s.select({callout});
    EXPECT_TRUE(CocoaProperty::isNoSelection(radius->value()));
    EXPECT_TRUE(CocoaProperty::isNoSelection(fill->value()));
    auto const before = s.inspector.p.snapshot();
    radius->setValue(12.0);
    fill->setValue(QColor(0, 0, 255));
    EXPECT_EQ(s.inspector.p.document(), before.document);
    EXPECT_EQ(CalloutStyle::recorded(callout, "default-callout-radius"), "(none)");
    EXPECT_EQ(CalloutStyle::recorded(callout, "default-callout-fill"), "(none)");
}

// The fill colour is the three component numbers: (255, 51, 0) read from 1, 0.2, 0; (128, 64, 255)
// written to two callouts as 128/255, 64/255, 1 in one step; a reset puts each one's first colour
// back, also after two edits.
TEST(CalloutPropertyTest, FillColourOverTwoCallouts) {
    CalloutStyle s;
    auto const first = s.callout();
    auto const second = s.callout();
    auto* fill = new CocoaCalloutProperty(&s.panel, PropertyDefaultsRegistry::fillColorParameterName,
                                          CocoaProperty::e_PropertyTypeColor);
    s.panel.addPropertyObject(fill);
    s.select({first, second});
    EXPECT_EQ(fill->value().value<QColor>(), QColor(255, 51, 0));

    fill->setValue(QColor(0, 0, 0));
    CocoaProperty::userActionInitiated();
    auto const before = s.inspector.p.snapshot();
    fill->setValue(QColor(128, 64, 255));
    for (auto const& clip : {first, second}) {
        EXPECT_DOUBLE_EQ(s.at<double>(clip, "fill-red"), 128.0 / 255.0);
        EXPECT_DOUBLE_EQ(s.at<double>(clip, "fill-green"), 64.0 / 255.0);
        EXPECT_DOUBLE_EQ(s.at<double>(clip, "fill-blue"), 1.0);
    }
    EXPECT_EQ(fill->value().value<QColor>(), QColor(128, 64, 255));
    s.inspector.p.expectOneUndoStep(before);

    CocoaProperty::userActionInitiated();
    fill->resetValue();
    for (auto const& clip : {first, second}) {
        EXPECT_DOUBLE_EQ(s.at<double>(clip, "fill-red"), 1.0);
        EXPECT_NEAR(s.at<double>(clip, "fill-green"), 0.2, 1e-9);
        EXPECT_DOUBLE_EQ(s.at<double>(clip, "fill-blue"), 0.0);
    }
}

// String values pass through unchanged: two callouts with different fill styles show mixed values;
// "gradient" set on both makes one value.
TEST(CalloutPropertyTest, FillStyleString) {
    CalloutStyle s;
    auto const first = s.callout();
    auto const second = s.callout();
    auto* style = new CocoaCalloutProperty(&s.panel, PropertyDefaultsRegistry::fillColorStyleParameterName,
                                           CocoaProperty::e_PropertyTypeString);
    s.panel.addPropertyObject(style);
    s.select({second});
    style->setValue(QString("gradient"));
    EXPECT_EQ(s.at<std::string>(second, "fill-style"), "gradient");
    s.select({first, second});
    EXPECT_TRUE(CocoaProperty::isMultipleValues(style->value()));
    CocoaProperty::userActionInitiated();
    style->setValue(QString("gradient"));
    EXPECT_EQ(style->value().toString(), "gradient");
    EXPECT_EQ(s.at<std::string>(first, "fill-style"), "gradient");
    EXPECT_EQ(CalloutStyle::recorded(first, "default-callout-fill-style"), "solid");
    EXPECT_EQ(CalloutStyle::recorded(second, "default-callout-fill-style"), "solid");
}
