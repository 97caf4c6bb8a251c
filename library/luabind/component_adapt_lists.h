#pragma once

namespace eng {
class Module;
}

// The adaptive container, its data source and delegate, and the adaptive list, in the component module.
void addQZAdaptListContainerDelegate(eng::Module& module);
void addQZAdaptListContainer(eng::Module& module);
void addQZAdaptListContainerDataSource(eng::Module& module);
void addQZAdaptList(eng::Module& module);
// The adaptive list's handler registrations, in the component module's manual step.
void addQZAdaptListManual(eng::Module& module);
