/*
 * The text editor: one line of 16-bit characters as a doubly linked list, in
 * which the cursor is a node like any other.
 *
 * Keeping the cursor in the list makes every edit a local relinking: typing
 * links a new node just before the cursor node, Backspace and Delete unlink
 * its neighbours, and moving the cursor moves its node. Nothing ever shifts
 * characters in memory, and the text read "with the cursor" is a plain walk
 * from first to last. The price is that the cursor's index is not known
 * without walking, which nobody here needs.
 *
 * Invariants, kept by every operation and on every way out of it, exceptions
 * included:
 *   - the list holds exactly one cursor node, so first, last and cursor are
 *     never null, and char_count + 1 nodes in all;
 *   - first has no previous node, last has no next node, and each node's
 *     next and previous links mirror each other.
 * Allocation comes before any relinking wherever a node is made, so a
 * std::bad_alloc leaves the old list intact.
 */
#include <cstdarg>
#include <utility>

#include "dux.h"
#include "surface/short_text.h"

namespace {

constexpr Uint16 kDefaultCursorGlyph = '|';

dux_TextNode *make_node(Uint16 ch) { return new dux_TextNode{ch, nullptr, nullptr}; }

void free_chain(dux_TextNode *node) {
    while (node) {
        dux_TextNode *next = node->next;
        delete node;
        node = next;
    }
}

} // namespace

dux_TextEditor::dux_TextEditor()
    : first(nullptr), last(nullptr), cursor(nullptr), cursor_glyph(kDefaultCursorGlyph),
      char_count(0), char_limit(0), dirty(false) {
    cursor = first = last = make_node(cursor_glyph);
}

dux_TextEditor::~dux_TextEditor() { free_chain(first); }

// ---- Relinking -----------------------------------------------------------------

namespace {

// Points a node's neighbours (or the editor's ends) back at it, once the
// node's own links are set.
void repair_neighbours(dux_TextEditor &editor, dux_TextNode *node) {
    if (node->previous)
        node->previous->next = node;
    else
        editor.first = node;
    if (node->next)
        node->next->previous = node;
    else
        editor.last = node;
}

// Takes `node` out of the list, joining its neighbours; its own links are left
// for the caller to overwrite or to free with the node.
void unlink(dux_TextEditor &editor, dux_TextNode *node) {
    if (node->previous)
        node->previous->next = node->next;
    else
        editor.first = node->next;
    if (node->next)
        node->next->previous = node->previous;
    else
        editor.last = node->previous;
}

// The edits' common tails: each sets `dirty` and returns true for the edit to
// hand on; erasing a missing neighbour (null) is refused instead.
bool erase_node(dux_TextEditor &editor, dux_TextNode *gone) {
    if (!gone)
        return false;
    unlink(editor, gone);
    delete gone;
    --editor.char_count;
    return editor.dirty = true;
}

bool cursor_to_end(dux_TextEditor &editor, bool to_front) {
    dux_TextNode *cursor = editor.cursor;
    unlink(editor, cursor);
    cursor->previous = to_front ? nullptr : editor.last;
    cursor->next = to_front ? editor.first : nullptr;
    repair_neighbours(editor, cursor);
    return editor.dirty = true;
}

} // namespace

bool dux_TextEditor::typeChar(Uint16 ch) {
    if (char_limit != 0 && char_count >= char_limit)
        return false;
    dux_TextNode *node = make_node(ch);
    node->previous = cursor->previous;
    node->next = cursor;
    repair_neighbours(*this, node);
    ++char_count;
    dirty = true;
    return true;
}

bool dux_TextEditor::eraseBefore() { return erase_node(*this, cursor->previous); }

bool dux_TextEditor::eraseAfter() { return erase_node(*this, cursor->next); }

bool dux_TextEditor::stepBack() { return exchangeNodes(cursor, cursor->previous); }

bool dux_TextEditor::stepForward() { return exchangeNodes(cursor, cursor->next); }

/*
 * Exchanging two nodes: each takes the other's links, and then every
 * neighbour is pointed back at its new node. When the nodes are adjacent,
 * say  p a b n,  plainly swapping links would make a and b point at
 * themselves, so that layout is written out as  p b a n  first; after that
 * the same repair serves both layouts (b before a is turned into a before b
 * by swapping the names).
 */
bool dux_TextEditor::exchangeNodes(dux_TextNode *a, dux_TextNode *b) {
    if (!a || !b || a == b)
        return false;
    if (b->next == a)
        std::swap(a, b);
    if (a->next == b) {
        dux_TextNode *before = a->previous;
        dux_TextNode *after = b->next;
        b->previous = before;
        b->next = a;
        a->previous = b;
        a->next = after;
    } else {
        std::swap(a->previous, b->previous);
        std::swap(a->next, b->next);
    }
    repair_neighbours(*this, a);
    repair_neighbours(*this, b);
    dirty = true;
    return true;
}

bool dux_TextEditor::jumpHome() { return cursor->previous && cursor_to_end(*this, true); }

bool dux_TextEditor::jumpEnd() { return cursor->next && cursor_to_end(*this, false); }

// ---- Whole-text operations -----------------------------------------------------

// The new cursor node is made before the old list is freed, so that a failed
// allocation leaves the old text in place rather than an editor without nodes.
void dux_TextEditor::wipe() {
    if (char_count == 0)
        return;
    dux_TextNode *fresh = make_node(cursor_glyph);
    free_chain(first);
    cursor = first = last = fresh;
    char_count = 0;
    dirty = true;
}

void dux_TextEditor::assignBytes(const std::string &bytes) {
    wipe();
    for (const char byte : bytes)
        typeChar(static_cast<unsigned char>(byte));
}

void dux_TextEditor::assignWide(const Uint16 *text) {
    if (!text)
        return;
    wipe();
    for (; *text; ++text)
        typeChar(*text);
}

void dux_TextEditor::assignFormatted(const char *format, ...) {
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    const dux::detail::ShortText composed = dux::detail::compose_short_text(format, args);
    va_end(args);
    assignBytes(composed.text);
}

std::string dux_TextEditor::toBytes(bool with_cursor) const {
    std::string bytes;
    bytes.reserve(char_count + 1);
    for (const dux_TextNode *node = first; node; node = node->next)
        if (node != cursor || with_cursor)
            bytes.push_back(static_cast<char>(node->character & 0xFF));
    return bytes;
}

Uint16 *dux_TextEditor::toWide(bool with_cursor) const {
    Uint16 *text = new Uint16[std::size_t{char_count} + (with_cursor ? 2 : 1)];
    Uint16 *out = text;
    for (const dux_TextNode *node = first; node; node = node->next)
        if (node != cursor || with_cursor)
            *out++ = node->character;
    *out = 0;
    return text;
}

// ---- Keys ----------------------------------------------------------------------

// Return and keypad Enter belong to whoever runs the input loop; they are
// listed so that they never type their control character.
bool dux_TextEditor::feedEvent(SDL_Event *event) {
    if (!event || event->type != SDL_KEYDOWN)
        return false;
    switch (event->key.keysym.sym) {
    case SDLK_BACKSPACE:
        return eraseBefore();
    case SDLK_DELETE:
        return eraseAfter();
    case SDLK_LEFT:
        return stepBack();
    case SDLK_RIGHT:
        return stepForward();
    case SDLK_HOME:
        return jumpHome();
    case SDLK_END:
        return jumpEnd();
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return false;
    default: {
        const Uint16 ch = event->key.keysym.unicode;
        return ch != 0 && typeChar(ch);
    }
    }
}

// Overrides take a writable event, as SDL hands it out; a read-only one is
// passed on as a copy, so that whatever an override does to it stays there.
// A null event is answered here, so that no override has to.
bool dux_TextEditor::feedEvent(const SDL_Event *event) {
    if (!event)
        return false;
    SDL_Event copy = *event;
    return feedEvent(&copy);
}

bool dux_TextEditor::feedEvent(std::nullptr_t) { return false; }

void dux_TextEditor::setCharLimit(Uint32 limit) { char_limit = limit; }

Uint32 dux_TextEditor::charCount() const { return char_count; }
