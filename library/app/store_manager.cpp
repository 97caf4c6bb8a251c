#include "app/store_manager.h"

#include "engine/files/file_utils.h"
#include "engine/files/local_storage.h"

#include <stdexcept>

namespace {

constinit eng::Singleton<StoreManager> instance;

template <class Number, class Parse>
Number getNumber(const char* key, Number fallback, Parse parse) {
    const auto text = eng::local_storage::get(key);
    try {
        return text ? parse(*text) : fallback;
    } catch (const std::logic_error&) {
        return fallback;
    }
}

} // namespace

StoreManager* StoreManager::getInstance() {
    return instance.get();
}

StoreManager::~StoreManager() {
    if (this == instance.existing()) {
        close();
    }
}

bool StoreManager::open(const char* name) {
    reset(name);
    return true;
}

void StoreManager::reset(const char* name) {
    close();
    eng::local_storage::open(eng::FileUtils::getInstance()->getWritablePath() + "data/" + name);
}

void StoreManager::close() {
    eng::local_storage::close();
}

std::string StoreManager::getStr(const char* key, const std::string& fallback) const {
    return eng::local_storage::get(key).value_or(fallback);
}

bool StoreManager::getBool(const char* key, bool fallback) const {
    return getInt(key, fallback) == 1;
}

int StoreManager::getInt(const char* key, int fallback) const {
    return getNumber(key, fallback, [](const std::string& text) { return std::stoi(text); });
}

float StoreManager::getFloat(const char* key, float fallback) const {
    return getNumber(key, fallback, [](const std::string& text) { return std::stof(text); });
}

double StoreManager::getDouble(const char* key, double fallback) const {
    return getNumber(key, fallback, [](const std::string& text) { return std::stod(text); });
}

void StoreManager::setStr(const char* key, const std::string& text) {
    eng::local_storage::set(key, text);
}

void StoreManager::remove(const char* key) {
    eng::local_storage::remove(key);
}
