#pragma once

#include "ui/core/qz_ui_component.h"

// When a scroll box would show its scroll bars.
enum QZScrollPolicyType : int { QZScrollPolicyAuto = 0, QZScrollPolicyOn = 1, QZScrollPolicyOff = 2 };

// A scroll box that does not exist yet: create gives null, the policies are not kept and read 0. Made
// with `new`, it is a bare component. Main thread.
class QZScrollBox : public QZUIComponent {
public:
    static QZScrollBox* create() { return nullptr; }

    void setHScrollPolicy(QZScrollPolicyType) {}
    void setVScrollPolicy(QZScrollPolicyType) {}
    QZScrollPolicyType getHScrollPolicy() const { return QZScrollPolicyAuto; }
    QZScrollPolicyType getVScrollPolicy() const { return QZScrollPolicyAuto; }
};
