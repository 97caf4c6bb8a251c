/*
 * Times the framework's streaming MD5 against the md5sum program over one temporary file, which is
 * filled before the timing starts and which the child process opens through its inherited
 * descriptor.
 */
#include "bench/support/measure.h"
#include "framework/util/md5.h"
#include "framework/util/scoped_file.h"

#include <cstdlib>
#include <string>

namespace {

// Goal: a ratio of at most 1.2. Both sides read the same 256 MiB file.
void Md5AgainstMd5sum(benchmark::State& state) {
    const cdf::ScopedFile file(std::tmpfile());
    std::string chunk(1 << 16, 'x');
    for (int index = 0; index < 4096; ++index) {
        if (!file || std::fwrite(chunk.data(), 1, chunk.size(), file.get()) != chunk.size()) {
            return state.SkipWithError("cannot write the temporary file");
        }
    }
    // The child reads through the kernel, so bytes still held in this process's stdio buffer would
    // be missing from its input.
    std::fflush(file.get());
    // On Linux, opening /dev/fd/N for a regular file gives a new offset of zero, so the child
    // needs no rewind.
    const std::string command = "md5sum /dev/fd/" + std::to_string(fileno(file.get())) + " >/dev/null";
    bench::compare(
        state,
        [&] {
            std::rewind(file.get());
            md5_state md5;
            md5_init(&md5);
            while (const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), file.get())) {
                md5_append(&md5, chunk.data(), count);
            }
            unsigned char digest[16];
            md5_finish(&md5, digest);
        },
        [&] {
            if (std::system(command.c_str()) != 0) {
                state.SkipWithError("md5sum failed");
            }
        });
}
BENCHMARK(Md5AgainstMd5sum)->Unit(benchmark::kMillisecond);

} // namespace
