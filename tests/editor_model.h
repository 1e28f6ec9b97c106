/*
 * A plain model of the text editor, for the random tests and the fuzz target:
 * the text as a string, the cursor as an index into it, the limit and the
 * dirty mark. Every operation is written the obvious way on the string, so
 * that the editor's list surgery can be held against it after each step.
 *
 * Steps are drawn from a Chooser, anything with `unsigned pick(unsigned n)`
 * returning 0 to n - 1: a random engine in the unit test, the fuzzer's bytes
 * in the fuzz target.
 */
#ifndef DUX_TESTS_EDITOR_MODEL_H
#define DUX_TESTS_EDITOR_MODEL_H

#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dux.h"

namespace editor_model {

struct Model {
    std::u16string text;
    std::size_t cursor = 0; // characters before the cursor
    Uint32 limit = 0;
    bool dirty = false;

    bool type(char16_t ch) {
        if (limit != 0 && text.size() >= limit)
            return false;
        text.insert(cursor++, 1, ch);
        return dirty = true;
    }
    bool eraseBefore() {
        if (cursor == 0)
            return false;
        text.erase(--cursor, 1);
        return dirty = true;
    }
    bool eraseAfter() {
        if (cursor == text.size())
            return false;
        text.erase(cursor, 1);
        return dirty = true;
    }
    bool moveTo(std::size_t place) {
        if (place == cursor)
            return false;
        cursor = place;
        return dirty = true;
    }
    void wipe() {
        if (text.empty())
            return;
        text.clear();
        cursor = 0;
        dirty = true;
    }
    void assign(const std::u16string &source) {
        wipe();
        for (char16_t ch : source)
            type(ch);
    }

    // Exchanges places i and j of the text with the cursor standing in it as
    // one more place (index `cursor`).
    void exchange(std::size_t i, std::size_t j) {
        constexpr int kCursor = -1;
        std::vector<int> places(text.begin(), text.end());
        places.insert(places.begin() + static_cast<std::ptrdiff_t>(cursor), kCursor);
        std::swap(places[i], places[j]);
        text.clear();
        for (std::size_t k = 0; k < places.size(); ++k) {
            if (places[k] == kCursor)
                cursor = k;
            else
                text.push_back(static_cast<char16_t>(places[k]));
        }
        dirty = true;
    }

    bool feed(const SDL_Event &event) {
        if (event.type != SDL_KEYDOWN)
            return false;
        switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            return eraseBefore();
        case SDLK_DELETE:
            return eraseAfter();
        case SDLK_LEFT:
            return cursor > 0 && moveTo(cursor - 1);
        case SDLK_RIGHT:
            return cursor < text.size() && moveTo(cursor + 1);
        case SDLK_HOME:
            return moveTo(0);
        case SDLK_END:
            return moveTo(text.size());
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return false;
        default:
            return event.key.keysym.unicode != 0 && type(event.key.keysym.unicode);
        }
    }
};

// The node at place `index` of the list, the cursor node counted.
inline dux_TextNode *nodeAt(const dux_TextEditor &editor, std::size_t index) {
    dux_TextNode *node = editor.first;
    while (index-- > 0)
        node = node->next;
    return node;
}

// Empty when the editor's list is well formed and holds the model's text,
// cursor, limit and dirty mark; otherwise what differs.
inline std::string mismatch(const dux_TextEditor &editor, const Model &model) {
    std::ostringstream out;
    if (!editor.first || !editor.last || !editor.cursor)
        return "null end or cursor";
    if (editor.first->previous || editor.last->next)
        return "an end node has a neighbour beyond it";
    std::u16string text;
    std::size_t cursor_at = 0, cursors = 0, nodes = 0;
    const dux_TextNode *before = nullptr;
    for (const dux_TextNode *node = editor.first; node; node = node->next) {
        if (node->previous != before)
            return "previous link does not mirror next";
        if (++nodes > model.text.size() + 1)
            return "more nodes than the model has places";
        if (node == editor.cursor) {
            ++cursors;
            cursor_at = text.size();
            if (node->character != editor.cursor_glyph)
                return "cursor node lost its glyph";
        } else {
            text.push_back(static_cast<char16_t>(node->character));
        }
        before = node;
    }
    if (before != editor.last)
        return "last is not the end of the list";
    if (cursors != 1)
        return "cursor node not in the list";
    if (editor.char_count != text.size() || editor.charCount() != text.size())
        return "char_count does not count the character nodes";
    if (text != model.text)
        out << "text differs (" << text.size() << " vs " << model.text.size() << " chars); ";
    if (cursor_at != model.cursor)
        out << "cursor at " << cursor_at << ", model " << model.cursor << "; ";
    if (editor.char_limit != model.limit)
        out << "limit " << editor.char_limit << ", model " << model.limit << "; ";
    if (editor.dirty != model.dirty)
        out << "dirty " << editor.dirty << ", model " << model.dirty << "; ";

    std::u16string shown = model.text;
    shown.insert(model.cursor, 1, static_cast<char16_t>(editor.cursor_glyph));
    for (const bool with_cursor : {false, true}) {
        const std::u16string &want = with_cursor ? shown : model.text;
        const std::unique_ptr<Uint16[]> wide(editor.toWide(with_cursor));
        const std::size_t units = text.size() + (with_cursor ? 2 : 1); // as allocated
        if (std::u16string(reinterpret_cast<const char16_t *>(wide.get()), units) != want + u'\0')
            out << "toWide(" << with_cursor << ") differs; ";
        std::string bytes;
        for (const char16_t ch : want)
            bytes.push_back(static_cast<char>(ch & 0xFF));
        if (editor.toBytes(with_cursor) != bytes)
            out << "toBytes(" << with_cursor << ") differs; ";
    }
    return out.str();
}

// ---- Random steps --------------------------------------------------------------

constexpr Uint16 kCharacters[] = {'a', 'b', 'z', ' ', '|',    0,     8,
                                  13,  127, 233, 255, 0x263A, 0xFFFF};
constexpr SDLKey kKeys[] = {SDLK_BACKSPACE, SDLK_DELETE, SDLK_LEFT,     SDLK_RIGHT, SDLK_HOME,
                            SDLK_END,       SDLK_RETURN, SDLK_KP_ENTER, SDLK_UP,    SDLK_ESCAPE,
                            SDLK_a,         SDLK_SPACE,  SDLK_F1};
constexpr Uint8 kOtherEvents[] = {SDL_KEYUP, SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION, SDL_QUIT};

template <class Chooser> Uint16 pickCharacter(Chooser &choose) {
    constexpr unsigned kFixed = sizeof kCharacters / sizeof kCharacters[0];
    const unsigned k = choose.pick(kFixed + 1);
    return k < kFixed ? kCharacters[k] : static_cast<Uint16>(choose.pick(0x10000));
}

template <class Chooser> SDL_Event pickEvent(Chooser &choose) {
    SDL_Event event{};
    constexpr unsigned kOthers = sizeof kOtherEvents / sizeof kOtherEvents[0];
    const unsigned kind = choose.pick(8);
    event.type = kind < kOthers ? kOtherEvents[kind] : Uint8{SDL_KEYDOWN};
    event.key.keysym.sym = kKeys[choose.pick(sizeof kKeys / sizeof kKeys[0])];
    event.key.keysym.mod = static_cast<SDLMod>(choose.pick(2) ? KMOD_LSHIFT : KMOD_NONE);
    event.key.keysym.unicode = pickCharacter(choose);
    return event;
}

template <class Chooser> std::u16string pickText(Chooser &choose) {
    std::u16string text(choose.pick(12), u'x');
    for (char16_t &ch : text)
        ch = static_cast<char16_t>(pickCharacter(choose));
    return text;
}

// One step on both the editor and the model: mostly key events, sometimes a
// direct operation. Returns what differs afterwards, empty when nothing does;
// `done` names the step for the message.
template <class Chooser>
std::string step(dux_TextEditor &editor, Model &model, Chooser &choose, std::string &done) {
    std::ostringstream result;
    switch (choose.pick(24)) {
    case 0: {
        const Uint32 limit = choose.pick(2) ? 0 : choose.pick(8);
        editor.setCharLimit(limit);
        model.limit = limit;
        done = "setCharLimit";
        break;
    }
    case 1:
        editor.wipe();
        model.wipe();
        done = "wipe";
        break;
    case 2: {
        std::u16string text = pickText(choose);
        std::string bytes;
        for (char16_t &ch : text) {
            ch &= 0xFF;
            bytes.push_back(static_cast<char>(ch));
        }
        editor.assignBytes(bytes);
        model.assign(text);
        done = "assignBytes";
        break;
    }
    case 3: {
        std::u16string text = pickText(choose);
        text = text.substr(0, text.find(u'\0'));
        editor.assignWide(reinterpret_cast<const Uint16 *>(text.c_str()));
        model.assign(text);
        done = "assignWide";
        break;
    }
    case 4: {
        const unsigned places = static_cast<unsigned>(model.text.size()) + 1;
        const unsigned i = choose.pick(places), j = choose.pick(places);
        const bool changed = editor.exchangeNodes(nodeAt(editor, i), nodeAt(editor, j));
        if (i != j)
            model.exchange(i, j);
        if (changed != (i != j))
            result << "exchangeNodes said " << changed << "; ";
        done = "exchangeNodes";
        break;
    }
    case 5:
        editor.dirty = model.dirty = false;
        done = "clear dirty";
        break;
    default: {
        const SDL_Event event = pickEvent(choose);
        const bool expected = model.feed(event);
        if (editor.feedEvent(&event) != expected)
            result << "feedEvent said " << !expected << "; ";
        done = "event type " + std::to_string(event.type) + " sym " +
               std::to_string(event.key.keysym.sym) + " unicode " +
               std::to_string(event.key.keysym.unicode);
    }
    }
    result << mismatch(editor, model);
    return result.str();
}

} // namespace editor_model

#endif
