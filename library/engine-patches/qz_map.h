#pragma once

#include "engine/script/script_handler.h"

// The named values that a script handler gets as one table. By convention "self" is the sender, and
// indexes count from 1.
class QZMap : public eng::Ref {
public:
    // A plain value is boxed; a null object is left out.
    struct Entry {
        Entry(const char* name, eng::Ref* object) : key(name), value(object) {}
        Entry(const char* name, bool flag);
        Entry(const char* name, int number);
        Entry(const char* name, float number);
        Entry(const char* name, double number);
        Entry(const char* name, std::string text);
        Entry(const char* name, const char* text) : Entry(name, std::string(text ? text : "")) {}

        const char* key;
        eng::RefPtr<eng::Ref> value;
    };

    static QZMap* create() { return eng::autoreleased(eng::makeRef<QZMap>()); }
    eng::RefMap& getMap() { return _map; }

    // The way to call a handler with a map: QZMap::call(_handler, {{"self", this}, {"index", 1}}).
    // The entries keep their objects alive meanwhile.
    static int call(const eng::ScriptHandler& handler, std::initializer_list<Entry> entries);

private:
    eng::RefMap _map;
};
