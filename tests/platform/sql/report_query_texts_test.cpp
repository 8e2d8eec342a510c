/*
 * Registers a single empty test case, so this suite asserts nothing.
 */
#include <gtest/gtest.h>
TEST(ReportQueryTexts, Placeholder) {}
