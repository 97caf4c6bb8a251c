#pragma once

namespace support {

// While one exists, the framework's time stands still unless advance() moves it.
class ManualClock {
public:
    explicit ManualClock(long long startMs = 1'700'000'000'000);
    ManualClock(const ManualClock&) = delete;
    ~ManualClock();

    // Also refreshes the cached now, as a network tick does.
    void advance(long long milliseconds);
};

} // namespace support
