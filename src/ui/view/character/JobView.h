// The job agency (screen 8): two profession offers, drawn for stone coins,
// and a row that gives the profession up. Taking an offer costs the
// profession's transformation items (half below five rebirths); giving up
// is free. The offers live in the row buttons' tags for the whole run.
#pragma once

#include <memory>

#include "game/ui/JobUI.h"

namespace tw {

class Label;

class JobView : public JobUI {
public:
    static constexpr const char* TEXT_HINT = "每次转生都可以免费选择职业\n一般前期推荐驯兽师升级练宠";
    static constexpr const char* TEXT_GIVE_UP = "放弃职业";
    static constexpr const char* TEXT_NOWHERE = "不知道哪里来的";
    static constexpr const char* ASK_GIVE_UP = "确定退职?";
    static constexpr const char* TEXT_GO_FIND = "去{0}碰碰手气吧";

    std::string className() const override { return "JobView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    // A row offers `type` (0: giving up).
    void flushInfo(Button& button, Label& label, int32_t type);
    void flushJob(rt::Event& e);
    void onClick(rt::Event& e);

    // The question before taking an offer of `type` at `age` rebirths, and
    // the items it takes.
    static std::string offerQuestion(int32_t type, int32_t age);
    static int32_t offerCost(int32_t age);

private:
    void take(int32_t type);
    void giveUp();
};

}  // namespace tw
