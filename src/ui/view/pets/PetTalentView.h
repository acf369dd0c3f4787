// The pet talent screen (28): a pet's talent on three tabs (points and
// feeding, the two level effects, the effect pool) with the buttons that
// call the talent controller, which shows the screen again after every
// change; and the help pop-up of the twelve effect pools (28).
#pragma once

#include <memory>
#include <string>

#include "game/ui/PetTalentUI.h"
#include "game/ui/petTalentPoolUI.h"
#include "iterface/IUnCacheView.h"
#include "iterface/IView.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class Button;
class Label;
class Pet;

class PetTalentView : public PetTalentUI {
public:
    std::string className() const override { return "PetTalentView"; }
    void initialize() override;
    void show(const rt::Value& param) override;

    std::shared_ptr<Pet> pet() const { return _pet.lock(); }
    void flush(int32_t row1, int32_t change1, int32_t row2, int32_t change2);
    void flush4Label(int32_t row, int32_t change);
    static void flushAgeBar(const std::shared_ptr<Label>& label, const std::shared_ptr<Button>& button, bool locked);
    void onClick(rt::Event& e);
    void onClickTip(rt::Event& e);
    void onChangeTab(rt::Event* e);
    void onTab(rt::Event& e) { onChangeTab(&e); }
    void onClickHelp(rt::Event& e);

    static constexpr uint32_t LOCKED_COLOR = 0xcc0909;

private:
    std::weak_ptr<Pet> _pet;
};

class PetTalentPoolView : public petTalentPoolUI, public IView, public IUnCacheView, public ScreenNode {
public:
    PetTalentPoolView() : ScreenNode(this) {}
    std::string className() const override { return "PetTalentPoolView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;
    void onClose(rt::Event& e);
    void onScrollBarChange(rt::Event& e);
    void onClick(rt::Event& e);

    // The pool a frame of the chart stands for (0 for any other name).
    static int32_t poolOfName(const std::string& name);
};

}  // namespace tw
