/*
 * Keeps named strings in one map for the whole process, behind a mutex.
 */
#include "engine/core/configuration.h"

#include <map>
#include <mutex>

namespace eng::configuration {
namespace {

constinit std::mutex lock;
// Never deleted, so it outlasts every static object that may still ask.
auto& values = *new std::map<std::string, std::string>;

} // namespace

void set(const std::string& name, std::string value) {
    std::lock_guard guard(lock);
    values[name] = std::move(value);
}

std::string get(const std::string& name) {
    std::lock_guard guard(lock);
    const auto entry = values.find(name);
    // Copied before the guard unlocks.
    return entry == values.end() ? std::string() : entry->second;
}

} // namespace eng::configuration
