/*
 * Sets up a cursor or click effect from its identifier alone, from which handleName takes the
 * preview movie, the icon and the type. The type is found by looking for words within the
 * identifier, and any identifier is accepted.
 */
#include "editor/qt/assetBin/CursorDescriptor.h"

#include "editor/qt/assetBin/AssetBinUtil.h"
#include "editor/qt/widgets/CocoaNamedImage.h"

namespace VtEditor {

// The search respects case, and "Left" is tried first: an identifier with both words is a
// left-click effect, one with neither a cursor effect.
std::int32_t CursorDescriptor::typeForName(std::string const& effectIdentifier) {
    if (effectIdentifier.find("Left") != std::string::npos)
        return AssetType::leftClickEffect;
    if (effectIdentifier.find("Right") != std::string::npos)
        return AssetType::rightClickEffect;
    return AssetType::cursorEffect;
}

bool CursorDescriptor::handleName(std::string const& effectIdentifier) {
    setMediaLibName(effectIdentifier);
    setPreviewPath(AssetBinUtil::previewMoviePathForEffectWithId(effectIdentifier));
    setImage(AssetBinUtil::iconImageForEffectWithId(effectIdentifier));
    setType(typeForName(effectIdentifier));
    return true;
}

std::shared_ptr<EffectsDescriptor> CursorDescriptor::copy() const {
    // The copy receives only the identifier here.
    auto made = std::make_shared<CursorDescriptor>();
    made->setMediaLibName(mediaLibName());
    return made;
}

QImage CursorDescriptor::binBackgroundTile() const {
    return namedImageForScreens("AssetBinCursorEffectTile");
}

QString CursorDescriptor::description() const {
    return QString("CursorDescriptor< name:%1 type:%2 >").arg(name()).arg(type());
}

} // namespace VtEditor
