#pragma once

namespace eng {
class Module;
}

// The marquee, the rolling number label, the slide switch with its sliding part, and the time picker, in
// the component module.
void addQZSlideSwitchSprite(eng::Module& module);
void addQZMarquee(eng::Module& module);
void addQZSlideSwitch(eng::Module& module);
void addQZNumberScrollLabel(eng::Module& module);
void addQZPickerView(eng::Module& module);
// Their hand-written functions, in the component module's manual step.
void addQZNumberScrollLabelManual(eng::Module& module);
void addQZMarqueeManual(eng::Module& module);
void addQZSlideSwitchManual(eng::Module& module);
