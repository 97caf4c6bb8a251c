#pragma once

// Megabytes in use. Main thread.
class MemoryListener {
public:
    // The proportional set size of the process.
    static double getUsedMemory();
    // 0 without a script engine.
    static float getLuaMemory();
};
