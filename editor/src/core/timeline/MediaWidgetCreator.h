// Makes the timeline widget of one clip, of the kind that fits the clip's kind, through the widget
// factory: the clip controller makes a creator for a clip without a widget, lets the clip dispatch
// itself to it and takes `createdWidget`, then places and shows the widget. Transitions get their
// widgets elsewhere and captions none until their widget kind exists; a group has no widget and is
// refused with std::runtime_error. Lives for one clip on the caller's stack; main thread only.
#pragma once

#include "editor/core/dispatchers/NullConstMediaDispatcher.h"

#include <memory>
#include <unordered_map>

namespace VtMediaLib {
class Media;
class ProjectEditRate;
class VMFile;
} // namespace VtMediaLib

namespace VtEditor {

class AbstractWidgetFactory;
class MediaControllerInterface;
class MediaWidget;
class Widget;

class MediaWidgetCreator : public VtMediaLib::ConstMediaDispatcher {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    // Looked up for every clip a selection or an edit touches: hashed, not ordered.
    using WidgetMap = std::unordered_map<MediaPtr, MediaWidget*>;

    // `followsModel` becomes each new widget's receives-updates flag; the first flag is not used.
    MediaWidgetCreator(MediaPtr media, std::shared_ptr<VtMediaLib::ProjectEditRate const> editRate,
                       AbstractWidgetFactory* factory, MediaControllerInterface* controller, Widget* parent,
                       WidgetMap& widgets, bool unused, bool followsModel);

    void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Caption const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Group const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override;
    void handleVMFile(std::shared_ptr<VtMediaLib::VMFile const> const& media);

    // The widget made, initialised; null when none was made.
    MediaWidget* createdWidget();

private:
    // Enters the widget in the caller's map under the clip.
    void made(MediaWidget* widget, bool entered);
    void makeVideoWidget();

    MediaPtr m_media;
    std::shared_ptr<VtMediaLib::ProjectEditRate const> m_editRate;
    MediaWidget* m_createdWidget = nullptr;
    AbstractWidgetFactory* m_factory;
    MediaControllerInterface* m_controller;
    Widget* m_parent;
    WidgetMap& m_widgets;
    bool m_followsModel;
};

} // namespace VtEditor
