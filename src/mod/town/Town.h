// The player's side of the manor: the record of the joined manor and the
// services that change it (joining, leaving, the shop, pet training against
// the server's clock, timed and automatic tasks). One per save.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "rt/core/Reset.h"
#include "rt/core/SaveState.h"
#include "rt/core/Value.h"

namespace tw {

class ItemObject;
class ITownShop;
class Pet;
class VTown;
class VTownShopBase;
class VTownShopPet;

// Callbacks that run later (dialogs, server answers) hold the instance
// weakly: a save closed meanwhile leaves them nothing to do.
class Town : public std::enable_shared_from_this<Town> {
public:
    static constexpr int32_t TICKET_COUNT = 30;
    static constexpr int32_t COLLECT_MARGIN_SEC = 15;
    static constexpr int32_t QUICK_MARGIN_SEC = 20;
    static constexpr int32_t EGG_LEVEL = 8;
    static constexpr const char* TEXT_NONE = "当前没有加入任何庄园";
    static constexpr const char* TEXT_OTHER = "请先在庄园面板退出庄园";
    static constexpr const char* TEXT_LEFT = "成功退出庄园... 重置剩余声望、升级经验值";
    static constexpr const char* TEXT_SOLD_OUT = "已达到当天可购买上限";
    static constexpr const char* TEXT_NOT_IDLE = "宠物必须是空闲状态";
    static constexpr const char* TEXT_NO_SLOT = "宠物没有空余技能栏位";
    static constexpr const char* TEXT_LATER = "稍后再试";
    static constexpr const char* TEXT_NO_QUICK = "不需要加速了";
    static constexpr const char* TEXT_QUICK_ASK = "25钻石消除冷却";
    static constexpr const char* TEXT_TASK_LVL = "需要升级庄园等级";
    static constexpr const char* TEXT_TASK_STARTED = "开始执行任务";
    static constexpr const char* TEXT_AUTO_BELOW = "自动任务必须低于当前可执行任务";
    static constexpr const char* TEXT_TOO_FEW = "数量不够";
    static constexpr const char* TEXT_VERIFY = "该功能";

    // The single instance of the open save; loads the joined manor.
    static Town& getInst();
    // The joined manor's id as the save holds it, 0 for none. An id of no
    // manor reads as none everywhere, so the player can join again (the
    // join writes over it) instead of being told to leave a manor no
    // screen can open.
    static int32_t joinedId();

    // The joined manor's record, null when none.
    const std::shared_ptr<VTown>& town() const { return _town; }

    void getCurrentTown();
    // The join offer of manor tid (the map NPC's).
    void checkTown(int32_t tid);
    void exitTown();
    // Buys one good of the joined manor's shop.
    void buyItem(const std::shared_ptr<VTownShopBase>& shop);
    bool _checkItemPrice(VTown& town, const ItemObject* priceType, int32_t price, bool pay);

    // Pet training: cb gets the good once the training has started.
    void trainPet(const std::shared_ptr<Pet>& pet, const std::shared_ptr<VTownShopPet>& shop,
                  std::function<void(const std::shared_ptr<VTownShopPet>&)> cb);
    bool _checkPetSkill(Pet* pet, int32_t skill, int32_t skillLv);
    // The paid finish; cb gets the good after the payment.
    void quickResult(std::function<void(const std::shared_ptr<VTownShopPet>&)> cb);
    void endTrainPet();
    // {pet, skill, cb, qc, vp, time} of the running training, or null.
    rt::Value getTrainPetState();
    // The end of the running training in seconds (nullopt when none).
    std::optional<int32_t> trainEndSec();
    // A training whose stored start lies beyond what a server clock may be
    // (written from a broken server answer before such answers were
    // refused) can never end: the load sequence ends it as a collection
    // would, on the device's clock, so the pet comes back.
    static void settleUnendingTraining();

    void startTask(int32_t id);
    void stopTask();
    void endTownTask();
    int32_t getTaskTimeLeftSec();
    void levelupAutoTask(int32_t tid, std::function<void()> cb);

    int32_t getTownId() const;
    void addExpByItem(int32_t tid);

private:
    void join(const std::shared_ptr<VTown>& town);
    void startTraining(const std::shared_ptr<Pet>& pet, const std::shared_ptr<VTownShopPet>& shop,
                       const std::function<void(const std::shared_ptr<VTownShopPet>&)>& cb);
    void finishTraining();
    // The finish step at server time now (checked by the caller).
    void collectTraining(int32_t now);
    bool raiseAuto(int32_t tid, const rt::Value& chosen);
    std::shared_ptr<VTownShopPet> trainingGood() const;

    std::shared_ptr<VTown> _town;
    static inline rt::PerSave<std::shared_ptr<Town>> _inst;
};

}  // namespace tw
