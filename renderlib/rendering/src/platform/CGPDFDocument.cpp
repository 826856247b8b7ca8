#include "rendering/platform/CGPDFDocument.h"

#include "rendering/platform/CGBitmapContext.h"
#include "vtlog/Log.h"

#include <cairo.h>
#include <poppler.h>

namespace VtRenderLib {

std::shared_ptr<CGPDFDocument> CGPDFDocument::createWithPath(std::string const& path) {
    GError* error = nullptr;
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
    PopplerDocument* document = uri ? poppler_document_new_from_file(uri, nullptr, &error) : nullptr;
    g_free(uri);
    if (!document) {
        VtLog::error("Cannot open PDF ", path, ": ", error ? error->message : "unknown reason");
        if (error)
            g_error_free(error);
        return nullptr;
    }
    return std::shared_ptr<CGPDFDocument>(new CGPDFDocument(document));
}

CGPDFDocument::~CGPDFDocument() {
    g_object_unref(m_document);
}

int CGPDFDocument::numberOfPages() const {
    return poppler_document_get_n_pages(m_document);
}

std::shared_ptr<CGPDFPage const> CGPDFDocument::page(int number) const {
    if (number < 1 || number > numberOfPages())
        return nullptr;
    PopplerPage* page = poppler_document_get_page(m_document, number - 1);
    if (!page)
        return nullptr;
    return std::make_shared<CGPDFPage const>(page);
}

CGPDFPage::CGPDFPage(PopplerPage* page) : m_page(page) {}

CGPDFPage::~CGPDFPage() {
    g_object_unref(m_page);
}

double CGPDFPage::width() const {
    double width = 0;
    poppler_page_get_size(m_page, &width, nullptr);
    return width;
}

double CGPDFPage::height() const {
    double height = 0;
    poppler_page_get_size(m_page, nullptr, &height);
    return height;
}

void CGContextTranslateCTM(CGBitmapContext& context, double x, double y) {
    cairo_translate(context.cairo(), x, y);
}

void CGContextScaleCTM(CGBitmapContext& context, double x, double y) {
    cairo_scale(context.cairo(), x, y);
}

void CGContextDrawPDFPage(CGBitmapContext& context, CGPDFPage const& page) {
    // Poppler draws with y downwards from the page's top: turn the y-up user space over the page.
    cairo_t* cairo = context.cairo();
    cairo_save(cairo);
    cairo_translate(cairo, 0.0, page.height());
    cairo_scale(cairo, 1.0, -1.0);
    poppler_page_render(page.poppler(), cairo);
    cairo_restore(cairo);
}

} // namespace VtRenderLib
