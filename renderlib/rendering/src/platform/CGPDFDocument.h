// PDF documents and their pages, read with poppler-glib (loaded with the first document) and drawn
// into our bitmap contexts (Cairo), with the two transform calls the page drawing needs. A page
// draws as a PDF page does: its lower-left corner at the user-space origin, y upwards, one unit a
// point. Documents and pages are immutable once opened; one thread at a time draws with a page.
#pragma once

#include <memory>
#include <string>

typedef struct _PopplerDocument PopplerDocument;
typedef struct _PopplerPage PopplerPage;

namespace VtRenderLib {

class CGBitmapContext;
class CGPDFPage;

class CGPDFDocument {
public:
    // Null when the file is missing or is not a PDF document poppler can read (its reason goes
    // to standard error).
    static std::shared_ptr<CGPDFDocument> createWithPath(std::string const& path);
    ~CGPDFDocument();
    CGPDFDocument(CGPDFDocument const&) = delete;
    CGPDFDocument& operator=(CGPDFDocument const&) = delete;

    int numberOfPages() const;
    // Page 1 is the first; null for a number that is no page. Poppler's page keeps the document
    // open while it lives.
    std::shared_ptr<CGPDFPage const> page(int number) const;

private:
    explicit CGPDFDocument(PopplerDocument* document) : m_document(document) {}

    PopplerDocument* m_document;
};

class CGPDFPage {
public:
    // Takes over the reference on the page.
    explicit CGPDFPage(PopplerPage* page);
    ~CGPDFPage();
    CGPDFPage(CGPDFPage const&) = delete;
    CGPDFPage& operator=(CGPDFPage const&) = delete;

    // The page's size in points.
    double width() const;
    double height() const;
    PopplerPage* poppler() const { return m_page; }

private:
    PopplerPage* m_page;
};

void CGContextTranslateCTM(CGBitmapContext& context, double x, double y);
void CGContextScaleCTM(CGBitmapContext& context, double x, double y);
void CGContextDrawPDFPage(CGBitmapContext& context, CGPDFPage const& page);

} // namespace VtRenderLib
