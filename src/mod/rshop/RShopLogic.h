// The diamond shop. Diamonds live on the game server only: the shop screen
// lists a fixed catalogue priced by the server (command 401), a purchase
// (command 402) pays out the reward rows the server answers with, and other
// features buy one effect through buyDynamic, whose callback runs once the
// server has charged the diamonds.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/managers/TimerManager.h"
#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace tw {

class RShopLogic {
public:
    static constexpr int32_t CMD_LIST = 401;
    static constexpr int32_t CMD_BUY = 402;
    static constexpr int32_t PET_ADV_WOOD = 202;
    static constexpr int32_t RESET_SEAL = 201;
    static constexpr int32_t FLUSH_TOWER = 8;
    static constexpr int32_t SPECIAL_ITEM = 9;
    static constexpr int32_t PET_LEARN = 61;
    static constexpr int32_t FLUSH_EGGTOWER = 10;
    // VIP time (s) above which the player is asked before buying VIP goods.
    static constexpr int32_t VIP_FOREVER = 86313600;

    static constexpr const char* TEXT_WAIT = "稍等3秒再试";
    static constexpr const char* TEXT_NO_DIAMONDS = "钻石余额不足 ";
    static constexpr const char* TEXT_NOT_NOW = "该物品暂时不能兑换";
    static constexpr const char* TEXT_ALREADY_VIP = "您已经是永久vip用户了, 是否依然要购买vip商品?";

    struct Good {
        int32_t id = 0;
        int32_t type = 0;
        std::string name;
        double price = 9999;
    };

    RShopLogic();
    virtual ~RShopLogic();
    static RShopLogic& getInst();

    virtual std::vector<std::string> getDes(const std::string& id) const;
    virtual void openView();
    virtual void initRShopCb(const rt::Value& res);
    virtual void buyDynamic(std::function<void()> cb, int32_t itemid);
    virtual void buyRProduct(int32_t id);
    virtual void _buyRProductCb(const rt::Value& res);

    // The goods shown, in the server's order (null until the first list).
    const std::vector<Good>* view_list() const { return _has_view_list ? &_view_list : nullptr; }
    // The same goods as the shop screen's parameter: an Array of objects
    // with "id", "type", "name" and "price", one array per list received.
    const rt::Value& view_param() const { return _view_param; }
    const Good* good(int32_t id) const;
    // The known price of a good the screen does not list (NaN when none).
    double specialPrice(int32_t id) const;
    // Those prices by the id's text, as the list gave them.
    const std::map<std::string, double>& specialPrices() const { return _special_data; }

    int32_t _trying = 0;

private:
    static const rt::Value* chargedRows(const rt::Value& res);
    void sendBuy(int32_t id, bool out, int32_t delay, std::function<void(const rt::Value&)> cb);
    std::map<std::string, double> _special_data;
    std::vector<Good> _view_list;
    bool _has_view_list = false;
    rt::Value _view_param = rt::Value(nullptr);
    std::map<std::string, Good> _data;
    std::map<std::string, std::vector<std::string>> _des_conf;
    TimerKey _retry;

    static void resetInst();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetInst};
};

}  // namespace tw
