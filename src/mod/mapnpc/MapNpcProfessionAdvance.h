// The profession NPCs. "protalent" (MapNpcProfessionAdvance): at profession
// level 26 the player pays three materials to unlock the profession talents
// and trial; afterwards it recreates lost basic talents. "petc"
// (MapNpcProSealMan): after the ascetic's advance, puts an idle pet on the
// auxiliary position C for one "木珠子2". "jobf21" (MapNpcProFight2): the
// Wuluru warrior's quest and the dojo guards' defence benefit in five levels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "iterface/IMapNpc.h"
#include "rt/core/Reset.h"
#include "utl/ValueHelp.h"

namespace tw {

class Pet;

class MapNpcProfessionAdvance : public IMapNpc {
public:
    static constexpr int32_t DIALOGUE = 15;
    static constexpr int32_t AB_COUNT = 500;
    static constexpr const char* TEXT_NO_PRO = "你还没就职呢!";
    static constexpr const char* TEXT_HINT = "检查职业技能--试炼技能说明打材料即可升级天赋";
    static constexpr const char* TEXT_LOW = "加油, 你还有不少提升空间";
    static constexpr const char* TEXT_RARE =
        "这个职业很稀有, 我目前还不知道怎样才能进阶! 不如你留下来陪我多聊聊天";
    static constexpr const char* TEXT_SECRET = "{0}的秘诀...\n...【{1}】x500, 【{2}】x500, 【{3}】x{4}, 这些是必须的";
    static constexpr const char* TEXT_NEW_SKILLS = "年轻人, 去看看你的新技能吧";

    void start(const rt::Value& obj) override;
    void _checkProfession();
    void _createProfessionTalent();
    void _createBasicTalent();
    void _changeView();
};

class MapNpcProSealMan : public IMapNpc {
public:
    static constexpr int32_t DIALOGUE = 17;
    static constexpr int32_t LOYAL_MIN = 500;
    static constexpr const char* TEXT_ASCETIC = "必须完成苦修者进阶才能继续";

    // PetOp.petFightC: the pet onto fighting position C; installed by the
    // pet screens' operations (without it the pick is refused as not open).
    static inline std::function<void(const std::shared_ptr<Pet>&)> petFightC;
    static void resetStatics() { petFightC = nullptr; }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetStatics};

    void start(const rt::Value& obj) override;
    void changePetC();
    void _changePetC(const std::shared_ptr<Pet>& pet);
};

class MapNpcProFight2 : public IMapNpc {
public:
    static constexpr int32_t LV_MAX = 5;
    static constexpr int32_t TASK_FAMILY = 107;
    static constexpr int32_t TASK_JOB = 6002;
    static constexpr const char* TEXT_NOT_WARRIOR =
        "只有进阶战士才配称做勇士!\n把你做成狩猎场替身娃娃我都有点嫌弃...";
    static constexpr const char* TEXT_TASK_ADDED = "完成并提交任务后, 获得推荐信";
    static constexpr const char* TEXT_FLOOR = "当前百人道场层数需要大于";
    static constexpr const char* TEXT_TOP = "达到等级上限";

    MapNpcProFight2();
    void start(const rt::Value& obj) override;
    void _checkProfession();
    void menu();
    void _cbJobItem();
    void _cbTower();
    void _updateTowerBonus();
    int32_t _npcLv2TowerLv() const;
    int32_t npc_lv() const { return _npc_lv.v(); }

private:
    ValueHelp _npc_lv{0};
};

}  // namespace tw
