// The record of the twelve numbers that describe the strength of anything
// that fights or gives a bonus. Every stat setter announces its own name;
// combat power is derived lazily.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "dragon/binding/DgVo.h"
#include "utl/FValueHelpLock.h"
#include "utl/ValueHelp.h"

namespace tw {

class BaseAttr : public DgVo {
public:
    // The stat names of the array form, in its order (combat is not part of it).
    static const std::array<const char*, 11> _CREATE_ARRAY;

    // Empty record (all 0, dirty).
    BaseAttr();
    // From another record or a plain key/value object (null: empty).
    explicit BaseAttr(const rt::Value& source);
    explicit BaseAttr(const BaseAttr* source);
    BaseAttr(const BaseAttr&) = delete;
    BaseAttr& operator=(const BaseAttr&) = delete;

    void convert(const rt::Value& source) override;
    // Copies another record's values through the setters.
    virtual void convert(const BaseAttr* source);

    virtual int32_t crit_size() const { return _crit_size.getV(); }
    virtual void crit_size(int32_t v);
    virtual int32_t crit_rate() const { return _crit_rate.getV(); }
    virtual void crit_rate(int32_t v);
    virtual int32_t crit_def() const { return _crit_def.getV(); }
    virtual void crit_def(int32_t v);
    virtual int32_t mp() const { return _mp.getV(); }
    virtual void mp(int32_t v);
    virtual int32_t hp() const { return _hp.getV(); }
    virtual void hp(int32_t v);
    virtual int32_t atk() const { return _atk.getV(); }
    virtual void atk(int32_t v);
    virtual int32_t def() const { return _def.getV(); }
    virtual void def(int32_t v);
    virtual int32_t dex() const { return _dex.getV(); }
    virtual void dex(int32_t v);
    virtual int32_t lucky() const { return _lucky.getV(); }
    virtual void lucky(int32_t v);
    virtual int32_t hpr() const { return _hpr.getV(); }
    virtual void hpr(int32_t v);
    virtual int32_t mpr() const { return _mpr.getV(); }
    virtual void mpr(int32_t v);
    // Recomputes first when dirty.
    virtual int32_t combat();
    virtual void combat(int32_t v);
    virtual bool dirty() const { return _dirty; }
    virtual void setDirty() { _dirty = true; }
    // Adds other x factor to every stat; factor 1 is an exact integer sum,
    // others truncate each stat separately. Marks combat dirty.
    virtual void add(const BaseAttr* other, double factor);
    virtual void calculateCombat();
    virtual void reset();

    // The eleven stats in array order; null for a null record.
    static std::shared_ptr<std::vector<int32_t>> getCacheArray(const BaseAttr* attr);
    static std::shared_ptr<BaseAttr> createByArray(const std::vector<int32_t>* values);

    const DgProperty* findProperty(std::string_view name) const override;
    std::string className() const override { return "BaseAttr"; }

private:
    FValueHelpLock _crit_size{0};
    FValueHelpLock _crit_rate{0};
    FValueHelpLock _crit_def{0};
    FValueHelpLock _mp{0};
    FValueHelpLock _hp{0};
    FValueHelpLock _atk{0};
    FValueHelpLock _def{0};
    FValueHelpLock _dex{0};
    FValueHelpLock _lucky{0};
    FValueHelpLock _hpr{0};
    FValueHelpLock _mpr{0};
    ValueHelp _combat{0};
    bool _dirty = false;
};

}  // namespace tw
