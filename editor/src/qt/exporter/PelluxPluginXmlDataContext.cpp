/*
 * Converts a presentation to an XML package and back by way of a tree of Element nodes held in
 * m_document. The constructor fills the tree from an existing file, setPresentation replaces it
 * whole, and presentation() builds a new value from whatever tree is held. Nothing reaches the
 * disk before commit. A file that is absent, empty or malformed leaves no tree; commit then
 * returns false and presentation() returns nothing until setPresentation has been called.
 */
#include "editor/qt/exporter/PelluxPluginXmlDataContext.h"

#include "vtbase/platform/AtomicFile.h"
#include "vtlog/Log.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cerrno>
#include <cstring>
#include <vector>

namespace VtEditor {

struct PelluxPluginXmlDataContext::Element {
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    // All character data directly inside the element, joined; where it stood among the children is
    // not kept.
    QString text;
    std::vector<Element> children;

    // The reference points into the children vector and holds only until the next add to the same
    // parent, which may move the elements.
    Element& add(QString childName, QString childText = {}) {
        children.push_back(Element{std::move(childName), {}, std::move(childText), {}});
        return children.back();
    }
    // Searches from the back, so of two children with the same name the later one counts. Null
    // when there is none.
    Element const* last(QString const& childName) const {
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            if (child->name == childName)
                return &*child;
        return nullptr;
    }
    QString attribute(QString const& key) const {
        for (auto const& [name, value] : attributes)
            if (name == key)
                return value;
        return {};
    }
    // A missing child and an empty one both give an empty string, which reads as 0 in a number
    // field and as an invalid date.
    QString lastText(QString const& childName) const {
        Element const* child = last(childName);
        return child ? child->text : QString();
    }
};

namespace {

// The leading whole number of a text, as a number field reads it: "1280.6" gives 1280, "" gives 0.
long long leadingInteger(QString const& text) {
    QString const trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == '-' || trimmed[end] == '+'))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    bool ok = false;
    long long const value = trimmed.left(end).toLongLong(&ok);
    // The conversion fails for an empty text, a lone sign or a number beyond 64 bits, and each of
    // these gives 0. For "-5px" the scan stops at 'p' and the value is -5.
    return ok ? value : 0;
}

void writePackageElement(QXmlStreamWriter& writer, PelluxPluginXmlDataContext::Element const& element);

} // namespace

PelluxPluginXmlDataContext::PelluxPluginXmlDataContext(QUrl filePath) : m_filePath(std::move(filePath)) {
    QFile file(m_filePath.toLocalFile());
    // A file made empty for the package to come holds no document yet.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return;
    QXmlStreamReader reader(&file);
    auto root = std::make_unique<Element>();
    // The path from the root to the innermost open element. The pointers stay good because
    // children are added only to the last entry, so the vectors holding the other open elements do
    // not grow meanwhile.
    std::vector<Element*> open;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // The first start tag fills the root itself and later ones add a child to the
            // innermost open element: in <pellux><files> the first names the root, the second
            // becomes its child.
            Element* element = open.empty() ? root.get() : &open.back()->add(reader.name().toString());
            if (open.empty())
                element->name = reader.name().toString();
            for (QXmlStreamAttribute const& attribute : reader.attributes())
                element->attributes.emplace_back(attribute.name().toString(), attribute.value().toString());
            open.push_back(element);
        } else if (reader.isEndElement()) {
            open.pop_back();
        } else if (reader.isCharacters() && !open.empty()) {
            // Appended, because the reader may deliver one text in several pieces. Text outside
            // the root is skipped.
            open.back()->text += reader.text();
        }
    }
    // A tree read only in part is dropped, so a later commit cannot write a cut-off package over
    // the file.
    if (reader.hasError()) {
        VtLog::warn("The presentation package ", m_filePath.toLocalFile().toStdString(),
                    " does not read: ", reader.errorString().toStdString());
        return;
    }
    if (!root->name.isEmpty())
        m_document = std::move(root);
}

PelluxPluginXmlDataContext::~PelluxPluginXmlDataContext() = default;

bool PelluxPluginXmlDataContext::hasDocument() const {
    return m_document != nullptr;
}

QString PelluxPluginXmlDataContext::dateText(QDateTime const& time) {
    int const offset = time.offsetFromUtc();
    // The sign is written apart from the digits, so the hours and minutes come from the absolute
    // offset. For -12600 seconds that is 210 minutes, 3 hours and 30, written "-0330".
    int const minutes = std::abs(offset) / 60;
    return time.toString("yyyy-MM-dd HH:mm:ss ") + (offset < 0 ? '-' : '+') +
           QString("%1%2").arg(minutes / 60, 2, 10, QChar('0')).arg(minutes % 60, 2, 10, QChar('0'));
}

QDateTime PelluxPluginXmlDataContext::dateFromText(QString const& text) {
    QStringList const parts = text.trimmed().split(' ', Qt::SkipEmptyParts);
    // The count is tested first, as parts[2] exists only with three parts. Anything but a sign and
    // four characters is refused as a zone.
    if (parts.size() != 3 || parts[2].size() != 5 || (parts[2][0] != '+' && parts[2][0] != '-'))
        return {};
    bool hoursOk = false;
    bool minutesOk = false;
    int const hours = parts[2].mid(1, 2).toInt(&hoursOk);
    int const minutes = parts[2].mid(3, 2).toInt(&minutesOk);
    if (!hoursOk || !minutesOk)
        return {};
    // The reverse of dateText: "-0330" gives -(3 * 3600 + 30 * 60) = -12600 seconds.
    int const offset = (parts[2][0] == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
    QDateTime const local = QDateTime::fromString(parts[0] + ' ' + parts[1], "yyyy-MM-dd HH:mm:ss");
    if (!local.isValid())
        return {};
    // The date and time are taken as written and given the parsed offset; they are not converted
    // from this computer's zone.
    return QDateTime(local.date(), local.time(), Qt::OffsetFromUTC, offset);
}

QString PelluxPluginXmlDataContext::floatText(float value) {
    // Seven significant digits hide the noise of widening to double: 1280 gives "1280", and 0.1f
    // gives "0.1".
    return QString::number(double(value), 'g', 7);
}

// Builds a new tree, so whatever else the file held when it was read is gone after the next
// commit.
void PelluxPluginXmlDataContext::setPresentation(PelluxPresentation const& presentation) {
    auto root = std::make_unique<Element>();
    root->name = "pellux";
    root->attributes = {{"appversion", "1.0"}, {"docversion", "1.0"}};
    Element& files = root->add("files");
    Element& screen = files.add("screen");
    for (PelluxScreenRecordingFile const& movie : presentation.screenRecordingFiles()) {
        Element& file = screen.add("file", movie.path().toString(QUrl::FullyEncoded));
        file.attributes = {{"duration", QString::number(movie.durationInMilliseconds())},
                           {"width", floatText(float(movie.resolution().width()))},
                           {"height", floatText(float(movie.resolution().height()))},
                           {"sequence", QString::number(movie.sequence())}};
    }
    // Written even without an XMP file, then with no text. The reference screen may dangle after
    // this add and is not used again.
    files.add("xmp", presentation.XMPFile() ? presentation.XMPFile()->path().toString(QUrl::FullyEncoded)
                                            : QString());
    // Added once files is no longer needed, since this add may move the root's children.
    Element& details = root->add("presentationDetails");
    details.add("title", presentation.title());
    details.add("description", presentation.presentationDescription());
    details.add("trimStart", QString::number(presentation.startTrimTime()));
    details.add("trimEnd", QString::number(presentation.endTrimTime()));
    details.add("startTime",
                presentation.startTime().isValid() ? dateText(presentation.startTime()) : QString());
    m_document = std::move(root);
}

namespace {

// Attributes must follow the start tag at once, before any text or child, or the writer can no
// longer place them in the tag.
void writePackageElement(QXmlStreamWriter& writer, PelluxPluginXmlDataContext::Element const& element) {
    writer.writeStartElement(element.name);
    for (auto const& [name, value] : element.attributes)
        writer.writeAttribute(name, value);
    if (!element.text.isEmpty())
        writer.writeCharacters(element.text);
    for (auto const& child : element.children)
        writePackageElement(writer, child);
    writer.writeEndElement();
}

} // namespace

bool PelluxPluginXmlDataContext::commit() {
    // Without a tree or a local path there is nothing to write or nowhere to put it; this is
    // answered with false and no log line.
    if (!m_document || !m_filePath.isLocalFile())
        return false;
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writePackageElement(writer, *m_document);
    writer.writeEndDocument();
    std::string const path = m_filePath.toLocalFile().toStdString();
    if (!VtBase::platform::writeFileAtomically(path, std::string_view(bytes.constData(), bytes.size()),
                                               VtBase::platform::FileAccess::Private)) {
        VtLog::error("The presentation package ", path, " could not be written: ", std::strerror(errno));
        return false;
    }
    // The tree is kept, so the same context can be changed and committed again.
    return true;
}

// Only a missing tree gives no value. A tree that lacks a section still gives a presentation, in
// which that section's fields keep their defaults.
std::optional<PelluxPresentation> PelluxPluginXmlDataContext::presentation() const {
    if (!m_document)
        return std::nullopt;
    PelluxPresentation presentation;
    if (Element const* files = m_document->last("files")) {
        // Files are added in the order they stand in the package; their sequence attribute is not
        // read. Sizes are read as whole numbers, so a width of "1280.5" comes back as 1280.
        if (Element const* screen = files->last("screen"))
            for (Element const& file : screen->children)
                if (file.name == "file")
                    presentation.addScreenRecordingFile(
                        QUrl(file.text), std::uint32_t(leadingInteger(file.attribute("duration"))),
                        float(leadingInteger(file.attribute("width"))),
                        float(leadingInteger(file.attribute("height"))));
        if (Element const* xmp = files->last("xmp"))
            presentation.setXMPFileWithPath(QUrl(xmp->text));
    }
    if (Element const* details = m_document->last("presentationDetails")) {
        presentation.setTitle(details->lastText("title"));
        presentation.setDescription(details->lastText("description"));
        presentation.setStartTime(dateFromText(details->lastText("startTime")));
        presentation.setStartTrimTime(std::uint32_t(leadingInteger(details->lastText("trimStart"))));
        presentation.setEndTrimTime(std::uint32_t(leadingInteger(details->lastText("trimEnd"))));
    }
    return presentation;
}

} // namespace VtEditor
