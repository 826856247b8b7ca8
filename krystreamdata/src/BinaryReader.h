// Hands the contents of one stream data file to an observer: first its start time, then each whole
// record in file order. Built for the payload types of the side streams (int32_t, CGPoint, CGRect,
// DirtyRectArray, std::string). A reader keeps only the start time of the file it parsed last; use
// one reader per thread.
#pragma once

#include "krystreamdata/StreamDataPayload.h"
#include "krystreamdata/StreamDataReader.h"
#include "vtbase/KryException.h"
#include "vtbase/Object.h"

#include <fstream>
#include <string>

namespace KryStreamData {

template <typename T> class BinaryReader : public virtual VtBase::Object {
public:
    class ParseObserver {
    public:
        virtual ~ParseObserver() = default;
        virtual void startTimeRead(double start) = 0;
        virtual void dataRead(double time, T const& value) = 0;
    };

    // KryException when the file cannot be opened or is too short to hold its start time. A record
    // cut short by the end of the file is not delivered.
    void parseFile(ParseObserver& observer, std::string const& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw VtBase::KryException("BinaryReader unable to open file:" + path);
        if (!detail::readStreamDataHeader(in, &m_startTime))
            throw VtBase::KryException("BinaryReader unable to read start time");
        observer.startTimeRead(m_startTime);
        while (in) {
            double time = 0;
            in.read(reinterpret_cast<char*>(&time), sizeof time);
            if (!in)
                break;
            T value{};
            bool const more = readPayload(in, &value);
            if (!in)
                break;
            observer.dataRead(time, value);
            if (!more)
                break;
            in.peek();
        }
    }

    double startTime() const { return m_startTime; }

private:
    template <typename Value> static bool readPayload(std::istream& in, Value* value) {
        binaryRead(in, value);
        return true;
    }
    // A damaged count leaves the rest of the record unread: the record counts as holding no
    // rectangles, and nothing after it can be told apart from noise.
    static bool readPayload(std::istream& in, DirtyRectArray* value) { return binaryRead(in, value); }

    double m_startTime = 0;
};

} // namespace KryStreamData
