/*
 * Picks a clip's label by its kind and stores it in m_label, to be read through label() after
 * dispatching. Each handled clip overwrites the last label, and an unhandled kind leaves it alone,
 * so a dispatcher reused across clips can still show the previous clip's name.
 */
#include "editor/core/dispatchers/MediaNameDispatcher.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/UnifiedMedia.h"

namespace VtEditor {

using namespace VtMediaLib;

namespace {

// A template, so each handler passes its concrete clip type and identAttribute is looked up on
// that type.
template <class Clip> std::string identOf(Clip const& clip) {
    return clip.identAttribute()->value();
}

} // namespace

void MediaNameDispatcher::dispatchMedia(std::shared_ptr<AMFile const> media) {
    m_label = identOf(*media);
}
void MediaNameDispatcher::dispatchMedia(std::shared_ptr<IMFile const> media) {
    m_label = identOf(*media);
}
void MediaNameDispatcher::dispatchMedia(std::shared_ptr<ScreenIMFile const> media) {
    m_label = identOf(*media);
}
void MediaNameDispatcher::dispatchMedia(std::shared_ptr<ScreenVMFile const> media) {
    m_label = identOf(*media);
}
void MediaNameDispatcher::dispatchMedia(std::shared_ptr<StandardVMFile const> media) {
    m_label = identOf(*media);
}
// Uses the joined clip's own name, without looking at its sound or picture part.
void MediaNameDispatcher::dispatchMedia(std::shared_ptr<UnifiedMedia const> media) {
    m_label = identOf(*media);
}

void MediaNameDispatcher::dispatchMedia(std::shared_ptr<TextBox const> media) {
    m_label = media->text()->valueAtTime(RationalTime(0));
}

} // namespace VtEditor
