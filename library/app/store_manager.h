#pragma once

#include "engine/core/ref.h"

// The settings: typed values over the platform's key-value storage, where all are texts. A getter gives
// its default for a key that is absent, for a text that is no number of its type, and while the storage is
// closed. Main thread.
class StoreManager : public eng::Ref {
public:
    static StoreManager* getInstance();
    // All objects share one storage; only the singleton closes it.
    ~StoreManager() override;

    // Always true.
    bool open(const char* name);
    // Closes the storage, and opens the database of that name.
    void reset(const char* name);
    void close();

    std::string getStr(const char* key, const std::string& fallback) const;
    // True only for the number 1.
    bool getBool(const char* key, bool fallback) const;
    int getInt(const char* key, int fallback) const;
    float getFloat(const char* key, float fallback) const;
    double getDouble(const char* key, double fallback) const;

    void setStr(const char* key, const std::string& text);
    void setBool(const char* key, bool value) { setInt(key, value); }
    void setInt(const char* key, int value) { setStr(key, std::to_string(value)); }
    // Both keep six decimals.
    void setFloat(const char* key, float value) { setDouble(key, value); }
    void setDouble(const char* key, double value) { setStr(key, std::to_string(value)); }

    void remove(const char* key);
    // False for the empty text too.
    bool isExist(const char* key) const { return !getStr(key, "").empty(); }
};
