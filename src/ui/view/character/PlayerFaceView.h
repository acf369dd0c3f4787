// The faces (screen 34, "角色卡"): every face of the face house in a grid
// with its state ("使用中", "任务中", "未解锁"), and one detail panel
// reused for each face: its stages, their unlock tasks and effects, with
// the buttons to wear the face and to go to its next unlock task.
#pragma once

#include <memory>
#include <string>

#include "game/ui/PlayerFaceDetailUI.h"
#include "game/ui/PlayerFaceUI.h"

namespace tw {

class PlayerFaceDetail : public PlayerFaceDetailUI {
public:
    static constexpr const char* ASK_TASK = "前往升级任务界面?";
    static constexpr double PANEL_Y = 200;

    std::string className() const override { return "PlayerFaceDetail"; }
    void initialize() override;
    // param: the face id.
    void show(const rt::Value& param) override;
    void onClickEquip(rt::Event& e);
    void onClickTask(rt::Event& e);
    int32_t faceId() const { return _faceId; }

    // The detail text of a face at `state` ("未知" without stages).
    static std::string detailText(int32_t faceId, int32_t state);

private:
    void _showUnlock();
    int32_t _faceId = 0;
};

class PlayerFaceView : public PlayerFaceUI {
public:
    static constexpr const char* TEXT_FIRST_HINT =
        "完成解锁任务可以解锁角色卡或者升级角色卡, 不同角色卡附带少量加成效果, 标记为'永久'的属性条即使没有装备该角色卡也生效";

    std::string className() const override { return "PlayerFaceView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void listRender(const rt::Value& cell, int index);
    void onClick(rt::Event& e);
    void onDetailClose(rt::Event& e);

    const std::shared_ptr<PlayerFaceDetail>& detail() const { return _detail_view; }

    struct StateLook {
        std::string text;
        bool keepColor;   // the text colour stays as it was
        uint32_t color;
        double bandAlpha;
    };
    // What a grid cell shows for a face's state.
    static StateLook stateLook(int32_t state, bool worn);

private:
    std::shared_ptr<PlayerFaceDetail> _detail_view;
};

}  // namespace tw
