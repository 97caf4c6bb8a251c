#pragma once

#include <string>
#include <string_view>

// The crash-report agent. This one uploads nothing: each call adds a line of tab-separated fields to a
// file. Any thread.
namespace services::crash_agent {

// Until it is set, calls are dropped. A file that has grown past 1 MiB is moved to `path` + ".old".
// The program that hosts the library sets it.
__attribute__((visibility("default"))) void setRecordFile(std::string path);

void reportException(int category, std::string_view name, std::string_view reason, std::string_view stack,
                     bool quit);
void log(int level, std::string_view tag, std::string_view message);
void setUserId(std::string_view id);
void setTag(int tag);
void addUserValue(std::string_view key, std::string_view value);
void removeUserValue(std::string_view key);
void setAppChannel(std::string_view channel);

} // namespace services::crash_agent
