// Base of the buff kinds: a timed effect on one fighter. The kind code
// (btype) is the id of the skill that inflicts the buff; the damage-hook type
// (btriger_type) says whether the buff sees outgoing (2) or incoming (3)
// damage. Kinds override add, update and remove; the fighter drives the calls
// (attach, turn-start countdown, hook walks, removal).
#pragma once

#include <cstdint>
#include <string>

#include "dragon/core/DgObjectPool.h"
#include "iterface/IBuffData.h"
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"

namespace tw {

class VBuffDataBase : public rt::NativeObject, public virtual IBuffData {
public:
    VBuffDataBase() = default;

    // Sets the level, then the kind.
    virtual void init(int32_t btype, int32_t lvl);

    int32_t btype() const override { return _btype; }
    virtual void btype(int32_t v) { _btype = v; }
    int32_t left_round() const override { return _left_round; }
    void left_round(int32_t v) override { _left_round = v; }
    int32_t lvl() const override { return _lvl.v(); }
    virtual void lvl(int32_t v) { _lvl.v(v); }
    std::string name() const override { return _name; }
    virtual void name(const std::string& v) { _name = v; }
    int32_t btriger_type() const override { return _btriger_type; }
    virtual void btriger_type(int32_t v) { _btriger_type = v; }

    // Abstract in the base: every kind overrides them. The base raises error
    // CErr::NED_OVERRIDE (5001) with an empty message.
    void add(BaseRole* role) override;
    virtual void update(BaseRole* role);
    void remove(BaseRole* role) override;

    // The base passes the damage through unchanged.
    int32_t afterFight(BaseRole* from, BaseRole* to, const std::vector<BaseRole*>& ateam,
                       const std::vector<BaseRole*>& bteam, int32_t hurt, int32_t pFightFlag) override;
    // "X触发【name】" for a value below 1; otherwise the long form naming the
    // other fighter and the damage.
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;

    std::string className() const override { return "VBuffDataBase"; }

protected:
    // Hands this buff back to the pool of its class (the kinds do it at the
    // end of their removal).
    template <class T>
    void toPool(T* self) {
        DgObjectPool::freeObject(std::static_pointer_cast<T>(self->shared_from_this()));
    }

    int32_t _btype = 0;
    int32_t _left_round = 0;
    ValueHelp _lvl{0};
    std::string _name;
    int32_t _btriger_type = 0;
};

}  // namespace tw
