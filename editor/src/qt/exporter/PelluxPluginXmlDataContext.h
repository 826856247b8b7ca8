// One presentation package file (".pellux"): the XML document that lists a presentation's movies, its
// XMP file and its details, built from a presentation, written in one atomic step and read back into
// a presentation. The lecture-server plug-in is handed the file's address. One thread at a time.
#pragma once

#include "editor/qt/exporter/PelluxPresentation.h"

#include <QUrl>
#include <memory>
#include <optional>

namespace VtEditor {

// What the plug-in's side of a package asks of it.
class PelluxPluginDataContextProtocol {
public:
    virtual ~PelluxPluginDataContextProtocol() = default;
    virtual std::optional<PelluxPresentation> presentation() const = 0;
    virtual bool commit() = 0;
};

class PelluxPluginXmlDataContext : public PelluxPluginDataContextProtocol {
public:
    // Loads the document of the file; a file that is missing or does not parse leaves none.
    explicit PelluxPluginXmlDataContext(QUrl filePath);
    ~PelluxPluginXmlDataContext() override;

    bool hasDocument() const;
    // Replaces the document by the presentation's; nothing is written yet.
    void setPresentation(PelluxPresentation const& presentation);
    // Writes the document to the file, indented, through a new file moved into place. False when
    // there is no document or it could not be written (the file is then as it was): a package that
    // is not on disk must not be handed on.
    bool commit() override;
    // The presentation the document holds; none without a document.
    std::optional<PelluxPresentation> presentation() const override;

    QUrl const& filePath() const { return m_filePath; }
    void setFilePath(QUrl path) { m_filePath = std::move(path); }

    // The start time's text form, "2010-06-14 10:20:30 +0200", and back (invalid when it does not read).
    static QString dateText(QDateTime const& time);
    static QDateTime dateFromText(QString const& text);
    // A frame size's text: up to seven significant digits, whole numbers without a decimal point.
    static QString floatText(float value);

    // One element of the document: its name, attributes in order, text and children.
    struct Element;

private:
    std::unique_ptr<Element> m_document;
    QUrl m_filePath;
};

} // namespace VtEditor
