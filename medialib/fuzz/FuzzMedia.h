// What the document fuzz targets share. The media the document seeds name, made once when a target
// starts: a sound, a movie, a picture, a screen recording's movie and a take with picture and sound,
// written with the ffmpeg program into the run's scratch folder (FuzzSupport.h), which goes with the
// run. The seeds name them relatively ("movie.mov"), and the readers resolve them against that folder,
// so every run gets past the sources on any machine. Files that changed since the document was written
// are taken as they are now, but for a screen recording, which keeps the document's facts; a file that
// is missing leaves its source offline. The recording's side files read as holding no records. A source
// whose file is there costs its run a read of the file's streams, as much as a clip or two: of the
// seeds' sources, some carry a modification date later than the media's (the file is taken as it is),
// some an earlier one (the file changed since and is compared with the document) and some name a file
// that is not there, so that the runs take every way a source can go without every run reading a file.
// And the errors a document can cause the model's reader, which the targets take as its refusal.
#pragma once

#include "FuzzSupport.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/parser/ChangedFileHandler.h"
#include "medialib/parser/MissingFileHandler.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/ScreenMetaDataLoader.h"

#include <boost/lexical_cast.hpp>
#include <boost/rational.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>

namespace VtFuzzMedia {

// The folder holding the media; made on first use.
inline std::string const& folder() {
    static std::string const made = [] {
        std::string const where = VtFuzz::scratchFile("media");
        std::filesystem::create_directory(where);
        std::string const tone = "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=4 ";
        std::string const bars = "-f lavfi -i testsrc2=size=64x48:rate=15:duration=4 ";
        std::string const movie = "-c:v mpeg4 -video_track_timescale 15360 ";
        struct File {
            std::string inputs, options, name;
        } const files[] = {
            // In 24 bits: FFmpeg looks through the samples of a 16-bit WAVE file for another codec
            // hidden in them, four times over, which cost a run more than the rest of its document.
            {tone, "-ac 2 -c:a pcm_s24le ", "sound.wav"},
            {bars, movie, "movie.mov"},
            {bars, movie, "recording.mov"},
            {bars + tone, movie + "-c:a pcm_s16le -ac 2 -shortest ", "take.mov"},
            {"-f lavfi -i testsrc2=size=16x12:rate=1 ", "-frames:v 1 ", "picture.png"},
        };
        for (File const& file : files) {
            std::string const command = "ffmpeg -nostdin -loglevel error -y " + file.inputs + file.options +
                                        "'" + where + "/" + file.name + "'";
            if (std::system(command.c_str()) != 0) {
                std::fprintf(stderr, "could not make %s with the ffmpeg program\n", file.name.c_str());
                std::abort();
            }
        }
        return where;
    }();
    return made;
}

// A file changed since the document was written is taken as it is now, except a screen recording's
// movie: its side files are known only from the document, so the document's facts are kept.
class TakeAsItIs : public VtMediaLib::ChangedFileHandler {
public:
    bool handleChangedFile(std::string const&, VtMediaLib::MediaFileStats const* recorded,
                           VtMediaLib::MediaFileStats const*) override {
        for (unsigned track = 0; recorded && track < recorded->numTracks(); ++track)
            if (!recorded->metaData(track).empty())
                return false;
        return true;
    }
};

class LeaveOffline : public VtMediaLib::MissingFileHandler {
public:
    std::string handleMissingFile(std::string const&) override { return {}; }
};

// The screen recording's side files hold no records: each is there and reads as a parameter without
// keyframes, so that a recording's clip reads on to its parameters. The side files have a fuzz target
// of their own (side_file_fuzzer).
class EmptySideFiles : public VtMediaLib::ScreenMetaDataLoader {
public:
    using Owner = std::weak_ptr<VtMediaLib::ThreadSafe const>;
    using Rate = std::weak_ptr<VtMediaLib::ProjectEditRate const>;
    template <class T>
    static std::shared_ptr<VtMediaLib::Parameter<T>> none(Owner owner, std::string const& name) {
        return std::make_shared<VtMediaLib::LeftParameter<T>>(std::move(owner), name, nullptr);
    }
    std::shared_ptr<VtMediaLib::Parameter<VtMediaLib::Rect<float>>>
    loadRects(std::string const&, std::string const& name, Owner owner, Rate) const override {
        return none<VtMediaLib::Rect<float>>(owner, name);
    }
    std::shared_ptr<VtMediaLib::Parameter<VtMediaLib::Point>>
    loadPoints(std::string const&, std::string const& name, Owner owner, Rate) const override {
        return none<VtMediaLib::Point>(owner, name);
    }
    std::shared_ptr<VtMediaLib::Parameter<int>> loadInts(std::string const&, std::string const& name,
                                                         Owner owner, Rate) const override {
        return none<int>(owner, name);
    }
    std::shared_ptr<VtMediaLib::Parameter<std::list<VtMediaLib::Rect<float>>>>
    loadRectCollection(std::string const&, std::string const& name, Owner owner, Rate) const override {
        return none<std::list<VtMediaLib::Rect<float>>>(owner, name);
    }
    std::shared_ptr<VtMediaLib::Parameter<double>> loadDoubles(std::string const&, std::string const& name,
                                                               Owner owner, Rate) const override {
        return none<double>(owner, name);
    }
    std::shared_ptr<VtMediaLib::Parameter<std::string>>
    loadStrings(std::string const&, std::string const& name, Owner owner, Rate) const override {
        return none<std::string>(owner, name);
    }
    std::shared_ptr<VtMediaLib::Parameter<std::string>>
    loadCursorImagePaths(std::string const&, std::string const& name, Owner owner, Rate) const override {
        return none<std::string>(owner, name);
    }
    std::shared_ptr<VtMediaLib::Parameter<double>>
    loadCursorOpacity(std::string const&, std::string const& name, Owner owner, Rate) const override {
        return none<double>(owner, name);
    }
    bool fileExists(std::string const& path) const override { return !path.empty(); }
};

// The media folder, made on the first call, with the side files' loader installed.
inline std::string const& prepare() {
    static EmptySideFiles sideFiles;
    VtMediaLib::ScreenMetaData::setLazyLoader(&sideFiles);
    return folder();
}

// Reads a document, taking as its refusal only the errors a document can cause: the model's
// exceptions, the failed conversions of boost and the refusals that states make with a
// std::runtime_error itself (a metadata entry of an unknown type, a caption's language code that is
// not two letters long). Anything else leaves the read as a finding: a file system's error, a logic
// error of the standard library, the exception of a library the reader should not reach.
template <class Read> void readDocument(Read const& read) {
    try {
        read();
    } catch (VtMediaLib::VtMediaLibException const&) {
    } catch (boost::bad_lexical_cast const&) {
    } catch (boost::bad_rational const&) {
    } catch (std::runtime_error const& refusal) {
        VtFuzz::rethrowUnlessPlain(refusal);
    }
}

} // namespace VtFuzzMedia
