/*
 * Checks that a whole Double's text form has no decimal point.
 */
#include "engine/value.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(TextForm, Placeholder) { EXPECT_EQ(TextForm(Value::Double(3)), "3"); }

}  // namespace
}  // namespace corvane
