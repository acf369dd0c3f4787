// The cost of a keystroke, counted in the bytes asked of operator new (not
// timed). A program of its own: the counting replaces the global operator
// new and delete, which must reach no other test. Under AddressSanitizer the
// replacement is left out (the sanitizer's own operator new would meet the
// plain free() of a partial replacement) and the test says it is skipped.
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "kit/core/components/Label.h"
#include "rt/display/TextField.h"

#if defined(__SANITIZE_ADDRESS__)
#define TW_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_ASAN 1
#endif
#endif
#ifndef TW_ASAN
#define TW_ASAN 0
#endif

// Bytes asked of operator new while `labelCountAllocations` is set.
namespace {
std::atomic<bool> labelCountAllocations{false};
std::atomic<size_t> labelAllocatedBytes{0};
constexpr bool kCounting = !TW_ASAN;
}  // namespace

#if !TW_ASAN

// Not inlined: GCC would then see free() meet a new-expression and warn.
__attribute__((noinline)) void* operator new(size_t n) {
    if (labelCountAllocations.load(std::memory_order_relaxed))
        labelAllocatedBytes.fetch_add(n, std::memory_order_relaxed);
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, size_t) noexcept { std::free(p); }
#endif

namespace {

using tw::Component;
using tw::TextInput;

class LabelTest : public UiFixture {};

// A keystroke costs the same however long the text is: typing n characters
// one at a time into a component's field (the way the window and the input
// scripts type) allocates in proportion to n. Each keystroke used to copy
// the whole text several times (the field's spans, its text, the
// component's copy): 20,000 characters then allocated about two gigabytes.
TEST_F(LabelTest, TypingAKeystrokeDoesNotCopyTheText) {
    auto input = Component::create<TextInput>();
    stage().addChild(input);
    tap(10, 10);
    ASSERT_EQ(stage().focus(), input->textField());
    const std::string key = "宠";
    std::vector<double> perKey;
    for (int n : {2000, 20000}) {
        SCOPED_TRACE(n);
        input->setText("");
        input->textField()->setSelection(0, 0);
        labelAllocatedBytes = 0;
        labelCountAllocations = true;
        for (int i = 0; i < n; ++i) stage().textInput(key);
        labelCountAllocations = false;
        perKey.push_back(static_cast<double>(labelAllocatedBytes.load()) / n);
        // The events of a keystroke take about a kilobyte.
        if (kCounting) {
            EXPECT_LT(perKey.back(), 2000) << "bytes allocated per keystroke";
        }
        EXPECT_EQ(input->text().size(), key.size() * static_cast<size_t>(n));
        EXPECT_EQ(input->textField()->length(), n);
        EXPECT_EQ(input->textField()->caretIndex(), n);
    }
    if (kCounting) {
        EXPECT_LT(perKey[1], perKey[0] * 1.1) << "a keystroke costs more in a longer text";
    }
    // Typing in the middle and at the start still lands at the caret.
    input->setText("ad");
    input->textField()->setSelection(1, 1);
    stage().textInput("b");
    stage().textInput("c");
    input->textField()->setSelection(0, 0);
    stage().textInput("_");
    EXPECT_EQ(input->text(), "_abcd");
    EXPECT_EQ(input->textField()->caretIndex(), 1);
    // The typing itself ran under the sanitizer too; only the count is missing.
    if (!kCounting)
        GTEST_SKIP() << "AddressSanitizer brings its own operator new: the bytes a keystroke asks "
                        "of the allocator are counted only in a build without it";
}

}  // namespace
