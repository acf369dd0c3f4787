// The pet bag fixture with the screens' side recorded: alerts wait for the
// test to answer them, screen switches, pop-up calls and button menus are
// kept, so the pet menus and the talent controller can be followed step by
// step.
#pragma once

#include <string>
#include <vector>

#include "PetsFixture.h"
#include "mod/conf/CPetTalent.h"
#include "mod/conf/CSoul.h"
#include "mod/pet/PetScreens.h"

namespace pettest {

struct ViewCall {
    int id;
    rt::Value param;
    bool history, force;
};
struct PopCall {
    int id;
    rt::Value param;
};
struct MenuCall {
    rt::Value rows;
    bool passDy;
    rt::Value data;
};
struct AlertCall {
    std::string text;
    std::function<void()> onOk;
};

class PetOpTest : public PetsBagTest {
protected:
    void SetUp() override {
        PetsBagTest::SetUp();
        CPetTalent::classInit();
        GameUi::alert = [this](const std::string& text, std::function<void()> ok) {
            alerts.push_back({text, std::move(ok)});
        };
        PetScreens::switchView = [this](int id, const rt::Value& p, bool h, bool f) { views.push_back({id, p, h, f}); };
        PetScreens::popCall = [this](int id, const rt::Value& p) { pops.push_back({id, p}); };
        PetScreens::popBtn = [this](const rt::Value& rows, bool dy, const rt::Value& data, bool) {
            menus.push_back({rows, dy, data});
        };
    }
    // Answers the oldest open alert: its callback runs on yes.
    void answer(bool yes = true) {
        ASSERT_FALSE(alerts.empty());
        AlertCall a = alerts.front();
        alerts.erase(alerts.begin());
        if (yes && a.onOk) a.onOk();
    }
    // The text of the newest long toast on the stage ("" for none).
    static std::string lastLongToast() {
        std::string out;
        if (!App::stage) return out;
        for (int i = 0; i < App::stage->numChildren(); ++i) {
            auto pop = std::dynamic_pointer_cast<Pop>(App::stage->getChildAt(i));
            if (pop && pop->_long_pop && pop->t) out = pop->t->textField()->text();
        }
        return out;
    }
    std::string lastAlert() const { return alerts.empty() ? std::string() : alerts.back().text; }
    std::string lastToast() const {
        auto t = toasts();
        return t.empty() ? std::string() : t.back();
    }
    // A bag pet of that loyalty (stored value), idle.
    std::shared_ptr<Pet> loyalPet(int32_t loyal, int32_t mid = 3) {
        auto pet = std::make_shared<Pet>(mid, 2);
        pet->init();
        pet->initGrowth();
        PetsBag::addPet(pet, true, true);
        pet->_loyal.v(loyal);
        return pet;
    }
    static rt::Value v(const std::shared_ptr<Pet>& p) { return rt::Value(p); }
    static rt::Value v(const std::shared_ptr<VPetEgg>& e) { return rt::Value(e); }
    static const ItemObject* pearl(int32_t type) { return CSoul::getSoulItemIdByType(type + 1); }

    std::vector<AlertCall> alerts;
    std::vector<ViewCall> views;
    std::vector<PopCall> pops;
    std::vector<MenuCall> menus;
};

}  // namespace pettest
