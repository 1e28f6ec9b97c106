/*
 * Modal string input, driven headless by events pushed into SDL's queue:
 * the text typed and handed back, every way out of the loop (settings put
 * back, buffer always terminated), refused buffers, the erase-and-redraw
 * sequence on screen for both kinds of font, and events that change nothing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "dux.h"
#include "failing_allocation.h"
#include "harness.h"
#include "outline_fixture.h"
#include "text_fixture.h"

using namespace harness;
using namespace text_fixture;

namespace {

// Fill colour for the screen and the expected images, so that drawn text stands out from it.
constexpr Uint32 kPaper = 0x3333;

SDL_Surface *screen() { return SDL_GetVideoSurface(); }

// Empties SDL's queue so events left by an earlier test or case never reach the next loop.
void drainEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e) == 1) {
    }
}

// The settings the loop touches. It puts Unicode translation and automatic
// updates back; key repeat it leaves at 500/80 unless told to keep it.
struct Settings {
    int delay, interval, unicode, autoUpdate;
    // Reads the settings without changing them; SDL_EnableUNICODE(-1) only queries.
    static Settings now() {
        Settings s{};
        SDL_GetKeyRepeat(&s.delay, &s.interval);
        s.unicode = SDL_EnableUNICODE(-1);
        s.autoUpdate = dux_AutoUpdateState();
        return s;
    }
    // What the loop is expected to leave: the caller's settings with key repeat at 500/80.
    Settings withInputRepeat() const {
        Settings s = *this;
        s.delay = 500;
        s.interval = 80;
        return s;
    }
    bool operator==(const Settings &o) const {
        return delay == o.delay && interval == o.interval && unicode == o.unicode &&
               autoUpdate == o.autoUpdate;
    }
};

std::ostream &operator<<(std::ostream &os, const Settings &s) {
    return os << "repeat " << s.delay << "/" << s.interval << ", unicode " << s.unicode
              << ", auto-update " << s.autoUpdate;
}

class StringInput : public testing::Test {
  protected:
    // Key repeat and Unicode start off, so any change a prompt leaves shows in Settings; the
    // recorder is cleared so only this test's updates count.
    void SetUp() override {
        drainEvents();
        SDL_EnableKeyRepeat(0, 0);
        SDL_EnableUNICODE(0);
        font = gridFont();
        ASSERT_NE(font, nullptr);
        SDL_FillRect(screen(), nullptr, kPaper);
        recorder().clear();
    }
    void TearDown() override { drainEvents(); }

    // The screen as it was, with `text` drawn at (x, y) in the grid font.
    std::vector<Uint8> paperWith(const char *text, int x, int y) {
        // Duplicated only for the screen's size and format; the fill overwrites its pixels.
        SurfacePtr expected(dux_DuplicateSurface(screen()));
        SDL_FillRect(expected.get(), nullptr, kPaper);
        dux_BitmapTextOut(expected.get(), font.get(), text, x, y);
        return snapshot(expected.get());
    }

    FontPtr font;
};

} // namespace

TEST_F(StringInput, TypedTextIsReturnedTerminatedAndShownWithoutTheCursor) {
    pushTyped("ab");
    pushKey(SDLK_RETURN);
    // Prefilled with 'z' so the check below proves every byte after the text is zeroed, not just
    // the one right after it.
    char buffer[8] = "zzzzzzz";
    const Settings before = Settings::now();
    // After the buffer come the flags, then 0 to start empty rather than keep the buffer's text,
    // the length 8 and the position (5, 6).
    EXPECT_EQ(dux_PromptBitmap(screen(), font.get(), buffer, 0, 0, 8, 5, 6), 2);
    EXPECT_EQ(std::memcmp(buffer, "ab\0\0\0\0\0\0", 8), 0);
    EXPECT_TRUE(sameSurface(screen(), paperWith("ab", 5, 6)));
    // SetUp turned repeat off, so the 500/80 left by the loop is visible here, while Unicode and
    // auto-update must be as before.
    EXPECT_EQ(Settings::now(), before.withInputRepeat());
}

TEST_F(StringInput, EveryWayOutHandsBackTheTextAndRestoresTheSettings) {
    struct Case {
        const char *name;
        std::function<void()> events;
        Uint8 flags;
        int len;
        bool autoUpdate;
        int result;
        std::string text;
    };
    auto typed = [](const char *text, SDLKey end) {
        return [=] {
            pushTyped(text);
            pushKey(end);
        };
    };
    // The result is the text length, negated for Escape; the closed window gives -1 here with two
    // characters typed.
    const Case cases[] = {
        {"Return", typed("ab", SDLK_RETURN), 0, 8, true, 2, "ab"},
        {"keypad Enter", typed("ab", SDLK_KP_ENTER), 0, 8, false, 2, "ab"},
        {"Escape keeps the text", typed("ab", SDLK_ESCAPE), 0, 8, true, -2, "ab"},
        {"key repeat kept", typed("ab", SDLK_ESCAPE), DUX_INPUT_KEEP_REPEAT, 8, false, -2, "ab"},
        {"len 4 takes three", typed("abcde", SDLK_RETURN), 0, 4, true, 3, "abc"},
        {"window closed",
         [] {
             pushTyped("ab");
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             push(quit);
         },
         0, 8, false, -1, "ab"},
        {"editing keys",
         [] {
             // After "abc" the cursor is at 3; two Lefts bring it to 1, Backspace removes 'a'
             // leaving "bc", Home then 'x' gives "xbc", and End then 'y' gives "xbcy", four
             // characters.
             pushTyped("abc");
             pushKey(SDLK_LEFT);
             pushKey(SDLK_LEFT);
             pushKey(SDLK_BACKSPACE);
             pushKey(SDLK_HOME);
             pushTyped("x");
             pushKey(SDLK_END);
             pushTyped("y");
             pushKey(SDLK_RETURN);
         },
         0, 8, true, 4, "xbcy"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        drainEvents();
        // Auto-update is set both ways across the cases, so restoring either state is checked.
        if (c.autoUpdate)
            dux_AutoUpdateOn();
        else
            dux_AutoUpdateOff();
        // A repeat other than 500/80 makes the loop's change visible; the events are pushed before
        // the snapshot, which they do not affect.
        SDL_EnableKeyRepeat(30, 40);
        c.events();
        const Settings before = Settings::now();
        // Exactly len bytes, all 'z', so anything written past the text shows; the expected string
        // is the text padded with zeros to len.
        std::vector<char> buffer(static_cast<size_t>(c.len), 'z');
        EXPECT_EQ(dux_PromptBitmap(screen(), font.get(), buffer.data(), c.flags, 0, c.len, 0, 0),
                  c.result);
        std::string expected = c.text;
        expected.resize(static_cast<size_t>(c.len), '\0');
        EXPECT_EQ(std::string(buffer.begin(), buffer.end()), expected);
        // With DUX_INPUT_KEEP_REPEAT the repeat must stay at 30/40.
        const bool kept = (c.flags & DUX_INPUT_KEEP_REPEAT) != 0;
        EXPECT_EQ(Settings::now(), kept ? before : before.withInputRepeat());
    }
}

TEST_F(StringInput, KeptTextIsCutToTheBufferAndTheCursorStartsAfterIt) {
    char kept[8] = "xyz";
    pushTyped("a");
    pushKey(SDLK_RETURN);
    // Keeping "xyz" (the 1) puts the cursor after it, so 'a' appends and the result counts all
    // four characters; with 0 the old text is dropped.
    EXPECT_EQ(dux_PromptBitmap(screen(), font.get(), kept, 0, 1, 8, 0, 0), 4);
    EXPECT_STREQ(kept, "xyza");

    char dropped[8] = "xyz";
    pushTyped("a");
    pushKey(SDLK_RETURN);
    EXPECT_EQ(dux_PromptBitmap(screen(), font.get(), dropped, 0, 0, 8, 0, 0), 1);
    EXPECT_STREQ(dropped, "a");

    // An initial text as long as the buffer keeps len - 1 characters and
    // ends inside it; nothing past len is read or written.
    char bytes[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    pushKey(SDLK_RETURN);
    EXPECT_EQ(dux_PromptBitmap(screen(), font.get(), bytes, 0, 1, 4, 0, 0), 3);
    // len 4 keeps "abc", writes its terminator at index 3 and leaves "efgh" untouched.
    EXPECT_EQ(std::memcmp(bytes, "abc\0efgh", 8), 0);

    Uint16 wide[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
    pushTyped("x"); // refused: the kept text fills the limit
    pushKey(SDLK_RETURN);
    // Limit 3 keeps "ab" with its terminator at index 2; 'x' has no room, so the result is 2.
    EXPECT_EQ(dux_PromptBitmapWide(screen(), font.get(), wide, 0, 1, 3, 0, 0), 2);
    EXPECT_EQ(std::vector<Uint16>(wide, wide + 6),
              (std::vector<Uint16>{'a', 'b', 0, 'd', 'e', 'f'}));
}

TEST_F(StringInput, UnusableBuffersAreRefusedBeforeAnythingHappens) {
    outline::FontPtr sans = outline::open(outline::kSans, 12);
    ASSERT_TRUE(sans);
    char bytes[4] = "abc";
    Uint16 wide[4] = {'a', 'b', 'c', 0};
    // Each prompt form takes a given len; the last passes a null buffer with len + 5 (5, 4,
    // -69995), so a null buffer is refused even with a positive length.
    const std::vector<std::function<int(int)>> prompts = {
        [&](int len) { return dux_PromptBitmap(screen(), font.get(), bytes, 0, 1, len, 0, 0); },
        [&](int len) { return dux_PromptBitmapWide(screen(), font.get(), wide, 0, 1, len, 0, 0); },
        [&](int len) {
            return dux_PromptOutline(screen(), sans.get(), bytes, 0, 1, len, 0, 20, 255, 255, 255,
                                     0, 0, 0, 255);
        },
        [&](int len) {
            return dux_PromptOutlineWide(screen(), sans.get(), wide, 0, 1, len, 0, 20, 0xFFFFu, 0u,
                                         255);
        },
        [&](int len) {
            return dux_PromptBitmap(screen(), font.get(), static_cast<char *>(nullptr), 0, 1,
                                    len + 5, 0, 0);
        },
    };
    pushTyped("q"); // must still be waiting afterwards
    const std::vector<Uint8> picture = snapshot(screen());
    const Settings before = Settings::now();
    for (size_t i = 0; i < prompts.size(); ++i)
        for (int len : {0, -1, -70000}) {
            SCOPED_TRACE(testing::Message() << "prompt " << i << ", len " << len);
            // Set before each call, so the message checked must come from that call.
            SDL_SetError("untouched");
            EXPECT_EQ(prompts[i](len), DUX_INPUT_BAD_BUFFER);
            EXPECT_STREQ(SDL_GetError(), "DUX - Bad input buffer");
        }
    EXPECT_STREQ(bytes, "abc");
    EXPECT_EQ(wide[0], 'a');
    EXPECT_TRUE(sameSurface(screen(), picture));
    // No screen update was recorded by any of the refused calls.
    EXPECT_TRUE(recorder().updates.empty());
    EXPECT_EQ(Settings::now(), before);
    // The 'q' pushed earlier is still first in the queue, so no call read an event.
    SDL_Event left;
    ASSERT_EQ(SDL_PollEvent(&left), 1);
    EXPECT_EQ(left.key.keysym.unicode, 'q');
}

namespace {

// A text object that refuses digits, declared in the documented form (and,
// like Shouting in the editor's tests, without `override`).
class NoDigits : public dux_TextSurface {
  public:
    using dux_TextSurface::dux_TextSurface;
    // Only key-down digits are refused; every other event, key-up digits included, goes to the
    // base class.
    bool feedEvent(SDL_Event *event) {
        const Uint16 ch = event->key.keysym.unicode;
        if (event->type == SDL_KEYDOWN && ch >= '0' && ch <= '9')
            return false;
        return dux_TextSurface::feedEvent(event);
    }
};

} // namespace

TEST_F(StringInput, TheLoopFeedsEventsThroughTheOverride) {
    NoDigits text(screen(), "", 0, 0);
    text.setBitmapFont(font.get());
    pushTyped("a1b2");
    pushKey(SDLK_RETURN);
    // The loop returns the text's length; "ab" comes only from the override refusing '1' and '2'.
    EXPECT_EQ(dux_EditLoop(&text, 0), 2);
    EXPECT_EQ(text.toBytes(false), "ab");
}

namespace {

// One prompt form run on a buffer of `len` characters at the start of
// eight, all 'z' before; hands back the result and all eight, widened.
using Form = std::function<int(std::vector<Uint16> &codes, int len)>;

// Wraps a prompt call as a Form: the call gets a fresh buffer of eight 'z' and the len, and all
// eight characters are copied out once it returns.
template <class Char, class Call> Form form(Call call) {
    return [call](std::vector<Uint16> &codes, int len) {
        Char buffer[8] = {'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z'};
        const int result = call(buffer, len);
        codes.clear();
        for (const Char ch : buffer)
            codes.push_back(static_cast<std::make_unsigned_t<Char>>(ch));
        return result;
    };
}

struct NamedForm {
    const char *name;
    Form run;
    // True for the char forms, whose buffer cannot hold codes above 255.
    bool bytes;
};

// All four forms, at (3, 4) on the screen; the TrueType ones with the
// pixel-value colours of their second overload where there is one.
std::vector<NamedForm> everyForm(SDL_Surface *target, dux_BitmapFont *font,
                                 dux_OutlineFont *sans) {
    // The forms hold copies of the pointers, so the screen and fonts must outlive every use of
    // them.
    return {
        {"bitmap bytes", form<char>([=](char *b, int len) {
             return dux_PromptBitmap(target, font, b, 0, 0, len, 3, 4);
         }),
         true},
        {"bitmap wide", form<Uint16>([=](Uint16 *b, int len) {
             return dux_PromptBitmapWide(target, font, b, 0, 0, len, 3, 4);
         }),
         false},
        {"TrueType bytes", form<char>([=](char *b, int len) {
             return dux_PromptOutline(target, sans, b, 0, 0, len, 3, 20, 255, 255, 255, 0, 0, 0,
                                      255);
         }),
         true},
        {"TrueType wide", form<Uint16>([=](Uint16 *b, int len) {
             return dux_PromptOutlineWide(target, sans, b, 0, 0, len, 3, 20, 0xFFFFu, 0u, 255);
         }),
         false},
    };
}

} // namespace

TEST_F(StringInput, EveryFormTypesNoMoreThanTheBufferHolds) {
    outline::FontPtr sans = outline::open(outline::kSans, 12);
    ASSERT_TRUE(sans);
    for (const NamedForm &f : everyForm(screen(), font.get(), sans.get()))
        for (const int len : {1, 2}) {
            SCOPED_TRACE(testing::Message() << f.name << ", len " << len);
            drainEvents();
            // Five characters are offered, more than either length can hold.
            pushTyped("hello");
            pushKey(SDLK_RETURN);
            std::vector<Uint16> codes;
            // len 1 leaves room only for the terminator, giving 0; len 2 takes 'h' and gives 1;
            // the 'z' past len stay in both.
            EXPECT_EQ(f.run(codes, len), len - 1);
            const std::vector<Uint16> one{0, 'z', 'z', 'z', 'z', 'z', 'z', 'z'};
            const std::vector<Uint16> two{'h', 0, 'z', 'z', 'z', 'z', 'z', 'z'};
            EXPECT_EQ(codes, len == 1 ? one : two);
        }
}

// A byte buffer cannot store a code above 255: such a key types nothing,
// where storing its low byte would put a zero inside the text (U+0100) or
// another letter (U+0141 as 'A'). A wide buffer takes them all.
TEST_F(StringInput, ByteFormsTypeOnlyWhatABytesStores) {
    outline::FontPtr sans = outline::open(outline::kSans, 12);
    ASSERT_TRUE(sans);
    const Uint16 keys[] = {'p', 'a', 's', 0x100, 's', 0x141};
    for (const NamedForm &f : everyForm(screen(), font.get(), sans.get())) {
        SCOPED_TRACE(f.name);
        drainEvents();
        SDL_FillRect(screen(), nullptr, kPaper);
        for (const Uint16 ch : keys)
            pushKey(SDLK_UNKNOWN, ch);
        pushKey(SDLK_RETURN);
        std::vector<Uint16> codes;
        if (f.bytes) {
            // 0x100 and 0x141 type nothing, so "pass" remains, with zeros after it.
            EXPECT_EQ(f.run(codes, 8), 4);
            EXPECT_EQ(codes, (std::vector<Uint16>{'p', 'a', 's', 's', 0, 0, 0, 0}));
        } else {
            EXPECT_EQ(f.run(codes, 8), 6);
            EXPECT_EQ(codes, (std::vector<Uint16>{'p', 'a', 's', 0x100, 's', 0x141, 0, 0}));
        }
        // Only the bitmap byte form's drawing is compared; the other forms are checked through
        // their buffers alone.
        if (std::string(f.name) == "bitmap bytes") { // the screen agrees
            EXPECT_TRUE(sameSurface(screen(), paperWith("pass", 3, 4)));
        }
    }
}

// Nothing to show the text on: refused before any event is read, any
// setting or the buffer touched.
TEST_F(StringInput, NoTextObjectOrNoScreenIsRefused) {
    outline::FontPtr sans = outline::open(outline::kSans, 12);
    ASSERT_TRUE(sans);
    // A text object whose target surface is null.
    dux_TextSurface nowhere(nullptr, "ab", 0, 0);
    nowhere.setBitmapFont(font.get());
    struct Case {
        const char *name;
        std::function<int()> run;
        const char *error;
    };
    char bytes[4] = "abc";
    Uint16 wide[4] = {'a', 'b', 'c', 0};
    const Case cases[] = {
        {"null object", [] { return dux_EditLoop(nullptr, 0); }, "DUX - No text object"},
        {"object without a target", [&] { return dux_EditLoop(&nowhere, 0); },
         "DUX - Null surface"},
        {"bitmap bytes",
         [&] { return dux_PromptBitmap(nullptr, font.get(), bytes, 0, 0, 4, 0, 0); },
         "DUX - Null surface"},
        {"bitmap wide",
         [&] { return dux_PromptBitmapWide(nullptr, font.get(), wide, 0, 0, 4, 0, 0); },
         "DUX - Null surface"},
        {"TrueType bytes, components",
         [&] {
             return dux_PromptOutline(nullptr, sans.get(), bytes, 0, 0, 4, 0, 20, 255, 255, 255, 0,
                                      0, 0, 255);
         },
         "DUX - Null surface"},
        {"TrueType bytes, pixel values",
         [&] {
             return dux_PromptOutline(nullptr, sans.get(), bytes, 0, 0, 4, 0, 20, 0xFFFFu, 0u,
                                      255);
         },
         "DUX - Null surface"},
        {"TrueType wide, components",
         [&] {
             return dux_PromptOutlineWide(nullptr, sans.get(), wide, 0, 0, 4, 0, 20, 255, 255, 255,
                                          0, 0, 0, 255);
         },
         "DUX - Null surface"},
        {"TrueType wide, pixel values",
         [&] {
             return dux_PromptOutlineWide(nullptr, sans.get(), wide, 0, 0, 4, 0, 20, 0xFFFFu, 0u,
                                          255);
         },
         "DUX - Null surface"},
    };
    pushTyped("q"); // must still be waiting afterwards
    const std::vector<Uint8> picture = snapshot(screen());
    const Settings before = Settings::now();
    // Each case must be refused with DUX_INPUT_NO_TEXT and its own message, set by that call.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SDL_SetError("untouched");
        EXPECT_EQ(c.run(), DUX_INPUT_NO_TEXT);
        EXPECT_STREQ(SDL_GetError(), c.error);
    }
    EXPECT_STREQ(bytes, "abc");
    EXPECT_EQ(std::vector<Uint16>(wide, wide + 4), (std::vector<Uint16>{'a', 'b', 'c', 0}));
    EXPECT_TRUE(sameSurface(screen(), picture));
    EXPECT_EQ(Settings::now(), before);
    SDL_Event left;
    ASSERT_EQ(SDL_PollEvent(&left), 1);
    EXPECT_EQ(left.key.keysym.unicode, 'q');
}

TEST_F(StringInput, NoRedrawWithABackgroundCopyLeavesTheScreenAsItWas) {
    const std::vector<Uint8> picture = snapshot(screen());
    pushTyped("ab");
    pushKey(SDLK_RETURN);
    // Left uninitialised: with 0 after the flags, its old contents are not kept.
    char buffer[4];
    // DUX_INPUT_NO_REDRAW still returns the typed text, yet the final screen must equal the
    // picture taken before.
    EXPECT_EQ(dux_PromptBitmap(screen(), font.get(), buffer, DUX_INPUT_NO_REDRAW, 0, 4, 3, 3), 2);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_TRUE(sameSurface(screen(), picture));
}

// Without a background copy a TrueType text is erased with its background
// colour between edits, and at the end drawn without the cursor over what
// is there, not erased first. Its baseline is at y: y = ascent puts its top
// at row 0.
TEST_F(StringInput, TrueTypeErasesWithItsBackgroundColourAndRedrawsOverTheLastImage) {
    outline::FontPtr sans = outline::open(outline::kSans, 14);
    ASSERT_TRUE(sans);
    const Sint16 ascent = static_cast<Sint16>(dux_OutlineAscent(sans.get()));

    SurfacePtr expected(dux_DuplicateSurface(screen()));
    // The expected image repeats the prompt's steps on a copy of the screen: draw with the cursor,
    // erase that rectangle in the background colour (0, 0, 90), type 'i', draw again, then draw
    // once more without the cursor on top.
    dux_text model;
    model.setOutlineFont(sans.get(), 255, 255, 0, 0, 0, 90);
    model.setCursorVisible(true);
    const SDL_Rect first = model.paintTextAt(expected.get(), 7, 0);
    SDL_Rect erased = first;
    // SDL_FillRect can change the rectangle it is given, so it gets a copy.
    SDL_FillRect(expected.get(), &erased, SDL_MapRGB(expected->format, 0, 0, 90));
    model.typeChar('i');
    model.paintTextAt(expected.get(), 7, 0);
    model.setCursorVisible(false);
    model.paintTextAt(expected.get(), 7, 0);

    pushTyped("i");
    pushKey(SDLK_RETURN);
    char buffer[4];
    EXPECT_EQ(dux_PromptOutline(screen(), sans.get(), buffer, 0, 0, 4, 7, ascent, 255, 255, 0, 0,
                                0, 90, 255),
              1);
    EXPECT_STREQ(buffer, "i");
    EXPECT_TRUE(sameSurface(screen(), expected.get()));
}

TEST_F(StringInput, EventsThatChangeNothingCauseNoRedraw) {
    // Each run starts from a clean screen and recorder, pushes the given events and a Return, and
    // returns the final picture with the updated rectangles.
    auto run = [&](const std::function<void()> &events) {
        drainEvents();
        SDL_FillRect(screen(), nullptr, kPaper);
        recorder().clear();
        events();
        pushKey(SDLK_RETURN);
        char buffer[4];
        EXPECT_EQ(dux_PromptBitmap(screen(), font.get(), buffer, 0, 0, 4, 2, 2), 0);
        return std::make_pair(snapshot(screen()), updatedRects());
    };
    // The reference run: Return alone, with an empty buffer and result 0.
    const auto quiet = run([] {});
    const auto busy = run([] {
        push(keyEvent(SDL_KEYUP, SDLK_a, 'a'));
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        push(motion);
        pushKey(SDLK_F1);        // no character
        pushKey(SDLK_LEFT);      // refused at the start
        pushKey(SDLK_BACKSPACE); // nothing to erase
    });
    // The busy run must leave the same picture and the same updates as the quiet one.
    EXPECT_EQ(busy.first, quiet.first);
    EXPECT_EQ(busy.second, quiet.second);
}

TEST_F(StringInput, AnExceptionLeavesTheSettingsAsTheCallerHadThem) {
    bool thrown = false, finished = false;
    // Each pass hands a growing count to FailAllocation; passing stops at the first prompt that
    // finishes with 2, or after count 199.
    for (long nth = 1; !finished && nth < 200; ++nth) {
        drainEvents();
        // Key repeat is left at 500/80 by design, whether or not the loop
        // was reached before the failure; starting there keeps this about
        // what is put back.
        SDL_EnableKeyRepeat(500, 80);
        pushTyped("ab");
        pushKey(SDLK_RETURN);
        // Taken after the events are pushed, matching what the prompt sees on entry.
        const Settings before = Settings::now();
        char buffer[8];
        try {
            FailAllocation fail(nth);
            finished = dux_PromptBitmap(screen(), font.get(), buffer, 0, 0, 8, 0, 0) == 2;
        } catch (const std::bad_alloc &) {
            thrown = true;
        }
        // Checked on every pass, whether it threw or finished.
        EXPECT_EQ(Settings::now(), before) << "allocation " << nth;
    }
    // At least one pass must throw and a later one must finish, so that both paths were exercised.
    EXPECT_TRUE(thrown);
    EXPECT_TRUE(finished);
}
