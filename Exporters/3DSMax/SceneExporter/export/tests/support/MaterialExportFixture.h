#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "TestSupport/HeadlessOgre.h"

namespace QuorvelTest {

// A suite that writes materials: one headless OGRE for the suite and the material handlers registered.
class MaterialExportSuite : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

private:
    static std::unique_ptr<HeadlessOgre> ogre_;
};

}  // namespace QuorvelTest
