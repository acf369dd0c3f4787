// The pet storage screen (6): the stored pets and blueprints in one list,
// each row with a button that takes it back into the pet bag, the fill
// level, and a search by name. Depositing happens in the pet bag's menus;
// every rule is the storage's (StorePet).
#pragma once

#include <optional>
#include <string>

#include "game/ui/StorePetUI.h"

namespace tw {

class StorePetView : public StorePetUI {
public:
    StorePetView();
    std::string className() const override { return "StorePetView"; }
    void initialize() override;
    void show(const rt::Value& param) override;

    // The input's prompt; it (like the layout's own prompt and an empty
    // input) is no search text.
    static constexpr const char* TEXT_PROMPT = "搜索宠物";
    static constexpr const char* TEXT_LAYOUT_PROMPT = "输入文字搜索宠物";
    static constexpr const char* TEXT_NO_INPUT = "没有输入信息, 恢复默认";

    void flushList();
    void listRender(const rt::Value& cell, int index);
    void onPopPet(rt::Event& e);
    void onSearch(rt::Event& e);
    void onFinishEdit(bool showMsg);

    // The rows of the last search; none while no search applies.
    const std::optional<rt::Value>& filter() const { return _filt_arr; }
    // The row's text: its name (a player's name escaped) in its quality's
    // colour and its level.
    static std::string rowText(const rt::Value& row);

private:
    std::optional<rt::Value> _filt_arr;
};

}  // namespace tw
