// One stone blueprint (a "幻化石图纸" while it is made, a "幻化石" once
// finished): its kind, quality (= number of material slots), slot values,
// material pets and perfection, level, name and save row. The state is never
// stored; it is derived from the fields on load, on save and after changes.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "db/XGameDbPetEgg.h"
#include "dragon/binding/DgPropertyHost.h"
#include "mod/conf/CPetEgg.h"
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"

namespace tw {

class BaseUserRole;
class IValue;

// Screens bind to "exp" (announced when a devouring raises it) and read
// "ext_time", "lvl" and "nickname" by name.
class VPetEgg : public rt::NativeObject, public PetEggSaveSource, public DgPropertyHost {
public:
    // The longest custom name, in characters (UTF-16 units).
    static constexpr size_t MAX_NAME_LEN = 16;
    static constexpr const char* TEXT_SELL_NAMED = "删除自定义名称后才能出售";
    static constexpr const char* TEXT_SELL_SURE = "确定出售【{0}】?";

    virtual ~VPetEgg() = default;

    ValueHelp _id{0};
    int32_t pet_id = 0;
    ValueHelp _egg_typeid{0};
    std::string nickname;
    ValueHelp _egg_mid{0};
    std::string _name_html;
    std::optional<std::string> nnickname;
    ValueHelp _pos{0};
    bool auto_ready_egg = false;
    int32_t show_glvl = 0;
    int32_t color = 0;
    rt::Value ext_val;  // null or an array of numbers
    rt::Value ext_ids;  // null or an array of pet ids
    rt::Value ext_add;  // null or an array of percent numbers
    double ext_time = std::nan("");
    ValueHelp gIdx{0};
    const CPetEgg::Row* config = nullptr;
    ValueHelp _state{0};
    ValueHelp addtemp{0};
    ValueHelp _lvl{0};
    ValueHelp _egg_exp{0};

    int32_t id() const { return _id.v(); }
    void id(int32_t v) { _id.v(v); }
    int32_t eggid() const { return _egg_typeid.v(); }
    virtual int32_t egg_mid() const { return _egg_mid.v(); }
    void egg_mid(int32_t v) { _egg_mid.v(v); }
    int32_t pos() const { return _pos.v(); }
    void pos(int32_t v) { _pos.v(v); }
    // The list icon: ready-made stone, blueprint, or finished stone.
    int32_t mid() const;
    int32_t show_mid() const { return mid(); }
    bool is_equiped() const { return pet_id != 0; }
    int32_t lvl() const { return _lvl.v(); }
    void lvl(int32_t v) { _lvl.v(v); }
    int32_t exp() const { return _egg_exp.v(); }
    void exp(int32_t v) { _egg_exp.v(v); }
    // The threshold of the current level; -1 at the top.
    int32_t exp_max() const;

    void flushState();
    int32_t getState() const { return _state.v(); }
    // Fills the record from a save row (null does nothing).
    void sql_obj(const rt::Value& row);
    // A stored colour as the load reads it: one the game never gives reads
    // as the nearest it gives (2 to 5), so the blueprint keeps its place,
    // values and materials and its slots stay within the making screen's
    // six. The colour is written only when a blueprint is made, so the
    // stored value stays as it is.
    static int32_t colorOf(const rt::Value& stored);
    void initFromEggConfig(int32_t eggid);
    void sell();
    void realSell();
    // Adds (mult 1) or withdraws (mult -1) the stone's attributes and skill
    // in the attribute set of its map kind.
    void activeAttr(BaseUserRole* role, int32_t mult);
    double getAttrAddFinnal(int32_t slot, int32_t attr, int32_t slotValue, const IValue& holder, int32_t factor) const;
    double getAttrAddFinnalAuto(int32_t slot) const;
    double getGEftAdd(int32_t slot) const;
    void setGSkill(int32_t lvl);
    int32_t getGSkillLv() const;
    // The name for lists: coloured, with a red mark while in training.
    std::string list_name() const;
    // Sets the custom name and saves; an empty name or one over 16
    // characters clears it.
    void changeNickname(const std::string& name);
    void flushName();
    // flushState, then the row update.
    void save();

    rt::Value selfValue();
    PetEggSaveRow petEggSaveRow() const override;
    void setSavedId(int32_t v) override { id(v); }
    std::string className() const override { return "VPetEgg"; }
    const DgProperty* findProperty(std::string_view name) const override;
};

}  // namespace tw
