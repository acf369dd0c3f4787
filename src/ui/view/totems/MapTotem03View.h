// Screen 41, the goblin totem ("乌鲁鲁地精"): its level and experience, the
// contract effects in force with what each takes of the player's base, and
// the buttons to sign a contract, level the goblin up and open the exchange
// pop-up (MapTotem03ItemView: the blueprint requests, made anew each time,
// closed by a tap outside). Opened by the goblin with itself as parameter;
// without one the screen goes back at once.
#pragma once

#include <memory>
#include <string>

#include "game/ui/LandStoneExpUI.h"
#include "game/ui/LandStoneUI.h"
#include "iterface/IView.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class MapTotem03;

class MapTotem03View : public LandStoneUI {
public:
    std::string className() const override { return "MapTotem03View"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void flush();
    void onClick(rt::Event& e);
    std::shared_ptr<MapTotem03> logic() const { return _logic; }

private:
    std::shared_ptr<MapTotem03> _logic;
};

class MapTotem03ItemView : public LandStoneExpUI, public IView, public ScreenNode {
public:
    static constexpr const char* TEXT_EMPTY_ASK = "当前可兑换列表为空, 是否点击刷新?";
    static constexpr const char* TEXT_ASK_REFRESH = "请刷新需求";
    // Made, shown (closed by a tap outside) and asked about an empty list.
    static std::shared_ptr<MapTotem03ItemView> open(const std::shared_ptr<MapTotem03>& logic);

    explicit MapTotem03ItemView(std::shared_ptr<MapTotem03> logic) : ScreenNode(this), _logic(std::move(logic)) {}
    std::string className() const override { return "MapTotem03ItemView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;
    void flush();
    void onClick(rt::Event& e);
    void listRender(const rt::Value& cell, int index);
    void onClickReq(rt::Event& e);

private:
    std::shared_ptr<MapTotem03> _logic;
};

}  // namespace tw
