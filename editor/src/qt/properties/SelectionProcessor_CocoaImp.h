// Decides the inspector's panels for the selection: which panels, in which order, the preferred tab
// and whether the tabs hide because an effect or a clip speed is selected itself. Every decision is one
// panel request of the properties controller; the inspector installs each panel once and counts the
// rest. Owned by its controller; main thread.
#pragma once

#include "editor/core/properties/SelectedObjectVisitor.h"

#include <memory>

namespace VtEditor {

class AbstractPropertiesController;
class PropertiesController_CocoaImp;

class SelectionProcessor_CocoaImp : public AbstractSelectedObjectVisitor {
public:
    explicit SelectionProcessor_CocoaImp(std::weak_ptr<AbstractPropertiesController> controller);

    bool willVisitSelectedObjects(ZuSelectedObjects const& selection) override;
    void didVisitSelectedObjects() override;

    void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::Caption const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Group const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override;

    void dispatchTrack(std::shared_ptr<VtMediaLib::VisualTrack const>) override {}
    void dispatchTrack(std::shared_ptr<VtMediaLib::ImageTrack const>) override {}
    void dispatchTrack(std::shared_ptr<VtMediaLib::AudioTrack const>) override {}
    void dispatchTrack(std::shared_ptr<VtMediaLib::GenericTrack const>) override {}

    void dispatchVectorNode(VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> const& node) override;
    void dispatchEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect) override;
    void dispatchClipSpeedWithMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) override;
    void associateEffectWithMedia(std::shared_ptr<VtMediaLib::Effect const> const& effect,
                                  std::shared_ptr<VtMediaLib::Media const> const& clip) override;
    void associateClipSpeedEffectWithMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) override;

private:
    std::shared_ptr<PropertiesController_CocoaImp> controller() const;
    SelectedObjectAnalysisVisitor const& analysis() const;

    std::weak_ptr<AbstractPropertiesController> m_controller;
};

} // namespace VtEditor
