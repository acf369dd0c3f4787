// The pet trial cave "试炼洞窟": six grades of ten levels. The party fights
// the levels of its grade in turn; a loss sends it back to the grade's first
// level; winning the tenth level may drop the grade's talent material and
// allows the step up, which (like the step down) costs soul items at the
// cave's map NPC. Only the grade is saved.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dragon/binding/DgStaticSide.h"
#include "dragon/core/IObjectPool.h"
#include "mod/advanture/BaseAdvanture.h"
#include "mod/advanture/plug/DropItemsPlug.h"
#include "mod/advanture/plug/HealRolePlug.h"
#include "mod/base/BaseMst.h"
#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class PetTowerHelp {
public:
    static constexpr int32_t MAX_STEP = 5;
    static constexpr const char* TEXT_TITLE = "宠物试练洞窟 当前处在第{0}层（{1}~{2}层）";
    static constexpr const char* TEXT_NEED_WIN = "成功挑战{0}层才可以升级洞窟";
    static constexpr const char* TEXT_TOP = "已经到达最高等级";
    static constexpr const char* TEXT_UP = "试炼洞窟等级提升成功";
    static constexpr const char* TEXT_DOWN = "试炼洞窟等级降低成功";

    // Restores the saved grade.
    PetTowerHelp();

    // The open save's cave (made by the load sequence).
    static inline rt::PerSave<std::shared_ptr<PetTowerHelp>> inst;
    // The map tip pop-up (callback with the choice 1 step down, 2 enter,
    // 3 step up; title; text), installed by the screens.
    static inline std::function<void(std::function<void(int32_t)>, const std::string&, const std::string&)> showTip;

    // The tenth level of the grade was won since the last step up.
    bool win_reset = false;

    // 10 x grade + level inside the grade: the shown level and the monsters'.
    int32_t cur_lvl() const;
    int32_t cur_step() const { return _cur_step.v(); }
    int32_t lvl_in_step() const { return _cur_lvl.v(); }
    void set_cur_step(int32_t step, bool save);
    void openTipView();
    void _openTipViewCb(int32_t choice);
    void downStep();
    void upgradeStep();
    // Back to the grade's first level.
    bool failStart();
    // One level up; past the tenth, the first again with the step up allowed.
    void win();

    // The source of "cur_step" and "cur_lvl".
    DgStaticSide& side() { return _side; }

private:
    std::string title() const;
    ValueHelp _cur_step{0};
    ValueHelp _cur_lvl{1};
    DgStaticSide _side;
};

class PetTowerMst : public BaseMst, public IObjectPool {
public:
    PetTowerMst();
    std::string className() const override { return "PetTowerMst"; }
    static std::shared_ptr<PetTowerMst> getNewInst(int32_t lvl, int32_t pos);
    struct Growth {
        double hp, atk, def, dex;
    };
    virtual void init(int32_t lvl, const Growth& growth);
    void shutDown() override;
};

class PetTowerAdvanture : public BaseAdvanture {
public:
    PetTowerAdvanture();
    int32_t max_round() const override { return 500; }
    std::shared_ptr<BaseRole> getEnermy(int32_t i) override;
    bool endFight(bool win, const AdvFightInfo& info) override;
    bool waiting() override;
    bool enable_auto_cure() override;
    void start(const rt::Value& obj) override;
    std::string map_name() const override;

    HealRolePlug& heal_plug() { return _heal_plug; }

private:
    HealRolePlug _heal_plug;
    std::shared_ptr<PetTowerHelp> _logic;
    DropMapRef _map_obj_for_drop{1, 1};
};

}  // namespace tw
