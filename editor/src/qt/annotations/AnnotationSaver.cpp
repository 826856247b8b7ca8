/*
 * Turns callouts into library annotations: saveSelectedAnnotations picks the callout out of each
 * clip, clones its drawing, reworks the clone and hands it to the shared provider with a path and
 * a time. The steps lean on one another. Keyframes are first reduced to a single one at time 0,
 * and the later steps write their values onto that keyframe. Number values sampled from the live
 * drawing come after the text, and the fixed text box radii come last. The live drawing is held
 * through const pointers, so the changes land in the clone.
 */
#include "editor/qt/annotations/AnnotationSaver.h"

#include "editor/qt/annotations/AnnotationDescriptor.h"
#include "editor/qt/annotations/CalloutFinderMediaDispatcher.h"
#include "editor/qt/annotations/SharedAnnotationProvider.h"
#include "editor/qt/util/AttributedStrings.h"
#include "editor/qt/util/LocalizedText.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/Settings.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeParameterSearch.h"

#include <QTextCursor>
#include <QTextDocument>
#include <ctime>
#include <filesystem>

namespace VtEditor {

namespace fs = std::filesystem;
using VtMediaLib::Parameter;
using VtMediaLib::RationalTime;
using VtMediaLib::VectorNode;

namespace {

using SaverDoubleFound = std::pair<AnnotationSaver::NodePtr, std::shared_ptr<Parameter<double>>>;
using SaverTextFound = std::pair<AnnotationSaver::NodePtr, std::shared_ptr<Parameter<std::string>>>;

// The first parameter of that name in the tree, changeable.
template <class T, class Found>
std::shared_ptr<Parameter<T>> saverFindChangeable(AnnotationSaver::NodePtr const& node,
                                                  std::string const& name) {
    // Found has to be the pair type that matches T, as the two aliases above are for double and
    // string. Callers test the returned pointer for null before using it.
    return VtMediaLib::VectorNodeUtil::vectorNodeFindParameterPairImpl<Parameter<T>, Found>(node, name)
        .second;
}

// Removes the keyframes from the last down to the second and puts the first at time 0.
template <class T> void saverKeepFirstKeyFrameAtZero(Parameter<T>& parameter) {
    std::shared_ptr<std::vector<RationalTime>> const times = parameter.keyframeTimes();
    if (!times || times->empty())
        return;
    // Counting down keeps the indexes still to be visited clear of each removal. Keyframes at 5,
    // 10 and 20 lose 20, then 10, and the one at 5 moves to 0. The empty check above is needed
    // because size() - 1 would wrap around at zero.
    for (std::size_t i = times->size() - 1; i >= 1; --i)
        parameter.removeKeyFrame((*times)[i]);
    if ((*times)[0] != RationalTime(0))
        parameter.moveKeyFrame((*times)[0], RationalTime(0));
}

// Without keyframes there is nothing to change, so the value is dropped and the parameter stays as
// it was.
void saverSetFirstKeyFrame(Parameter<double>& parameter, double value) {
    std::shared_ptr<std::vector<RationalTime>> const times = parameter.keyframeTimes();
    if (!times || times->empty())
        return;
    parameter.changeKeyFrame(times->front(), value);
}

} // namespace

std::string AnnotationSaver::typeNameForKind(std::string const& kind) {
    // The table is loaded at the first call and shared by all later ones.
    static std::unique_ptr<VtMediaLib::Settings> const indices =
        VtMediaLib::Settings::create("calloutindices.plist");
    return indices->subValue(kind, "type", std::string());
}

std::int64_t AnnotationSaver::calloutTimeAt(VtMediaLib::Callout const& callout, std::int64_t playheadTime) {
    return VtMediaLib::RationalUtil::toVtTime(callout.fromGlobalToParametricTime(
        VtMediaLib::SafeRational(static_cast<long long>(playheadTime), 1)));
}

std::string AnnotationSaver::dateTimeString() {
    std::time_t const now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The format gives 17 characters for a four-digit year, so 32 bytes hold it and the
    // terminating null.
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d_%H%M%S", &local);
    return text;
}

std::string AnnotationSaver::generatePathToWrite(std::string const& typeName) {
    std::optional<int> const type = AnnotationDescriptor::typeForName(typeName);
    // Both an unknown type name and a type without an extension fall back to "xml".
    std::string const extension =
        type ? AnnotationDescriptor::extensionForType(*type).value_or("xml") : "xml";
    fs::path const folder(SharedAnnotationProvider::pathForAnnotationsBinComponent(typeName));
    std::string const stem = dateTimeString();
    fs::path path = folder / (stem + "." + extension);
    // A file name is an annotation's identity in the library, whatever its folder: two saves within
    // one second (of one type or two) must not meet. The write itself never replaces a file either.
    auto const taken = [](fs::path const& candidate) {
        // With the error_code overload a failing file system query does not throw; it counts as
        // "not there" and the provider's list is still consulted.
        std::error_code error;
        if (fs::exists(candidate, error))
            return true;
        std::string const name = candidate.filename().string();
        for (AnnotationDescriptorPtr const& listed :
             SharedAnnotationProvider::sharedAnnotationProvider().annotations())
            if (fs::path(listed->filePath()).filename() == name)
                return true;
        return false;
    };
    // The plain name counts as the first, so numbering starts at 2: "stem.xml", "stem 2.xml",
    // "stem 3.xml". The bound on n ends the search after suffix 999.
    for (int n = 2; taken(path) && n < 1000; ++n)
        path = folder / (stem + " " + std::to_string(n) + "." + extension);
    return path.string();
}

void AnnotationSaver::removeKeyframesforNode(NodePtr const& node) {
    for (auto& [name, parameter] : node->doubleParamMap())
        saverKeepFirstKeyFrameAtZero(*parameter);
    for (auto& [name, parameter] : node->stringParamMap())
        saverKeepFirstKeyFrameAtZero(*parameter);
    for (NodePtr const& child : node->children())
        removeKeyframesforNode(child);
}

void AnnotationSaver::changeNodeTextToDefault(NodePtr const& node) {
    std::shared_ptr<Parameter<std::string>> const text =
        saverFindChangeable<std::string, SaverTextFound>(node, "text");
    if (!text)
        return;
    std::shared_ptr<std::vector<RationalTime>> const times = text->keyframeTimes();
    if (!times || times->empty())
        return;
    // After removeKeyframesforNode the first keyframe sits at time 0, so the text read here is the
    // one that the changeKeyFrame below replaces.
    std::unique_ptr<QTextDocument> const document =
        attributedStringFromRTFString(text->valueAtTime(RationalTime(0)));
    QTextCursor cursor(document.get());
    // charFormat() reports the character before the cursor, hence the step past the first one. A
    // text "Hello" with a bold H becomes a bold "Abc".
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    // The format of the first character (the cursor's after selecting it), else the text's own.
    QTextCharFormat const first = cursor.charFormat();
    // Inserting over a selection replaces it, so the whole old text goes. The format has to be
    // taken before this, while the first character still exists.
    cursor.select(QTextCursor::Document);
    cursor.insertText(localizedText("Abc", "Annotations"), first);
    text->changeKeyFrame(times->front(), stdStringWithRTF(*document));
}

void AnnotationSaver::copyValuesFromNode(ConstNodePtr const& live, std::int64_t timeTicks,
                                         NodePtr const& copy) {
    if (!live || !copy)
        return;
    for (std::shared_ptr<Parameter<double> const> const& parameter : live->doubleParams()) {
        std::shared_ptr<Parameter<double>> const target = copy->parameter<double>(parameter->ident());
        if (!target)
            continue;
        // The node converts the callout's time into the parameter's own time, so the value is read
        // where the live drawing shows it.
        RationalTime const t =
            live->toParameterTime(parameter, VtMediaLib::SafeRational(static_cast<long long>(timeTicks), 1));
        saverSetFirstKeyFrame(*target, parameter->valueAtTime(t));
    }
    VectorNode::ConstChildList const liveChildren = live->children();
    auto copied = copy->children().begin();
    // Children are paired by position, which fits a copy that was cloned from the live tree and
    // not rearranged since. If the counts differ, the walk ends with the shorter list.
    for (auto it = liveChildren.begin(); it != liveChildren.end() && copied != copy->children().end();
         ++it, ++copied)
        copyValuesFromNode(*it, timeTicks, *copied);
}

void AnnotationSaver::copyDoubleParameterValue(std::string const& name, ConstNodePtr const& live,
                                               std::int64_t timeTicks, NodePtr const& copy) {
    auto const [owner, source] = VtMediaLib::VectorNodeUtil::vectorNodeFindParameterPair<double>(live, name);
    std::shared_ptr<Parameter<double>> const target =
        saverFindChangeable<double, SaverDoubleFound>(copy, name);
    if (!source || !target)
        return;
    // The node that owns the found parameter does the conversion; it may lie deeper in the tree
    // than the node passed in.
    RationalTime const t =
        owner->toParameterTime(source, VtMediaLib::SafeRational(static_cast<long long>(timeTicks), 1));
    saverSetFirstKeyFrame(*target, source->valueAtTime(t));
}

void AnnotationSaver::setValue(double value, std::string const& name, NodePtr const& node) {
    if (std::shared_ptr<Parameter<double>> const parameter =
            saverFindChangeable<double, SaverDoubleFound>(node, name))
        saverSetFirstKeyFrame(*parameter, value);
}

void AnnotationSaver::updateBoundingBoxIfText(NodePtr const& node) {
    if (typeNameForKind(node->kind()) != "Text")
        return;
    // Each radius is set on its own, and one that is absent or has no keyframes is skipped.
    setValue(100.0, "radius-x", node);
    setValue(60.0, "radius-y", node);
}

void AnnotationSaver::saveSelectedAnnotations(
    std::list<std::shared_ptr<VtMediaLib::Media const>> const& clips, std::int64_t playheadTime) {
    for (std::shared_ptr<VtMediaLib::Media const> const& clip : clips) {
        if (!clip)
            continue;
        CalloutFinderMediaDispatcher finder;
        clip->receiveDispatcher(&finder);
        std::shared_ptr<VtMediaLib::Callout const> const callout = finder.callout();
        if (!callout)
            continue;
        ConstNodePtr const live = callout->vectorNode()->value();
        if (!live)
            continue;
        // The type is settled before a path is made or anything is cloned, so a clip that is
        // passed over leaves no trace.
        std::string const typeName = typeNameForKind(live->kind());
        std::optional<int> const type = AnnotationDescriptor::typeForName(typeName);
        if (!type)
            continue;
        // Stems differ only from one second to the next, so clips of one call can easily share
        // one. Each path is therefore chosen after the preceding annotation has gone to the
        // provider, whose list is checked for the name.
        std::string const path = generatePathToWrite(typeName);
        NodePtr const copy(live->clone());
        removeKeyframesforNode(copy);
        changeNodeTextToDefault(copy);
        std::int64_t const time = calloutTimeAt(*callout, playheadTime);
        // This needs the single keyframes left by removeKeyframesforNode, since it writes to the
        // first one. It must also precede updateBoundingBoxIfText, or the live radii would
        // overwrite 100 and 60.
        copyValuesFromNode(live, time, copy);
        updateBoundingBoxIfText(copy);
        SharedAnnotationProvider::sharedAnnotationProvider().addAnnotation(
            std::make_shared<VectorNodeAnnotationDescriptor>(copy, *type, path, time));
    }
}

} // namespace VtEditor
