// Loads a hostile word list, filters a hostile text with it, and decodes and deciphers hostile text.

#include "app/digests/aes_text.h"
#include "app/text/word_filter.h"
#include "require.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Ends at a backslash not followed by another, which is how one input splits into list and
    // text.
    const std::string words = input.ConsumeRandomLengthString();
    const std::string text = input.ConsumeRemainingBytesAsString();

    WordFilter filter;
    filter.load(words);
    const std::string filtered = filter.filter(text);
    require(filtered == text || filtered.find('*') != std::string::npos,
            "a text comes back unless a word is hidden");

    const std::vector<unsigned char> bytes = Decode(text);
    require(bytes.size() <= text.size(), "decoding never lengthens");
    // Starts from decoded bytes, because the text itself need not be in the form that Encode
    // gives.
    require(Decode(Encode(bytes)) == bytes, "decoding undoes encoding");
    // The result is ignored; the call only has to return for any pair of texts.
    QZAesEncrypt(text, words, false);
    return 0;
}
