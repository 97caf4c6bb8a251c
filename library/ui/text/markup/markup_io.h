#pragma once

// What the markup parser reads from and writes into: an input context of callbacks that the caller
// fills, and a growing text buffer.

#include <cstddef>

struct ioctx;

// The callbacks of one parse. `get_char` and `step_back` are required, the others may be null.
struct ioctx {
    // Puts the next byte in `out`: 1 for a byte, 0 at the end of the input, -1 for a read error.
    int (*get_char)(unsigned char* out, void* user, ioctx* context);
    // Moves the input back by the last byte read. The parser steps back at most once between two reads.
    void (*step_back)(void* user);
    // A failure that ends the parse, such as "memory exhausted".
    void (*on_error)(const char* message, void* user);
    // A remark; 0 ends the parse, any other result lets it go on.
    int (*on_warning)(const char* message, int line, int column, void* user);
    // A syntax error, which ends the parse.
    void (*on_syntax_error)(const char* message, int line, int column, void* user);
    // May put a text in place of one byte of text: a non-zero result with `text` and `length` set.
    int (*translate)(unsigned char character, const char** text, std::size_t* length, void* user);
    void* user;
};

// Every callback null.
void ioctx_init(ioctx* context);

struct iobuf;

// An empty buffer of 1024 bytes, or null when memory runs out.
iobuf* iobuf_alloc();
void iobuf_delete(iobuf* buffer);
// 1 when appended; 0 when memory ran out, leaving the buffer as it was. The capacity doubles when full,
// so appending n bytes costs O(n).
int iobuf_putc(iobuf* buffer, char character);
int iobuf_puts(iobuf* buffer, const char* chars, std::size_t length);
void iobuf_reset(iobuf* buffer);
// The bytes so far, followed by a zero.
const char* iobuf_text(const iobuf* buffer);
std::size_t iobuf_length(const iobuf* buffer);
