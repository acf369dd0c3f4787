// One piece of equipment: slot, quality, grade, strengthening level, suit and
// skill, base and extra attributes, the player's name for it and its lock.
// It is an attribute record itself (the sums of its attributes), sells
// itself and writes its own row to the equipment table.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db/XGameDbEquip.h"
#include "iterface/ISellAble.h"
#include "mod/base/BaseAttr.h"
#include "utl/ValueHelp.h"

namespace tw {

class Equip : public BaseAttr, public ISellAble, public EquipSaveSource {
public:
    // Attribute pairs: name ("atk", ...) and its boxed amount.
    using AttrPairs = std::vector<std::pair<std::string, ValueHelp>>;

    Equip() = default;
    std::string className() const override { return "Equip"; }

    // Keeps a new piece from being sold on arrival; not saved.
    bool ban_autosell_skill = false;
    ValueHelp egrowth{0};
    AttrPairs baseAttr;  // at most 2 pairs
    AttrPairs extAttr;   // at most 6 pairs
    std::string nickname;
    // The player's name for the piece; empty for none.
    std::string nnickname;
    // The coloured name; the player's name in it is escaped.
    std::string nickname_html;

    int32_t id() const { return _id.v(); }
    void id(int32_t v) { _id.v(v); }
    int32_t part() const { return _part.v(); }
    void part(int32_t v) { _part.v(v); }
    int32_t eqplock() const { return _eqplock.v(); }
    void eqplock(int32_t v) { _eqplock.v(v); }
    int32_t color() const { return _color.v(); }
    void color(int32_t v) { _color.v(v); }
    int32_t lvl() const { return _lvl.v(); }
    void lvl(int32_t v) { _lvl.v(v); }
    int32_t glvl() const { return _glvl.v(); }
    void glvl(int32_t v) { _glvl.v(v); }
    int32_t sub_type() const { return _sub_type.v(); }
    void sub_type(int32_t v) { _sub_type.v(v); }
    int32_t skill() const { return _skill_type.v(); }
    void skill(int32_t v) { _skill_type.v(v); }
    int32_t pos() const { return _pos.v(); }
    void pos(int32_t v) { _pos.v(v); }
    int32_t skill_lvl() const { return _skill_lvl.v(); }
    void skill_lvl(int32_t v) { _skill_lvl.v(v); }

    // Selling price in stone coins (the same for every piece).
    int32_t price() const;
    // Success chance in percent of the next strengthening step.
    double strength_rate() const;
    // Stone-coin cost of the next strengthening step.
    int32_t strength_gold() const;
    // Loads the piece from a saved row, then names it and sums its attributes.
    // A value that is no code reads as 0; an attribute pair that cannot be
    // read (attrPairReadable false, or a list that is no list) is left out.
    void cache_obj(const rt::Value& row);
    // Whether a saved pair is a known attribute with a code.
    static bool attrPairReadable(const rt::Value& key, const rt::Value& code);
    // The coloured name, a blank and the grade, and " (+lvl)" when strengthened.
    std::string full_name() const;
    int32_t findOriginGlvl() const;
    void save();
    // Adds the base and extra attributes onto the record.
    void calculateAtt();
    // Sells, asking first where the piece may be worth keeping.
    void sell() override;
    void realSell();
    void setLock(int32_t v);
    // Sets (cut to 7 characters) or clears the player's name, then saves.
    void changeNickname(const std::optional<std::string>& text);
    int32_t checkExtMax(const std::string& name) const;
    int32_t checkBaseMax(const std::string& name, int32_t value) const;
    void flushName();

    // The piece as a native value (for the save table); null when no shared
    // owner holds it.
    rt::Value selfValue();

    EquipSaveRow equipSaveRow() const override;
    void setSavedId(int32_t v) override { _id.v(v); }

private:
    ValueHelp _id{0};
    ValueHelp _part{0};
    ValueHelp _eqplock{0};
    ValueHelp _color{0};
    ValueHelp _lvl{0};
    ValueHelp _glvl{0};
    ValueHelp _sub_type{0};
    ValueHelp _skill_type{0};
    ValueHelp _pos{0};
    ValueHelp _skill_lvl{0};
};

}  // namespace tw
