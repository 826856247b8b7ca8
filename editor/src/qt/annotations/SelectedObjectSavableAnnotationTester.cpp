/*
 * Visits selected objects one at a time and gathers two answers in flags that, once set, stay set.
 * Clips are tested directly and actions through their clip, while the other kinds handled here are
 * marked invalid. A clip's validity is the result of savable(), which compares its drawing with
 * the shared library.
 */
#include "editor/qt/annotations/SelectedObjectSavableAnnotationTester.h"

#include "actionlib/Action.h"
#include "editor/qt/annotations/AnnotationDescriptor.h"
#include "editor/qt/annotations/AnnotationSaver.h"
#include "editor/qt/annotations/CalloutFinderMediaDispatcher.h"
#include "editor/qt/annotations/SharedAnnotationProvider.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Media.h"
#include "medialib/vector/VectorNode.h"

namespace VtEditor {

SelectedObjectSavableAnnotationTester::SelectedObjectSavableAnnotationTester(
    std::shared_ptr<ZuMediaLib::ZuProject> project, std::int64_t playheadTime)
    : SelectedObjectTester(std::move(project)), m_playheadTime(playheadTime) {}

void SelectedObjectSavableAnnotationTester::operator()(std::shared_ptr<VtMediaLib::Media const> clip) {
    if (!clip)
        return;
    // The range is asked for only while the clip has a track. The end is exclusive: start 100 and
    // duration 50 cover 100 to 149. This runs before savable(), so a clip that ends the visit
    // still counts for the playhead.
    if (!clip->parentTrack().expired()) {
        VtMediaLib::Range<long long> const range = clip->trackRange();
        if (range.start() <= m_playheadTime && m_playheadTime < range.start() + range.duration())
            m_playheadOverObject = true;
    }
    setIsValid(savable(clip));
}

void SelectedObjectSavableAnnotationTester::operator()(std::shared_ptr<ZuMediaLib::Action const> action) {
    if (action)
        (*this)(action->parametric());
}

bool SelectedObjectSavableAnnotationTester::savable(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    // The clip must not be null; the call operator checks that first.
    CalloutFinderMediaDispatcher finder;
    clip->receiveDispatcher(&finder);
    std::shared_ptr<VtMediaLib::Callout const> const callout = finder.callout();
    if (!callout)
        return false;
    VectorNodeAnnotationDescriptor::ConstNodePtr const drawing = callout->vectorNode()->value();
    if (!drawing)
        return false;
    std::optional<int> const type =
        AnnotationDescriptor::typeForName(AnnotationSaver::typeNameForKind(drawing->kind()));
    if (!type)
        return false;
    // AnnotationSaver derives its sampling time the same way, so the comparison looks at the
    // moment that would be saved.
    std::int64_t const time = AnnotationSaver::calloutTimeAt(*callout, m_playheadTime);
    // The descriptor only reads the live drawing, for the comparison.
    VectorNodeAnnotationDescriptor const candidate(drawing, *type, std::string(), time);
    if (SharedAnnotationProvider::sharedAnnotationProvider().doesAnnotationExist(candidate))
        return false;
    m_annotationSavable = true;
    return true;
}

} // namespace VtEditor
