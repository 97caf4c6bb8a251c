#pragma once

#include <string>

// In upper case.
std::string QZMD5(const char* data, int length);
// In lower case, of a file found through the search paths; empty if it cannot be read. Any thread.
std::string QZFileMD5(const std::string& path);
