/*
 * Proves only that Records/Plugin.h compiles and the test program links.
 */
#include "Records/Plugin.h"
#include <gtest/gtest.h>
TEST(Placeholder, Builds) { SUCCEED(); }
