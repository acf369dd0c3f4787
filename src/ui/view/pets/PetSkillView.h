// The pet skill screen (18): one pet's name, level and attributes with their
// growth, its three armed skills (each with a disarm button) and its nine
// skill slots. Every rule is the skill book's (PetsSkill); the screen shows
// and calls, and refreshes when the book announces a change.
#pragma once

#include <memory>
#include <string>

#include "game/ui/petsSkillUI.h"

namespace tw {

class DgBindingList;
class Pet;
class PetsSkill;

class PetSkillView : public petsSkillUI {
public:
    PetSkillView();
    ~PetSkillView() override;
    std::string className() const override { return "PetSkillView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;

    void flush(const std::shared_ptr<Pet>& pet);
    void flushAll(const rt::Value& x);
    void _flushLvl(int lvl);
    void onClickCage(rt::Event& e);
    void onDisArm(rt::Event& e);
    // The skill-book picker's answer (an item id).
    void learnSkill(const rt::Value& item);
    void onScrollBarChange(rt::Event* e);
    void onBar(rt::Event& e) { onScrollBarChange(&e); }

    // The slot box's scroll range: 0 to 620 minus the box's height.
    static constexpr double SCROLL_HEIGHT = 620;

    std::shared_ptr<Pet> data() const { return _data.lock(); }

private:
    std::weak_ptr<Pet> _data;
    PetsSkill* _logic;
    std::unique_ptr<DgBindingList> _w2;
    rt::Value _item_list;
};

}  // namespace tw
