/*
 * Turns annotation files into asset-bin entries and, on request, into timeline clips. A descriptor
 * starts from a file or from a drawing held in memory. loadMedia fills the drawing at most once,
 * and comparison, images and clip creation go through it first. Drawings read from files share one
 * process-wide lock, while each clip gets its own clone switched to the project's lock. Writing
 * goes through a temporary file that is then moved to a free name. Clip creation sets the drawing
 * first, because the scaling and shadow steps look up its kind in a shared index.
 */
#include "editor/qt/annotations/AnnotationDescriptor.h"

#include "actionlib/ZuProject.h"
#include "editor/core/dragndrop/MediaDragObject.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/annotations/CalloutUtil.h"
#include "editor/qt/annotations/VectorNodeImage.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/assetBin/AssetBinUtil.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/util/FileUtilities.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/Settings.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/parser/VectorNodeParser.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/vector/VectorNode.h"
#include "vtlog/Log.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <typeinfo>
#include <unistd.h>

namespace VtEditor {

namespace fs = std::filesystem;

namespace {

// "<stem> <n><extension>" beside the path, n from 2 on.
fs::path numberedAnnotationPath(fs::path const& path, int n) {
    // With n = 2, "/lib/Shape.xml" becomes "/lib/Shape 2.xml".
    return path.parent_path() / (path.stem().string() + " " + std::to_string(n) + path.extension().string());
}

// Writes the bytes into a new private file of the folder; its path, or empty (errno set) on failure.
fs::path writeAnnotationTemporary(fs::path const& folder, std::string const& bytes) {
    // mkstemp replaces the six X's in place, so afterwards the pattern is the real path. It
    // creates the file with mode 0600, which is widened below: a umask of 022 gives 0644.
    std::string pattern = (folder / ".annotation-XXXXXX").string();
    int const fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return {};
    std::size_t written = 0;
    // write may take only part of the bytes, so the loop goes on from the count already written.
    // An interrupted call is simply repeated.
    while (written < bytes.size()) {
        ssize_t const n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // close and unlink can overwrite errno, and the caller reports it as the reason, so it
            // is kept across the cleanup.
            int const saved = errno;
            ::close(fd);
            ::unlink(pattern.c_str());
            errno = saved;
            return {};
        }
        written += static_cast<std::size_t>(n);
    }
    // The library's files are the user's own, readable as any file they make.
    mode_t const mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    // The bytes are flushed to disk before the caller gives the file its final name, so that name
    // should not appear on half-written content. An error reported by close counts as a failed
    // write too.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int const saved = errno;
        ::unlink(pattern.c_str());
        errno = saved;
        return {};
    }
    return pattern;
}

// The callout index: style class and scale divisor of each drawing kind; read once per process.
VtMediaLib::Settings const& annotationCalloutIndices() {
    // A function-local static is initialised once, on first use. Later changes to the plist are
    // not seen until the next start.
    static std::unique_ptr<VtMediaLib::Settings> const indices =
        VtMediaLib::Settings::create("calloutindices.plist");
    return *indices;
}

// This kind is the key into the callout index. A callout without a drawing yields an empty string
// instead of dereferencing null.
std::string annotationDrawingKind(VtMediaLib::Callout const& callout) {
    auto const drawing = callout.vectorNode()->value();
    return drawing ? drawing->kind() : std::string();
}

// Sets the value at time 0. A name the effect does not have, or a parameter that does not hold a
// double, is passed over silently.
void annotationChangeFirstKeyFrame(VtMediaLib::GenericEffect& effect, std::string const& name, double value) {
    auto const parameter =
        std::dynamic_pointer_cast<VtMediaLib::Parameter<double>>(effect.parameterWithName(name));
    if (parameter)
        parameter->changeKeyFrame(VtMediaLib::RationalTime(0), value);
}

} // namespace

// --- VanillaThreadSafe ------------------------------------------------------------------------------------

VanillaThreadSafe::VanillaThreadSafe() : m_mutex(std::make_unique<VtMediaLib::ReadWriteMutex>()) {}

VanillaThreadSafe::~VanillaThreadSafe() = default;

// Const, yet hands out a mutable mutex: the pointer's constness does not extend to what it points
// to, so readers of const objects can lock.
VtMediaLib::ReadWriteMutex& VanillaThreadSafe::mutex() const {
    return *m_mutex;
}

// --- AnnotationDescriptor ---------------------------------------------------------------------------------

AnnotationDescriptor::AnnotationDescriptor(int type, std::string filePath)
    : m_type(type), m_filePath(std::move(filePath)) {}

AnnotationDescriptor::~AnnotationDescriptor() = default;

std::map<int, std::string> const& AnnotationDescriptor::typeMap() {
    static std::map<int, std::string> const names{{13, "Text"},  {14, "Callout"},     {15, "Arrow"},
                                                  {16, "Shape"}, {17, "Highlighter"}, {18, "Blur"}};
    return names;
}

// Type 16 gives "Shape"; 12 or 19 gives nullopt, so callers must supply their own fallback.
std::optional<std::string> AnnotationDescriptor::nameForType(int type) {
    auto const found = typeMap().find(type);
    if (found == typeMap().end())
        return std::nullopt;
    return found->second;
}

// Searches the table by value; the match is exact, so "shape" finds nothing.
std::optional<int> AnnotationDescriptor::typeForName(std::string const& name) {
    for (auto const& [type, typeName] : typeMap())
        if (typeName == name)
            return type;
    return std::nullopt;
}

std::optional<std::string> AnnotationDescriptor::extensionForType(int type) {
    static std::map<int, std::string> const extensions{{13, "xml"}, {14, "xml"}, {15, "xml"},
                                                       {16, "xml"}, {17, "xml"}, {18, "xml"}};
    auto const found = extensions.find(type);
    if (found == extensions.end())
        return std::nullopt;
    return found->second;
}

// A type outside the table is shown as its number, as in "annotation of type 99 at ...".
std::string AnnotationDescriptor::description() const {
    return "annotation of type " + nameForType(m_type).value_or(std::to_string(m_type)) + " at " + m_filePath;
}

// Folders and types play no part: "/a/Star.xml" and "/b/Star.xml" are equal. The check for empty
// names keeps two descriptors without a file from matching each other.
bool AnnotationDescriptor::isEqual(AnnotationDescriptor const& other) const {
    std::string const mine = fs::path(m_filePath).filename().string();
    std::string const theirs = fs::path(other.m_filePath).filename().string();
    return !mine.empty() && !theirs.empty() && mine == theirs;
}

// The path changes only after a successful copy, so on failure the descriptor still points at its
// old file. Copying into the folder the file is already in fails as well, since the target exists.
bool AnnotationDescriptor::copyToPath(std::string const& folder, std::string* error) {
    fs::path const target = fs::path(folder) / fs::path(m_filePath).filename();
    std::error_code failure;
    if (!fs::copy_file(m_filePath, target, fs::copy_options::none, failure)) {
        if (error)
            *error = failure ? failure.message() : std::string("the file could not be copied");
        return false;
    }
    m_filePath = target.string();
    return true;
}

// --- VectorNodeAnnotationDescriptor -----------------------------------------------------------------------

VectorNodeAnnotationDescriptor::VectorNodeAnnotationDescriptor(int type, std::string filePath)
    : AnnotationDescriptor(type, std::move(filePath)) {}

// With a drawing passed in, loadMedia returns at once and the file is not read.
VectorNodeAnnotationDescriptor::VectorNodeAnnotationDescriptor(ConstNodePtr vectorNode, int type,
                                                               std::string filePath, std::int64_t timeTicks)
    : AnnotationDescriptor(type, std::move(filePath)), m_vectorNode(std::move(vectorNode)),
      m_time(timeTicks) {}

VectorNodeAnnotationDescriptor::~VectorNodeAnnotationDescriptor() = default;

std::shared_ptr<VtMediaLib::ThreadSafe> VectorNodeAnnotationDescriptor::theThreadSafe() {
    static std::shared_ptr<VtMediaLib::ThreadSafe> const lock = std::make_shared<VanillaThreadSafe>();
    return lock;
}

// Const because it only fills the mutable cache. A failure is not remembered, so the next call
// tries the file again.
bool VectorNodeAnnotationDescriptor::loadMedia() const {
    if (m_vectorNode)
        return true;
    std::ifstream stream(filePath(), std::ios::binary);
    if (!stream) {
        VtLog::warn("annotation file ", filePath(), " cannot be opened: ", std::strerror(errno));
        return false;
    }
    try {
        // The drawing is tied to the shared library lock, not to a project's. Clips therefore need
        // a clone with the lock switched.
        m_vectorNode = ConstNodePtr(VtMediaLib::VectorNodeParser::create()->parse(stream, theThreadSafe()));
    } catch (std::exception const& error) {
        VtLog::warn("annotation file ", filePath(), " holds no readable drawing: ", error.what());
        // A parse error is turned into a null drawing, so callers get false and no exception.
        m_vectorNode = ConstNodePtr();
    }
    return static_cast<bool>(m_vectorNode);
}

// Does not load anything itself: a descriptor whose file has not been read yet also gets false.
// The target's folder must exist, because the temporary file is created in it.
bool VectorNodeAnnotationDescriptor::writeToFilePath() {
    if (!m_vectorNode || filePath().empty())
        return false;
    std::ostringstream document;
    m_vectorNode->toStandaloneXML(document);
    fs::path const target(filePath());
    fs::path const temporary = writeAnnotationTemporary(target.parent_path(), document.str());
    if (temporary.empty()) {
        VtLog::warn("annotation ", filePath(), " cannot be written: ", std::strerror(errno));
        return false;
    }
    fs::path candidate = target;
    for (int n = 2;; ++n) {
        // The move itself reports a taken name as EEXIST. Checking for the name beforehand would
        // leave a gap in which another file could take it.
        int const result = moveItemWithoutReplacing(temporary.string(), candidate.string());
        if (result == 0) {
            setFilePath(candidate.string());
            return true;
        }
        // Only a taken name is worth another try; any other error ends the search. The first pass
        // (n = 2) tries the plain name and the pass with n = 1001 tries " 1000", which is the last
        // one.
        if (result != EEXIST || n > 1000) {
            VtLog::warn("annotation ", candidate.string(), " cannot be written: ", std::strerror(result));
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
        // Numbers are added to the original target, not to the last candidate, so the result is
        // "Shape 3" and not "Shape 2 3".
        candidate = numberedAnnotationPath(target, n);
    }
}

// Needs the drawing for the conversion but does not load it; isEqual calls loadMedia first for
// that reason.
VtMediaLib::RationalTime VectorNodeAnnotationDescriptor::parameterTime() const {
    if (!m_vectorNode)
        return VtMediaLib::RationalTime(static_cast<long long>(m_time));
    return m_vectorNode->toParameterTime(nullptr,
                                         VtMediaLib::SafeRational(static_cast<long long>(m_time), 1));
}

bool VectorNodeAnnotationDescriptor::isEqual(AnnotationDescriptor const& other) const {
    // The name comparison comes first because it needs no file access; the drawings are read only
    // when the names differ.
    if (AnnotationDescriptor::isEqual(other))
        return true;
    // An exact type match, which makes the static_cast below valid and leaves subclasses out of
    // the drawing comparison.
    if (typeid(other) != typeid(*this))
        return false;
    auto const& drawing = static_cast<VectorNodeAnnotationDescriptor const&>(other);
    if (!loadMedia() || !drawing.loadMedia())
        return false;
    // Uses this descriptor's time for both drawings, so when the times differ, swapping the two
    // sides could change the answer.
    return CalloutUtil::areVectorNodesSimilarAtTime(ConstNodePtr(m_vectorNode),
                                                    ConstNodePtr(drawing.m_vectorNode), parameterTime());
}

QString VectorNodeAnnotationDescriptor::name() const {
    QString const stem = QString::fromStdString(fs::path(filePath()).stem().string());
    QString const kind = QString::fromStdString(
        Localizer::localizeString(nameForType(type()).value_or(""), "AssetBinController"));
    // What the inspector saves is named by the moment of saving ("2026-12-29_110500", a second one
    // with " 2"): the user reads the kind and when it was saved.
    static QRegularExpression const saved(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}_\\d{6})( \\d+)?$"));
    QRegularExpressionMatch const match = saved.match(stem);
    // For "2026-12-29_110500 2" the first group is the moment and the second is " 2", which is
    // appended after the time. Digits that form no real date, such as month 13, fall through to
    // the plain stem.
    if (match.hasMatch()) {
        QDateTime const when = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd_HHmmss"));
        if (when.isValid())
            return kind + " " + QLocale().toString(when.date(), QLocale::ShortFormat) + " " +
                   QLocale().toString(when.time(), QLocale::ShortFormat) + match.captured(2);
    }
    return stem.isEmpty() ? kind : stem;
}

QImage VectorNodeAnnotationDescriptor::image() const {
    // A null image means "not made yet". A placeholder is kept like any other image, so a file
    // that becomes readable later does not replace it.
    if (m_image.isNull())
        m_image = createPreviewWithSize(kImageSize);
    return m_image;
}

QImage VectorNodeAnnotationDescriptor::previewImage() const {
    if (m_previewImage.isNull())
        m_previewImage = createPreviewWithSize(kPreviewSize);
    return m_previewImage;
}

QVariant VectorNodeAnnotationDescriptor::previewObject() {
    return previewImage();
}

QString VectorNodeAnnotationDescriptor::description() const {
    return QString::fromStdString(AnnotationDescriptor::description());
}

// Drawn at the screens' pixels, marked so that it paints in the points asked for: sharp on a
// screen of two pixels to a point.
QImage VectorNodeAnnotationDescriptor::createPreviewWithSize(QSize size) const {
    // At a ratio of 2, the 64 x 55 bin image is drawn with 128 x 110 pixels; at 1.25 it gets 80 x
    // 69, since 68.75 is rounded.
    qreal const ratio = applicationDevicePixelRatio();
    QSize const pixels(qRound(size.width() * ratio), qRound(size.height() * ratio));
    QImage made;
    if (!loadMedia()) {
        made = VectorNodeImage::placeholderImage(pixels);
    } else {
        // A drawing that lacks what its measurement needs shows the placeholder too.
        try {
            made = VectorNodeImage::imageOnDarkGround(m_vectorNode, pixels);
        } catch (std::exception const& error) {
            VtLog::warn("annotation ", filePath(), " cannot be drawn: ", error.what());
            made = VectorNodeImage::placeholderImage(pixels);
        }
    }
    // Set on placeholders too, so both kinds of image take up the same space in points.
    made.setDevicePixelRatio(ratio);
    return made;
}

// --- the clip ---------------------------------------------------------------------------------------------

std::string VectorNodeAnnotationDescriptor::typeOfCallout(VtMediaLib::Callout const& callout) {
    return annotationCalloutIndices().subValue(annotationDrawingKind(callout), "type", std::string());
}

// A kind without its own entry gets 3, which fits it into a third of the canvas.
double VectorNodeAnnotationDescriptor::scaleAmountForCallout(VtMediaLib::Callout const& callout) {
    return annotationCalloutIndices().subValue(annotationDrawingKind(callout), "scaleAmount", 3.0);
}

// Reads the kind and the size from the callout, so its drawing must already be set.
void VectorNodeAnnotationDescriptor::setCalloutScale(
    VtMediaLib::Callout& callout, std::shared_ptr<ZuMediaLib::ZuProject const> const& project) {
    if (typeOfCallout(callout) == "Text")
        return;
    auto const timeline = project->timeline();
    double const canvasWidth = timeline->attributeWidth()->value();
    double const canvasHeight = timeline->attributeHeight()->value();
    double const width = callout.width(VtMediaLib::SafeRational(0LL, 1));
    double const height = callout.height(VtMediaLib::SafeRational(0LL, 1));
    double const divisor = scaleAmountForCallout(callout);
    // A drawing without extent (or a zero divisor) has no size to fit: it keeps its scale.
    if (!(width > 0) || !(height > 0) || !(divisor > 0))
        return;
    // The smaller ratio wins so that both sides fit. On a 1920 x 1080 canvas with divisor 3, a 320
    // x 240 drawing gives 2 and 1.5; 1.5 is used and it becomes 480 x 360.
    double const scale = std::min(canvasWidth / divisor / width, canvasHeight / divisor / height);
    auto const components = callout.nonConstScale();
    // Both components get the same factor, which keeps the proportions.
    components->at(0)->changeKeyFrame(VtMediaLib::RationalTime(0), scale);
    components->at(1)->changeKeyFrame(VtMediaLib::RationalTime(0), scale);
}

// Other styles, such as text, are left without an effect. Only the drop shadow has its values
// adjusted; an effect of another name keeps its own defaults.
void VectorNodeAnnotationDescriptor::addEffect(std::string const& effectName, VtMediaLib::Callout& callout,
                                               std::shared_ptr<ZuMediaLib::ZuProject const> const& project) {
    std::string const style = typeOfCallout(callout);
    if (style != "Arrow" && style != "Callout" && style != "Shape")
        return;
    auto const effect = std::make_shared<VtMediaLib::GenericEffect>(
        effectName, std::weak_ptr<VtMediaLib::ThreadSafe const>(project));
    effect->setParameterRange(VtMediaLib::s_defaultEffectRange);
    // The clip is in no project yet: no command is needed.
    callout.addEffect(effect);
    if (effectName == VtMediaLib::EffectDef::dropShadowEffectName)
        adjustDefaultShadowParameters(*effect);
}

// All three colour components at 0 make the shadow black, and opacity 0.4 keeps it light. The
// angle is in radians: minus an eighth of a turn, about -0.785.
void VectorNodeAnnotationDescriptor::adjustDefaultShadowParameters(VtMediaLib::GenericEffect& effect) {
    using VtMediaLib::EffectDef;
    annotationChangeFirstKeyFrame(effect, EffectDef::dropShadow_colorParameterRedComponent, 0);
    annotationChangeFirstKeyFrame(effect, EffectDef::dropShadow_colorParameterBlueComponent, 0);
    annotationChangeFirstKeyFrame(effect, EffectDef::dropShadow_colorParameterGreenComponent, 0);
    annotationChangeFirstKeyFrame(effect, EffectDef::dropShadow_opacityParameterName, 0.4);
    annotationChangeFirstKeyFrame(effect, EffectDef::dropShadow_angleParameterName, -std::numbers::pi / 4);
    annotationChangeFirstKeyFrame(effect, EffectDef::dropShadow_offsetParameterName, 8);
    annotationChangeFirstKeyFrame(effect, EffectDef::dropShadow_blurParameterName, 25);
}

std::shared_ptr<VtMediaLib::Callout> VectorNodeAnnotationDescriptor::calloutForProject(
    std::shared_ptr<ZuMediaLib::ZuProject const> const& project) const {
    if (!loadMedia())
        throw std::runtime_error("the annotation " + filePath() + " holds no readable drawing");
    // The clone keeps the library's drawing untouched: the lock switch and later edits to the clip
    // affect the copy alone.
    NodePtr const copy(m_vectorNode->clone());
    std::weak_ptr<VtMediaLib::ThreadSafe const> const lock(project);
    copy->switchThreadsafe(lock);
    // The preference is in seconds and is converted with this project's own rate, so the tick
    // count can differ between projects.
    long long const duration =
        AssetBinUtil::ticksForSeconds(*project, VeltranoZuPrefs::sharedPrefs().calloutDuration());
    std::shared_ptr<VtMediaLib::Callout> const callout(
        VtMediaLib::Callout::create(VtMediaLib::Range<long long>(0, duration), lock));
    // Must come before the next two calls: scaling measures this drawing, and both look up its
    // kind to decide whether they apply.
    callout->vectorNode()->setValue(ConstNodePtr(copy));
    setCalloutScale(*callout, project);
    addEffect(VtMediaLib::EffectDef::dropShadowEffectName, *callout, project);
    return callout;
}

// An unreadable drawing throws here, whereas objectForProject answers null.
std::shared_ptr<VtMediaLib::Media const>
VectorNodeAnnotationDescriptor::mediaForProject(VeltranoProject* project) {
    return calloutForProject(AssetBinUtil::projectOf(project));
}

std::shared_ptr<VtMediaLib::VtObject const>
VectorNodeAnnotationDescriptor::objectForProject(VeltranoProject* project) {
    // An annotation that cannot be read adds nothing (loadMedia has logged why).
    if (!loadMedia())
        return nullptr;
    return calloutForProject(AssetBinUtil::projectOf(project));
}

// The clip is built when the drag starts, not when it is dropped. An unreadable drawing throws
// from calloutForProject.
std::shared_ptr<DragObject> VectorNodeAnnotationDescriptor::dragObjectFromProject(VeltranoProject* project) {
    std::shared_ptr<ZuMediaLib::ZuProject> const zu = AssetBinUtil::projectOf(project);
    project->deselectAll();
    return std::make_shared<MediaDragObject>(AssetBinUtil::dragController(), calloutForProject(zu), zu);
}

} // namespace VtEditor
