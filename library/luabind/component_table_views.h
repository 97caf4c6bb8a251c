#pragma once

namespace eng {
class Module;
}

// The table view and the list of the component module, and their hand-written functions.
void addTableView(eng::Module& module);
void addTableViewManual(eng::Module& module);
void addList(eng::Module& module);
void addListManual(eng::Module& module);
