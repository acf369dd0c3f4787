// Screen 3: the grid of totems, either the species totems (raised by beating
// a totem boss with a pet of the species) or the stone totems (raised by
// feeding blueprints). A tap on an open totem shows its detail pop-up; a
// locked species totem only tells how it opens. The mode switch above the
// grid offers the stone totems.
#pragma once

#include <memory>
#include <string>

#include "game/ui/PetTotemUI.h"

namespace tw {

class PetTotemDetailView;
class EggTotemDetailView;

class PetTotemView : public PetTotemUI {
public:
    static constexpr const char* TITLE_PET = "宠物图腾";
    static constexpr const char* TITLE_EGG = "幻化石图腾";

    std::string className() const override { return "PetTotemView"; }
    void initialize() override;
    // 2: the stone totems; anything else: the species totems.
    void show(const rt::Value& param) override;

    void onListChange(const rt::Value& v);
    void onChangeIndex(rt::Event& e);
    void flushGrid();
    void listPetRender(const rt::Value& cell, int index);
    void listEggRender(const rt::Value& cell, int index);
    void onClickPet(rt::Event& e);
    void onClickWaitPet(rt::Event& e);
    void onClickEgg(rt::Event& e);

    const std::shared_ptr<PetTotemDetailView>& detailView() const { return _detail_view; }
    const std::shared_ptr<EggTotemDetailView>& detailEggView() const { return _detail_egg_view; }

private:
    std::shared_ptr<PetTotemDetailView> _detail_view;
    std::shared_ptr<EggTotemDetailView> _detail_egg_view;
};

}  // namespace tw
