#pragma once

namespace eng {
class Node;
}

// The choice of one option of a radio group, by index from 0 and -1 for none, which both kinds of group
// share: the current index, and the one it was before the last tap. The group shows its options; it
// treats an option's tag as its index, and tags are never renumbered. Main thread.
class RadioChoice {
public:
    // How a group shows its options.
    class Looks {
    public:
        // Null for an index that names no option.
        virtual eng::Node* optionAt(int index) const = 0;
        virtual bool showsSelected(eng::Node* option) const = 0;
        virtual void show(eng::Node* option, bool selected) const = 0;

    protected:
        ~Looks() = default;
    };

    // A tap on the option whose tag is given. False, and nothing changes, when it shows as selected
    // already; otherwise the option that was current shows as unselected and this one as selected.
    bool tap(const Looks& looks, eng::Node* option, int tag);
    // Shows the last and the current option as unselected, then selects the index when it is one of the
    // count, else none; the last index becomes none. It calls nothing.
    void select(const Looks& looks, int index, int count);

    int getCurrent() const { return _current; }
    int getLast() const { return _last; }

private:
    void unselect(const Looks& looks, int index) const;

    int _current = -1;
    int _last = -1;
};
