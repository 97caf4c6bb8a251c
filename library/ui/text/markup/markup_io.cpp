/*
 * Keeps text in one heap block that is zero-terminated after each change, so it can be read as a C
 * string at any time. Appends go through one capacity check that moves the text to a larger block
 * when needed; a pointer to the text obtained earlier is then no longer valid.
 */
#include "ui/text/markup/markup_io.h"

#include <cstring>
#include <memory>
#include <new>

struct iobuf {
    std::unique_ptr<char[]> data;
    std::size_t capacity = 0;
    std::size_t length = 0;
};

namespace {

constexpr std::size_t kFirstCapacity = 1024;

// Room for `more` bytes and the terminating zero.
bool reserve(iobuf* buffer, std::size_t more) {
    // Strictly less, to leave a byte for the zero: with capacity 1024 and length 1000, 23 bytes
    // fit and 24 double the block to 2048. Length stays below capacity, so the subtraction cannot
    // wrap.
    if (more < buffer->capacity - buffer->length) {
        return true;
    }
    std::size_t capacity = buffer->capacity;
    while (more >= capacity - buffer->length) {
        // Another doubling would overflow size_t.
        if (capacity > static_cast<std::size_t>(-1) / 2) {
            return false;
        }
        capacity *= 2;
    }
    std::unique_ptr<char[]> data(new (std::nothrow) char[capacity]);
    if (data == nullptr) {
        return false;
    }
    std::memcpy(data.get(), buffer->data.get(), buffer->length + 1);
    buffer->data = std::move(data);
    buffer->capacity = capacity;
    return true;
}

} // namespace

void ioctx_init(ioctx* context) {
    *context = ioctx{};
}

iobuf* iobuf_alloc() {
    std::unique_ptr<iobuf> buffer(new (std::nothrow) iobuf());
    if (buffer == nullptr) {
        return nullptr;
    }
    buffer->data.reset(new (std::nothrow) char[kFirstCapacity]);
    if (buffer->data == nullptr) {
        return nullptr;
    }
    buffer->capacity = kFirstCapacity;
    buffer->data[0] = '\0';
    return buffer.release();
}

void iobuf_delete(iobuf* buffer) {
    delete buffer;
}

int iobuf_putc(iobuf* buffer, char character) {
    return iobuf_puts(buffer, &character, 1);
}

int iobuf_puts(iobuf* buffer, const char* chars, std::size_t length) {
    if (!reserve(buffer, length)) {
        return 0;
    }
    std::memcpy(buffer->data.get() + buffer->length, chars, length);
    buffer->length += length;
    buffer->data[buffer->length] = '\0';
    return 1;
}

// Keeps the capacity, so a reused buffer does not have to grow again.
void iobuf_reset(iobuf* buffer) {
    buffer->length = 0;
    buffer->data[0] = '\0';
}

const char* iobuf_text(const iobuf* buffer) {
    return buffer->data.get();
}

std::size_t iobuf_length(const iobuf* buffer) {
    return buffer->length;
}
