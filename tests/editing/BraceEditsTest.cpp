// Braces added, replaced, stepped, resized and refitted.

#include <gtest/gtest.h>
