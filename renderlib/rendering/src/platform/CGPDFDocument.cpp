#include "rendering/platform/CGPDFDocument.h"

#include "rendering/platform/CGBitmapContext.h"
#include "vtlog/Log.h"

#include <cairo.h>
#include <dlfcn.h>
#include <poppler.h>
#include <string>

namespace VtRenderLib {

namespace {

// poppler-glib, loaded at the first PDF rather than linked: it brings poppler with its NSS, TIFF and
// colour libraries, which a linked program maps and binds at every start, and few projects have a
// PDF. Kept loaded for the program's life; every document and page is one of its objects.
struct Poppler {
    decltype(&poppler_document_new_from_file) documentNewFromFile = nullptr;
    decltype(&poppler_document_get_n_pages) documentNumberOfPages = nullptr;
    decltype(&poppler_document_get_page) documentPage = nullptr;
    decltype(&poppler_page_get_size) pageSize = nullptr;
    decltype(&poppler_page_render) pageRender = nullptr;
    // What the loader said when it failed, else empty.
    std::string failure;
};

template <typename Function> bool lookUp(void* library, char const* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

Poppler const& popplerLibrary() {
    static Poppler const loaded = [] {
        Poppler made;
        void* const library = dlopen(VT_POPPLER_GLIB_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!library || !(lookUp(library, "poppler_document_new_from_file", made.documentNewFromFile) &&
                          lookUp(library, "poppler_document_get_n_pages", made.documentNumberOfPages) &&
                          lookUp(library, "poppler_document_get_page", made.documentPage) &&
                          lookUp(library, "poppler_page_get_size", made.pageSize) &&
                          lookUp(library, "poppler_page_render", made.pageRender))) {
            char const* const why = dlerror();
            made.failure = why ? why : VT_POPPLER_GLIB_SONAME " cannot be loaded";
        }
        return made;
    }();
    return loaded;
}

} // namespace

std::shared_ptr<CGPDFDocument> CGPDFDocument::createWithPath(std::string const& path) {
    Poppler const& library = popplerLibrary();
    if (!library.failure.empty()) {
        VtLog::error("Cannot open PDF ", path, ": ", library.failure);
        return nullptr;
    }
    GError* error = nullptr;
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
    PopplerDocument* document = uri ? library.documentNewFromFile(uri, nullptr, &error) : nullptr;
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
    return popplerLibrary().documentNumberOfPages(m_document);
}

std::shared_ptr<CGPDFPage const> CGPDFDocument::page(int number) const {
    if (number < 1 || number > numberOfPages())
        return nullptr;
    PopplerPage* page = popplerLibrary().documentPage(m_document, number - 1);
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
    popplerLibrary().pageSize(m_page, &width, nullptr);
    return width;
}

double CGPDFPage::height() const {
    double height = 0;
    popplerLibrary().pageSize(m_page, nullptr, &height);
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
    popplerLibrary().pageRender(page.poppler(), cairo);
    cairo_restore(cairo);
}

} // namespace VtRenderLib
