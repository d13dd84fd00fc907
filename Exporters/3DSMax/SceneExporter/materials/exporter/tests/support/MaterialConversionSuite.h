#pragma once

#include <gtest/gtest.h>

namespace QuorvelTest {

class HeadlessOgre;

// A suite that converts host materials: OGRE without a window and the material handler factories,
// for all of the suite's tests.
class MaterialConversionSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

private:
    static HeadlessOgre* ogre;
};

}  // namespace QuorvelTest
