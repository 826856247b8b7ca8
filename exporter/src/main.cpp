#include "VtExporterMain.h"

int main(int argc, char** argv) {
    VtExporter::installSignalHandlers();
    return VtExporter::runExporter(argc, argv);
}
