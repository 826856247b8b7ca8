// Process-wide collector that, while collecting, gathers the owners of restricted notifications
// (tracks, mixers, clip implementations) and notifies each once when collecting stops. Made on first
// use and never destroyed. Used only by the editing thread.
#pragma once

#include "medialib/datatypes/VtObject.h"

#include <memory>

namespace VtMediaLib {

class Observable;

class UpdateCollector : public VtObject {
public:
    class UpdateCollectorImpl;

    // Collects for its lifetime. Nested collections are not counted: the first one to close
    // stops the collecting and delivers everything.
    class Collection {
    public:
        Collection();
        virtual ~Collection();
        Collection(Collection const&) = delete;
        Collection& operator=(Collection const&) = delete;
    };

    static UpdateCollector& instance();

    void startCollecting();
    // Stops, then notifies every collected observable once (in the set's order) and forgets them.
    void stopCollecting();
    bool isCollecting() const;
    void addObservable(std::shared_ptr<const Observable> observable);

    UpdateCollector(UpdateCollector const&) = delete;
    UpdateCollector& operator=(UpdateCollector const&) = delete;

private:
    UpdateCollector();
    ~UpdateCollector() override;

    static UpdateCollector* s_instance;
    std::unique_ptr<UpdateCollectorImpl> m_impl;
};

} // namespace VtMediaLib
