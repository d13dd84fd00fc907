#include "export/SceneExportSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace Quorvel;

TEST(SceneExportSettingsTest, ResetGivesTheValuesBeforeAnySceneIsRead)
{
    SceneExportSettings settings;
    settings.upAxisConversion.SetUpAxis(1);
    settings.scaleFactor = 0.01f;
    settings.noMaterialName = "Nothing";
    settings.lodReductionProportion = 0.5f;
    settings.meshDirectory = "meshes/";
    settings.byteOrder = 2;
    settings.Reset();

    EXPECT_EQ(0, settings.upAxisConversion.upAxis);
    // Y up: a host point (x, y, z) is exported as (x, z, -y).
    EXPECT_EQ(Point3(1, 3, -2), Point3(1, 2, 3) * settings.upAxisConversion.inverse);
    EXPECT_EQ(1.0f, settings.scaleFactor);
    EXPECT_EQ(1.0f, settings.unitsPerMeter);
    EXPECT_EQ("NoMaterial", settings.noMaterialName);
    EXPECT_FALSE(settings.tangentsAsTextureCoordinates);
    EXPECT_FALSE(settings.lodReductionIsVertexCount);
    EXPECT_FLOAT_EQ(0.2f, settings.lodReductionProportion);
    EXPECT_EQ(0, settings.lodReductionVertexCount);
    EXPECT_FALSE(settings.isOpenGL);
    EXPECT_EQ(0, settings.byteOrder);
    EXPECT_EQ(0, settings.evaluationTime);
    EXPECT_TRUE(settings.meshDirectory.empty());
    EXPECT_TRUE(settings.materialFilePath.empty());
}

}  // namespace
