/*
 * Runs the registry lookups against a small XML registry in a temporary folder, which
 * QUORVEL_REGISTRY names. The lookups run while the table is built, each result stored beside its
 * expected text, and the loop afterwards compares the two. The variable must therefore be set
 * before the table and may be cleared once it is filled.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Installer/RegistryLookups.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

TEST(RegistryLookupsTest, SubkeysAreFoundIgnoringCaseAndReturnedAsStored) {
    QuorvelTest::TemporaryFolder folder;
    // "XMAX-1" stands before "MAX-1:409" so that a search for "MAX" anywhere in a name, not just
    // at its start, would pick the wrong key. The two long values lie on either side of the length
    // limit: 1023 characters are returned, 1024 give an empty text.
    folder.Write("registry.xml", "<registry><key name=\"Software\"><key name=\"Autodesk\">"
                                 "<key name=\"3DSMAX\"><key name=\"13.0\">"
                                 "<key name=\"XMAX-1\"/><key name=\"MAX-1:409\"><value name=\"Installdir\">/opt/max/</value>"
                                 "<value name=\"Number\" type=\"REG_DWORD\">7</value>"
                                 "<value name=\"Long\">" + std::string(1024, 'x') + "</value>"
                                 "<value name=\"Longest\">" + std::string(1023, 'x') + "</value></key>"
                                 "<key name=\"max-2:407\"/></key></key>"
                                 "<key name=\"3dsMaxDesign\"/></key></key></registry>");
    ::setenv("QUORVEL_REGISTRY", folder.File("registry.xml").c_str(), 1);
    struct Case {
        std::string found;
        std::string expected;
    };
    // The file stores "3DSMAX", so the keys along the path must match in any case too.
    const std::string version = "Software\\Autodesk\\3dsmax\\13.0";
    const Case cases[] = {
        {Quorvel::FindRegistrySubkey("Software\\Autodesk\\", "3dsMax"), "3DSMAX"},
        {Quorvel::FindRegistrySubkey("Software\\Autodesk\\", "3DSMAXDESIGN"), "3dsMaxDesign"},
        {Quorvel::FindRegistrySubkey("Software\\Autodesk\\", "3dsMa"), ""},
        {Quorvel::FindRegistrySubkey("Software\\Nowhere", "3dsMax"), ""},
        {Quorvel::FindRegistrySubkeyByPrefix(version, "MAX"), "MAX-1:409"},
        {Quorvel::FindRegistrySubkeyByPrefix(version, "max-2"), "max-2:407"},
        {Quorvel::FindRegistrySubkeyByPrefix(version, "XMAX-1:"), ""},
        {Quorvel::ReadRegistryText(version + "\\MAX-1:409", "INSTALLDIR"), "/opt/max/"},
        {Quorvel::ReadRegistryText(version + "\\MAX-1:409", "Number"), ""},
        {Quorvel::ReadRegistryText(version + "\\MAX-1:409", "Long"), ""},
        {Quorvel::ReadRegistryText(version + "\\MAX-1:409", "Longest"), std::string(1023, 'x')},
        {Quorvel::ReadRegistryText(version + "\\max-2:407", "Installdir"), ""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].expected, cases[i].found) << "case " << i;
    ::unsetenv("QUORVEL_REGISTRY");
    // With the variable cleared, the lookup that found "3DSMAX" above gives an empty text.
    EXPECT_EQ("", Quorvel::FindRegistrySubkey("Software\\Autodesk\\", "3dsMax"));
}

}  // namespace
