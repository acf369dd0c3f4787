#include "ui/view/frame/LoginView.h"

#include <filesystem>
#include <system_error>

#include "db/BkDb.h"
#include "db/FileDbHelp.h"
#include "db/GameDb.h"
#include "dragon/binding/DgStaticSide.h"
#include "dragon/core/DgCache.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/OpenPage.h"
#include "mod/log/Pop.h"
#include "rt/core/Clock.h"
#include "rt/core/Str.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StringUtlMine.h"
#include "utl/TimeHelp.h"
#include "x2mod/SensitiveWordsFilter.h"
#include "x2mod/TapAntiAddiction.h"

namespace tw {

namespace {

// The filter of typed names, made by the first login screen shown.
void ensureWordFilter() {
    if (!StringUtlMine::sensitive_plug)
        StringUtlMine::sensitive_plug = std::make_shared<SensitiveWordsFilter>("x", "sensitiveOut");
}

std::string slotName(int slot) {
    rt::Value v = DgCache::getUid(slot);
    return v.isString() ? v.toString() : std::string();
}

// A device clock before the game's reference date is refused with a toast.
bool loginClockOk() {
    if (rt::dateNow() >= PlayerSet::N_DATE()) return true;
    Pop::pop("请检查系统时间设置");
    return false;
}

}  // namespace

TW_SCREEN(ViewIds::VIEW_LOGIN, LoginView)
TW_SCREEN(ViewIds::VIEW_LOGIN_2, Login2View)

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
    for (int other = 1; other <= 3; ++other) {
        if (other != slot && slotName(other) == name) {
            Pop::pop("禁止同名");
            return std::nullopt;
        }
    }
    if (!loginClockOk()) return std::nullopt;
    // The name is kept with its emoji as "oo": the player learns why.
    if (StringUtlMine::hasAstral(text)) Pop::pop(StringUtlMine::TEXT_EMOJI_AS_OO);
    return name;
}

void LoginView::enterGame() {
    TapAntiAddiction::check([] { ViewControl::switchView(ViewControl::VIEW_BASIC); });
}

void LoginView::initialize() {
    LoginUI::initialize();
    for (const auto& b : {btn1, btn2, btn3}) on(b, "select", &LoginView::onLogin);
    for (const auto& b : {del1, del2, del3}) on(b, "select", &LoginView::onClick1);
    for (const auto& b : {btnBk, bk1, bk2, bk3}) on(b, "select", &LoginView::onClickBk);
    on(qq, "click", &LoginView::onClickLabel);
}

void LoginView::onClickBk(rt::Event& e) {
    auto* b = e.currentTarget();
    if (b == btnBk.get()) {
        BkDb::getInst().loadList();
        return;
    }
    const std::shared_ptr<Button> bks[] = {bk1, bk2, bk3};
    for (int i = 0; i < 3; ++i)
        if (b == bks[i].get() && BkDb::getInst().doSaveDb(i + 1)) {
            // One backup per slot from this screen per run.
            bks[i]->setVisible(false);
            off(bks[i], "select", &LoginView::onClickBk);
        }
}

void LoginView::onClickLabel(rt::Event&) {
    std::string url = PlayerSet::ENABLE_QQ();
    if (url.empty()) return;
    openPage(url);
}

void LoginView::onClick1(rt::Event& e) {
    auto* b = e.currentTarget();
    deleteSlot(b == del1.get() ? 1 : b == del2.get() ? 2 : 3);
}

void LoginView::deleteSlot(int slot) {
    if (DgCache::getUid(slot).isNullish()) return;
    // A save another game plays on is not taken from under it.
    if (GameDb::inUseElsewhere(slot)) {
        Pop::pop(GameDb::TEXT_IN_USE);
        return;
    }
    std::string name = slotName(slot);
    std::weak_ptr<LoginView> self = selfAs<LoginView>();
    AlertView::show("确定删除：【" + rt::escapeMarkup(name) + "】?", [self, slot] {
        switch (GameDb::deleteDb(slot)) {
            case GameDb::Deleted::InUse:
                // Opened by another game while the question was up.
                Pop::pop(GameDb::TEXT_IN_USE);
                return;
            case GameDb::Deleted::Failed:
                // A file that could not be deleted keeps its slot:
                // forgetting the name would hide a save that is still there.
                Pop::pop("删除失败");
                return;
            case GameDb::Deleted::Done:
                break;
        }
        DgCache::killUid(slot);
        if (auto v = self.lock()) v->flushNick();
    });
}

std::shared_ptr<TextInput> LoginView::nickOf(int slot) const { return slot == 1 ? nick1 : slot == 2 ? nick2 : nick3; }

void LoginView::onLogin(rt::Event& e) {
    auto* b = e.currentTarget();
    getTextAndLogin(b == btn1.get() ? 1 : b == btn2.get() ? 2 : 3);
}

void LoginView::show(const rt::Value& dtl) {
    LoginUI::show(dtl);
    // A login, backup or restore of the cloud backup changes the slots.
    bindSetter(&LoginView::flushNick, &BkDb::statics(), "slots");
    ensureWordFilter();
}

void LoginView::hide() {
    LoginUI::hide();
    _w->unbindAll();
}

void LoginView::flushNick(const rt::Value&) {
    const std::shared_ptr<Label> infos[] = {binfo1, binfo2, binfo3};
    for (int slot = 1; slot <= 3; ++slot) {
        auto field = nickOf(slot);
        std::string name = slotName(slot);
        // A used slot shows its name fixed; an empty one takes a new name.
        field->setEditable(name.empty());
        field->setText(name.empty() ? std::string() : StringUtlMine::trimStrLen(name));
        std::string info;
        if (!name.empty()) {
            rt::Value last = DgCache::cGetData("netbksave" + std::to_string(slot));
            double t = last.toNumber();
            info = last.isNumber() ? TimeString::formatDate(&t) : std::string("---");
        }
        infos[slot - 1]->setText(info);
    }
    flushOffTime();
}

void LoginView::flushOffTime() {
    const std::shared_ptr<Image> marks[] = {q1, q2, q3};
    double now = rt::dateNow();
    for (int slot = 1; slot <= 3; ++slot) {
        auto t = GameDb::getDbFileModTime(slot);
        marks[slot - 1]->setVisible(t && now - *t > OFF_MARK_MS);
    }
}

bool LoginView::backupDue(int slot) {
    rt::Value last = DgCache::cGetData("netbksave" + std::to_string(slot));
    if (!FileDbHelp::inst) FileDbHelp::inst = std::make_shared<FileDbHelp>();
    std::error_code ec;
    auto size = std::filesystem::file_size(FileDbHelp::inst->pathOf(std::to_string(slot), 1), ec);
    return !ec && static_cast<double>(size) > BACKUP_REMIND_BYTES &&
           (!last.isNumber() || last.toNumber() + BACKUP_REMIND_MS < rt::dateNow());
}

void LoginView::tipBk(const std::string& name, int slot) {
    if (!_tip_bk && !DgCache::getUid(slot).isNullish()) {
        _tip_bk = true;
        if (backupDue(slot)) {
            AlertView::show("该存档超过5天没备份了,是否备份?", [slot] { BkDb::getInst().doSaveDb(slot); });
            return;
        }
    }
    DgCache::setUid(name, slot);
    enterGame();
}

void LoginView::getTextAndLogin(int slot) {
    std::string stored = slotName(slot);
    std::optional<std::string> name;
    if (stored.empty()) {
        name = checkName(nickOf(slot)->text(), slot);
    } else if (loginClockOk()) {
        // A stored name is never refused (a cloud restore may bring one of
        // any length); only the clock is checked.
        name = stored;
    }
    if (!name) return;
    // Nothing of the slot is recorded (its name, its settings) while
    // another game has it open; opening it would be refused too.
    if (GameDb::inUseElsewhere(slot)) {
        Pop::pop(GameDb::TEXT_IN_USE);
        return;
    }
    PlayerSet::nick = *name;
    tipBk(*name, slot);
}

void Login2View::initialize() {
    LoginFirstUI::initialize();
    ensureWordFilter();
    on(btn, "select", &Login2View::onLogin);
    nick1->setText(slotName(1));
}

void Login2View::onLogin(rt::Event&) { getTextAndLogin(); }

void Login2View::getTextAndLogin() {
    auto name = LoginView::checkName(nick1->text(), 1);
    if (!name) return;
    if (GameDb::inUseElsewhere(1)) {
        Pop::pop(GameDb::TEXT_IN_USE);
        return;
    }
    DgCache::cSetData("1", rt::Value(*name));
    DgCache::setUid(*name, 1);
    PlayerSet::nick = *name;
    LoginView::enterGame();
}

}  // namespace tw
