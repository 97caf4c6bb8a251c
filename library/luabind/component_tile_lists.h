#pragma once

namespace eng {
class Module;
}

// The grid container, its data source and delegate, and the tile list.
void addTileListContainerDataSource(eng::Module& module);
void addTileListContainerDelegate(eng::Module& module);
void addTileListContainer(eng::Module& module);
void addTileList(eng::Module& module);
// Their script-handler registrations.
void addTileListsManual(eng::Module& module);
