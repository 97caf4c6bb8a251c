#include "engine-patches/qz_map.h"

#include "engine/core/values.h"

using eng::makeRef;

QZMap::Entry::Entry(const char* name, bool flag) : key(name), value(makeRef<eng::Bool>(flag)) {}
QZMap::Entry::Entry(const char* name, int number) : key(name), value(makeRef<eng::Integer>(number)) {}
QZMap::Entry::Entry(const char* name, float number) : key(name), value(makeRef<eng::Float>(number)) {}
QZMap::Entry::Entry(const char* name, double number) : key(name), value(makeRef<eng::Double>(number)) {}
QZMap::Entry::Entry(const char* name, std::string text)
    : key(name), value(makeRef<eng::String>(std::move(text))) {}

int QZMap::call(const eng::ScriptHandler& handler, std::initializer_list<Entry> entries) {
    eng::RefMap map;
    for (const Entry& entry : entries) {
        if (entry.value) {
            map[entry.key] = entry.value;
        }
    }
    return handler.callWithTable(map);
}
