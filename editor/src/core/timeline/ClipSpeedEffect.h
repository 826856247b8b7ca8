// What stands for a clip's clip speed wherever an effect object is expected (the effect drawer's
// bar, the selection's entries, trim states). One object per clip: `create` answers the same object
// for a clip for as long as anybody holds the clip or its effect, so selection entries for one
// clip's clip speed compare equal. It tells its observers whenever its clip changes. Not part of the
// model and never saved; made and used on the main thread only.
#pragma once

#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/Subject.h"

#include <memory>

namespace VtMediaLib {
class Media;
}

namespace VtEditor {

class ClipSpeedEffect : public VtMediaLib::Subject, public VtMediaLib::Observer {
public:
    static std::shared_ptr<ClipSpeedEffect> create(std::shared_ptr<VtMediaLib::Media const> const& media);

    // Observes the clip for its whole life; use create.
    explicit ClipSpeedEffect(std::shared_ptr<VtMediaLib::Media const> media);
    ~ClipSpeedEffect() override;
    ClipSpeedEffect(ClipSpeedEffect const&) = delete;
    ClipSpeedEffect& operator=(ClipSpeedEffect const&) = delete;

    std::shared_ptr<VtMediaLib::Media const> media() const { return m_media; }
    // In clip time: from 0 over the clip's whole length on its track.
    VtMediaLib::Range<long long> range() const;

    void observerUpdate() override;

private:
    std::shared_ptr<VtMediaLib::Media const> m_media;
};

} // namespace VtEditor
