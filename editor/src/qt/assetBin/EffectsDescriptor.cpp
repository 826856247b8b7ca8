/*
 * Turns one effect identifier into what the bin shows and drags. handleName stores the identifier,
 * then derives the preview path, icon and type from it once, while names, tile, preview kind and
 * drag object are worked out from the stored identifier on each call. Audio effects are recognised
 * by asking the effect library, captions and clip speed by comparing the identifier. The stored
 * type steers none of these choices.
 */
#include "editor/qt/assetBin/EffectsDescriptor.h"

#include "actionlib/ZuProject.h"
#include "editor/core/dragndrop/CaptionDragObject.h"
#include "editor/core/dragndrop/EffectDragObject.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/timeline/EffectNameLocalizer.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/assetBin/AssetBinUtil.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/GenericEffect.h"

namespace VtEditor {

namespace {

constexpr char const* kCaptionsIdentifier = "Captions";

bool isAudioEffect(std::string const& identifier) {
    return VtMediaLib::EffectLibrary::instance().isAudioEffectName(identifier);
}

} // namespace

EffectsDescriptor::EffectsDescriptor() : m_type(AssetType::effect) {}

bool EffectsDescriptor::handleName(std::string const& effectIdentifier) {
    setMediaLibName(effectIdentifier);
    setPreviewPath(isAudioEffect(effectIdentifier)
                       ? AssetBinUtil::previewImagePathForEffectWithId(effectIdentifier)
                       : AssetBinUtil::previewMoviePathForEffectWithId(effectIdentifier));
    setImage(AssetBinUtil::iconImageForEffectWithId(effectIdentifier));
    // Other identifiers leave the type as it was, which is effect on a newly built descriptor.
    if (m_mediaLibName == kCaptionsIdentifier)
        setType(AssetType::captions);
    else if (m_mediaLibName == ClipSpeedUtil::clipSpeedEffectName)
        setType(AssetType::clipSpeed);
    // True for every identifier, so the result does not tell whether the effect library knows it.
    return true;
}

void EffectsDescriptor::setMediaLibName(std::string const& identifier) {
    m_mediaLibName = identifier;
    // Both names are computed from the identifier, so both are announced, and only after it is
    // stored: an observer that reads them back gets the new ones.
    announceChange("name");
    announceChange("shortName");
}

QString EffectsDescriptor::name() const {
    return QString::fromStdString(EffectNameLocalizer::localizedEffectName(m_mediaLibName));
}

QString EffectsDescriptor::shortName() const {
    return QString::fromStdString(EffectNameLocalizer::localizedEffectShortName(m_mediaLibName));
}

// Path, icon and type stay at their defaults. A copied captions descriptor therefore has type
// effect, yet still gives the caption tile and a caption drag, since those follow the identifier.
std::shared_ptr<EffectsDescriptor> EffectsDescriptor::copy() const {
    auto made = std::make_shared<EffectsDescriptor>();
    made->setMediaLibName(m_mediaLibName);
    return made;
}

QImage EffectsDescriptor::binBackgroundTile() const {
    // Later matches replace earlier ones, so the captions and clip-speed tiles win whatever the
    // library says about audio, and the video tile is left for identifiers that match nothing.
    char const* tile = "AssetBinVideoEffectTile";
    if (isAudioEffect(m_mediaLibName))
        tile = "AssetBinAudioEffectTile";
    if (m_mediaLibName == kCaptionsIdentifier)
        tile = "AssetBinCaptionTile";
    if (m_mediaLibName == ClipSpeedUtil::clipSpeedEffectName)
        tile = "AssetBinClipSpeedEffectTile";
    return namedImageForScreens(tile);
}

QImage EffectsDescriptor::binBackgroundTileSelected() const {
    return namedImageForScreens("AssetBinSelectedTile");
}

bool EffectsDescriptor::previewsAsPicture() const {
    return isAudioEffect(m_mediaLibName) || m_mediaLibName == kCaptionsIdentifier;
}

QString EffectsDescriptor::previewType() const {
    return previewsAsPicture() ? kAssetBinPreviewImageType : kAssetBinPreviewVideoType;
}

QVariant EffectsDescriptor::previewObject() {
    // QImage reports a file it cannot read as a null image, not as an error.
    if (previewsAsPicture())
        return QImage(m_previewPath);
    return m_previewPath;
}

QString EffectsDescriptor::description() const {
    return QString("EffectDescriptor< name:%1 type:%2 >").arg(name()).arg(m_type);
}

std::shared_ptr<DragObject> EffectsDescriptor::dragObjectFromProject(VeltranoProject* project) {
    std::shared_ptr<ZuMediaLib::ZuProject> const zu = AssetBinUtil::projectOf(project);
    DragController* const drags = AssetBinUtil::dragController();
    if (m_mediaLibName == kCaptionsIdentifier) {
        // This branch calls into the project, so it needs a non-null one. Without a document the
        // drag is made with a null opener.
        EditorDocument* const document = project->editorDocument();
        CaptionEditorOpener* const opener = document ? document->mainEditorWindow() : nullptr;
        return std::make_shared<CaptionDragObject>(drags, zu, opener);
    }
    if (m_mediaLibName == ClipSpeedUtil::clipSpeedEffectName)
        return std::make_shared<ClipSpeedDragObject>(drags, zu);
    // The effect holds the project only weakly, while the drag object is handed the shared
    // pointer. Each call makes a new effect, so two drags never share one.
    auto const effect = std::make_shared<VtMediaLib::GenericEffect>(
        m_mediaLibName, std::weak_ptr<VtMediaLib::ThreadSafe const>(zu));
    return std::make_shared<EffectDragObject>(drags, effect, zu);
}

} // namespace VtEditor
