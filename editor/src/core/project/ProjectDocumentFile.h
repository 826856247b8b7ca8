// The project document of a package: "project.xml" written by a save, "~project.xml" by autosave,
// file paths inside the package written relative to it. The document is written into a temporary
// file beside its name, flushed to the disk, read back when asked and only then renamed over the old
// one, so that at every moment the package holds a whole document. A document that does not read
// back is kept as "ErrorProject.xml". The editing thread, but for autosaves, which the autosave writer
// makes on a thread of its own under the project's read lock, letting it go whenever an edit waits.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor::ProjectDocumentFile {

// What a document that could not be written answers.
inline constexpr int kWriteError = -20;

// Writes the project into the package: 0, -20 when it could not be written (the old document
// stays), 237 when it did not read back (the old document stays, the new one is "ErrorProject.xml").
// Autosave is never verified.
int writeOutXML(ZuMediaLib::ZuProject const& project, std::string const& packagePath, bool autoSaving,
                bool shouldVerify);
// The document as it would be written into the package.
std::string projectXML(ZuMediaLib::ZuProject const& project, std::string const& packagePath);
// The same document, unless an edit asks for the project's write lock while it is made: then the
// read lock is let go within a few kilobytes of output, and there is no document.
std::optional<std::string> projectXMLUnlessEdited(ZuMediaLib::ZuProject const& project,
                                                  std::string const& packagePath);
// Writes a document made by projectXML into the package as writeOutXML does: 0 or -20.
int writeAutosaveText(std::string const& text, std::string const& packagePath);
// Reads a written document back: 0, or 237 after copying it to the package's "ErrorProject.xml",
// with the reader's reason when asked. Missing media leave their sources offline without a question.
int verifyXMLPath(std::string const& documentPath, std::string const& packagePath,
                  std::string* reason = nullptr);

} // namespace VtEditor::ProjectDocumentFile
