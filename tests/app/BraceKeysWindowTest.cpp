// Brace keys of the main window.

#include <gtest/gtest.h>
