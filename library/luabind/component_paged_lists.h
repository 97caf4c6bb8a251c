#pragma once

namespace eng {
class Module;
}

// The paged lists of the component module and their hand-written additions.
void addQZPageView(eng::Module& module);
void addQZPageViewManual(eng::Module& module);
void addQZPageTileList(eng::Module& module);
void addQZPageTileListManual(eng::Module& module);
