// The example descriptions in examples/ddl import without any message,
// whole with full check and partially over a default description.
#include "ddl_importer_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vexo_ddl_test
{
namespace
{

std::vector<std::string> ExampleFiles()
{
    std::vector<std::string> vecFiles;
    for (const auto& oEntry : std::filesystem::directory_iterator(VEXO_DDL_EXAMPLES_DIR))
    {
        if (oEntry.path().extension() == ".description")
        {
            vecFiles.push_back(oEntry.path().string());
        }
    }
    std::sort(vecFiles.begin(), vecFiles.end());
    return vecFiles;
}

tImport ImportFile(const std::string& strFile, const cDDLDescription* poReference)
{
    cDDLImporter oImporter(true, true);
    oImporter.SetFullCheckDescriptionMode(poReference == nullptr);
    EXPECT_EQ(Code(oImporter.SetFile(cFilename(strFile.c_str()))), 0);
    const tResult oResult =
        poReference == nullptr ? oImporter.CreateNew(0) : oImporter.CreatePartial(poReference, 4.0);
    tImport sImport;
    sImport.oResult = oResult;
    sImport.vecMessages = MessagesOf(oImporter.GetAllMessages());
    sImport.pDescription.reset(oImporter.GetDDL());
    return sImport;
}

TEST(DdlExamplesTest, EveryExampleImportsWithoutMessages)
{
    const std::vector<std::string> vecFiles = ExampleFiles();
    ASSERT_GE(vecFiles.size(), 2u);
    const std::unique_ptr<cDDLDescription> pReference(cDDLDescription::CreateDefault(4.0, 1, true));
    std::set<tFloat64> setVersions;
    for (const std::string& strFile : vecFiles)
    {
        SCOPED_TRACE(strFile);
        const tImport sNew = ImportFile(strFile, nullptr);
        EXPECT_EQ(Code(sNew.oResult), 0);
        EXPECT_EQ(sNew.vecMessages, tTexts());
        ASSERT_NE(sNew.pDescription, nullptr);
        EXPECT_FALSE(sNew.Description().GetStructs().empty());
        EXPECT_FALSE(sNew.Description().GetStreams().empty());
        setVersions.insert(sNew.Description().GetHeader()->GetLanguageVersion());

        const tImport sPartial = ImportFile(strFile, pReference.get());
        EXPECT_EQ(Code(sPartial.oResult), 0);
        EXPECT_EQ(sPartial.vecMessages, tTexts());
        ASSERT_NE(sPartial.pDescription, nullptr);
        EXPECT_EQ(NamesOf(sPartial.Description().GetStructs()), NamesOf(sNew.Description().GetStructs()));
    }
    // One example keeps the notation of version 1.01.
    EXPECT_EQ(setVersions.count(1.01), 1u);
}

TEST(DdlExamplesTest, VehicleDynamicsResolvesItsForwardReferences)
{
    const tImport sImport = ImportFile(std::string(VEXO_DDL_EXAMPLES_DIR) + "/vehicle_dynamics.description", nullptr);
    ASSERT_EQ(Code(sImport.oResult), 0);
    const cDDLDescription& oDescription = sImport.Description();
    EXPECT_EQ(oDescription.GetUnitByName("kmh_per_s")->GetRefUnits()[0]->GetUnitObject(),
              oDescription.GetUnitByName("kmh"));
    const cDDLComplex* poDynamics = oDescription.GetStructByName("tVehicleDynamics");
    ASSERT_NE(poDynamics, nullptr);
    EXPECT_EQ(poDynamics->GetElements()[2]->GetTypeObject(), oDescription.GetStructByName("tWheel"));
    EXPECT_EQ(poDynamics->GetElements()[0]->GetByteorder(), cDDLByteorder::e_be);
    EXPECT_EQ(poDynamics->GetElements()[4]->GetBytepos(), 19u);
    EXPECT_EQ(oDescription.GetStreamMetaTypeByName("example/chassis_signal")->GetParentObject(),
              oDescription.GetStreamMetaTypeByName("example/signal"));
    EXPECT_EQ(oDescription.GetHeader()->GetExtDeclarations().size(), 2u);
}

} // namespace
} // namespace vexo_ddl_test
