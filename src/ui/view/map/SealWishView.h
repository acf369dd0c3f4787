// Pop-up 40: the seal wish (opened by the equipment totem screen through
// MapNpcSealWish::start). The wish points, up to three requests (blueprint
// and experience asked, the seal task pushed and by how much) each with its
// wish button, the paid refresh and the rules as the "( 说明 )" tip. Redraws
// on "seal_wish_reqs" while shown.
#pragma once

#include <string>

#include "game/ui/SealWishUI.h"
#include "iterface/IView.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class SealWishView : public SealWishUI, public IView, public ScreenNode {
public:
    static constexpr const char* TEXT_DONE = "你的任务已经完成或者接近完成了!恭喜你!";

    SealWishView() : ScreenNode(this) {}
    std::string className() const override { return "SealWishView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;
    void flush(rt::Event& e);
    void flushList();
    void listRender(const rt::Value& cell, int index);
    void onClickReq(rt::Event& e);
    void onClick(rt::Event& e);
};

}  // namespace tw
