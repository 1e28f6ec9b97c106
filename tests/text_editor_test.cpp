// The text editor: edits and cursor moves, keys, the limit, conversions in and
// out, allocation failure, and long random runs against a plain model.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <random>
#include <string>

#include "dux.h"
#include "editor_model.h"
#include "failing_allocation.h"

namespace {

SDL_Event key(SDLKey sym, Uint16 unicode = 0, Uint8 type = SDL_KEYDOWN) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.keysym.unicode = unicode;
    return event;
}

bool press(dux_TextEditor &editor, SDLKey sym, Uint16 unicode = 0) {
    const SDL_Event event = key(sym, unicode);
    return editor.feedEvent(&event);
}

// Types each byte of `text` as a key whose symbol is the letter's own.
void typeKeys(dux_TextEditor &editor, const std::string &text) {
    for (const char ch : text)
        ASSERT_TRUE(press(editor, static_cast<SDLKey>(ch), static_cast<Uint16>(ch)));
}

std::u16string wide(const dux_TextEditor &editor, bool with_cursor) {
    const std::unique_ptr<Uint16[]> text(editor.toWide(with_cursor));
    return std::u16string(reinterpret_cast<const char16_t *>(text.get()));
}

// ---- Worked cases ----------------------------------------------------------------

TEST(TextEditor, NewEditorHoldsOnlyTheCursor) {
    dux_TextEditor editor;
    EXPECT_EQ(editor.toBytes(true), "|");
    EXPECT_EQ(editor.toBytes(false), "");
    const std::unique_ptr<Uint16[]> bare(editor.toWide(false));
    EXPECT_EQ(bare[0], 0);
    EXPECT_EQ(wide(editor, true), u"|");
    EXPECT_EQ(editor.charCount(), 0u);
    EXPECT_EQ(editor.char_limit, 0u);
    EXPECT_FALSE(editor.dirty);
    EXPECT_TRUE(editor.first == editor.cursor && editor.last == editor.cursor);
}

TEST(TextEditor, TypingThenLeftTwiceInsertsInTheMiddle) {
    dux_TextEditor editor;
    typeKeys(editor, "pqr");
    EXPECT_TRUE(press(editor, SDLK_LEFT));
    EXPECT_TRUE(press(editor, SDLK_LEFT));
    EXPECT_TRUE(press(editor, SDLK_s, 's'));
    EXPECT_EQ(editor.toBytes(true), "ps|qr");
    EXPECT_EQ(editor.toBytes(false), "psqr");
    EXPECT_EQ(editor.charCount(), 4u);
}

TEST(TextEditor, HomeAndEndMoveTheCursorToTheEnds) {
    dux_TextEditor editor;
    typeKeys(editor, "pqr");
    EXPECT_TRUE(press(editor, SDLK_HOME));
    EXPECT_EQ(editor.toBytes(true), "|pqr");
    EXPECT_EQ(editor.first, editor.cursor);
    EXPECT_TRUE(press(editor, SDLK_END));
    EXPECT_EQ(editor.toBytes(true), "pqr|");
    EXPECT_EQ(editor.last, editor.cursor);
    // From the middle as well, where both neighbours must be joined.
    press(editor, SDLK_LEFT);
    EXPECT_TRUE(press(editor, SDLK_HOME));
    EXPECT_EQ(editor.toBytes(true), "|pqr");
    press(editor, SDLK_RIGHT);
    EXPECT_TRUE(press(editor, SDLK_END));
    EXPECT_EQ(editor.toBytes(true), "pqr|");
}

TEST(TextEditor, EraseKeysDeleteOnEitherSideOfTheCursor) {
    dux_TextEditor editor;
    typeKeys(editor, "abcd");
    press(editor, SDLK_LEFT);
    press(editor, SDLK_LEFT);
    EXPECT_TRUE(press(editor, SDLK_BACKSPACE));
    EXPECT_EQ(editor.toBytes(true), "a|cd");
    EXPECT_TRUE(press(editor, SDLK_DELETE));
    EXPECT_EQ(editor.toBytes(true), "a|d");
    EXPECT_TRUE(press(editor, SDLK_BACKSPACE));
    EXPECT_EQ(editor.first, editor.cursor);
    EXPECT_TRUE(press(editor, SDLK_DELETE));
    EXPECT_EQ(editor.last, editor.cursor);
    EXPECT_EQ(editor.toBytes(true), "|");
    EXPECT_EQ(editor.charCount(), 0u);
}

// Every move or erase that has nothing to act on is refused and changes
// nothing, the dirty mark included, on an empty text and at either end of one.
TEST(TextEditor, RefusedKeysAtTheEndsChangeNothing) {
    struct Case {
        SDLKey sym;
        bool cursor_at_start;
    };
    const Case cases[] = {{SDLK_BACKSPACE, true}, {SDLK_LEFT, true},   {SDLK_HOME, true},
                          {SDLK_DELETE, false},   {SDLK_RIGHT, false}, {SDLK_END, false}};
    for (const Case &c : cases) {
        for (const std::string text : {"", "ab"}) {
            SCOPED_TRACE(std::to_string(c.sym) + " on \"" + text + "\"");
            dux_TextEditor editor;
            editor.assignBytes(text);
            if (c.cursor_at_start)
                editor.jumpHome();
            const std::string before = editor.toBytes(true);
            editor.dirty = false;
            EXPECT_FALSE(press(editor, c.sym));
            EXPECT_EQ(editor.toBytes(true), before);
            EXPECT_FALSE(editor.dirty);
        }
    }
}

TEST(TextEditor, EventsThatTypeNothingAreRefused) {
    dux_TextEditor editor;
    const SDL_Event refused[] = {
        key(SDLK_UP),                          // no character
        key(SDLK_RETURN, '\r'),                // ends input, never typed
        key(SDLK_KP_ENTER, '\r'),              //
        key(SDLK_a, 'a', SDL_KEYUP),           // key-up, whatever its key
        key(SDLK_BACKSPACE, 0, SDL_KEYUP),     //
        key(SDLK_a, 'a', SDL_MOUSEBUTTONDOWN), // not a key event
    };
    for (const SDL_Event &event : refused)
        EXPECT_FALSE(editor.feedEvent(&event)) << "type " << int{event.type};
    EXPECT_FALSE(editor.feedEvent(nullptr));
    EXPECT_EQ(editor.toBytes(true), "|");
    EXPECT_FALSE(editor.dirty);

    // A key's character is typed whatever its symbol, control codes included.
    EXPECT_TRUE(press(editor, SDLK_ESCAPE, 27));
    EXPECT_TRUE(press(editor, SDLK_F1, 0x263A));
    EXPECT_EQ(wide(editor, false), u"\x1b\x263a");
}

namespace {

// Written as a program following the documented declaration would, without
// `override`: a signature that failed to override would then go unnoticed
// at compile time, and only the calls below would show it.
class Shouting : public dux_TextEditor {
  public:
    bool feedEvent(SDL_Event *event) {
        ++calls;
        Uint16 &ch = event->key.keysym.unicode;
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<Uint16>(ch - 'a' + 'A');
        return dux_TextEditor::feedEvent(event);
    }
    int calls = 0;
};

} // namespace

TEST(TextEditor, ASubclassTakingAWritableEventOverridesForEveryCaller) {
    Shouting editor;
    dux_TextEditor &base = editor;
    SDL_Event writable = key(SDLK_a, 'a'); // as the input loop holds its events
    EXPECT_TRUE(base.feedEvent(&writable));
    const SDL_Event read_only = key(SDLK_b, 'b');
    EXPECT_TRUE(base.feedEvent(&read_only));
    EXPECT_FALSE(base.feedEvent(nullptr)); // answered before any override
    EXPECT_EQ(editor.calls, 2);
    EXPECT_EQ(editor.toBytes(false), "AB");
    EXPECT_EQ(writable.key.keysym.unicode, 'A');
    EXPECT_EQ(read_only.key.keysym.unicode, 'b'); // the override changed a copy
}

TEST(TextEditor, LimitRefusesFurtherCharactersAndKeepsDirty) {
    dux_TextEditor editor;
    editor.setCharLimit(3);
    typeKeys(editor, "abc");
    editor.dirty = false;
    EXPECT_FALSE(editor.typeChar('d'));
    EXPECT_FALSE(press(editor, SDLK_d, 'd'));
    EXPECT_FALSE(editor.dirty);
    EXPECT_EQ(editor.toBytes(true), "abc|");

    // Lowering the limit below the count keeps the text; erasing still works.
    editor.setCharLimit(1);
    EXPECT_EQ(editor.charCount(), 3u);
    EXPECT_TRUE(editor.eraseBefore());
    EXPECT_FALSE(editor.typeChar('x'));

    editor.setCharLimit(0); // no limit
    for (int k = 0; k < 1000; ++k)
        ASSERT_TRUE(editor.typeChar('x'));
    EXPECT_EQ(editor.charCount(), 1002u);
}

TEST(TextEditor, AssignBytesDropsWhatTheLimitRefuses) {
    dux_TextEditor editor;
    editor.setCharLimit(3);
    editor.assignBytes("abcde");
    EXPECT_EQ(editor.toBytes(true), "abc|");
    editor.setCharLimit(0); // dropped, not queued
    EXPECT_EQ(editor.toBytes(true), "abc|");
}

TEST(TextEditor, AssignBytesEmptyTouchesDirtyOnlyWhenThereWasText) {
    dux_TextEditor editor;
    editor.assignBytes("");
    EXPECT_FALSE(editor.dirty);
    editor.assignBytes("ab");
    editor.jumpHome();
    editor.dirty = false;
    editor.assignBytes("");
    EXPECT_TRUE(editor.dirty);
    EXPECT_EQ(editor.toBytes(true), "|");
}

TEST(TextEditor, BytesAreWidenedWithZerosAndNarrowedToTheLowByte) {
    dux_TextEditor editor;
    editor.assignBytes(std::string("a\0\xE9", 3)); // zero byte inside, byte 233
    ASSERT_EQ(editor.charCount(), 3u);
    const std::unique_ptr<Uint16[]> all(editor.toWide(false));
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(all.get()), 4),
              std::u16string(u"a\0\u00e9\0", 4));
    EXPECT_EQ(editor.toBytes(false), std::string("a\0\xE9", 3));

    editor.wipe();
    editor.typeChar(0x263A);
    EXPECT_EQ(editor.toBytes(false), "\x3A");
    EXPECT_EQ(editor.toBytes(true), "\x3A|");
}

TEST(TextEditor, AssignWideStopsAtTheFirstZero) {
    dux_TextEditor editor;
    const Uint16 text[] = {0x263A, 'b', 0, 'c'};
    editor.assignWide(text);
    EXPECT_EQ(wide(editor, true), u"\x263a"
                                  u"b|");

    editor.dirty = false;
    editor.assignWide(nullptr); // nothing to take: nothing changes
    EXPECT_EQ(wide(editor, true), u"\x263a"
                                  u"b|");
    EXPECT_FALSE(editor.dirty);
}

TEST(TextEditor, AssignFormattedKeepsTheFirst255Characters) {
    dux_TextEditor editor;
    editor.setCharLimit(0);
    editor.assignFormatted("%s=%d", "score", -12);
    EXPECT_EQ(editor.toBytes(true), "score=-12|");

    editor.assignFormatted("%300s", "end");
    EXPECT_EQ(editor.charCount(), 255u);
    EXPECT_EQ(editor.toBytes(false), std::string(255, ' '));

    editor.assignFormatted(nullptr);
    EXPECT_EQ(editor.charCount(), 255u);
}

TEST(TextEditor, WipeLeavesTheCursorAloneAtTheStart) {
    dux_TextEditor editor;
    typeKeys(editor, "abc");
    editor.stepBack();
    editor.dirty = false;
    editor.wipe();
    EXPECT_TRUE(editor.dirty);
    EXPECT_EQ(editor.toBytes(true), "|");
    EXPECT_TRUE(editor.first == editor.cursor && editor.last == editor.cursor);
    EXPECT_EQ(editor.cursor->character, editor.cursor_glyph);
    EXPECT_TRUE(editor.typeChar('x'));
    EXPECT_EQ(editor.toBytes(true), "x|");

    editor.wipe();
    editor.dirty = false;
    editor.wipe(); // already empty
    EXPECT_FALSE(editor.dirty);
}

TEST(TextEditor, ExchangeNodesInEveryLayout) {
    struct Case {
        int a, b; // places in "abcd|"
        const char *expected;
    };
    const Case cases[] = {
        {0, 1, "bacd|"}, // adjacent, a first
        {1, 0, "bacd|"}, // adjacent, b first
        {0, 3, "dbca|"}, // apart, both ends of the characters
        {0, 4, "|bcda"}, // the cursor with the first node
        {4, 3, "abc|d"}, // the cursor with its neighbour
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        dux_TextEditor editor;
        editor.assignBytes("abcd");
        EXPECT_TRUE(editor.exchangeNodes(editor_model::nodeAt(editor, c.a),
                                         editor_model::nodeAt(editor, c.b)));
        EXPECT_EQ(editor.toBytes(true), c.expected);
        EXPECT_EQ(editor.first->previous, nullptr);
        EXPECT_EQ(editor.last->next, nullptr);
        std::string backwards;
        for (const dux_TextNode *node = editor.last; node; node = node->previous)
            backwards.insert(backwards.begin(), static_cast<char>(node->character));
        EXPECT_EQ(backwards, c.expected);
    }

    dux_TextEditor editor;
    editor.assignBytes("ab");
    editor.dirty = false;
    EXPECT_FALSE(editor.exchangeNodes(editor.first, nullptr));
    EXPECT_FALSE(editor.exchangeNodes(nullptr, editor.first));
    EXPECT_FALSE(editor.exchangeNodes(editor.first, editor.first));
    EXPECT_FALSE(editor.dirty);
    EXPECT_EQ(editor.toBytes(true), "ab|");
}

// ---- Allocation failure ----------------------------------------------------------

TEST(TextEditor, FailedAllocationLeavesTheTextAsItWas) {
    dux_TextEditor editor;
    editor.assignBytes("abc");
    editor.stepBack();
    editor.dirty = false;

    {
        harness::FailAllocation fail(1);
        EXPECT_THROW(editor.typeChar('x'), std::bad_alloc);
    }
    // Wiping makes its new cursor node before freeing the old list, so a
    // failure there must not leave an editor without nodes.
    {
        harness::FailAllocation fail(1);
        EXPECT_THROW(editor.wipe(), std::bad_alloc);
    }
    editor_model::Model model;
    model.text = u"abc";
    model.cursor = 2;
    EXPECT_EQ(editor_model::mismatch(editor, model), "");
    {
        harness::FailAllocation fail(1);
        EXPECT_THROW(editor.assignBytes("xyz"), std::bad_alloc);
    }
    EXPECT_EQ(editor_model::mismatch(editor, model), "");
}

// ---- Random runs against the model -----------------------------------------------

struct RandomChooser {
    std::mt19937 engine;
    unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(engine); }
};

TEST(TextEditor, LongRandomRunsMatchAPlainModel) {
    constexpr int kRuns = 20, kSteps = 5000;
    for (unsigned seed = 1; seed <= kRuns; ++seed) {
        RandomChooser choose{std::mt19937(seed)};
        dux_TextEditor editor;
        editor_model::Model model;
        for (int k = 0; k < kSteps; ++k) {
            std::string done;
            const std::string differs = editor_model::step(editor, model, choose, done);
            ASSERT_EQ(differs, "") << "seed " << seed << ", step " << k << ": " << done;
        }
    }
}

} // namespace
