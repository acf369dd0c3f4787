// The manor screen (screen 36): the joined manor's name and level, its
// reputation, the state of the running task and of the pet school, the
// level raise, the three manor screens, the totem (or the manor's NPC) and
// leaving. The labels are computed on each show and after a raise.
#pragma once

#include <memory>
#include <string>

#include "game/ui/TownUI.h"

namespace tw {

class VTown;

class TownView : public TownUI {
public:
    static constexpr const char* ASK_LEVEL = "升级庄园(需要声望{0})\n可以分多次提交";
    static constexpr const char* ASK_LEAVE = "退出庄园会重置剩余的声望、剩余升级经验";
    static constexpr const char* ASK_LEAVE2 = "确定退出庄园?";
    static constexpr const char* TEXT_TASK_IDLE = "空闲( 可以前往执行庄园声望任务 )";
    static constexpr const char* TEXT_PET_IDLE = "空闲( 可以把宠物寄放在宠物店学习技能 )";
    static constexpr const char* TEXT_PET_DONE = "宠物训练完成, 请前往宠物店查看";

    std::string className() const override { return "TownView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void flush();

    // The task label for seconds left (below 1: idle).
    static std::string taskText(int32_t leftSec);

    std::shared_ptr<VTown> _data;

private:
    void onLevel();
    void onLeave();
    void onTotem();
};

}  // namespace tw
