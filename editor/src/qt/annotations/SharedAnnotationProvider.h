// The user's annotation library, one per process: it knows the library's folders, seeds the user's
// folder from the defaults on first use, reads every annotation file into a descriptor, adds and
// deletes annotations, restores a type's defaults and tells its listeners when the list changes.
// The folders: the user's "$XDG_DATA_HOME/Veltrano/AnnotationsBin", the machine's local defaults
// "Veltrano/AnnotationsBin" in the first folder of $XDG_DATA_DIRS (/usr/local/share), and the
// built-in defaults and templates in the resources folder. Made on first use and kept until the
// process ends; main thread only (its creation is guarded by a lock).
#pragma once

#include "editor/qt/annotations/AnnotationDescriptor.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VtEditor {

using AnnotationDescriptorPtr = std::shared_ptr<AnnotationDescriptor>;

// What the library's views implement to follow it.
class AnnotationProviderListenerProtocol {
public:
    virtual ~AnnotationProviderListenerProtocol() = default;
    // A new annotation was written and appended.
    virtual void annotationAdded(AnnotationDescriptorPtr const& annotation) = 0;
    // An annotation's file went and its descriptor left the list.
    virtual void annotationDeleted(AnnotationDescriptorPtr const& annotation) = 0;
    // The list changed as a whole: read annotations() again.
    virtual void refreshAnnotations() = 0;
};

class SharedAnnotationProvider {
public:
    static SharedAnnotationProvider& sharedAnnotationProvider();

    SharedAnnotationProvider(SharedAnnotationProvider const&) = delete;
    SharedAnnotationProvider& operator=(SharedAnnotationProvider const&) = delete;

    // --- folders, built anew at each question --------------------------------------------------------------
    // "Veltrano/AnnotationsBin", below a data folder.
    static std::string annotationsBinSubPath();
    static std::string pathForAnnotationsBinInUserDomain();
    static std::string pathForAnnotationsBinInLocalDomain();
    static std::string pathForAnnotationsBinInBundle();
    static std::string pathForAnnotationsBinTemplatesInBundle();
    // The user library folder with the component appended (a type's name gives that type's folder).
    static std::string pathForAnnotationsBinComponent(std::string const& component);

    // --- the list
    // --------------------------------------------------------------------------------------------- Every
    // type's annotations: types in number order, each as its folder lists them; later additions appended.
    std::vector<AnnotationDescriptorPtr> const& annotations() const { return m_annotations; }

    // Seeds a missing user library: from the local defaults when they are a folder, else from the
    // built-in ones. Failures are not reported; the library then reads nothing.
    void validateAnnotationsBinPath();
    void loadAnnotations();
    // loadAnnotations, then every listener's refreshAnnotations.
    void refreshAnnotations();
    std::vector<AnnotationDescriptorPtr> annotationsForType(int type) const;
    // From the local defaults' folder of the type when that is a folder, else the built-in one.
    std::vector<AnnotationDescriptorPtr> defaultAnnotationsForType(int type) const;
    // The entries of the folder (not its sub-folders' contents) whose extension is the type's,
    // whatever its case; none for a folder that cannot be listed.
    std::vector<AnnotationDescriptorPtr> annotationsAtPath(std::string const& folder, int type) const;
    // A vector-drawing descriptor for every annotation type; none (an internal error, logged as
    // "annotation!=nil") for another number.
    AnnotationDescriptorPtr createAnnotationDescriptorAtPath(std::string const& path, int type) const;

    bool doesAnnotationExist(AnnotationDescriptor const& annotation) const;
    // Writes and appends the annotation, tells the listeners, then reloads the list from disk. One that
    // is already in the library (same file name or similar drawing) only beeps.
    void addAnnotation(AnnotationDescriptorPtr const& annotation);
    // Moves the annotation's file to the Trash, drops it from the list and tells the listeners; a file
    // that cannot go only beeps. No reload follows.
    void deleteAnnotation(AnnotationDescriptorPtr const& annotation);
    // Copies back every default of the type that the library lacks, never touching the user's own
    // files, then tells the listeners to refresh (without reading the disk again). A default that
    // cannot be copied is logged with the reason and not listed. False when one could not be copied.
    bool restoreDefaultsForAnnotationType(int type);

    // --- listeners, held while registered ------------------------------------------------------------------
    void addListener(std::shared_ptr<AnnotationProviderListenerProtocol> const& listener);
    void removeListener(AnnotationProviderListenerProtocol const* listener);
    void tellListenersToRefresh();

    // How the library beeps: the system's beep unless a program says otherwise.
    static std::function<void()>& beeper();

private:
    SharedAnnotationProvider();

    std::vector<AnnotationDescriptorPtr> m_annotations;
    std::vector<std::shared_ptr<AnnotationProviderListenerProtocol>> m_listeners;
};

} // namespace VtEditor
