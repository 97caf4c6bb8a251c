#pragma once

#include <string>

// The MD5 of a file at a plain path, in lower-case hexadecimal; empty if it cannot be read. Any thread.
std::string plainFileMD5(const std::string& path);
