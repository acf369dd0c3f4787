/*
 * Collects log lines as small pieces of HTML and shows them in a panel that starts hidden. The
 * level methods go through print, which formats and stores the line and touches the text field
 * only while the panel is visible; toggle, the filter and resuming rebuild the text from the
 * stored lines. _msgs holds the lines regardless of the filter, _shown the HTML on display.
 */
#include "kit/core/managers/LogManager.h"

#include <cctype>
#include <cstdio>

#include "kit/core/utils/ObjectUtils.h"
#include "rt/core/Str.h"
#include "rt/display/Bitmap.h"
#include "rt/display/Events.h"
#include "rt/display/Filters.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"

namespace tw {

namespace {

// A function-local static is built on first use and shared by all consoles; an empty function
// means no writer is set.
std::function<void(const std::string&)>& clipboardWriter() {
    static std::function<void(const std::string&)> w;
    return w;
}

std::string& copiedText() {
    static std::string s;
    return s;
}

bool isSchemeChar(char c) {
    // The cast is needed because the character functions are undefined for negative values, which
    // bytes of non-ASCII text can have.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

bool endsUrl(char c) {
    return std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '\'' || c == '<' || c == '>';
}

}  // namespace

LogManager::LogManager() {
    _box = std::make_shared<rt::Sprite>();
    _box->setVisible(false);
    addChild(_box);
    _box->addChild(ObjectUtils::createBitmap(400, 300, 0x333333, 0.9));

    _filter = std::make_shared<rt::TextField>();
    _filter->setType(rt::TextFieldType::INPUT);
    _filter->setDefaultTextFormat(rt::TextFormat("Arial", 12, 0xFFFFFF));
    _filter->setBorder(true);
    _filter->setBorderColor(0xBFBFBF);
    _filter->setWidth(270);
    _filter->setHeight(20);
    _filter->addEventListener(rt::KeyboardEvent::KEY_DOWN, rt::Handler(this, &LogManager::onFilterKeyDown));
    // Losing focus is what applies the filter; the Enter key only moves the focus away.
    _filter->addEventListener(rt::FocusEvent::FOCUS_OUT, rt::Handler(this, &LogManager::onFilterFocusOut));
    _box->addChild(_filter);

    createLinkButton("Clear", 280)->addEventListener(rt::MouseEvent::CLICK, rt::Handler(this, &LogManager::onClearClick));
    _scroll = createLinkButton("Pause", 315);
    _scroll->addEventListener(rt::MouseEvent::CLICK, rt::Handler(this, &LogManager::onScrollClick));
    createLinkButton("Copy", 350)->addEventListener(rt::MouseEvent::CLICK, rt::Handler(this, &LogManager::onCopyClick));

    _textField = std::make_shared<rt::TextField>();
    _textField->setDefaultTextFormat(rt::TextFormat("微软雅黑,Arial", 12, 0xFFFFFF));
    _textField->setMultiline(true);
    _textField->setWordWrap(true);
    _textField->setY(20);
    _textField->setWidth(400);
    _textField->setHeight(280);
    _box->addChild(_textField);

    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Handler(this, &LogManager::onAddedToStage));
}

LogManager::~LogManager() = default;

std::shared_ptr<rt::TextField> LogManager::createLinkButton(const std::string& text, double x) {
    auto tf = std::make_shared<rt::TextField>();
    tf->setSelectable(false);
    tf->setAutoSize(rt::TextFieldAutoSize::LEFT);
    tf->setDefaultTextFormat(rt::TextFormat("Arial", 12, 0x0080C0));
    tf->setText(text);
    tf->setX(x);
    tf->setFilters({std::make_shared<rt::GlowFilter>(0xFFFFFF, 0.8, 2, 2, 10)});
    _box->addChild(tf);
    return tf;
}

void LogManager::onAddedToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Handler(this, &LogManager::onAddedToStage));
    if (_listeningStage || !stage()) return;
    _listeningStage = true;
    // The stage may outlive the console: the listener goes with the console.
    stage()->addEventListener(rt::KeyboardEvent::KEY_DOWN, rt::Handler(this, &LogManager::onStageKeyDown));
}

void LogManager::info(const rt::Args& args) { print("info", args, 0x3EBDF4); }
void LogManager::echo(const rt::Args& args) { print("echo", args, 0x00C400); }
void LogManager::debug(const rt::Args& args) { print("debug", args, 0xDDDD00); }
void LogManager::error(const rt::Args& args) { print("error", args, 0xFF4646); }
void LogManager::warn(const rt::Args& args) { print("warn", args, 0xFFFF80); }

// Cuts the query and fragment out of each address in the text and keeps the rest. An address
// ending in path?a=1 and followed by a space and the word ok comes out as path ok.
std::string LogManager::stripUrlQueries(const std::string& text) {
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t sep = text.find("://", pos);
        if (sep == std::string::npos) break;
        // Walks back over the scheme name, but not past pos, since the text before it has already
        // been copied.
        size_t start = sep;
        while (start > pos && isSchemeChar(text[start - 1])) --start;
        size_t end = sep + 3;
        while (end < text.size() && !endsUrl(text[end])) ++end;
        if (start == sep) {  // no scheme name: not an address
            out.append(text, pos, sep + 3 - pos);
            pos = sep + 3;
            continue;
        }
        size_t cut = text.find_first_of("?#", sep + 3);
        // The search runs to the end of the text, so a mark found beyond this address belongs to
        // later text and must not move the cut.
        if (cut == std::string::npos || cut > end) cut = end;
        out.append(text, pos, cut - pos);
        // Continuing at end is what drops the characters between cut and end.
        pos = end;
    }
    out.append(text, pos, std::string::npos);
    return out;
}

std::string LogManager::formatLine(const std::string& type, const rt::Args& args, uint32_t color) {
    std::string joined;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) joined += ' ';
        joined += args[i].toString();
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", color);
    // The queries are stripped before escaping because endsUrl looks for raw quotes and angle
    // brackets. The type is inserted unescaped and must be free of markup.
    return "<p><font color='#" + std::string(hex) + "'><b>[" + type + "]</b></font> <font color='#EEEEEE'>" +
           rt::escapeMarkup(stripUrlQueries(joined)) + "</font></p>";
}

void LogManager::print(const std::string& type, const rt::Args& args, uint32_t color) {
    std::string line = formatLine(type, args, color);
    // Tested before the new line is added, so up to kMaxLines + 1 lines are held; then all are
    // dropped together.
    if (_msgs.size() > kMaxLines) _msgs.clear();
    _msgs.push_back(line);
    if (_box->visible()) refresh(&_msgs.back());
}

bool LogManager::panelVisible() const { return _box->visible(); }

void LogManager::toggle() {
    _box->setVisible(!_box->visible());
    // Lines printed while the panel was hidden were stored but not drawn, so the text is rebuilt.
    if (_box->visible()) refresh(nullptr);
}

void LogManager::clear() {
    _msgs.clear();
    showHtml("");
}

// Returns true when the line is to be shown. One matching word is enough, and case matters. The
// whole formatted line is searched, so the word warn also selects lines by their level tag.
bool LogManager::isFilter(const std::string& msg) const {
    if (_filters.empty()) return true;
    for (const std::string& word : _filters)
        if (msg.find(word) != std::string::npos) return true;
    return false;
}

// Null rebuilds the display from all stored lines; a line is merely appended to what is shown,
// which avoids filtering the whole list for each message.
void LogManager::refresh(const std::string* newMsg) {
    if (!newMsg) {
        std::string html;
        for (const std::string& line : _msgs)
            if (isFilter(line)) html += line;
        showHtml(html);
    } else if (isFilter(*newMsg)) {
        showHtml(_shown + *newMsg);
    }
    if (_canScroll) _textField->setScrollV(_textField->maxScrollV());
}

// _shown must change together with the field, as refresh appends to it.
void LogManager::showHtml(const std::string& html) {
    _shown = html;
    _textField->setHtmlText(html);
}

void LogManager::onClearClick(rt::Event&) { clear(); }

// Pausing stops only the automatic scrolling; new lines are still added. The label names what the
// next click does.
void LogManager::onScrollClick(rt::Event&) {
    _canScroll = !_canScroll;
    _scroll->setText(_canScroll ? "Pause" : "Start");
    if (_canScroll) refresh(nullptr);
}

void LogManager::onCopyClick(rt::Event&) {
    // Takes the displayed text, so the filter applies and the markup is gone. It is remembered
    // even when no writer is set.
    copiedText() = _textField->text();
    if (clipboardWriter()) clipboardWriter()(copiedText());
}

void LogManager::onFilterKeyDown(rt::KeyboardEvent& e) {
    if (e.keyCode == 13 && stage()) stage()->setFocus(_box);
}

void LogManager::onFilterFocusOut(rt::Event&) {
    _filters.clear();
    std::string text = _filter->text();
    // Typing warn,error gives two words, either of which lets a line through. Empty text leaves
    // the list empty, which shows everything.
    if (!text.empty()) _filters = rt::split(text, ",");
    refresh(nullptr);
}

void LogManager::onStageKeyDown(rt::KeyboardEvent& e) {
    // Ctrl+L opens and closes the panel.
    if (e.ctrlKey && e.keyCode == 76) toggle();
}

void LogManager::setClipboardWriter(std::function<void(const std::string&)> writer) {
    clipboardWriter() = std::move(writer);
}

const std::string& LogManager::lastCopiedText() { return copiedText(); }

}  // namespace tw
