#pragma once

#include <string>
#include <vector>

namespace QuorvelExportTest {

// Opens the sample rig, switches meshes (both forms), materials and bitmaps on and exports it through
// the scene handler (or the mesh handler) into the file; the files written, in the order they were
// finished. A setup failure is a test failure.
std::vector<std::string> ExportSampleRig(const std::string& file, bool meshExport);
// The same scene export run by the exporter, with one after-export command; the exporter's status.
std::string RunSampleRigExport(const std::string& file, const std::string& afterExportCommand);

}  // namespace QuorvelExportTest
