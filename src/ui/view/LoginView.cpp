// STAND-IN: see LoginView.h.
#include "ui/view/LoginView.h"

#include "dragon/core/DgCache.h"
#include "mod/conf/PlayerSet.h"
#include "mod/log/Pop.h"
#include "rt/core/Clock.h"
#include "ui/view/ViewControl.h"
#include "utl/StringUtlMine.h"
#include "x2mod/SensitiveWordsFilter.h"
#include "x2mod/TapAntiAddiction.h"

namespace tw {

namespace {

// The filter of typed names, made by the first login screen shown.
void ensureWordFilter() {
    // The plug is static and made only when none is set, so both login screens and repeated shows
    // share one filter instead of replacing it.
    if (!StringUtlMine::sensitive_plug)
        StringUtlMine::sensitive_plug = std::make_shared<SensitiveWordsFilter>("x", "sensitiveOut");
}

// A slot whose stored value is not a string reads as "", which the callers take to mean a slot
// without a character.
std::string slotName(int slot) {
    rt::Value v = DgCache::getUid(slot);
    return v.isString() ? v.toString() : std::string();
}

}  // namespace

// The emoji are stripped before the character, length and same-name checks, and the stripped text
// is what comes back. Callers must store the returned name, not the text they passed in, or the
// stored name could differ from the one that was checked.
std::optional<std::string> LoginView::checkName(const std::string& text, int slot) {
    if (text.empty()) {
        Pop::pop("输入任意昵称自动创建角色");
        return std::nullopt;
    }
    std::string name = StringUtlMine::clearEmoji(text);
    if (!StringUtlMine::checkBadString(name)) {
        Pop::pop("禁止使用以下字符\n'%?*=");
        return std::nullopt;
    }
    if (!StringUtlMine::checkNameLen(name)) {
        Pop::pop("名字太长了");
        return std::nullopt;
    }
    // The slot being entered is left out, otherwise a stored name would clash with itself. For
    // slot 2 the name is compared with slots 1 and 3.
    for (int other = 1; other <= 3; ++other) {
        if (other != slot && slotName(other) == name) {
            Pop::pop("禁止同名");
            return std::nullopt;
        }
    }
    if (rt::dateNow() < PlayerSet::N_DATE()) {
        Pop::pop("请检查系统时间设置");
        return std::nullopt;
    }
    return name;
}

void LoginView::enterGame() {
    // The switch is passed as a callback, so a caller must not count on the home screen being open
    // when this returns.
    TapAntiAddiction::check([] { ViewControl::switchView(ViewControl::VIEW_BASIC); });
}

LoginView::LoginView() {
    addLabel("选择角色", 30, 40, 580, 60, 34, 0xffe8a0);
    for (int i = 0; i < 3; ++i) {
        // The three rows start at y 160, 380 and 600.
        double y = 160 + i * 220;
        addLabel("存档" + std::to_string(i + 1), 40, y, 200, 40, 24, 0xffffff);
        nicks[static_cast<size_t>(i)] = addInput(40, y + 50, 360, 50);
        // Slots are numbered from 1 while nicks and btns are indexed from 0, hence i + 1 here and
        // slot - 1 in getTextAndLogin.
        btns[static_cast<size_t>(i)] = addButton("登陆", 430, y + 45, 160, 60, [this, i] { getTextAndLogin(i + 1); });
    }
}

void LoginView::show(const rt::Value&) {
    ensureWordFilter();
    flushNick();
}

void LoginView::flushNick(const rt::Value&) {
    for (int i = 0; i < 3; ++i) {
        auto& field = *nicks[static_cast<size_t>(i)];
        std::string name = slotName(i + 1);
        // A stored name is shown in a field that can't be typed in; only a free slot gets an input
        // field.
        field.setType(name.empty() ? rt::TextFieldType::INPUT : rt::TextFieldType::DYNAMIC);
        field.setText(name.empty() ? std::string() : StringUtlMine::trimStrLen(name));
    }
}

void LoginView::getTextAndLogin(int slot) {
    std::string stored = slotName(slot);
    // The stored name is read from the cache rather than the field, because flushNick may have
    // shortened the displayed text. It passes the same checks as a new one, so a wrong system
    // clock also stops an existing character from entering.
    auto name = checkName(stored.empty() ? nicks[static_cast<size_t>(slot - 1)]->text() : stored, slot);
    if (!name) return;
    PlayerSet::nick = *name;
    DgCache::setUid(*name, slot);
    enterGame();
}

Login2View::Login2View() {
    ensureWordFilter();
    addLabel("欢迎来到宠物大冒险\n请为你的角色起个名字", 40, 200, 560, 120, 28, 0xffffff);
    nick1 = addInput(40, 360, 380, 56);
    btn = addButton("确定", 440, 358, 160, 60, [this] { getTextAndLogin(); });
    std::string name = slotName(1);
    nick1->setText(name);
}

void Login2View::getTextAndLogin() {
    // This screen works on slot 1 only, so the same-name check looks at slots 2 and 3. A refusal
    // returns before anything is written.
    auto name = LoginView::checkName(nick1->text(), 1);
    if (!name) return;
    DgCache::cSetData("1", rt::Value(*name));
    DgCache::setUid(*name, 1);
    PlayerSet::nick = *name;
    LoginView::enterGame();
}

}  // namespace tw
