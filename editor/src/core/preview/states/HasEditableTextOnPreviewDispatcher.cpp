/*
 * Crawls a callout's drawing and notes whether a node carries a parameter identified as "text".
 */
#include "editor/core/preview/states/HasEditableTextOnPreviewDispatcher.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/parameters/ParameterInterface.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeUtil.h"

namespace VtEditor {

using namespace VtMediaLib;

void HasEditableTextOnPreviewDispatcher::dispatchMedia(std::shared_ptr<Callout const> media) {
    // The flag is set but never cleared, so a dispatcher reused for a second clip would keep the
    // first one's positive answer.
    VectorNodeUtil::crawl(media->vectorNode()->value(), [this](VectorNodeUtil::ConstNodePtr const& node) {
        for (auto const& parameter : node->parameters())
            if (parameter->ident() == "text")
                m_answer = true;
    });
}

} // namespace VtEditor
