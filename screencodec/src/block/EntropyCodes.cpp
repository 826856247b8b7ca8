#include "screencodec/block/EntropyCodes.h"

namespace VtScreenCodec {

namespace {

struct CodeObjects {
    DeltaDCCodec deltaDC;
    NumCoefsCodec numCoefs[16];
    ACPairCodec acPair[16];

    CodeObjects() {
        deltaDC.generateLookupTable(deltaDCQ2TestVideos);
        for (int q = kMinQuantizationLevel; q <= kMaxQuantizationLevel; ++q) {
            numCoefs[q].generateLookupTable(g_numCoefs_Q[q]);
            acPair[q].generateLookupTable(g_ACPair_Q[q]);
        }
    }
};

// Built once when the library is loaded; the tables it reads are constant-initialised.
const CodeObjects g_codeObjects;

} // namespace

DeltaDCCodec const& g_deltaDCQ2 = g_codeObjects.deltaDC;
NumCoefsCodec const* const g_numCoefs_intra = g_codeObjects.numCoefs;
ACPairCodec const* const g_ACPair_intra = g_codeObjects.acPair;

} // namespace VtScreenCodec
