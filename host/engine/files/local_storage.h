#pragma once

#include <optional>
#include <string>
#include <string_view>

// Texts by key, in an SQLite database with one table, "data". While none is open, nothing is found and
// nothing is stored. A database that cannot be opened or used, at its opening or later, is named in the
// app's error log, kept beside under the first free name "NAME.damaged", "NAME.damaged1" ... with its
// journal files, and a new one takes its place; one that another process holds is left to it, and this one
// stays closed. Main thread.
namespace eng::local_storage {

// Opens the file in the folder "data/" of the writable path that has the last component of `path` as its
// name. Does nothing while a database is open.
void open(const std::string& path);
void close();

std::optional<std::string> get(std::string_view key);
// Replaces the old value in one transaction.
void set(std::string_view key, std::string_view value);
void remove(std::string_view key);

} // namespace eng::local_storage
