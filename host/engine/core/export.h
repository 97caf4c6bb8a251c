#pragma once

// Marks what the program that hosts the library may call: the surface owner and its test driver.
#define ENG_EXPORT __attribute__((visibility("default")))
