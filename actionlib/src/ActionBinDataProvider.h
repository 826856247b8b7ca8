// The read-only extra data through which a clip names the action bin its actions live in, under one
// key. Owned by the clip's provider list; called under the project's lock.
#pragma once

#include "medialib/attributes/ExtraDataProvider.h"

#include <memory>
#include <string>

namespace ZuMediaLib {

class ActionBin;

class ActionBinDataProvider : public VtMediaLib::ExtraDataProvider {
public:
    ActionBinDataProvider(std::string key, std::shared_ptr<ActionBin const> bin)
        : m_key(std::move(key)), m_bin(std::move(bin)) {}
    ~ActionBinDataProvider() override = default;

    ActionBinDataProvider* clone() const override { return new ActionBinDataProvider(m_key, m_bin); }
    std::list<std::string> keys() const override { return {m_key}; }
    bool acceptsKey(std::string const& key) const override { return key == m_key; }
    std::shared_ptr<VtMediaLib::XMLableCloneable const> valueForKey(std::string const& key) const override;
    // The bin is fixed at construction.
    bool setValueForKey(std::string const&, std::shared_ptr<VtMediaLib::XMLableCloneable> const&) override {
        return false;
    }

private:
    std::string m_key;
    std::shared_ptr<ActionBin const> m_bin;
};

} // namespace ZuMediaLib
