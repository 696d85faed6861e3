// The element models of a system file: their property tables, names and
// substitute names, references, and what they answer once unbound.
#include "element_model_test_support.h"
#include "model_fakes.h"
#include "system_test_support.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

/// One kind of element model over its own empty element.
struct tModelKind
{
    // The suffix of the substitute name as well as the trace label: "Variable" makes
    // SubstituteNamesWhenEmptyOrUnbound expect "Unnamed_Variable", so changing it changes an
    // expectation.
    const char* strKind;
    // Handed to ExpectError as the source the error must name, so moving a model's implementation
    // to another file means changing this path too.
    const char* strSource;
    std::string strMetaType;
    // The order matters: it is compared as a whole with what GetPropertiesMeta reports, and the
    // other tests address properties by these positions, such as 2 for a service's "Runlevel".
    std::vector<std::pair<std::string, std::string>> vecMeta; ///< name, default as text
    // Fills the pointer it is given with the owner of the element and returns a model bound to
    // that element. The caller has to keep the pointer for as long as the model is bound.
    tModelMaker fnMake;
};

// The table that the two generic tests run over, with one row for each kind of element. Numeric
// defaults are written as text because the rows are compared after TextOf; "1" stands for the
// number 1 of "Major". Only "system" has a default name that is not empty.
std::vector<tModelKind> Kinds()
{
    return {
        {"FileVersionSystem",
         "vexoxsdsystem/model/file_version_system_model.cpp",
         "file_version_system",
         {{"Major", "1"}, {"Minor", "0"}, {"Name", ""}},
         Maker<cFileVersionSystemModel>(&cFileVersionSystemModelHelper::CreateEmptyDataObject)},
        {"Variable",
         "vexoxsdsystem/model/variable_model.cpp",
         "variable",
         {{"Name", ""}, {"Value", ""}},
         Maker<cVariableModel>(&cVariableModelHelper::CreateEmptyDataObject)},
        {"Platform",
         "vexoxsdsystem/model/platform_model.cpp",
         "platform",
         {{"Name", ""}},
         Maker<cPlatformModel>(&cPlatformModelHelper::CreateEmptyDataObject)},
        {"Library",
         "vexoxsdsystem/model/library_model.cpp",
         "library",
         {{"Url", ""}, {"Name", ""}},
         Maker<cLibraryModel>(&cLibraryModelHelper::CreateEmptyDataObject)},
        {"Plugin",
         "vexoxsdsystem/model/plugin_model.cpp",
         "plugin",
         {{"Url", ""}, {"Name", ""}},
         Maker<cPluginModel>(&cPluginModelHelper::CreateEmptyDataObject)},
        {"Service",
         "vexoxsdsystem/model/service_model.cpp",
         "service",
         {{"Classid", ""}, {"Objectid", ""}, {"Runlevel", ""}, {"Name", ""}},
         Maker<cServiceModel>(&cServiceModelHelper::CreateEmptyDataObject)},
        {"System",
         "vexoxsdsystem/model/system_model.cpp",
         "system",
         {{"Name", "System configuration"}, {"Description", ""}},
         Maker<cSystemModel>(&cSystemModelHelper::CreateEmptyDataObject)},
    };
}

// Runs the same index rules over every row of Kinds(), so a new kind needs only a row there to be
// covered.
TEST(SystemElementModelsTest, PropertyTablesAndIndexRules)
{
    for (const tModelKind& sKind : Kinds())
    {
        // Names the row in a failure message, since all the kinds share the assertions of this
        // loop.
        SCOPED_TRACE(sKind.strKind);
        std::shared_ptr<tVoid> pElement;
        const std::shared_ptr<IModel> pModel = sKind.fnMake(pElement);
        EXPECT_EQ(pModel->GetMetaType(), sKind.strMetaType);
        EXPECT_EQ(pModel->CountProperties(), sKind.vecMeta.size());
        std::vector<std::pair<std::string, std::string>> vecMeta;
        pModel->GetPropertiesMeta(
            [&](const std::string& strName, const vexo_util::cVariant& oDefault)
            { vecMeta.emplace_back(strName, ant::TextOf(oDefault)); });
        EXPECT_EQ(vecMeta, sKind.vecMeta);
        // Valid indices run from 0 to the count minus one, so the count itself is the first
        // invalid index: 3 for a file version, 1 for a platform.
        const tUInt32 ui32Beyond = pModel->CountProperties();

        // An empty variant is refused before the index is looked at. Index 0 exists in each kind
        // and the index of the next check does not, yet both must give ERR_EMPTY and not
        // ERR_NOT_FOUND.
        ExpectError(pModel->SetProperty(0, vexo_util::cVariant()), ERR_EMPTY,
                    "Unabled to set a empty variant", sKind.strSource, "SetProperty");
        ExpectError(pModel->SetProperty(ui32Beyond + 3, vexo_util::cVariant()), ERR_EMPTY,
                    "Unabled to set a empty variant", sKind.strSource, "SetProperty");
        // With a value that is not empty the index check is reached, and the first index past the
        // end must fail.
        ExpectError(pModel->SetProperty(ui32Beyond, vexo_util::cVariant(static_cast<tInt32>(1))),
                    ERR_NOT_FOUND, "Property not found", sKind.strSource, "SetProperty");
        // A marker value, so that the check after the failed read can tell an output left alone
        // from one that was cleared.
        vexo_util::cVariant oUntouched("untouched");
        ExpectError(pModel->GetProperty(ui32Beyond, oUntouched), ERR_NOT_FOUND,
                    "Property not found", sKind.strSource, "GetProperty");
        EXPECT_EQ(ant::TextOf(oUntouched), "untouched");
    }
}

// A bound model and an unbound one may give different names, so each kind is asked twice, before
// and after SetData(nullptr).
TEST(SystemElementModelsTest, SubstituteNamesWhenEmptyOrUnbound)
{
    for (const tModelKind& sKind : Kinds())
    {
        SCOPED_TRACE(sKind.strKind);
        std::shared_ptr<tVoid> pElement;
        const std::shared_ptr<IModel> pModel = sKind.fnMake(pElement);
        const std::string strUnnamed = std::string("Unnamed_") + sKind.strKind;
        if (sKind.strMetaType == "file_version_system")
        {
            // This name is a constant of the bound model and does not come from its element, so an
            // empty element still yields it.
            EXPECT_EQ(pModel->GetObjectName(), "FileVersionSystem");
        }
        else if (sKind.strMetaType == "system")
        {
            // The empty data object of a system already carries its default name, so the
            // substitute is not needed while the model is bound.
            EXPECT_EQ(pModel->GetObjectName(), "System configuration");
        }
        else
        {
            EXPECT_EQ(pModel->GetObjectName(), strUnnamed);
        }
        EXPECT_EQ(pModel->GetData(), pElement.get());

        // Only the binding is dropped here. The element itself lives on in pElement, so the checks
        // below test the model's handling of null and not a destroyed element.
        pModel->SetData(nullptr);
        EXPECT_EQ(pModel->GetObjectName(), strUnnamed);
        EXPECT_EQ(pModel->GetData(), nullptr);
        // Nothing reads or writes through null: every property reads empty
        // (or 0) and every write succeeds without effect.
        for (tUInt32 ui32Index = 0; ui32Index < pModel->CountProperties(); ++ui32Index)
        {
            vexo_util::cVariant oValue;
            // The text "7" suits both kinds of property: the text ones take it as it is, and the
            // numbers of a file version can convert it.
            EXPECT_FALSE(pModel->SetProperty(ui32Index, vexo_util::cVariant("7")).IsFailed());
            EXPECT_FALSE(pModel->GetProperty(ui32Index, oValue).IsFailed());
            const std::string strValue = ant::TextOf(oValue);
            // "0" comes from the two unbound version numbers, and "FileVersionSystem" from the
            // "Name" property, which stays constant even without an element. GetObjectName, by
            // contrast, changes to the substitute.
            EXPECT_TRUE(strValue.empty() || strValue == "0" || strValue == "FileVersionSystem")
                << strValue;
        }
        EXPECT_EQ(pModel->GetObjectName(), strUnnamed);
    }
}

// Covers what sets this kind apart: numeric properties that also accept text, and a name that can
// be written without effect.
TEST(SystemElementModelsTest, FileVersionNumbersAndConstantName)
{
    vexo::xsd::system::File_version_system oElement =
        cFileVersionSystemModelHelper::CreateEmptyDataObject();
    // The model works on the caller's element through a plain pointer. The element is declared
    // first and so is destroyed after the model.
    auto pModel = std::make_shared<cFileVersionSystemModel>(&oElement);
    vexo_util::cVariant oMajor;
    vexo_util::cVariant oMinor;
    ASSERT_FALSE(pModel->GetProperty(0, oMajor).IsFailed());
    ASSERT_FALSE(pModel->GetProperty(1, oMinor).IsFailed());
    // Values are read as tUInt32, while the defaults in the metadata are tInt32, as checked below.
    // Code that compares a value with its default must allow for the two types.
    EXPECT_EQ(oMajor.GetType(), vexo_util::cVariant(static_cast<tUInt32>(0)).GetType());
    EXPECT_EQ(oMajor.GetUInt32(), 1u);
    EXPECT_EQ(oMinor.GetUInt32(), 0u);
    pModel->GetPropertiesMeta(
        [](const std::string& strName, const vexo_util::cVariant& oDefault)
        {
            if (strName != "Name")
            {
                EXPECT_EQ(oDefault.GetType(), vexo_util::cVariant(static_cast<tInt32>(0)).GetType())
                    << strName;
            }
        });

    const std::size_t nHash = pModel->GetHash();
    // The text is converted on the way in: "7" reaches the element as the number 7, and the hash
    // follows the content.
    ASSERT_FALSE(pModel->SetProperty(0, vexo_util::cVariant("7")).IsFailed());
    EXPECT_EQ(oElement.getMajor(), 7u);
    EXPECT_NE(pModel->GetHash(), nHash);
    // Writing the name reports success, but the next read still gives the constant.
    ASSERT_FALSE(pModel->SetProperty(2, vexo_util::cVariant("Other")).IsFailed());
    vexo_util::cVariant oName;
    ASSERT_FALSE(pModel->GetProperty(2, oName).IsFailed());
    EXPECT_EQ(ant::TextOf(oName), "FileVersionSystem");
}

TEST(SystemElementModelsTest, ServiceNameIsItsObjectIdAndItsReferencesAreWeak)
{
    vexo::xsd::system::Service oElement = cServiceModelHelper::CreateEmptyDataObject();
    auto pService = std::make_shared<cServiceModel>(&oElement);
    // Starts with a value so that the read has to overwrite it. The property gives the plain empty
    // object id, not the substitute "Unnamed_Service" that GetObjectName would give.
    vexo_util::cVariant oName("x");
    ASSERT_FALSE(pService->GetProperty(3, oName).IsFailed());
    EXPECT_EQ(ant::TextOf(oName), "");

    pService->SetObjectid("clock");
    EXPECT_EQ(pService->GetObjectName(), "clock");
    // Taken after the object id is set, so the difference checked below can only come from the
    // later writes to the run level and the class id.
    const std::size_t nHash = pService->GetHash();
    // The name is derived from the object id and the setter changes neither: both still read
    // "clock" afterwards.
    pService->SetName("other");
    EXPECT_EQ(pService->GetName(), "clock");
    EXPECT_EQ(oElement.getObjectid(), "clock");
    // The run level is stored as text, so the integer 3 becomes "3".
    ASSERT_FALSE(pService->SetProperty(2, vexo_util::cVariant(static_cast<tInt32>(3))).IsFailed());
    EXPECT_EQ(oElement.getRunlevel(), "3");
    ASSERT_FALSE(pService->SetProperty(0, vexo_util::cVariant("clock.cid")).IsFailed());
    EXPECT_EQ(pService->GetClassid(), "clock.cid");
    EXPECT_NE(pService->GetHash(), nHash);

    EXPECT_FALSE(pService->GetServiceDescription());
    EXPECT_FALSE(pService->GetBaseProperties());
    EXPECT_FALSE(pService->GetValidationProtocol());
    // Declared outside the block because the property set model created inside it points to this
    // element.
    vexo::xsd::properties::Property_set oPropertySet("clock", vexo::xsd::properties::Properties());
    {
        // The three locals of this block are the only strong owners of the referenced models. When
        // the block ends the models die, and the getters must then return null although nobody
        // reset them.
        auto pDescription = std::make_shared<cFakeServiceDescription>(
            std::vector<std::string>{"a.iid"}, std::vector<std::string>{});
        auto pProperties = std::make_shared<cPropertySetModel>(&oPropertySet);
        auto pProtocol = std::make_shared<cValidationProtocolModel>("clock");
        pService->SetServiceDescription(pDescription);
        pService->SetBaseProperties(pProperties);
        pService->SetValidationProtocol(pProtocol);
        EXPECT_EQ(pService->GetServiceDescription(), pDescription);
        EXPECT_EQ(pService->GetBaseProperties(), pProperties);
        EXPECT_EQ(pService->GetValidationProtocol(), pProtocol);
        // The containment mix-in reaches the same reference.
        IContainsPropertiesModel& oContains = *pService;
        EXPECT_EQ(oContains.GetBaseProperties(), pProperties);
    }
    EXPECT_FALSE(pService->GetServiceDescription());
    EXPECT_FALSE(pService->GetBaseProperties());
    EXPECT_FALSE(pService->GetValidationProtocol());

    auto pUsage = std::make_shared<bool>(false);
    // The service keeps a strong share of what it is given, which raises the count to 2. It holds
    // one such object at a time: the next call replaces it and the count falls back to 1.
    pService->HolderOwnShipOf(pUsage);
    EXPECT_EQ(pUsage.use_count(), 2);
    pService->HolderOwnShipOf(std::make_shared<bool>(true));
    EXPECT_EQ(pUsage.use_count(), 1);

    std::vector<std::string> vecChildren;
    // Passing true includes the references. All three have expired by now, yet each is still
    // visited as a model that answers with the name of its role, so a visitor gets no null here.
    pService->ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            vecChildren.push_back(pChild->GetObjectName());
            return tResult();
        },
        true);
    EXPECT_EQ(vecChildren, (std::vector<std::string>{"validation_protocol", "base_properties",
                                                     "service_description"}));
}

// Plugins and libraries have no stored name: it is computed from the URL, with each "/" turned
// into ".". A platform, checked last, does store its name.
TEST(SystemElementModelsTest, UrlNamesTurnSlashesIntoDots)
{
    vexo::xsd::system::Plugin oPlugin("$(VEXO_DIR)/dir/sub/file.ext");
    auto pPlugin = std::make_shared<cPluginModel>(&oPlugin);
    EXPECT_EQ(pPlugin->GetObjectName(), "$(VEXO_DIR).dir.sub.file.ext");
    ASSERT_FALSE(pPlugin->SetProperty(1, vexo_util::cVariant("ignored")).IsFailed());
    EXPECT_EQ(pPlugin->GetName(), "$(VEXO_DIR).dir.sub.file.ext");
    // Only forward slashes are replaced. In "a\b/c.vexoplugin" the backslash stays and the name
    // becomes "a\b.c.vexoplugin", while the URL is stored unchanged.
    ASSERT_FALSE(pPlugin->SetProperty(0, vexo_util::cVariant("a\\b/c.vexoplugin")).IsFailed());
    EXPECT_EQ(oPlugin.getUrl(), "a\\b/c.vexoplugin");
    EXPECT_EQ(pPlugin->GetName(), "a\\b.c.vexoplugin");
    {
        // The plugin does not keep its description alive: once this block ends the getter returns
        // null.
        auto pDescription = std::make_shared<cFakePlugindescription>("c");
        pPlugin->SetPlugindescription(pDescription);
        EXPECT_EQ(pPlugin->GetPlugindescription(), pDescription);
    }
    EXPECT_FALSE(pPlugin->GetPlugindescription());

    vexo::xsd::system::Library oLibrary("dir/sub/lib.so");
    auto pLibrary = std::make_shared<cLibraryModel>(&oLibrary);
    EXPECT_EQ(pLibrary->GetObjectName(), "dir.sub.lib.so");
    // The write to the derived name succeeds and must leave the URL as it was.
    EXPECT_FALSE(pLibrary->SetProperty(1, vexo_util::cVariant("x")).IsFailed());
    EXPECT_EQ(oLibrary.getUrl(), "dir/sub/lib.so");

    vexo::xsd::system::Platform oPlatform = cPlatformModelHelper::CreateEmptyDataObject();
    auto pPlatform = std::make_shared<cPlatformModel>(&oPlatform);
    // A platform has a single property, so index 1, which is the name of a plugin or library, is
    // already out of range here.
    EXPECT_EQ(pPlatform->SetProperty(1, vexo_util::cVariant("x")), ERR_NOT_FOUND);
    pPlatform->SetName("linux_aarch64");
    EXPECT_EQ(pPlatform->GetObjectName(), "linux_aarch64");
}

// Both properties hold text, so the integer 5 given for the value is stored as "5". The name is
// also what GetObjectName returns once it is not empty.
TEST(SystemElementModelsTest, VariableStoresNameAndValueAsText)
{
    vexo::xsd::system::Variable oElement = cVariableModelHelper::CreateEmptyDataObject();
    auto pVariable = std::make_shared<cVariableModel>(&oElement);
    ASSERT_FALSE(pVariable->SetProperty(0, vexo_util::cVariant("PATH")).IsFailed());
    ASSERT_FALSE(pVariable->SetProperty(1, vexo_util::cVariant(static_cast<tInt32>(5))).IsFailed());
    EXPECT_EQ(pVariable->GetObjectName(), "PATH");
    EXPECT_EQ(oElement.getName(), "PATH");
    EXPECT_EQ(oElement.getValue(), "5");
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
