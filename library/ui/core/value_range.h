#pragma once

// The value of a slider or a progress bar, its range, and the part of it that touches may reach.
struct ValueRange {
    float value = 0;
    float minimum = 0;
    float maximum = 0;
    float minimumAllowed = 0;
    float maximumAllowed = 0;

    // Into [minimum, maximum]; what is not a number stays.
    float clamped(float wanted) const {
        if (wanted < minimum) {
            wanted = minimum;
        }
        if (wanted > maximum) {
            wanted = maximum;
        }
        return wanted;
    }
    // Also the least allowed value; a maximum that is not above it becomes one more.
    void setMinimum(float least) {
        minimum = least;
        minimumAllowed = least;
        if (least >= maximum) {
            maximum = least + 1;
        }
    }
    // Also the most allowed value; a minimum that is not below it becomes one less.
    void setMaximum(float most) {
        maximum = most;
        maximumAllowed = most;
        if (most <= minimum) {
            minimum = most - 1;
        }
    }
};
