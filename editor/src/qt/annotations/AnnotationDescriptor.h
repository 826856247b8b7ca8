// The asset-bin objects of the annotation library's files. AnnotationDescriptor holds what every
// annotation has (its asset type, 13 "Text" to 18 "Blur", and its file) and the type table;
// VectorNodeAnnotationDescriptor is an annotation kept as a stand-alone vector drawing document: it
// reads its drawing on first need, writes new annotations and draws its bin image and preview.
// Descriptors are owned through shared pointers by the library and its views; main thread only.
#pragma once

#include "editor/qt/assetBin/AssetProtocol.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/datatypes/refcount_ptr.h"
#include "medialib/vector/VectorNode.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace VtMediaLib {
class Callout;
class GenericEffect;
class Media;
class RationalTime;
class VectorNode;
} // namespace VtMediaLib

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

// The lock of drawings that belong to no project yet (the library's), made and freed with it.
class VanillaThreadSafe : public VtMediaLib::ThreadSafe {
public:
    VanillaThreadSafe();
    ~VanillaThreadSafe() override;
    VtMediaLib::ReadWriteMutex& mutex() const override;

private:
    std::unique_ptr<VtMediaLib::ReadWriteMutex> m_mutex;
};

class AnnotationDescriptor {
public:
    static constexpr int kFirstAnnotationAssetType = 13;
    static constexpr int kLastAnnotationAssetType = 18;

    AnnotationDescriptor(int type, std::string filePath);
    virtual ~AnnotationDescriptor();

    // --- the type table: asset type to its name (also its folder's name) and file extension --------
    static std::map<int, std::string> const& typeMap();
    static std::optional<std::string> nameForType(int type);
    // The asset type of one of the six names; none for any other name.
    static std::optional<int> typeForName(std::string const& name);
    static std::optional<std::string> extensionForType(int type);
    static int assetTypeForAnnotationType(int annotationType) {
        return annotationType + kFirstAnnotationAssetType;
    }

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    int annotationType() const { return m_type - kFirstAnnotationAssetType; }
    std::string const& filePath() const { return m_filePath; }
    void setFilePath(std::string const& path) { m_filePath = path; }
    std::string description() const;

    // The same file name (the last path component, compared literally); neither may lack one.
    virtual bool isEqual(AnnotationDescriptor const& other) const;
    // Copies the file into the folder under its own name and points the descriptor at the copy.
    // False, with the file system's reason in `error`, when the copy fails (an existing file there
    // is never replaced).
    bool copyToPath(std::string const& folder, std::string* error = nullptr);
    // Writes the annotation's file; false when it cannot.
    virtual bool writeToFilePath() = 0;

private:
    int m_type;
    std::string m_filePath;
};

class VectorNodeAnnotationDescriptor : public AnnotationDescriptor, public AssetProtocol {
public:
    using NodePtr = VtMediaLib::refcount_ptr<VtMediaLib::VectorNode>;
    using ConstNodePtr = VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const>;

    // The bin image and the preview pane's image sizes, in points.
    static constexpr QSize kImageSize{64, 55};
    static constexpr QSize kPreviewSize{157, 100};

    // An annotation file of the library; its drawing is read when first needed.
    VectorNodeAnnotationDescriptor(int type, std::string filePath);
    // A new annotation with its drawing (only read) taken at `timeTicks` of its callout's own time; the file
    // does not exist yet.
    VectorNodeAnnotationDescriptor(ConstNodePtr vectorNode, int type, std::string filePath,
                                   std::int64_t timeTicks);
    ~VectorNodeAnnotationDescriptor() override;

    // The one lock of every drawing read from a file, kept for the life of the process.
    static std::shared_ptr<VtMediaLib::ThreadSafe> theThreadSafe();

    // Reads the drawing from the file unless it has one. False when the file cannot be opened or is
    // no drawing document (the reason is logged); the descriptor then has no drawing.
    bool loadMedia() const;
    // Writes the drawing as a stand-alone document: into a new file beside the target, then moved to
    // the target's name without replacing anything; a name already taken gets " 2", " 3", ... before
    // the extension and the descriptor follows the file. False when nothing could be written.
    bool writeToFilePath() override;

    ConstNodePtr vectorNode() const { return m_vectorNode; }
    std::int64_t time() const { return m_time; }
    // The drawing's parameter time for time(); time() itself while there is no drawing.
    VtMediaLib::RationalTime parameterTime() const;

    // The same file name; or, between two descriptors of exactly this class, drawings that look the
    // same at this one's parameter time (both are read from disk when needed).
    bool isEqual(AnnotationDescriptor const& other) const override;

    // --- what the asset bin shows -----------------------------------------------------------------------
    // The file's name without its extension ("Speech Bubble"); for a file the inspector named by the
    // moment it saved it, the kind and that moment in the locale's form ("Shape 12/29/26 11:05 AM").
    QString name() const override;
    // Made once and kept, even when the file changes later; a placeholder when the drawing cannot be
    // read or drawn.
    QImage image() const override;
    QImage binBackgroundTile() const override { return {}; }
    QImage binBackgroundTileSelected() const override { return {}; }
    QString previewType() const override { return kAssetBinPreviewImageType; }
    // The preview pane's image (a QImage), made once and kept.
    QVariant previewObject() override;
    QImage previewImage() const;
    QImage createPreviewWithSize(QSize size) const;
    bool canBeAppliedToMultipleTimeLineObjects() const override { return false; }
    std::int32_t type() const override { return AnnotationDescriptor::type(); }
    void setType(std::int32_t type) override { AnnotationDescriptor::setType(type); }
    QString description() const override;

    // --- the clip it makes ------------------------------------------------------------------------------
    // The style class of the callout's drawing ("Text", "Arrow", ...; empty for a kind the callout
    // index lacks) and the part of the canvas it is fitted into (3 unless the index says otherwise).
    static std::string typeOfCallout(VtMediaLib::Callout const& callout);
    static double scaleAmountForCallout(VtMediaLib::Callout const& callout);
    // Fits every clip but text into one scale-amount-th of the canvas, its proportions kept. A clip
    // without width or height keeps its scale.
    static void setCalloutScale(VtMediaLib::Callout& callout,
                                std::shared_ptr<ZuMediaLib::ZuProject const> const& project);
    // Arrows, callouts and shapes get an effect of the name (a drop shadow with softer defaults).
    static void addEffect(std::string const& effectName, VtMediaLib::Callout& callout,
                          std::shared_ptr<ZuMediaLib::ZuProject const> const& project);
    static void adjustDefaultShadowParameters(VtMediaLib::GenericEffect& effect);
    // A new callout clip with a copy of the drawing, lasting the preference "CalloutDuration" in
    // ticks of the project's edit rate, scaled to the canvas and shadowed. Throws std::runtime_error
    // when the drawing cannot be read.
    std::shared_ptr<VtMediaLib::Callout>
    calloutForProject(std::shared_ptr<ZuMediaLib::ZuProject const> const& project) const;
    std::shared_ptr<VtMediaLib::Media const> mediaForProject(VeltranoProject* project);
    bool answersObjectForProject() const override { return true; }
    // The same clip, for adding at the playhead; none for an annotation that cannot be read.
    std::shared_ptr<VtMediaLib::VtObject const> objectForProject(VeltranoProject* project) override;
    // Clears the project's selection first; the drag carries a new clip.
    std::shared_ptr<DragObject> dragObjectFromProject(VeltranoProject* project) override;

private:
    // Read on first need, also by the const questions above.
    mutable ConstNodePtr m_vectorNode;
    mutable QImage m_image;
    mutable QImage m_previewImage;
    std::int64_t m_time = 0;
};

} // namespace VtEditor
