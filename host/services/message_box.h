#pragma once

#include <string_view>

namespace services {

// Tells the player of a problem, in a box with a title, without waiting for an answer. This desktop has
// no such box: the title and the text become a line of the system log, at error priority. Any thread.
void showMessageBox(std::string_view text, std::string_view title);

} // namespace services
