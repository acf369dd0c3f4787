// Screen 29: turns a stone blueprint into a stone. The player puts one
// material pet into each of the blueprint's slots, may feed soul items to
// raise the expected perfection, and confirms; the stone controller checks,
// starts and finishes the training.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/EggStartUI.h"

namespace tw {

class IValue;
class Pet;
class VPetEgg;

class PetEggStartView : public EggStartUI {
public:
    static constexpr const char* TEXT_SLOT_LIMIT = "该槽位限定:";
    static constexpr const char* TEXT_LOW_LOYAL = "只有忠诚度100的宠物可以参与孵化";
    static constexpr const char* TEXT_PERFECT = "已经达到完美, 不需要再继续喂食";

    std::string className() const override { return "PetEggStartView"; }
    void initialize() override;
    // The blueprint (anything else, or a ready-made stone: back at once).
    void show(const rt::Value& param) override;
    void flush();
    void flushPerfect();
    std::string pet2Mids() const;
    static std::string getRankAdd(const IValue& holder, int32_t grade, int32_t lvl);
    void listRender(const rt::Value& cell, int index);
    void onchange(rt::Event& e);
    void _select_pet(const std::shared_ptr<Pet>& pet);
    void onClick(rt::Event& e);

    const std::shared_ptr<VPetEgg>& eggdata() const { return _eggdata; }
    const std::vector<std::shared_ptr<Pet>>& petList() const { return _pet_list; }

private:
    std::shared_ptr<VPetEgg> _eggdata;
    std::vector<std::shared_ptr<Pet>> _pet_list;
    int32_t _click_btn = -1;
};

}  // namespace tw
