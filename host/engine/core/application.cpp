/*
 * Each application remembers the one it replaced and its destructor restores it, so destroy them
 * newest first.
 */
#include "engine/core/application.h"

#include <utility>

namespace eng {
namespace {

constinit Application* current = nullptr;

} // namespace

Application::Application() : _replaced(std::exchange(current, this)) {}

Application::~Application() {
    current = _replaced;
}

Application* Application::getInstance() {
    return current;
}

} // namespace eng
