/*
 * Turns a table of built-in transitions into the descriptors that the asset bin lists, previews
 * and drags. builtInTransitions walks the table, lets each row's function add modifiers to a new
 * TransitionDescription, and passes the result with the localized texts, icon and preview path to
 * one of two factories, which differ in the type they hand to make. The type then steers the rest:
 * whether the preview is a picture or a movie, and which bin of the project a drag aims at.
 */
#include "editor/qt/assetBin/TransitionDescriptor.h"

#include "actionlib/TransitionDescription.h"
#include "actionlib/ZuProject.h"
#include "editor/core/dragndrop/EdgeTransitionDragObject.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/assetBin/AssetBinUtil.h"
#include "editor/qt/util/LocalizedText.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/edgemods/MixerXSlideInFunc.h"
#include "medialib/edgemods/MixerXSlideOutFunc.h"
#include "medialib/edgemods/MixerYSlideInFunc.h"
#include "medialib/edgemods/MixerYSlideOutFunc.h"
#include "medialib/edgemods/RotateFunc.h"

namespace VtEditor {

namespace {

using Modifier = ZuMediaLib::TransitionDescription::ModifierDescription;

// Pairs a fade-in with a fade-out function on one named parameter. The zoom, fly and rotate rows
// use it on "scale0" and "scale1" too, so it is not tied to opacity or volume.
void addFade(ZuMediaLib::TransitionDescription& description, char const* parameter) {
    description.addModifier(Modifier(parameter, VtMediaLib::FadeInFunc(), VtMediaLib::FadeOutFunc()));
}

void addXSlide(ZuMediaLib::TransitionDescription& description, char const* parameter) {
    description.addModifier(
        Modifier(parameter, VtMediaLib::MixerXSlideInFunc(), VtMediaLib::MixerXSlideOutFunc()));
}

void addYSlide(ZuMediaLib::TransitionDescription& description, char const* parameter, double angle) {
    description.addModifier(
        Modifier(parameter, VtMediaLib::MixerYSlideInFunc(angle), VtMediaLib::MixerYSlideOutFunc(angle)));
}

// One row of the table. nameKey and toolTipKey are the keys looked up in the string table
// "Transitions", so a rewording here needs the same change there. describe is a plain function
// pointer, which a lambda converts to only while it captures nothing.
struct BuiltInTransition {
    char const* internalName;
    bool audio;
    char const* nameKey;
    char const* toolTipKey;
    char const* icon;
    // Appended to the resource path. The kind of file has to fit the audio flag: previewObject
    // loads an audio preview as an image and hands a video one on as a path.
    char const* previewSuffix;
    void (*describe)(ZuMediaLib::TransitionDescription&);
};

BuiltInTransition const kBuiltInTransitions[] = {
    {"fade", false, "Fade In/Out", "Clip or object gradually appears or disappears.", "iconFadeIn_Out",
     "/FadeInFadeOut.mov", [](ZuMediaLib::TransitionDescription& d) { addFade(d, "opacity"); }},
    {"slide", false, "Slide In/Out", "Slide in from left to right. Slide out from right to left.",
     "iconSlideIn_Out", "/SlideInSlideOut.mov",
     [](ZuMediaLib::TransitionDescription& d) { addXSlide(d, "translation0"); }},
    {"zoom", false, "Zoom In/Out", "Zoom in from zero to full size. Zoom out from full size to zero.",
     "iconZoomIn_Out", "/ZoomInZoomOut.mov",
     [](ZuMediaLib::TransitionDescription& d) {
         addFade(d, "scale0");
         addFade(d, "scale1");
     }},
    {"fly", false, "Fly In/Out", "Fly in from top to bottom. Fly out from bottom to top.", "iconFlyIn_Out",
     "/FlyInFlyOut.mov",
     [](ZuMediaLib::TransitionDescription& d) {
         addFade(d, "scale0");
         addFade(d, "scale1");
         addYSlide(d, "translation1", 90.0);
     }},
    {"rotate", false, "Rotate In/Out",
     "Spin in counterclockwise from the left. Spin out clockwise to the left.", "iconRotateIn_Out",
     "/RotateInRotateOut.mov",
     [](ZuMediaLib::TransitionDescription& d) {
         // Five modifiers make up this one transition: two fades on the scales, a slide on each
         // translation, and a rotation whose out function takes -1 where the in function takes 1.
         addFade(d, "scale0");
         addFade(d, "scale1");
         addXSlide(d, "translation0");
         addYSlide(d, "translation1", 0.0);
         d.addModifier(Modifier("rotation2", VtMediaLib::RotateFunc(1), VtMediaLib::RotateFunc(-1)));
     }},
    {"fadeAudio", true, "Audio Fade In/Out", "Gradually raise or lower volume.", "iconAudioFadeIn_Out",
     "/AudioFadeInFadeOut_Preview.png", [](ZuMediaLib::TransitionDescription& d) { addFade(d, "volume"); }},
};

} // namespace

// Both factories end here. The constructor is private, so make_shared could not reach it and the
// object is made with new inside this member. description may be null; dragObjectFromProject then
// uses an empty one.
std::shared_ptr<TransitionDescriptor>
TransitionDescriptor::make(std::int32_t type, QString const& name, QString const& toolTip,
                           QString const& internalName, QImage const& iconImage, QString const& previewPath,
                           DescriptionPtr description) {
    std::shared_ptr<TransitionDescriptor> descriptor(new TransitionDescriptor());
    descriptor->m_type = type;
    descriptor->setName(name);
    descriptor->setInternalName(internalName);
    descriptor->setToolTip(toolTip);
    descriptor->setIconImage(iconImage);
    descriptor->setPreviewPath(previewPath);
    descriptor->setTransitionDescription(std::move(description));
    return descriptor;
}

std::shared_ptr<TransitionDescriptor>
TransitionDescriptor::initVideoTransition(QString const& name, QString const& toolTip,
                                          QString const& internalName, QImage const& iconImage,
                                          QString const& previewPath, DescriptionPtr transitionDescription) {
    return make(AssetType::videoTransition, name, toolTip, internalName, iconImage, previewPath,
                std::move(transitionDescription));
}

std::shared_ptr<TransitionDescriptor>
TransitionDescriptor::initAudioTransition(QString const& name, QString const& toolTip,
                                          QString const& internalName, QImage const& iconImage,
                                          QString const& previewPath, DescriptionPtr transitionDescription) {
    return make(AssetType::audioTransition, name, toolTip, internalName, iconImage, previewPath,
                std::move(transitionDescription));
}

std::vector<std::shared_ptr<TransitionDescriptor>> TransitionDescriptor::builtInTransitions() {
    std::vector<std::shared_ptr<TransitionDescriptor>> transitions;
    for (BuiltInTransition const& entry : kBuiltInTransitions) {
        // Each pass makes its own description, so descriptors do not share modifiers. It has to be
        // filled before the move below, after which this pointer is empty.
        auto description = std::make_shared<ZuMediaLib::TransitionDescription>();
        entry.describe(*description);
        QString const name = localizedText(entry.nameKey, "Transitions");
        QString const toolTip = localizedText(entry.toolTipKey, "Transitions");
        QString const preview = AssetBinUtil::pathToResourcesAppending(entry.previewSuffix);
        QImage const icon = namedImageForScreens(entry.icon);
        // Only the chosen branch is evaluated, so the description is moved once although std::move
        // is written twice.
        transitions.push_back(entry.audio ? initAudioTransition(name, toolTip, entry.internalName, icon,
                                                                preview, std::move(description))
                                          : initVideoTransition(name, toolTip, entry.internalName, icon,
                                                                preview, std::move(description)));
    }
    return transitions;
}

QImage TransitionDescriptor::binBackgroundTile() const {
    return namedImageForScreens("AssetBinTransitionTile");
}

QImage TransitionDescriptor::binBackgroundTileSelected() const {
    return namedImageForScreens("AssetBinTransitionSelectedTile");
}

// Has to agree with previewObject, which makes the same test: the image type goes with a QImage,
// the video type with a path string.
QString TransitionDescriptor::previewType() const {
    return m_type == AssetType::audioTransition ? kAssetBinPreviewImageType : kAssetBinPreviewVideoType;
}

QVariant TransitionDescriptor::previewObject() {
    // QImage loads the file here and is a null image if that fails.
    if (m_type == AssetType::audioTransition)
        return QImage(m_previewPath);
    return m_previewPath;
}

QString TransitionDescriptor::description() const {
    return QString("TransitionDescriptor< name:%1 type:%2 >").arg(m_name).arg(m_type);
}

// The length is read from the preferences on each call, so a changed transition length counts from
// the next drag on. Needs a project for which projectOf gives a ZuProject, as zu is dereferenced
// at once.
std::shared_ptr<DragObject> TransitionDescriptor::dragObjectFromProject(VeltranoProject* project) {
    std::shared_ptr<ZuMediaLib::ZuProject> const zu = AssetBinUtil::projectOf(project);
    long long const ticks =
        AssetBinUtil::ticksForSeconds(*zu, VeltranoZuPrefs::sharedPrefs().transitionDuration());
    auto const bin =
        m_type == AssetType::videoTransition ? zu->videoEdgeTransitionBin() : zu->audioEdgeTransitionBin();
    // A copy by value, so later changes to the descriptor's own description do not alter it.
    ZuMediaLib::TransitionDescription const description =
        m_transitionDescription ? *m_transitionDescription : ZuMediaLib::TransitionDescription();
    return std::make_shared<EdgeTransitionDragObject>(AssetBinUtil::dragController(), bin, description, ticks,
                                                      zu);
}

} // namespace VtEditor
