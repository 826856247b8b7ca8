#include "renderlib/export/ExportRenderGraph.h"

#include "renderlib/core/VtRenderLibException.h"

#include <mutex>

namespace VtRenderLib {

namespace {

std::mutex& factoryLock() {
    static std::mutex lock;
    return lock;
}

ExportRenderGraph::Factory& installedFactory() {
    static ExportRenderGraph::Factory factory;
    return factory;
}

} // namespace

std::unique_ptr<ExportRenderGraph>
ExportRenderGraph::create(std::shared_ptr<VtMediaLib::Project const> const& project,
                          std::shared_ptr<QTRenderDestination> const& context) {
    Factory factory;
    {
        std::lock_guard<std::mutex> lock(factoryLock());
        factory = installedFactory();
    }
    if (factory)
        return factory(project, context);
    throw VtRenderLibException("Can't render the project: this build has no render timeline");
}

void ExportRenderGraph::setFactory(Factory factory) {
    std::lock_guard<std::mutex> lock(factoryLock());
    installedFactory() = std::move(factory);
}

} // namespace VtRenderLib
