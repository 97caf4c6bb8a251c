#pragma once

// Megabytes in use. Main thread.
class MemoryListener {
public:
    // The proportional set size of the process.
    static double getUsedMemory();
    // 0 without a script engine.
    static float getLuaMemory();
    // Every cached texture; 0 without a texture cache.
    static float getTextureMemory();
};
