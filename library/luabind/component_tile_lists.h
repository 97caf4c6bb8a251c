#pragma once

namespace eng {
class Module;
}

// The grid container, its data source and delegate, and the tile list.
void addTileLists(eng::Module& module);
// Their script-handler registrations.
void addTileListsManual(eng::Module& module);
