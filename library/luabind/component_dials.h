#pragma once

namespace eng {
class Module;
}

// The slider's and the dial's classes of the component module, and their hand-written additions.
void addSlider(eng::Module& module);
void addSliderManual(eng::Module& module);
void addDial(eng::Module& module);
void addDialManual(eng::Module& module);
