// Layout: The save-slot screen: three slot panels, the cloud sync button and the chat-group label.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "ui/view/ViewBase.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"

namespace tw {

class LoginUI : public LayoutUI<ViewBase> {
public:
    static const char* const uiText;

    LoginUI() : LayoutUI(uiText) {}
    std::string className() const override { return "LoginUI"; }

    std::shared_ptr<Image> q1;
    std::shared_ptr<TextInput> nick1;
    std::shared_ptr<Button> btn1;
    std::shared_ptr<Button> del1;
    std::shared_ptr<Button> bk1;
    std::shared_ptr<Label> binfo1;
    std::shared_ptr<Image> q2;
    std::shared_ptr<TextInput> nick2;
    std::shared_ptr<Button> btn2;
    std::shared_ptr<Button> del2;
    std::shared_ptr<Button> bk2;
    std::shared_ptr<Label> binfo2;
    std::shared_ptr<Image> q3;
    std::shared_ptr<TextInput> nick3;
    std::shared_ptr<Button> btn3;
    std::shared_ptr<Button> del3;
    std::shared_ptr<Button> bk3;
    std::shared_ptr<Label> binfo3;
    std::shared_ptr<Button> btnBk;
    std::shared_ptr<Label> qq;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
