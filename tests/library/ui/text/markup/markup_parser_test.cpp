/*
 * Runs the markup parser over texts held in memory and checks the tree, the messages and the
 * result code. Reader stands in for the input: the parser pulls bytes through get_char, hands one
 * back through step_back, and its errors and warnings are gathered in one list in the order they
 * come. The parse helper joins a Reader to a fresh parser and returns the result with a root that
 * frees itself.
 */
#include "ui/text/markup/markup_parser.h"

#include "ui/text/markup/markup_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Feeds a text to the parser and records what it is told. It also fails the parse with a read error at
// `failAt`, and counts steps back that follow one another with no read between.
struct Reader {
    explicit Reader(std::string input) : text(std::move(input)) {
        // This comes first, since it would otherwise overwrite the callbacks set below; translate
        // keeps what it sets here unless a test replaces it.
        ioctx_init(&context);
        context.get_char = [](unsigned char* out, void* user, ioctx* /*context*/) {
            auto* reader = static_cast<Reader*>(user);
            // Any read clears the mark, even one that ends or fails, so one step back is allowed
            // after it.
            reader->steppedBack = false;
            // The default npos is never reached, so reads fail only in a test that sets failAt.
            // Positions count from 0.
            if (reader->position == reader->failAt) {
                return -1;
            }
            if (reader->position >= reader->text.size()) {
                // 0 means the end of the text, 1 a byte delivered and -1 a read error; out is
                // written only for 1.
                return 0;
            }
            *out = static_cast<unsigned char>(reader->text[reader->position++]);
            return 1;
        };
        context.step_back = [](void* user) {
            auto* reader = static_cast<Reader*>(user);
            // Adds one only when the last call was also a step back. The parse helper expects 0,
            // which holds the parser to a single byte of going back.
            reader->doubleSteps += reader->steppedBack ? 1 : 0;
            reader->steppedBack = true;
            --reader->position;
        };
        context.on_error = [](const char* message, void* user) {
            static_cast<Reader*>(user)->messages.push_back(std::string("error: ") + message);
        };
        context.on_warning = [](const char* message, int line, int column, void* user) {
            auto* reader = static_cast<Reader*>(user);
            reader->messages.push_back(std::string("warning: ") + message + " at " + std::to_string(line) +
                                       ":" + std::to_string(column));
            // The answer steers the parser: 1 lets it go on after the warning, 0 ends the parse.
            return reader->warningsGoOn ? 1 : 0;
        };
        context.on_syntax_error = [](const char* message, int line, int column, void* user) {
            static_cast<Reader*>(user)->messages.push_back(std::string("syntax: ") + message + " at " +
                                                           std::to_string(line) + ":" +
                                                           std::to_string(column));
        };
        // The callbacks get this address back as user, so a copied or moved Reader would still
        // drive the object it came from.
        context.user = this;
    }

    std::string text;
    std::size_t position = 0;
    std::size_t failAt = std::string::npos;
    bool warningsGoOn = true;
    bool steppedBack = false;
    int doubleSteps = 0;
    std::vector<std::string> messages;
    ioctx context{};
};

// Deleting the root frees the nodes below it, so pointers got through hnode_child or hattr_next
// are good only while the Tree lives.
struct TreeDeleter {
    void operator()(hnode* root) const { hnode_delete(root); }
};
using Tree = std::unique_ptr<hnode, TreeDeleter>;

// The result is 1 for a finished parse and 0 for a failed one. The root may hold a partial tree
// even when the result is 0.
struct Parsed {
    int result;
    Tree root;
};

Parsed parse(Reader& reader) {
    hparse* parser = hparse_alloc(HPARSE_STRICT);
    hnode* root = nullptr;
    const int result = hparse_tree(parser, &reader.context, &root);
    // The parser goes before the tree is looked at, so the tree must not lean on the parser's
    // memory.
    hparse_delete(parser);
    EXPECT_EQ(reader.doubleSteps, 0) << reader.text;
    return {result, Tree(root)};
}

// The last message of a failed parse.
std::string failureOf(const std::string& markup) {
    Reader reader(markup);
    const Parsed parsed = parse(reader);
    // A failure without a message also comes out as "parsed", so a case that expects a message
    // fails on it too.
    if (parsed.result != 0 || reader.messages.empty()) {
        return "parsed";
    }
    return reader.messages.back();
}

TEST(MarkupParser, EachSyntaxErrorIsNamedWhereItStands) {
    struct Case {
        const char* markup;
        const char* message;
    };
    // Columns count from 1. A bad name is reported at its last letter: in "</BR>" the R is column
    // 4. A wrong character is reported where it stands: in "<FONT SIZE=1>" the 1 is column 12. An
    // early end is reported at the last byte read, so "<FONT>a" gives 7.
    for (const Case& c : {
             Case{"<FONT>a", "syntax: unexpected end of file at 1:7"},
             Case{"<FONT SIZE='1", "syntax: unexpected end of file at 1:13"},
             Case{"ab<B>", "syntax: unknown tag name at 1:4"},
             Case{"</B>", "syntax: unknown tag name at 1:3"},
             Case{"<FONT SIZE=\"1\"COLOR=\"2\">", "syntax: bad tag syntax at 1:15"},
             Case{"<IMG/ >", "syntax: bad tag syntax at 1:6"},
             Case{"< FONT>", "syntax: bad tag syntax at 1:2"},
             Case{"<FONT>\n</IMG>", "syntax: invalid scope closure at 2:5"},
             Case{"</BR>", "syntax: invalid scope closure at 1:4"},
             Case{"<FONT FACE='x'>", "syntax: unknown attribute name at 1:10"},
             Case{"<FONT SIZE=1>", "syntax: bad attribute syntax at 1:12"},
             Case{"<FONT SIZE>", "syntax: bad attribute syntax at 1:11"},
             Case{"<!-- a -- b -->", "syntax: unsupported sgml construct at 1:11"},
             Case{"<!DOCTYPE html x=1>", "syntax: bad declaration syntax at 1:17"},
             Case{"<!DOCTYPE>", "syntax: bad declaration syntax at 1:10"},
             Case{"<!-x>", "syntax: unknown declaration name at 1:4"},
             Case{"<!Doctype html>", "syntax: unknown declaration name at 1:9"},
             Case{"<!DOCTYPE xhtml>", "syntax: bad document type name at 1:15"},
             Case{"<?xml SIZE='1'>", "syntax: bad processing syntax at 1:15"},
             Case{"<?XML?>", "syntax: bad processing name at 1:5"},
             Case{"<FONT><!DOCTYPE html></FONT>", "syntax: invalid child of parent at 1:15"},
             Case{"<FONT><?xml?></FONT>", "syntax: invalid child of parent at 1:11"},
         }) {
        EXPECT_EQ(failureOf(c.markup), c.message) << c.markup;
    }
    std::string deep;
    // The loop makes one tag more than the limit, and each <BR> opens a level as none is closed.
    // The last tag begins at column 4 * HPARSE_MAX_DEPTH + 1, and its R stands two columns further
    // on.
    for (int level = 0; level <= HPARSE_MAX_DEPTH; ++level) {
        deep += "<BR>";
    }
    EXPECT_EQ(failureOf(deep), "syntax: nesting too deep at 1:" + std::to_string(4 * HPARSE_MAX_DEPTH + 3));
}

TEST(MarkupParser, NodesAndAttributesKeepWhereTheyBegan) {
    // The small-letter size draws a warning that the Reader lets pass, and counts as the same
    // attribute as SIZE.
    Reader reader("  text\n<FONT SIZE='1'\n  size=\"2\">\n<!--c--><IMG/></FONT>");
    const Parsed parsed = parse(reader);
    ASSERT_EQ(parsed.result, 1);
    const hnode* text = hnode_child(parsed.root.get());
    ASSERT_EQ(hnode_type(text), HNODE_TEXT);
    // The two blanks in front are dropped, which puts the text at column 3, but the line feed at
    // its end stays.
    EXPECT_STREQ(hnode_text(text), "text\n");
    EXPECT_EQ(hnode_line(text), 1);
    EXPECT_EQ(hnode_column(text), 3);
    const hnode* font = hnode_next(text);
    ASSERT_EQ(hnode_type(font), HNODE_ELEM);
    EXPECT_EQ(hnode_elem(font), HELEM_FONT);
    EXPECT_EQ(hnode_line(font), 2);
    EXPECT_EQ(hnode_column(font), 1);
    EXPECT_EQ(hnode_next(font), nullptr);
    // Both copies of an attribute stay, in order, and their values are quoted.
    const hattr* first = hnode_attr(font);
    const hattr* second = hattr_next(first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(hattr_next(second), nullptr);
    EXPECT_EQ(hattr_index(first), HATTR_SIZE);
    EXPECT_STREQ(hattr_value(first), "1");
    EXPECT_EQ(hattr_literal(first), 1);
    EXPECT_EQ(hattr_index(second), HATTR_SIZE);
    EXPECT_STREQ(hattr_value(second), "2");
    EXPECT_EQ(hattr_node(second), font);
    EXPECT_EQ(hattr_line(first), 2);
    EXPECT_EQ(hattr_column(first), 7);
    EXPECT_EQ(hattr_line(second), 3);
    EXPECT_EQ(hattr_column(second), 3);

    const hnode* feed = hnode_child(font);
    EXPECT_STREQ(hnode_text(feed), "\n");
    const hnode* comment = hnode_next(feed);
    ASSERT_EQ(hnode_type(comment), HNODE_COMMENT);
    EXPECT_STREQ(hnode_text(comment), "c");
    EXPECT_EQ(hnode_line(comment), 4);
    const hnode* img = hnode_next(comment);
    EXPECT_EQ(hnode_elem(img), HELEM_IMG);
    // "<!--c-->" fills columns 1 to 8 of this line.
    EXPECT_EQ(hnode_column(img), 9);
    EXPECT_EQ(hnode_parent(img), font);
    // The slash in "<IMG/>" closes the element at once, so the "</FONT>" that follows closes FONT.
    EXPECT_EQ(hnode_child(img), nullptr);
}

TEST(MarkupParser, DeclarationsKeepTheirIdentifiers) {
    // Html passes as a document type name in mixed letters and is kept as written. Blanks, tabs
    // and quotes only part the identifiers; a quoted one may hold a blank, as "a b" does.
    Reader reader("<!DOCTYPE Html \"a b\" 'c'\tname.x >");
    const Parsed parsed = parse(reader);
    ASSERT_EQ(parsed.result, 1);
    const hnode* decl = hnode_child(parsed.root.get());
    ASSERT_EQ(hnode_type(decl), HNODE_DECL);
    EXPECT_EQ(hnode_decl(decl), HDECL_DOCTYPE);
    std::string identifiers;
    for (const hident* ident = hnode_ident(decl); ident != nullptr; ident = hident_next(ident)) {
        EXPECT_EQ(hident_node(ident), decl);
        identifiers += std::string("[") + hident_value(ident) + (hident_literal(ident) ? "]q" : "]");
    }
    EXPECT_EQ(identifiers, "[Html][a b]q[c]q[name.x]");
}

TEST(MarkupParser, SmallLettersDrawAWarningThatMayEndTheParse) {
    Reader goesOn("<Font size='1'></FONT>");
    EXPECT_EQ(parse(goesOn).result, 1);
    // There is one warning to a name, however many small letters it has, and it points at the
    // first letter: F at column 2, s at column 7.
    EXPECT_EQ(goesOn.messages, (std::vector<std::string>{"warning: uppercase suggested at 1:2",
                                                         "warning: uppercase suggested at 1:7"}));

    Reader stops("a<font>");
    stops.warningsGoOn = false;
    const Parsed parsed = parse(stops);
    EXPECT_EQ(parsed.result, 0);
    // What was built is handed out all the same.
    ASSERT_NE(parsed.root, nullptr);
    EXPECT_STREQ(hnode_text(hnode_child(parsed.root.get())), "a");
}

TEST(MarkupParser, AReadErrorEndsTheParse) {
    Reader reader("<FONT>abc</FONT>");
    // Position 8 is the c, so the read fails in the middle of a text. No syntax error for the open
    // FONT may follow.
    reader.failAt = 8;
    EXPECT_EQ(parse(reader).result, 0);
    EXPECT_EQ(reader.messages, std::vector<std::string>{"error: read error"});
}

TEST(MarkupParser, TranslationReplacesBytesOfText) {
    Reader reader("a-b<FONT SIZE='-'>-</FONT>");
    // Returning 0 keeps the byte, and 1 puts the given bytes in its place. The literal outlives
    // the call, so the pointer stays good.
    reader.context.translate = [](unsigned char character, const char** text, std::size_t* length, void*) {
        if (character != '-') {
            return 0;
        }
        *text = "<dash>";
        *length = 6;
        return 1;
    };
    const Parsed parsed = parse(reader);
    ASSERT_EQ(parsed.result, 1);
    const hnode* text = hnode_child(parsed.root.get());
    // The "<" of the replacement is plain text and opens no tag.
    EXPECT_STREQ(hnode_text(text), "a<dash>b");
    // Attribute values are not translated, so this one keeps its "-".
    EXPECT_STREQ(hattr_value(hnode_attr(hnode_next(text))), "-");
    EXPECT_STREQ(hnode_text(hnode_child(hnode_next(text))), "<dash>");
}

TEST(MarkupParser, AParserParsesAgainAfterAFailure) {
    hparse* parser = hparse_alloc(HPARSE_STRICT);
    ASSERT_NE(parser, nullptr);
    // The text ends inside the tag after a value has been gathered. Anything left over from it
    // would show up beside "xy" in the next parse.
    Reader bad("<FONT SIZE='123456789'");
    hnode* root = nullptr;
    EXPECT_EQ(hparse_tree(parser, &bad.context, &root), 0);
    // A failed parse may hand out a partial tree, which has to be freed before root is used again.
    hnode_delete(root);
    Reader good("xy");
    EXPECT_EQ(hparse_tree(parser, &good.context, &root), 1);
    EXPECT_STREQ(hnode_text(hnode_child(root)), "xy");
    hnode_delete(root);
    hparse_delete(parser);

    EXPECT_EQ(hparse_alloc(0), nullptr);
    EXPECT_EQ(hparse_syntax_message(HSYNTAX_COUNT), nullptr);
}

TEST(MarkupParser, LongTextsAndValuesOutgrowTheFirstBuffer) {
    const std::string text(100'000, 'x');
    Reader reader(text + "<IMG SRC='" + text + "'/>");
    const Parsed parsed = parse(reader);
    ASSERT_EQ(parsed.result, 1);
    // One side is a std::string, so this compares contents and length, not addresses.
    EXPECT_EQ(hnode_text(hnode_child(parsed.root.get())), text);
    EXPECT_EQ(hattr_value(hnode_attr(hnode_next(hnode_child(parsed.root.get())))), text);
}

} // namespace
