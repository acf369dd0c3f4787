// The player's permanent base attributes: moves points from one base
// attribute to another (never below its fixed minimum), and owns the ten
// one-time level-cap tags (5 levels each) kept as a bit set in the save.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "mod/base/BaseAttr.h"
#include "rt/core/SaveState.h"
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"

namespace tw {

class PlayerBaseAttrPlug : public BaseAttr {
public:
    static constexpr const char* TEXT_NO_POINTS = "可用点数不足";
    static constexpr const char* TEXT_RAISED = "成功提高人物等级上限至 {0}\n当前 {1}转(平均{2}级)";
    static constexpr const char* TEXT_RAISE_REFUSED = "5转以后才能提高人物等级上限";

    // base: the player's own base record (not owned). Loads the used tags.
    explicit PlayerBaseAttrPlug(BaseAttr* base);
    ~PlayerBaseAttrPlug() override;

    // The instance of the open save's player; null before one is made.
    static PlayerBaseAttrPlug* getInst() { return _inst.ref(); }

    // The preview of a level-cap raise.
    struct LvlMaxPreview {
        double old_avg;
        int32_t old_age;
        int32_t old_maxlv;
        double avg;
        int32_t age;
        int32_t maxlv;
        double ball;
        int32_t oatk, odef, odex;
        int32_t atk, def, dex;
        // The keyed form the screens read, keys in this order.
        rt::Value toValue() const;
    };

    virtual BaseAttr* getBase() const { return _base; }
    // 5 x the used tags among tags 0 to 9.
    virtual int32_t getLvlMax() const;
    // Whether the tag is still unused.
    virtual bool checkTag(int32_t tag) const;
    virtual bool changeLvMaxTag(int32_t tag);
    // Null below 5 rebirths, where the averages have nothing to divide by.
    virtual std::optional<LvlMaxPreview> getChangeObj() const;
    virtual bool changePoint(int32_t from, int32_t to, int32_t n);
    virtual bool MinusAttr(int32_t type, int32_t n);
    virtual int32_t getAttrMin(int32_t type) const;

    int32_t lvl_max_tag() const { return _lvl_max_tag.v(); }
    std::string className() const override { return "PlayerBaseAttrPlug"; }

private:
    // Whether n points of the attribute can go (base - reduction - n >= min).
    bool hasPoints(const std::string& name, int32_t type, int32_t n) const;
    BaseAttr* _base;
    ValueHelp _lvl_max_tag{0};
    static inline rt::PerSave<PlayerBaseAttrPlug*> _inst{nullptr};
};

}  // namespace tw
