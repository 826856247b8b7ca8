// The natural size of a visual clip before scaling, with its scale and translation parameters, and
// whether a movie is the camera track of a recording. Sound clips, transitions and captions leave it
// unsized. One thread at a time; the clips' accessors take the project's read lock themselves.
#pragma once

#include "editor/core/dispatchers/NullConstMediaDispatcher.h"

namespace VtMediaLib {
class AbstractIMFile;
class VMFile;
class VectorParam;
class VisualMedia;
class VisualMediaImpl;
template <class T> class InterpolatingParam;
} // namespace VtMediaLib

namespace VtEditor {

class MediaSizer : public NullConstMediaDispatcher {
public:
    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> media) override;
    // A group has no single size: std::runtime_error.
    void dispatchMedia(std::shared_ptr<VtMediaLib::Group const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> media) override;
    // Sized as its picture.
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override;

    // A component (0 x, 1 y, 2 z) of the scale or the translation; only when the flag is set.
    std::shared_ptr<VtMediaLib::InterpolatingParam<double> const> scaleAt(int index) const;
    std::shared_ptr<VtMediaLib::InterpolatingParam<double> const> translationAt(int index) const;

    bool hasSize = false;
    bool hasScale = false;
    bool hasTranslation = false;
    bool isRecordingCamera = false;
    double width = 0.0;
    double height = 0.0;
    std::shared_ptr<VtMediaLib::VectorParam const> scale;
    std::shared_ptr<VtMediaLib::VectorParam const> translation;
    std::shared_ptr<VtMediaLib::VisualMedia const> visualMedia;

private:
    void size(std::shared_ptr<VtMediaLib::VisualMediaImpl const> const& media);
    void handleAbstractIMFile(std::shared_ptr<VtMediaLib::AbstractIMFile const> const& media);
    void handleVMFile(std::shared_ptr<VtMediaLib::VMFile const> const& media);
};

} // namespace VtEditor
