#include "editor/core/callouts/DefaultTextCallout.h"

#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/factories/Preferences.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/DocumentRanges.h"
#include "medialib/datatypes/Range.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"

#include <algorithm>
#include <cmath>

namespace VtEditor {

namespace {

// The registered value of "CalloutDuration", for a process that has installed no factory.
constexpr double kDefaultCalloutSeconds = 5.0;

// The text rectangle reaches 200 to each side of the centre and 40 up and down; the ellipse's radii are
// that divided by its text-rectangle ratio.
constexpr double kTextRectRatio = 0.8;
constexpr double kTextRectHalfWidth = 200.0;
constexpr double kTextRectHalfHeight = 40.0;

double calloutSecondsPreference() {
    AbstractEditorObjectFactory* const factory = EditorObjectFactory::instance();
    Preferences* const preferences = factory ? factory->preferences() : nullptr;
    return preferences ? preferences->calloutDuration() : kDefaultCalloutSeconds;
}

} // namespace

std::string const& defaultCalloutText() {
    // Rich text sizes fonts in half points: \fs48 is 24 points; colour 1 of the table is white.
    static std::string const text = "{\\rtf1\\ansi\\ansicpg1252\\uc1{\\fonttbl\\f0\\fnil Helvetica;}"
                                    "{\\colortbl;\\red255\\green255\\blue255;}\\f0\\fs48\\cf1 Abc}";
    return text;
}

std::shared_ptr<VtMediaLib::Callout>
newDefaultTextCallout(std::shared_ptr<VtMediaLib::Project const> const& project, std::string const* text,
                      long long durationTicks) {
    using VtMediaLib::VectorNode;

    long long length = durationTicks;
    if (length == 0) {
        auto const rate = project->editRate();
        double const wholeSeconds = std::trunc(calloutSecondsPreference());
        double const ticks =
            static_cast<double>(rate.numerator()) / static_cast<double>(rate.denominator()) * wholeSeconds;
        // A length past what a project holds (a settings file edited by hand) stays one tick past the
        // last, which the placing refuses by name.
        double const longest = static_cast<double>(VtMediaLib::DocumentRanges::lastTick + 1);
        length = ticks > 0 ? static_cast<long long>(std::min(ticks, longest)) : 0;
    }
    if (length <= 0)
        length = 1;

    std::weak_ptr<VtMediaLib::ThreadSafe const> const lock(project);
    std::shared_ptr<VtMediaLib::Callout> const callout(
        VtMediaLib::Callout::create(VtMediaLib::Range<long long>(0, length), lock));

    VtMediaLib::refcount_ptr<VectorNode> const root(VectorNode::create(lock, "text-rectangle", nullptr));
    VectorNode* const object = VectorNode::create(lock, "text-rectangle-object", root.get());
    VectorNode* const ellipse = VectorNode::create(lock, "ellipse", object);
    ellipse->addValue<double>(lock, "center-x", 0.0);
    ellipse->addValue<double>(lock, "center-y", 0.0);
    ellipse->addValue<double>(lock, "radius-x", kTextRectHalfWidth / kTextRectRatio);
    ellipse->addValue<double>(lock, "radius-y", kTextRectHalfHeight / kTextRectRatio);
    ellipse->addValue<double>(lock, "textrect-ratio", kTextRectRatio);
    VectorNode* const textBox = VectorNode::create(lock, "rtf-textbox", ellipse);
    textBox->addValue<std::string>(lock, "text", text ? *text : defaultCalloutText());
    textBox->addValue<std::string>(lock, "vertical-alignment", "top");

    callout->vectorNode()->setValue(VtMediaLib::refcount_ptr<VectorNode const>(root));
    return callout;
}

} // namespace VtEditor
