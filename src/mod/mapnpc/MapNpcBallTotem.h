// The ball totem "ballt" (大海贝): levels 0 to 15, each step paid with one
// pet or one stone blueprint of a given level and gated by the player's
// rebirths; its level sets the soul pearls every rebirth refunds, and each
// step pays (rebirths x 10) of the four pearls at once. One per save; its
// pop-up (35) binds to "ui".
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "dragon/binding/DgPropertyHost.h"
#include "iterface/IMapNpc.h"
#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class Pet;
class VPetEgg;

class MapNpcBallTotem : public IMapNpc, public DgPropertyHost {
public:
    static constexpr int32_t MAX_LVL = 15;
    static constexpr int32_t KIND_PET = 1;
    static constexpr int32_t KIND_EGG = 2;
    static constexpr int32_t WISH_AGE = 200;
    static constexpr const char* TEXT_FULL = "已经满级";
    static constexpr const char* TEXT_AGE = "该功能需要主角{0}转后开放";
    static constexpr const char* TEXT_PRECIOUS = "快收回去, 这个宠物太贵重了, 这里收不起!";
    static constexpr const char* TEXT_NAMED = "删除自定义名称后才能出售";
    static constexpr const char* TEXT_NOT_MET = "条件不满足";
    static constexpr const char* TEXT_LEVELLED = "等级+1 还获得了一些珠子";

    struct Step {
        int32_t kind;
        int32_t level;
    };
    static constexpr Step STEPS[MAX_LVL] = {{1, 130}, {2, 4}, {2, 5}, {1, 140}, {2, 6}, {1, 145}, {2, 6}, {1, 148},
                                            {2, 7},   {1, 150}, {1, 155}, {2, 7}, {1, 160}, {2, 7}, {2, 8}};

    static std::shared_ptr<MapNpcBallTotem> getInst();
    MapNpcBallTotem();

    int32_t Max_lvl() const { return MAX_LVL; }
    int32_t getAddSoulItem() const;
    int32_t getLv() const;
    // The rebirths a player needs for the step of level w.
    static int32_t ageGate(int32_t w);
    void levelUp();
    void _findPet(int32_t pLv);
    void _findEgg(int32_t pLv);
    // The picked pet or blueprint: tested against the step the question was
    // asked for, taken only when it still fits.
    void offerPet(const std::shared_ptr<Pet>& pet, int32_t step, int32_t pLv);
    void offerEgg(const std::shared_ptr<VPetEgg>& egg, int32_t step, int32_t pLv);
    void _lvCb(int32_t kind, int32_t lvl);
    void start(const rt::Value&) override {}
    void wishView();

    const DgProperty* findProperty(std::string_view name) const override;

private:
    bool stepAccepts(int32_t step, int32_t kind, int32_t lvl) const;
    void _getGift();
    void save();

    ValueHelp _lvl{0};
    static inline rt::PerSave<std::shared_ptr<MapNpcBallTotem>> _inst;
};

}  // namespace tw
