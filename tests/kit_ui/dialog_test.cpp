#include <string>
#include <vector>

#include "UiFixture.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Dialog.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/DialogManager.h"
#include "kit/core/managers/DragManager.h"
#include "rt/display/Bitmap.h"
#include "rt/io/Xml.h"

namespace {

using tw::Component;
using tw::Dialog;
using tw::DialogManager;

// A dialog built from its layout, as the generated layout classes do.
class LayoutDialog : public Dialog {
public:
    explicit LayoutDialog(std::string xml) : xml_(std::move(xml)) {}
    void createChildren() override { createView(rt::parseXml(xml_)); }

private:
    std::string xml_;
};

class DialogTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        stage().addChild(tw::App::dialog);
        mgr = tw::App::dialog.get();
    }
    std::shared_ptr<Dialog> dialog(const std::string& name, int w = 400, int h = 300) {
        auto d = Component::create<Dialog>();
        d->setName(name);
        d->setSize(w, h);
        return d;
    }
    // The modal layer's children by name ("bg" for the background).
    std::string maskOrder() const {
        std::string out;
        const auto& m = *mgr->mask();
        for (int i = 0; i < m.numChildren(); ++i) {
            auto c = m.getChildAt(i);
            if (!out.empty()) out += ",";
            out += c == mgr->maskBg() ? "bg" : c->name();
        }
        return out;
    }
    bool modalShown() const { return mgr->mask()->parent() == mgr; }
    DialogManager* mgr = nullptr;

    struct Closes {
        std::vector<std::string> seen;
        void on(const std::string& who, const rt::Value& type) {
            seen.push_back(who + ":" + (type.isNull() ? "null" : type.toString()));
        }
    };
};

TEST_F(DialogTest, ModalDialogSitsAboveTheMiddle) {
    auto a = dialog("A");
    a->popup();
    EXPECT_EQ(a->x(), 120);
    EXPECT_EQ(a->y(), 297);
    EXPECT_TRUE(a->isPopup());
    EXPECT_TRUE(modalShown());
    EXPECT_EQ(mgr->getChildIndex(mgr->mask()), mgr->numChildren() - 1);
    // The background covers the stage.
    auto bg = mgr->maskBg()->getChildAt(0);
    EXPECT_EQ(bg->width(), 640);
    EXPECT_EQ(bg->height(), 960);

    // The design size wins over the runtime stage when set.
    tw::Config::stage_w = 700;
    tw::Config::stage_h = 1000;
    auto b = dialog("B");
    b->popup();
    EXPECT_EQ(b->x(), 150);
    EXPECT_EQ(b->y(), 315);
    b->setPopupCenter(false);
    b->setPosition(3, 4);
    b->popup();
    EXPECT_EQ(b->x(), 3);
}

TEST_F(DialogTest, ModalStack) {
    auto a = dialog("A"), b = dialog("B"), c = dialog("C");
    a->popup();
    b->popup();
    EXPECT_EQ(maskOrder(), "A,bg,B");
    b->close();
    EXPECT_EQ(maskOrder(), "bg,A");
    a->close();
    EXPECT_FALSE(modalShown());
    EXPECT_FALSE(a->isPopup());

    a->popup();
    b->popup();
    c->popup();
    EXPECT_EQ(maskOrder(), "A,B,bg,C");
    a->close();
    EXPECT_EQ(maskOrder(), "B,bg,C");
    c->close();
    EXPECT_EQ(maskOrder(), "bg,B");

    // Showing a dialog again brings it to the top.
    a->popup();
    EXPECT_EQ(maskOrder(), "B,bg,A");
    b->popup();
    EXPECT_EQ(maskOrder(), "A,bg,B");

    // closeOther drops the older modal dialogs but keeps the background.
    c->popup(true);
    EXPECT_EQ(maskOrder(), "bg,C");
    EXPECT_FALSE(a->isPopup());

    // Closing a dialog that is not shown leaves the layers as they are.
    a->close();
    EXPECT_EQ(maskOrder(), "bg,C");
}

TEST_F(DialogTest, TapOnTheBackgroundClosesEverythingWithoutHandlers) {
    Closes closes;
    auto a = dialog("A"), b = dialog("B"), n = dialog("N", 100, 100);
    for (auto& d : {a, b, n})
        d->setCloseHandler(std::make_shared<tw::Handler>(rt::Handler(&closes, &Closes::on), rt::Args{d->name()}));
    n->show();
    EXPECT_EQ(n->x(), 270);
    EXPECT_EQ(n->y(), 430);
    a->popup();
    b->popup();
    // Modal dialogs lie above the non-modal ones.
    EXPECT_LT(mgr->getChildIndex(mgr->box()), mgr->getChildIndex(mgr->mask()));
    tap(5, 5);  // outside every dialog: the background
    EXPECT_FALSE(a->isPopup());
    EXPECT_FALSE(b->isPopup());
    EXPECT_FALSE(n->isPopup());
    EXPECT_FALSE(modalShown());
    EXPECT_TRUE(closes.seen.empty());
}

TEST_F(DialogTest, NamedButtonsCloseAndReportTheirName) {
    Closes closes;
    auto d = Component::create<LayoutDialog>(R"(<Dialog width="400" height="300">
  <Button name="yes" label="是" x="20" y="200" width="100" height="40"/>
  <Button name="buy" label="购买" x="150" y="200" width="100" height="40"/>
  <Box name="panel" x="280" y="200" width="100" height="40"><Button name="close" width="100" height="40"/></Box>
</Dialog>)");
    d->setCloseHandler(std::make_shared<tw::Handler>(rt::Handler(&closes, &Closes::on), rt::Args{"alert"}));
    d->popup();
    frame();
    double ox = d->x(), oy = d->y();

    tap(ox + 160, oy + 210);  // "buy" is not a closing name
    EXPECT_TRUE(d->isPopup());
    tap(ox + 30, oy + 210);
    EXPECT_FALSE(d->isPopup());
    EXPECT_FALSE(modalShown());
    ASSERT_EQ(closes.seen, std::vector<std::string>{"alert:yes"});

    // A closed dialog keeps its state and can be shown again; a button
    // deeper inside also closes it.
    d->popup();
    frame();
    tap(ox + 290, oy + 210);
    EXPECT_EQ(closes.seen.back(), "alert:close");
    d->close();
    EXPECT_EQ(closes.seen.back(), "alert:null");
}

TEST_F(DialogTest, DragAreaFromTheLayout) {
    define("png.comp.bg4", bands(93, 93, {0xFF808080}));
    auto d = Component::create<LayoutDialog>(R"(<Dialog width="400" height="300">
  <Image url="png.comp.bg4" width="400" height="300" sizeGrid="40,40,40,40"/>
  <Box name="drag" x="0" y="0" width="400" height="60"/>
</Dialog>)");
    EXPECT_EQ(d->dragArea().toString(), "0,0,400,60");
    EXPECT_FALSE(d->getChildByName("drag"));
    d->popup();
    frame();
    double x0 = d->x(), y0 = d->y();

    // A press in the top 60 points drags the dialog with the touch.
    press(x0 + 100, y0 + 30);
    EXPECT_EQ(tw::App::drag->dragInitiator(), d);
    move(x0 + 150, y0 + 70);
    release(x0 + 150, y0 + 70);
    EXPECT_EQ(d->x(), x0 + 50);
    EXPECT_EQ(d->y(), y0 + 40);
    EXPECT_FALSE(tw::App::drag->dragInitiator());

    // Below the area nothing drags.
    press(d->x() + 100, d->y() + 100);
    EXPECT_FALSE(tw::App::drag->dragInitiator());
    release(d->x() + 100, d->y() + 100);

    d->setDragArea("0,0,200");
    EXPECT_EQ(d->dragArea().toString(), "0,0,200,0");
    press(d->x() + 10, d->y());
    EXPECT_FALSE(tw::App::drag->dragInitiator());
    release(d->x() + 10, d->y());
    d->setDragArea("");
    EXPECT_TRUE(d->dragArea().isNull());
}

}  // namespace
