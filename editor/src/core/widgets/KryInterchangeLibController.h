// Fills the interchange document of one export (the XMP metadata beside a produced video) from the
// project and the lists its caller gathered: the visible captions, the markers with their optional
// thumbnails, and the words of the slides. Created, initialised and asked to write once by the
// metadata writer, on its stack; main thread. The referenced maps, vector and string are the
// caller's and outlive the controller.
#pragma once

#include "engine/graph/ActiveMediaCaptionRangeFinder.h"
#include "kryinterchangedata/KryInterchangeData.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/parameters/KeyFrame.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {
class Caption;
class Project;
} // namespace VtMediaLib

namespace VtEditor {

class RTFHandler;

class KryInterchangeLibController {
public:
    using CaptionList = VtMediaLib::ActiveMediaCaptionRangeFinder::KeyFrameList;
    using TocMap = std::map<long long, std::shared_ptr<VtMediaLib::KeyFrame<std::string> const>>;
    using ScreenTextMap = std::map<long long, std::string>;

    KryInterchangeLibController(std::shared_ptr<VtMediaLib::Project const> project, RTFHandler* rtfHandler,
                                std::string const& thumbnailName, std::shared_ptr<CaptionList> captions,
                                TocMap const& toc, std::vector<std::uint64_t> const& thumbnailOffsets,
                                ScreenTextMap const& screenText);
    ~KryInterchangeLibController();
    KryInterchangeLibController(KryInterchangeLibController const&) = delete;
    KryInterchangeLibController& operator=(KryInterchangeLibController const&) = delete;

    // A new document for the media name; true when there is one and a project.
    bool initialize(std::string const& mediaName);
    bool isInitialized() const;
    // With requireContent, a document without captions, markers and slide words is not written.
    bool writeInterchageDataToFile(std::string const& path, bool requireContent);

    // Each record, or empty when it is not made (nothing to put in it, or a call failed).
    std::shared_ptr<KryInterchangeData::i_KryDataHeader> createHeader();
    std::shared_ptr<KryInterchangeData::i_KryDataCaptions> createCaptions();
    std::shared_ptr<KryInterchangeData::i_KryDataToc> createTOC();
    std::shared_ptr<KryInterchangeData::i_KryDataScreenText> createScreentextData();
    // A caption clip made back from the captions record, its texts in that language.
    std::shared_ptr<VtMediaLib::Caption> createCaptionMedia(std::string const& language);

    long long convertVtRationalToMSTime(VtMediaLib::SafeRational const& ticks) const;
    long long convertMSToVtTime(long long milliseconds) const;
    bool captionsAreAllEmpty() const;
    // Position 1 (upper) is alignment 2, any other alignment 1; back, even alignments are upper.
    static int positionMediaLibToKryDataAlignment(int position);
    static int kryDataAlignmentKryDataToMediaLib(int alignment);

private:
    std::shared_ptr<VtMediaLib::Project const> m_project;
    std::shared_ptr<CaptionList> m_captions;
    TocMap const& m_toc;
    ScreenTextMap const& m_screenText;
    std::string const& m_thumbnailName;
    std::string m_mediaName;
    std::vector<std::uint64_t> const& m_thumbnailOffsets;
    KryInterchangeData::i_KryData* m_document = nullptr;
    RTFHandler* m_rtfHandler;
};

} // namespace VtEditor
