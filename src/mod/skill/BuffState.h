// A pure marker buff (kinds 10503 and 10504): its kind, level and turns are
// all it has; the poison skills look it up in the owner's kind map.
#pragma once

#include "mod/base/VBuffData.h"

namespace tw {

class BuffState : public VBuffData {
public:
    void add(BaseRole*) override {}
    void update(BaseRole*) override {}
    void remove(BaseRole*) override {}
    std::string className() const override { return "BuffState"; }
};

}  // namespace tw
