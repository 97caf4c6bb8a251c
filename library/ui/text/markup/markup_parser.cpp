/*
 * Parses by recursive descent: a loop collects text bytes and, at each "<", hands over to a method
 * for that kind of markup. New nodes are hung under the current element, which a start tag moves
 * down and an end tag moves back up. Text, names and quoted values share one buffer, so pending
 * text must become a node before a tag is read, and the buffer must be emptied before text
 * resumes. Nodes are linked into the tree as soon as they exist, which is why a failed parse can
 * still hand over what it built.
 */
#include "ui/text/markup/markup_parser.h"

#include "ui/text/markup/markup_tables.h"

#include <strings.h>

#include <array>
#include <memory>
#include <new>

namespace {

// Indexed by hsyntax_error, so the order must follow that enum.
constexpr std::array<const char*, HSYNTAX_COUNT> kSyntaxMessages{
    "unexpected end of file",     "unknown tag name",       "bad tag syntax",
    "invalid scope closure",      "unknown attribute name", "bad attribute syntax",
    "unsupported sgml construct", "bad declaration syntax", "unknown declaration name",
    "bad document type name",     "bad processing syntax",  "bad processing name",
    "invalid child of parent",    "nesting too deep",
};

struct BufferDeleter {
    void operator()(iobuf* buffer) const { iobuf_delete(buffer); }
};

struct TreeDeleter {
    void operator()(hnode* root) const { hnode_delete(root); }
};

// What the reader returns at the end of the input or after a read error.
constexpr int kEnd = -1;

bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isLetter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Digits and punctuation count only after the first character; callers check that with isLetter
// before reading a name.
bool isNameChar(int c) {
    return isLetter(c) || (c >= '0' && c <= '9') || c == ':' || c == '_' || c == '-' || c == '.';
}

} // namespace

// The buffer lives here and not in Parse, so the room it has grown to serves the next parse too.
struct hparse {
    std::unique_ptr<iobuf, BufferDeleter> buffer;
};

namespace {

// One parse: the reader's position and the tree being built. Every step returns false once the parse
// has failed, after telling the context why.
class Parse {
public:
    Parse(iobuf* buffer, ioctx* context) : _buffer(buffer), _io(context) {}

    bool run();
    hnode* release() { return _root.release(); }

private:
    int get();
    void stepBack(int c);
    int skipSpaces(int c);

    bool syntax(int error);
    bool exhausted();
    // The input ended, or could not be read, where more was needed.
    bool ended();
    // For a byte that does not fit: an input that stopped is reported as such, and only a real
    // byte gets the given error.
    bool endedOr(int c, int error) { return c == kEnd ? ended() : syntax(error); }

    bool put(int c);
    bool appendText(int c);
    bool flushText();
    bool readName(int first, bool warn);
    bool readQuoted(int quote);
    bool link(hnode* parent, hnode* child);

    bool tag();
    bool startTag(int first);
    bool attribute(hnode* node, int first);
    bool endTag();
    bool comment();
    bool declaration(int first);
    bool identifier(hnode* declaration, int first);
    bool processing();

    iobuf* _buffer;
    ioctx* _io;
    std::unique_ptr<hnode, TreeDeleter> _root;
    hnode* _current = nullptr;
    int _depth = 0;
    bool _readFailed = false;
    // Where the next byte stands, where the last one read stood, and the one before it, to which a step
    // back returns.
    int _line = 1;
    int _column = 1;
    int _lastLine = 1;
    int _lastColumn = 1;
    int _earlierLine = 1;
    int _earlierColumn = 1;
    // Where the text in the buffer and the tag being read began.
    int _textLine = 0;
    int _textColumn = 0;
    int _tagLine = 0;
    int _tagColumn = 0;
};

// A read error is remembered, and the callback is not asked again after it. The end of the input
// is not remembered, so a further call asks once more. Neither moves the position, which leaves
// errors pointing at the last byte read.
int Parse::get() {
    if (_readFailed) {
        return kEnd;
    }
    unsigned char c = 0;
    const int result = _io->get_char(&c, _io->user, _io);
    if (result != 1) {
        _readFailed = result < 0;
        return kEnd;
    }
    // Shift the history before moving on. After a newline at 1:5, the last position is 1:5 and the
    // next is 2:1; stepping back restores 1:5 as the next, which could not be worked out from 2:1
    // alone.
    _earlierLine = _lastLine;
    _earlierColumn = _lastColumn;
    _lastLine = _line;
    _lastColumn = _column;
    if (c == '\n') {
        ++_line;
        _column = 1;
    } else {
        ++_column;
    }
    return c;
}

// Undoes one get(). The end marker took no byte from the input, so it must not move the input
// back. The earlier position is not restored, so a second step in a row would leave a wrong last
// position.
void Parse::stepBack(int c) {
    if (c != kEnd) {
        _io->step_back(_io->user);
        _line = _lastLine;
        _column = _lastColumn;
        _lastLine = _earlierLine;
        _lastColumn = _earlierColumn;
    }
}

int Parse::skipSpaces(int c) {
    while (isSpace(c)) {
        c = get();
    }
    return c;
}

// Reports the place of the last byte read and not stepped back. For an unknown tag in "<foo>" at
// 1:1, the ">" has been returned, so the error stands at 1:4, the end of the name.
bool Parse::syntax(int error) {
    if (_io->on_syntax_error != nullptr) {
        _io->on_syntax_error(kSyntaxMessages[error], _lastLine, _lastColumn, _io->user);
    }
    return false;
}

bool Parse::exhausted() {
    if (_io->on_error != nullptr) {
        _io->on_error("memory exhausted", _io->user);
    }
    return false;
}

// Tells the two causes of kEnd apart: a plain end is a syntax error with a position, a failed read
// goes to on_error.
bool Parse::ended() {
    if (!_readFailed) {
        return syntax(HSYNTAX_END_OF_FILE);
    }
    if (_io->on_error != nullptr) {
        _io->on_error("read error", _io->user);
    }
    return false;
}

bool Parse::put(int c) {
    return iobuf_putc(_buffer, static_cast<char>(c)) == 1 || exhausted();
}

bool Parse::appendText(int c) {
    // An empty buffer means this byte starts a new text, so its position becomes the node's.
    if (iobuf_length(_buffer) == 0) {
        _textLine = _lastLine;
        _textColumn = _lastColumn;
    }
    const char* text = nullptr;
    std::size_t length = 0;
    if (_io->translate != nullptr &&
        _io->translate(static_cast<unsigned char>(c), &text, &length, _io->user)) {
        // A translation with a null text drops the byte.
        return text == nullptr || iobuf_puts(_buffer, text, length) == 1 || exhausted();
    }
    return put(c);
}

// Turns the collected text into a node under the current element. An empty buffer makes no node,
// so adjacent tags have no empty text between them.
bool Parse::flushText() {
    if (iobuf_length(_buffer) == 0) {
        return true;
    }
    hnode* text = hnode_alloc_chars(iobuf_text(_buffer), iobuf_length(_buffer), _textLine, _textColumn);
    iobuf_reset(_buffer);
    return link(_current, text);
}

// Reads a name that starts with `first` into the buffer.
bool Parse::readName(int first, bool warn) {
    // The caller must have read `first` last, since its position is taken as that of the name. The
    // name stays in the buffer, zero-terminated, for the lookup that follows.
    iobuf_reset(_buffer);
    const int line = _lastLine;
    const int column = _lastColumn;
    bool small = false;
    int c = first;
    while (isNameChar(c)) {
        small = small || (c >= 'a' && c <= 'z');
        if (!put(c)) {
            return false;
        }
        c = get();
    }
    // The byte that ended the name belongs to the caller, which checks it for a space, "=" or ">".
    stepBack(c);
    // One remark per name, however many small letters it has, placed at its first character. A
    // zero answer ends the parse without a further error call.
    if (warn && small && _io->on_warning != nullptr &&
        _io->on_warning("uppercase suggested", line, column, _io->user) == 0) {
        return false;
    }
    return true;
}

// Reads the text up to the closing `quote` into the buffer.
bool Parse::readQuoted(int quote) {
    // Bytes are kept as they are: newlines and the other kind of quote are part of the value, and
    // translate is not applied.
    iobuf_reset(_buffer);
    for (int c = get(); c != quote; c = get()) {
        if (c == kEnd) {
            return ended();
        }
        if (!put(c)) {
            return false;
        }
    }
    return true;
}

// Takes ownership of `child`; null stands for memory that ran out.
bool Parse::link(hnode* parent, hnode* child) {
    if (child == nullptr) {
        return exhausted();
    }
    hnode_addchild(parent, child);
    return true;
}

bool Parse::run() {
    _root.reset(hnode_alloc_root(1, 1));
    if (_root == nullptr) {
        return exhausted();
    }
    _current = _root.get();
    // Only spaces before the first markup or text are dropped; later ones, such as those between
    // tags, become text.
    int c = skipSpaces(get());
    for (;;) {
        if (c == kEnd) {
            if (_readFailed) {
                return ended();
            }
            if (!flushText()) {
                return false;
            }
            // At the end every element must be closed; otherwise the input counts as cut short.
            return _current == _root.get() || syntax(HSYNTAX_END_OF_FILE);
        }
        if (c == '<') {
            _tagLine = _lastLine;
            _tagColumn = _lastColumn;
            // Text goes first, while the current element is still the one it belongs to and before
            // a name overwrites the buffer.
            if (!flushText() || !tag()) {
                return false;
            }
            // A start tag without attributes leaves its name here; without the reset, "<B>hi"
            // would give the text "Bhi".
            iobuf_reset(_buffer);
        } else if (!appendText(c)) {
            return false;
        }
        c = get();
    }
}

// After "<".
bool Parse::tag() {
    const int c = get();
    if (isLetter(c)) {
        return startTag(c);
    }
    switch (c) {
    case '/':
        return endTag();
    case '?':
        return processing();
    case '!': {
        // Only "<!--" opens a comment; a single "-" with something else after it is an unknown
        // declaration.
        const int d = get();
        if (d == '-') {
            const int e = get();
            return e == '-' ? comment() : endedOr(e, HSYNTAX_UNKNOWN_DECL);
        }
        return isLetter(d) ? declaration(d) : endedOr(d, HSYNTAX_UNKNOWN_DECL);
    }
    default:
        return endedOr(c, HSYNTAX_BAD_TAG);
    }
}

bool Parse::startTag(int first) {
    if (!readName(first, true)) {
        return false;
    }
    const int elem = helem_find(iobuf_text(_buffer));
    if (elem == HELEM_COUNT) {
        return syntax(HSYNTAX_UNKNOWN_TAG);
    }
    // `_depth` counts the open elements, so the 64th may open and one inside it may not, even if
    // it closes itself with "/>".
    if (_depth >= HPARSE_MAX_DEPTH) {
        return syntax(HSYNTAX_TOO_DEEP);
    }
    hnode* node = hnode_alloc_elem(elem, _tagLine, _tagColumn);
    if (!link(_current, node)) {
        return false;
    }
    // Each round takes the end of the tag or one attribute. A space is required before each
    // attribute, so `A="1"B="2"` is a bad tag, while ">" and "/>" may follow directly.
    for (;;) {
        int c = get();
        const bool spaced = isSpace(c);
        c = skipSpaces(c);
        if (c == '>') {
            // Only ">" makes the element current. After "/>" the current element and depth stay as
            // they were, so what follows becomes a sibling.
            _current = node;
            ++_depth;
            return true;
        }
        if (c == '/') {
            const int d = get();
            return d == '>' || endedOr(d, HSYNTAX_BAD_TAG);
        }
        if (!spaced || !isLetter(c)) {
            return endedOr(c, HSYNTAX_BAD_TAG);
        }
        if (!attribute(node, c)) {
            return false;
        }
    }
}

// A name, "=" and a quoted value, spaces allowed around "=".
bool Parse::attribute(hnode* node, int first) {
    // Taken before the name is read, as reading moves the position on.
    const int line = _lastLine;
    const int column = _lastColumn;
    if (!readName(first, true)) {
        return false;
    }
    const int index = hattr_find(iobuf_text(_buffer));
    if (index == HATTR_COUNT) {
        return syntax(HSYNTAX_UNKNOWN_ATTR);
    }
    const int c = skipSpaces(get());
    if (c != '=') {
        return endedOr(c, HSYNTAX_BAD_ATTR);
    }
    const int quote = skipSpaces(get());
    if (quote != '"' && quote != '\'') {
        return endedOr(quote, HSYNTAX_BAD_ATTR);
    }
    if (!readQuoted(quote)) {
        return false;
    }
    hattr* attr = hattr_alloc_chars(index, iobuf_text(_buffer), iobuf_length(_buffer), 1, line, column);
    iobuf_reset(_buffer);
    if (attr == nullptr) {
        return exhausted();
    }
    hnode_addattr(node, attr);
    return true;
}

// After "</".
bool Parse::endTag() {
    int c = get();
    if (!isLetter(c)) {
        return endedOr(c, HSYNTAX_BAD_TAG);
    }
    if (!readName(c, true)) {
        return false;
    }
    const int elem = helem_find(iobuf_text(_buffer));
    iobuf_reset(_buffer);
    if (elem == HELEM_COUNT) {
        return syntax(HSYNTAX_UNKNOWN_TAG);
    }
    // Only the innermost open element can be closed: in "<A><B></A>" the end tag meets B and
    // fails. The root is tested first because it is not an element.
    if (_current == _root.get() || hnode_elem(_current) != elem) {
        return syntax(HSYNTAX_BAD_CLOSURE);
    }
    c = skipSpaces(get());
    if (c != '>') {
        return endedOr(c, HSYNTAX_BAD_TAG);
    }
    _current = hnode_parent(_current);
    --_depth;
    return true;
}

// After "<!--": the text up to "--", then spaces and ">".
bool Parse::comment() {
    iobuf_reset(_buffer);
    for (;;) {
        const int c = get();
        if (c == kEnd) {
            return ended();
        }
        if (c == '-') {
            const int d = get();
            if (d == '-') {
                const int e = skipSpaces(get());
                // A double dash cannot stand inside the text: after "--" only spaces and ">" are
                // accepted. So "a-b" is kept whole, while "a--b" is an error.
                if (e != '>') {
                    return endedOr(e, HSYNTAX_SGML);
                }
                hnode* node =
                    hnode_alloc_comment(iobuf_text(_buffer), iobuf_length(_buffer), _tagLine, _tagColumn);
                iobuf_reset(_buffer);
                return link(_current, node);
            }
            // A lone dash is text. The byte after it goes back to be examined by the next round,
            // as it may be a dash or the end.
            stepBack(d);
        }
        if (!put(c)) {
            return false;
        }
    }
}

// After "<!" and the first letter of the name: "DOCTYPE", the type name HTML, identifiers, ">".
bool Parse::declaration(int first) {
    if (!readName(first, false)) {
        return false;
    }
    const int decl = hdecl_find(iobuf_text(_buffer));
    if (decl == HDECL_COUNT) {
        return syntax(HSYNTAX_UNKNOWN_DECL);
    }
    // Allowed only outside the elements, though not only at the start: it may also follow a closed
    // element.
    if (_current != _root.get()) {
        return syntax(HSYNTAX_BAD_CHILD);
    }
    hnode* node = hnode_alloc_decl(decl, _tagLine, _tagColumn);
    if (!link(_current, node)) {
        return false;
    }
    int c = get();
    if (!isSpace(c)) {
        return endedOr(c, HSYNTAX_BAD_DECL);
    }
    c = skipSpaces(c);
    if (!isLetter(c)) {
        return endedOr(c, HSYNTAX_BAD_DOCTYPE);
    }
    if (!identifier(node, c)) {
        return false;
    }
    // identifier() leaves the name in the buffer, so it can be compared here; case does not
    // matter. The name is by then the declaration's first identifier: `<!DOCTYPE HTML PUBLIC "x">`
    // yields HTML, PUBLIC and the quoted x.
    if (strcasecmp(iobuf_text(_buffer), "HTML") != 0) {
        return syntax(HSYNTAX_BAD_DOCTYPE);
    }
    for (;;) {
        c = get();
        const bool spaced = isSpace(c);
        c = skipSpaces(c);
        if (c == '>') {
            return true;
        }
        if (!spaced || (c != '"' && c != '\'' && !isLetter(c))) {
            return endedOr(c, HSYNTAX_BAD_DECL);
        }
        if (!identifier(node, c)) {
            return false;
        }
    }
}

// Reads a name, or a quoted text when `first` is a quote, into the buffer and adds it to the declaration.
bool Parse::identifier(hnode* declaration, int first) {
    const int line = _lastLine;
    const int column = _lastColumn;
    // Callers pass a letter or a quote, so what is not a letter is the quote to look for at the
    // end.
    const bool quoted = !isLetter(first);
    if (quoted ? !readQuoted(first) : !readName(first, false)) {
        return false;
    }
    hident* ident = hident_alloc(iobuf_text(_buffer), iobuf_length(_buffer), quoted ? 1 : 0, line, column);
    if (ident == nullptr) {
        return exhausted();
    }
    hnode_addident(declaration, ident);
    return true;
}

// After "<?": "xml", attributes, "?>".
bool Parse::processing() {
    int c = get();
    if (!isLetter(c)) {
        return endedOr(c, HSYNTAX_UNKNOWN_PROC);
    }
    if (!readName(c, false)) {
        return false;
    }
    const int proc = hproc_find(iobuf_text(_buffer));
    iobuf_reset(_buffer);
    if (proc == HPROC_COUNT) {
        return syntax(HSYNTAX_UNKNOWN_PROC);
    }
    if (_current != _root.get()) {
        return syntax(HSYNTAX_BAD_CHILD);
    }
    hnode* node = hnode_alloc_proc(proc, _tagLine, _tagColumn);
    if (!link(_current, node)) {
        return false;
    }
    for (;;) {
        c = get();
        const bool spaced = isSpace(c);
        c = skipSpaces(c);
        // No space is needed before "?>", but its two characters must be adjacent.
        if (c == '?') {
            const int d = get();
            return d == '>' || endedOr(d, HSYNTAX_BAD_PROC);
        }
        if (!spaced || !isLetter(c)) {
            return endedOr(c, HSYNTAX_BAD_PROC);
        }
        // Attributes are read as in a start tag, with the same name table and the same remark
        // about small letters.
        if (!attribute(node, c)) {
            return false;
        }
    }
}

} // namespace

const char* hparse_syntax_message(int error) {
    return error >= 0 && error < HSYNTAX_COUNT ? kSyntaxMessages[error] : nullptr;
}

hparse* hparse_alloc(int flags) {
    // Other bits in `flags` are ignored.
    if ((flags & HPARSE_STRICT) == 0) {
        return nullptr;
    }
    std::unique_ptr<hparse> parser(new (std::nothrow) hparse());
    if (parser == nullptr) {
        return nullptr;
    }
    parser->buffer.reset(iobuf_alloc());
    return parser->buffer != nullptr ? parser.release() : nullptr;
}

void hparse_delete(hparse* parser) {
    delete parser;
}

int hparse_tree(hparse* parser, ioctx* context, hnode** root) {
    // Cleared before the checks, so a refused call leaves no stale pointer with the caller.
    if (root != nullptr) {
        *root = nullptr;
    }
    if (parser == nullptr || context == nullptr || context->get_char == nullptr ||
        context->step_back == nullptr || root == nullptr) {
        return 0;
    }
    // A parse that failed midway may have left bytes behind, which would otherwise open the next
    // document's text.
    iobuf_reset(parser->buffer.get());
    Parse parse(parser->buffer.get(), context);
    // The tree is released whatever the result, so the caller has to free it after a failure too.
    const bool parsed = parse.run();
    *root = parse.release();
    return parsed ? 1 : 0;
}
