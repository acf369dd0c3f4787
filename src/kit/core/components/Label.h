// A text (plain or in the game's HTML subset) shown through a runtime text
// field, with one text format for the whole text, an optional glow outline
// ("stroke"), inner margins and an optional nine-grid background skin.
//
// HTML text is markup: text that comes from players, saves or servers must
// be escaped (rt::escapeMarkup) before it is put into an HTML label; the
// field then shows it literally.
//
// The text applies at once (and sends "change"); format changes and size
// changes are applied in the next flush (changeText, changeSize).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/core/components/Component.h"

namespace rt {
class TextField;
class TextFormat;
}  // namespace rt

namespace tw {

class AutoBitmap;

class Label : public Component {
public:
    explicit Label(std::string text = "", std::string skin = "");
    std::string className() const override { return "Label"; }
    void constructed() override;

    virtual const std::string& text() const { return _text; }
    // The text as its field shows it (translated, markup gone, a password
    // as stars).
    std::optional<std::string> ownText() const override;
    // An equal text does nothing; otherwise the text shows at once and
    // "change" is sent. Null or empty is the empty string.
    virtual void setText(const std::string& v);
    // Applies the format and shows the text (through App.lang).
    virtual void changeText();
    virtual bool isHtml() const { return _isHtml; }
    virtual void setIsHtml(bool v);
    // "colour,alpha,blurX,blurY,strength,quality" over Styles.labelStroke;
    // empty removes the outline.
    virtual const std::string& stroke() const { return _stroke; }
    virtual void setStroke(const std::string& v);

    // --- passed straight to the text field ---
    virtual bool multiline() const;
    virtual void setMultiline(bool v);
    virtual bool asPassword() const;
    virtual void setAsPassword(bool v);
    virtual std::string autoSize() const;
    virtual void setAutoSize(const std::string& v);
    virtual bool wordWrap() const;
    virtual void setWordWrap(bool v);
    virtual bool selectable() const;
    // Also makes the label itself take the pointer (or not).
    virtual void setSelectable(bool v);
    virtual bool background() const;
    virtual void setBackground(bool v);
    virtual uint32_t backgroundColor() const;
    virtual void setBackgroundColor(uint32_t v);
    virtual bool embedFonts() const;
    virtual void setEmbedFonts(bool v);

    // --- the text format (deferred changeText); values as given, converted
    // where they reach the format ("0xcc00" as colour is 52224) ---
    virtual rt::Value color() const;
    virtual void setColor(const rt::Value& v);
    virtual rt::Value font() const;
    virtual void setFont(const rt::Value& v);
    virtual rt::Value align() const;
    virtual void setAlign(const rt::Value& v);
    virtual rt::Value bold() const;
    virtual void setBold(const rt::Value& v);
    virtual rt::Value leading() const;
    virtual void setLeading(const rt::Value& v);
    virtual rt::Value indent() const;
    virtual void setIndent(const rt::Value& v);
    // The text's point size; setSize(width, height) stays the box's.
    virtual rt::Value size() const;
    virtual void setSize(const rt::Value& v);
    using Component::setSize;
    virtual rt::Value underline() const;
    virtual void setUnderline(const rt::Value& v);
    virtual rt::Value letterSpacing() const;
    virtual void setLetterSpacing(const rt::Value& v);
    virtual const std::shared_ptr<rt::TextFormat>& format() const { return _format; }
    virtual void setFormat(const std::shared_ptr<rt::TextFormat>& v);

    // "left,top,right,bottom"; the text field moves at once, the size
    // follows in the next flush.
    virtual std::string margin() const;
    virtual void setMargin(const std::string& v);
    virtual const std::shared_ptr<rt::TextField>& textField() const { return _textField; }
    virtual void appendText(const std::string& newText);
    // The background picture by asset name; an unsized label measures as
    // its skin. A name the assets do not know leaves no background.
    virtual const std::string& skin() const { return _skin; }
    virtual void setSkin(const std::string& v);
    // The background's nine-grid "left,top,right,bottom" (null when none).
    virtual rt::Value sizeGrid() const;
    virtual void setSizeGrid(const std::string& v);
    const std::shared_ptr<AutoBitmap>& bitmap() const { return _bitmap; }

    void preinitialize() override;
    void createChildren() override;
    void initialize() override;
    void commitMeasure() override;
    void changeSize() override;
    double width() const override;
    void setWidth(double v) override;
    double height() const override;
    void setHeight(double v) override;
    // A number or a text becomes the text; anything else is assigned by key.
    void setDataSource(const rt::Value& v) override;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    void setFormatField(const char* name, const rt::Value& v);
    rt::Value formatField(const char* name) const;

    std::shared_ptr<rt::TextField> _textField;
    std::shared_ptr<rt::TextFormat> _format;
    // A TextInput refreshes it from its field when first read after typing.
    mutable std::string _text;
    bool _isHtml = false;
    std::string _stroke;
    std::string _skin;
    std::shared_ptr<AutoBitmap> _bitmap;
    rt::ValueArray _margin{0, 0, 0, 0};

private:
    std::string initText_, initSkin_;
};

// A label whose text field takes typing (and committed text of input
// methods: Chinese arrives as the stage's text input). "change" is sent
// for every change the user makes; the text field's "textInput" event is
// passed on from the component.
class TextInput : public Label {
public:
    explicit TextInput(std::string text = "", std::string skin = "") : Label(std::move(text), std::move(skin)) {}
    std::string className() const override { return "TextInput"; }
    void initialize() override;

    // Typing leaves the text in the field; it is copied when read, so a
    // typed character does not copy the whole text.
    const std::string& text() const override;
    void setText(const std::string& v) override;
    virtual void onTextFieldTextInput(rt::Event& e);
    virtual void onTextFieldChange(rt::Event& e);
    virtual std::string restrict() const;
    virtual void setRestrict(const std::string& v);
    // True while the field takes typing ("input"), false for "dynamic".
    virtual bool editable() const;
    virtual void setEditable(bool v);
    virtual int maxChars() const;
    virtual void setMaxChars(int v);

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

private:
    mutable bool _typed = false;  // the field holds text typed since _text was read
};

}  // namespace tw
