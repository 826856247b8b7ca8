// A clip that may carry captions: the captions parameter is made on first use. Owned like every
// clip by its track; see the implementations for locking.
#pragma once

#include "medialib/datatypes/CaptionData.h"
#include "medialib/timeline/Media.h"

#include <memory>

namespace VtMediaLib {

template <class T> class LeftParameter;

class CaptionableMedia : public virtual Media {
public:
    ~CaptionableMedia() override = default;

    virtual std::shared_ptr<LeftParameter<CaptionData>> captions() = 0;
    virtual std::shared_ptr<LeftParameter<CaptionData> const> captions() const = 0;
    virtual bool hasCaptions() const = 0;
};

} // namespace VtMediaLib
