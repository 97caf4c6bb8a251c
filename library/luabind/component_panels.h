#pragma once

namespace eng {
class Module;
}

// The Lua API of the accordion, the scroll box, the two kinds of radio group and the dialog window: the
// classes, and the handler registrations that the manual step adds to them.
void addAccordion(eng::Module& module);
void addAccordionItem(eng::Module& module);
void addAccordionManual(eng::Module& module);
void addScrollBox(eng::Module& module);
void addRadioButtonGroup(eng::Module& module);
void addRadioButton(eng::Module& module);
void addRadioButtonGroupManual(eng::Module& module);
void addRadioButtonNew(eng::Module& module);
void addRadioButtonNewGroup(eng::Module& module);
void addRadioButtonNewGroupManual(eng::Module& module);
void addWindow(eng::Module& module);
void addWindowManual(eng::Module& module);
