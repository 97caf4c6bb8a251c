#pragma once

#include <string>

// What the Java side pushes into the library. Each is empty until it is set. Any thread.
enum class DeviceText { Model, Id, Brand, ExternalAssetPath };

void setDeviceText(DeviceText which, std::string text);
std::string getDeviceText(DeviceText which);
