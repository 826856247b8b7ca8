/*
 * Makes a document, either empty or from XMP bytes; a file is loaded whole and then takes the same
 * way as bytes in memory.
 */
#include "kryinterchangedata/KryDataRecords.h"

#include <fstream>
#include <new>
#include <sstream>

namespace KryInterchangeData {

i_KryData* KryDataCreator::createInterchangeData() {
    return new (std::nothrow) Document();
}

std::int32_t KryDataCreator::parseInterchangeData(std::string const& bytes, i_KryData** document) {
    if (!document)
        return KD_E_INVALIDARG;
    Ref<Document> read;
    std::int32_t const status = readXmp(bytes, read);
    if (!KD_SUCCEEDED(status))
        return status;
    // Adds a reference for the caller, so the document lives on when the local one is dropped on
    // return.
    return read.handOut(document);
}

std::int32_t KryDataCreator::readInterchangeData(std::string const& path, i_KryData** document) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return KD_E_READ;
    std::ostringstream bytes;
    // An empty file sets the fail bit on bytes, not on in, so it reaches the parser as an empty
    // string.
    bytes << in.rdbuf();
    if (in.bad())
        return KD_E_READ;
    return parseInterchangeData(bytes.str(), document);
}

} // namespace KryInterchangeData
