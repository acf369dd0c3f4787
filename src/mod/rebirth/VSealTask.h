// One seal task of the next sealed rebirth: hand in equipment that carries a
// given equipment skill at a given level (kind 0), or idle pets of a species
// at a level (kind 10, only read back from saves). The demand of both kinds
// is computed from the stored demand at every read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "utl/ValueHelp.h"

namespace tw {

class VSealTask {
public:
    static constexpr int32_t KIND_EQUIP = 0;
    static constexpr int32_t KIND_PET = 10;

    VSealTask() = default;
    virtual ~VSealTask() = default;
    VSealTask(const VSealTask&) = delete;
    VSealTask& operator=(const VSealTask&) = delete;

    // Row id in the task table.
    int32_t id = 0;

    virtual int32_t demand_max() const { return _demand.v(); }
    // Writes the stored demand.
    virtual void demand_max(int32_t v) { _demand.v(v); }
    int32_t stored_demand() const { return _demand.v(); }
    virtual int32_t count() const { return _count.v(); }
    virtual void count(int32_t v) { _count.v(v); }
    virtual bool meet_demand() const { return count() >= demand_max(); }
    virtual std::string des() { return std::string(); }
    virtual int32_t stype() const { return _stype.v(); }
    virtual void stype(int32_t v) { _stype.v(v); }
    virtual int32_t req1() const { return _req1.v(); }
    virtual void req1(int32_t v) { _req1.v(v); }
    virtual int32_t req2() const { return _req2.v(); }
    virtual void req2(int32_t v) { _req2.v(v); }
    // Fills a new task for a target rebirth count.
    virtual void newCreate(int32_t) {}
    // Takes what the player has towards the demand.
    virtual void updateCount(bool, bool) {}

protected:
    ValueHelp _stype{0};
    ValueHelp _req1{0};
    ValueHelp _req2{0};
    ValueHelp _demand{0};
    ValueHelp _count{0};
};

class VSealTaskEquip : public VSealTask {
public:
    VSealTaskEquip() { _stype.v(KIND_EQUIP); }
    int32_t demand_max() const override;
    using VSealTask::demand_max;
    std::string des() override;
    void newCreate(int32_t age) override;
    void updateCount(bool useMaterial, bool useVoucher) override;

private:
    std::string _des_head;
};

class VSealTaskPet : public VSealTask {
public:
    VSealTaskPet() { _stype.v(KIND_PET); }
    int32_t demand_max() const override;
    using VSealTask::demand_max;
    std::string des() override;
    void newCreate(int32_t age) override;
    void updateCount(bool useMaterial, bool useVoucher) override;
};

}  // namespace tw
