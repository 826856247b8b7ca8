// What every tile of the asset bin stands for: a descriptor that knows its display name, its icon and
// background tiles, what its preview shows, its kind (the asset type numbers below) and how to make
// the drag object that carries it onto the timeline or the canvas. Descriptors are held by shared
// pointers (the plug-in loader's lists, the asset bin's collections); main thread only.
#pragma once

#include <QImage>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace VtMediaLib {
class VtObject;
}

namespace VtEditor {

class DragObject;
class VeltranoProject;

// The kinds of assets. The cursor-effect and annotation views of the asset bin filter on numbers
// derived from them (the cursor type is the type minus 3, the annotation type the type minus 13).
namespace AssetType {
inline constexpr std::int32_t audioAction = 1;
inline constexpr std::int32_t videoAction = 2;
inline constexpr std::int32_t cursorEffect = 3;
inline constexpr std::int32_t leftClickEffect = 4;
inline constexpr std::int32_t rightClickEffect = 5;
inline constexpr std::int32_t effect = 6;
inline constexpr std::int32_t captions = 7;
inline constexpr std::int32_t clipSpeed = 8;
inline constexpr std::int32_t autoframe = 9;
inline constexpr std::int32_t media = 10;
inline constexpr std::int32_t videoTransition = 11;
inline constexpr std::int32_t audioTransition = 12;
// The six annotation kinds: text, callout, arrow, shape, highlighter and blur, in that order.
inline constexpr std::int32_t firstAnnotation = 13;
inline constexpr std::int32_t lastAnnotation = 18;
} // namespace AssetType

// What the preview pane shows for an asset, by its preview type.
inline char const* const kAssetBinPreviewImageType = "image";
// A movie that plays but does not scrub.
inline char const* const kAssetBinPreviewVideoType = "video";
// A movie that scrubs under the mouse.
inline char const* const kAssetBinPreviewScrubbableVideoType = "scrubbableVideo";
// The count of the selected assets.
inline char const* const kAssetBinPreviewMultipleSelectionType = "multipleSelection";

class AssetProtocol {
public:
    AssetProtocol() = default;
    virtual ~AssetProtocol() = default;
    AssetProtocol(AssetProtocol const&) = delete;
    AssetProtocol& operator=(AssetProtocol const&) = delete;

    // ----- what every descriptor answers ------------------------------------------------------------
    virtual QString name() const = 0;
    // The tile's icon; a null image for none.
    virtual QImage image() const = 0;
    // Drawn behind the tile, and behind it while it is selected; null images for none.
    virtual QImage binBackgroundTile() const = 0;
    virtual QImage binBackgroundTileSelected() const = 0;
    // A new drag object of the asset for the project (none given: the descriptor decides). Errors while
    // making it pass to the caller.
    virtual std::shared_ptr<DragObject> dragObjectFromProject(VeltranoProject* project) = 0;
    // One of the preview types above.
    virtual QString previewType() const = 0;
    // What the preview shows: a QImage, or the path of a movie as a QString; invalid for nothing.
    virtual QVariant previewObject() = 0;
    virtual bool canBeAppliedToMultipleTimeLineObjects() const = 0;
    virtual std::int32_t type() const = 0;
    virtual void setType(std::int32_t type) = 0;
    // A text naming the descriptor's class, name and type, for the log.
    virtual QString description() const = 0;

    // ----- what some descriptors answer -------------------------------------------------------------
    // Sets the descriptor up from an effect identifier; false (and nothing done) for a descriptor that
    // is not made from one.
    virtual bool handleName(std::string const& effectIdentifier);
    // The image shown while the asset is dragged; null for none.
    virtual QImage dragImage() const;
    // Whether the descriptor stands for a model object it can hand out (objectForProject).
    virtual bool answersObjectForProject() const;
    // The model object behind the asset, for the project; empty for none.
    virtual std::shared_ptr<VtMediaLib::VtObject const> objectForProject(VeltranoProject* project);

    // ----- changes of what the tile shows -----------------------------------------------------------
    // The handler hears the key of each change ("name", "image", "shortName"); the number it answers
    // removes it again.
    using ChangeHandler = std::function<void(std::string const& key)>;
    int addChangeHandler(ChangeHandler handler);
    void removeChangeHandler(int handle);

protected:
    void announceChange(std::string const& key);

private:
    std::map<int, ChangeHandler> m_changeHandlers;
    int m_nextChangeHandler = 1;
};

using AssetPtr = std::shared_ptr<AssetProtocol>;

} // namespace VtEditor
