// The profession choice (screen 4), shown after every rebirth: five
// buttons, one per profession 1 to 5 (the fifth from 80 rebirths on). The
// adventure rests while it is shown; a confirmed change goes home and sends
// the party out on the map again.
#pragma once

#include "game/ui/CreateRoleUI.h"

namespace tw {

class CreateRoleView : public CreateRoleUI {
public:
    static constexpr const char* TEXT_SEAL_LOCKED = "该功能需要主角{0}转后开放";
    static constexpr const char* ASK_SEAL_MAN = "注意: 苦修者相当苦逼, 进阶后才有相关收益, \n建议拥有高天赋主力宠, 7个以上木珠子3再苦修";
    static constexpr const char* ASK_RESET = "重置职业技能点?";
    static constexpr const char* ASK_CHANGE = "是否确定转职为";
    static constexpr const char* ASK_CLOSE = "确定关闭将放弃免费转职机会";
    // The rebirths the fifth profession needs.
    static constexpr int32_t SEAL_MAN_AGE = 80;

    CreateRoleView();
    std::string className() const override { return "CreateRoleView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void onClick(rt::Event& e);
    void onClose(rt::Event& e) override;
    void realClose();

private:
    // The confirmed choice of `type`.
    void choose(int32_t type);
};

}  // namespace tw
