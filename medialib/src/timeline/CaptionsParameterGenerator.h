// Makes a clip's captions parameter when the clip is first asked for it. Shared by the clip that
// holds it; called on the thread that asks for the captions.
#pragma once

#include "medialib/datatypes/CaptionData.h"

#include <memory>

namespace VtMediaLib {

class Media;
class ThreadSafe;
template <class T> class LeftParameter;

class CaptionsParameterGenerator {
public:
    virtual ~CaptionsParameterGenerator() = default;
    // A new generator of the same kind, owned by the caller.
    virtual CaptionsParameterGenerator* clone() const = 0;
    virtual std::shared_ptr<LeftParameter<CaptionData>> generate(Media const* media,
                                                                 std::weak_ptr<ThreadSafe const> lock) = 0;
};

} // namespace VtMediaLib
