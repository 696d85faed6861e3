// Property sets of real property files read into their plain form, resolved
// and written into objects: the first name wins, nested paths, file types
// made absolute against the property file, the refused property, and the
// object's own defaults resolved and written back. Cases that set macros
// run in processes of their own.
#include <vexocore/property_conversion.h>

#include <vexocore/cached_macro_resolver.h>

#include "core_test_support.h"
#include "own_process.h"

#include <vexobase/anonymous_property.h>
#include <vexobase/vexo_string.h>
#include <vexoxmlbinding/vexoxsdproperties/model/propertyset_model.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace base = vexo::base::ant;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::convert_properties;
using vexo::services::ant::copy_and_resolve_properties;
using vexo::services::ant::cRemainingPropertiesCollector;
using vexo::services::ant::cThisObjectMacroResolver;
using vexo::services::ant::make_file_properties_absolute;
using vexo::services::ant::resolve_properties;
using vexo::services::ant::resolve_property_value;
using vexo::services::ant::set_session_macros;
using vexo::services::ant::tProperties;
using vexo::services::ant::tPropertyValue;
using vexo_core_test::cConfiguredObject;
using vexo_core_test::cTempDir;
using vexo_core_test::PropertyFileText;
using vexo_core_test::tLoadedPropertyFile;
using vexo_core_test::ValueAt;
using vexo_core_test::WriteFile;
using vexo_test::run_in_own_process;
using vexo_util::cFilename;
using vexo_util::cString;

namespace
{

std::string Text(const cString& strText)
{
    return strText.GetPtr();
}

/// The plain form as "name=type:value" lines in name order.
std::vector<std::string> Entries(const tProperties& oProperties)
{
    std::vector<std::string> vecEntries;
    for (const auto& oEntry : oProperties)
    {
        vecEntries.push_back(Text(oEntry.first) + "=" + Text(oEntry.second.strType) + ":" +
                             Text(oEntry.second.strValue));
    }
    return vecEntries;
}

tProperties Plain(const std::vector<std::vector<std::string>>& vecEntries,
                  const char* strSource = "/cfg/p.vexoproperties")
{
    tProperties oProperties;
    for (const auto& vecEntry : vecEntries)
    {
        oProperties.mapProperties.emplace(
            cString(vecEntry[0].c_str()),
            tPropertyValue{cString(vecEntry[1].c_str()), cString(vecEntry[2].c_str())});
    }
    oProperties.strSourceFile = strSource;
    return oProperties;
}

/// A real container that refuses the names it is given and counts the
/// properties it is asked to set.
class cRefusingTarget : public vexo::dava::catwo::object<base::IProperties>
{
public:
    explicit cRefusingTarget(std::set<std::string> setRefused)
        : m_pInner(base::detail::make_configuration_properties()),
          m_setRefused(std::move(setRefused))
    {
    }

    bool Exists(const tChar* strName) const override { return m_pInner->Exists(strName); }
    tResult Get(base::IProperties& oProperties) const override
    {
        return m_pInner->Get(oProperties);
    }
    tResult Set(const base::IProperties& oProperties) override
    {
        return m_pInner->Set(oProperties);
    }
    size_t GetSize() const override { return m_pInner->GetSize(); }
    tResult GetProperty(const tChar* strName, base::IProperty& oProperty) const override
    {
        return m_pInner->GetProperty(strName, oProperty);
    }
    tResult SetProperty(const base::IProperty& oProperty) override
    {
        return m_pInner->SetProperty(oProperty);
    }
    tResult SetPropertyByPath(const tChar* strParentPath, const base::IProperty& oProperty) override
    {
        std::string strName;
        oProperty.GetName(base::vexo_string<std::string>(&strName));
        m_vecSet.push_back(std::string(strParentPath) + "|" + strName);
        if (m_setRefused.count(strName) != 0)
        {
            return tResult(ERR_ACCESS_DENIED, "refused", 1, "target.cpp", "SetPropertyByPath");
        }
        return m_pInner->SetPropertyByPath(strParentPath, oProperty);
    }
    tResult RemoveProperty(const tChar* strName) override
    {
        return m_pInner->RemoveProperty(strName);
    }
    tResult RegisterPropertyObserver(const tChar* strPath,
                                     base::IPropertyObserver& oObserver) override
    {
        return m_pInner->RegisterPropertyObserver(strPath, oObserver);
    }
    tResult UnregisterPropertyObserver(base::IPropertyObserver& oObserver) override
    {
        return m_pInner->UnregisterPropertyObserver(oObserver);
    }

    object_ptr<base::IProperties> m_pInner;
    std::set<std::string> m_setRefused;
    std::vector<std::string> m_vecSet;
};

/// A configuration that hands out no properties.
class cBrokenConfiguration : public base::IConfiguration
{
public:
    tResult GetProperties(iobject_ptr<const base::IProperties>&) const override
    {
        return ERR_NOT_READY;
    }
    tResult GetProperties(iobject_ptr<base::IProperties>&) override
    {
        return tResult(ERR_NOT_READY, "not yet", 1, "config.cpp", "GetProperties");
    }
    tResult AttachConfiguration(const tChar*, base::IConfiguration&) override
    {
        return ERR_NOT_IMPL;
    }
    tResult DetachConfiguration(const tChar*) override { return ERR_NOT_IMPL; }
};

TEST(ConvertPropertiesTest, FirstOfANameWinsAndTheFileIsTheSource)
{
    cTempDir oDirectory;
    const std::string strFile = oDirectory.File("a.vexoproperties");
    WriteFile(strFile, PropertyFileText({{"graph/f1",
                                          {{"rate", "tInt32", "20"},
                                           {"log", "cFilename", "data/x.dat"},
                                           {"rate", "tInt32", "30"},
                                           {"dir/sub/value", "cString", "v"}}},
                                         {"graph/f2", {}}}));
    tLoadedPropertyFile oFile;
    ASSERT_TRUE(oFile.Load(strFile).IsOk());
    ASSERT_EQ(2u, oFile.vecSets.size());

    const tProperties oProperties = convert_properties(*oFile.vecSets[0]);
    EXPECT_EQ(strFile, Text(oProperties.strSourceFile));
    EXPECT_EQ((std::vector<std::string>{"dir/sub/value=cString:v", "log=cFilename:data/x.dat",
                                        "rate=tInt32:20"}),
              Entries(oProperties));

    const tProperties oEmpty = convert_properties(*oFile.vecSets[1]);
    EXPECT_TRUE(oEmpty.mapProperties.empty());
    EXPECT_EQ(strFile, Text(oEmpty.strSourceFile));
}

TEST(ConvertPropertiesTest, SetWithoutRepositoryResolvesAgainstTheWorkingDirectory)
{
    namespace xsd = vexo::xsd::properties;
    xsd::Property_set oElement("f1", xsd::Properties());
    oElement.getProperties().getProperty().push_back(
        xsd::Property("log", "data/x.dat", "cFilename"));
    vexo::model::cPropertySetModel oSet(&oElement);

    const tProperties oProperties = convert_properties(oSet);
    EXPECT_TRUE(oProperties.strSourceFile.IsEmpty());
    ASSERT_EQ(1u, oProperties.mapProperties.size());

    const std::string strWorking = std::filesystem::current_path().string();
    EXPECT_EQ(
        strWorking + "/data/x.dat",
        Text(make_file_properties_absolute("cFilename", "data/x.dat", oProperties.strSourceFile)));
}

TEST(MakeFilePropertiesAbsoluteTest, FileTypesAgainstThePropertyFilesDirectory)
{
    struct tCase
    {
        const char* strType;
        const char* strValue;
        const char* strSource;
        const char* strExpected;
    };
    const tCase aCases[] = {
        {"cFilename", "data/x.dat", "/cfg/props/a.vexoproperties", "/cfg/props/data/x.dat"},
        {"tFilename", "data/x.dat", "/cfg/props/a.vexoproperties", "/cfg/props/data/x.dat"},
        {"cFilepath", "out", "/cfg/props/a.vexoproperties", "/cfg/props/out"},
        {"cFilename", "../up.dat", "/cfg/props/a.vexoproperties", "/cfg/up.dat"},
        {"cFilename", "/x.dat", "/cfg/props/a.vexoproperties", "/x.dat"},
        {"cFilename", "http://host/x.dat", "/cfg/props/a.vexoproperties", "http://host/x.dat"},
        {"cFilename", "", "/cfg/props/a.vexoproperties", ""},
        {"cFilenameList", "a.txt;;b.txt,/abs/c.txt", "/cfg/p.vexoproperties",
         "/cfg/a.txt;/cfg/b.txt;/abs/c.txt"},
        {"cFilenameList", "", "/cfg/p.vexoproperties", ""},
        {"cFilepathList", "a;b", "/cfg/p.vexoproperties", "a;b"},
        {"cString", "rel/x", "/cfg/p.vexoproperties", "rel/x"},
        {"cfilename", "rel/x", "/cfg/p.vexoproperties", "rel/x"},
        {"tInt32", "5", "/cfg/p.vexoproperties", "5"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(std::string(sCase.strType) + " " + sCase.strValue);
        EXPECT_EQ(sCase.strExpected,
                  Text(make_file_properties_absolute(sCase.strType, sCase.strValue,
                                                     cFilename(sCase.strSource))));
    }
}

TEST(ResolvePropertiesTest, ObjectMacrosThenGlobalMacrosThenFileNames)
{
    run_in_own_process(
        []
        {
            vexo::services::ant::set_macro("VEXO_CORE_TEST_ROOT", "rel");
            const cString strParent("graph.sub");
            const cString strName("f1");
            const cThisObjectMacroResolver oResolver(strParent, strName);

            const tPropertyValue sLog =
                resolve_property_value({"cFilename", "$(THIS_OBJECT_NAME).log"},
                                       cFilename("/cfg/p.vexoproperties"), oResolver);
            EXPECT_EQ("cFilename", Text(sLog.strType));
            EXPECT_EQ("/cfg/f1.log", Text(sLog.strValue));

            const tProperties oResolved = resolve_properties(
                Plain({{"a", "cString", "$(VEXO_CORE_TEST_ROOT)/$(THIS_OBJECT_FULL_NAME)"},
                       {"b", "cFilepathList", "$(VEXO_CORE_TEST_ROOT)/x;y"},
                       {"c", "cFilepath", "$VEXO_CORE_TEST_ROOT$/$(THIS_OBJECT_PARENT)"},
                       {"d", "tInt32", "$(VEXO_CORE_TEST_UNKNOWN)7"}}),
                oResolver);
            EXPECT_EQ("/cfg/p.vexoproperties", Text(oResolved.strSourceFile));
            EXPECT_EQ(
                (std::vector<std::string>{"a=cString:rel/graph.sub.f1", "b=cFilepathList:rel/x;y",
                                          "c=cFilepath:/cfg/rel/graph.sub", "d=tInt32:7"}),
                Entries(oResolved));
        });
}

TEST(CopyAndResolvePropertiesTest, ConfiguredValuesNestedPathsAndResolvedDefaults)
{
    run_in_own_process(
        []
        {
            cTempDir oDirectory;
            const std::string strFile = oDirectory.File("p.vexoproperties");
            WriteFile(strFile, PropertyFileText(
                                   {{"graph/f1",
                                     {{"rate", "tInt32", "20"},
                                      {"rate", "tInt32", "30"},
                                      {"dir/sub/value", "cString", "$(THIS_OBJECT_NAME)"},
                                      {"extra", "cFilename", "data/$(THIS_OBJECT_NAME).dat"}}}}));
            tLoadedPropertyFile oFile;
            ASSERT_TRUE(oFile.Load(strFile).IsOk());
            ASSERT_EQ(1u, oFile.vecSets.size());
            set_session_macros(cFilename("/data/run/test.vexosession"));

            const object_ptr<cConfiguredObject> pObject = make_object_ptr<cConfiguredObject>();
            const cString strParent("graph");
            const cString strName("f1");
            const cThisObjectMacroResolver oResolver(strParent, strName);
            const tResult oResult = copy_and_resolve_properties(
                convert_properties(*oFile.vecSets[0]), *pObject, oResolver);
            ASSERT_TRUE(oResult.IsOk()) << oResult.GetDescription();

            object_ptr<base::IProperties> pProperties;
            ASSERT_TRUE(pObject->GetProperties(pProperties).IsOk());
            // The first "rate" of the set reached the declared variable.
            EXPECT_EQ(20, static_cast<tInt32>(pObject->m_nRate));
            EXPECT_EQ("20", ValueAt(*pProperties, "rate"));
            EXPECT_EQ("f1", ValueAt(*pProperties, "dir/sub/value"));
            EXPECT_EQ(oDirectory.File("data/f1.dat"), ValueAt(*pProperties, "extra"));
            // Defaults the set does not name: resolved and written back.
            EXPECT_EQ("/data/run/out.dat", ValueAt(*pProperties, "log"));
            EXPECT_EQ("/data/run/out.dat", Text(static_cast<const cFilename&>(pObject->m_strLog)));
            EXPECT_EQ("5", ValueAt(*pProperties, "limits/max"));
        });
}

TEST(CopyAndResolvePropertiesTest, RefusedPropertyEndsTheCopyAndKeepsWhatWasSet)
{
    run_in_own_process(
        []
        {
            cRefusingTarget oTarget({"b"});
            const cString strParent;
            const cString strName("service");
            const cThisObjectMacroResolver oResolver(strParent, strName);
            const tResult oResult = copy_and_resolve_properties(
                Plain({{"a", "tInt32", "1"}, {"b", "tInt32", "2"}, {"c", "tInt32", "3"}}), oTarget,
                oResolver);
            EXPECT_EQ(ERR_ACCESS_DENIED.error_code, oResult.GetErrorCode().value);
            EXPECT_NE(std::string::npos,
                      std::string(oResult.GetDescription()).find("Property could not be set: b"))
                << oResult.GetDescription();
            EXPECT_EQ("1", ValueAt(*oTarget.m_pInner, "a"));
            EXPECT_EQ("<missing>", ValueAt(*oTarget.m_pInner, "c"));
            // No remaining property was written.
            EXPECT_EQ((std::vector<std::string>{"|a", "|b"}), oTarget.m_vecSet);

            // A refused nested property names its whole path.
            cRefusingTarget oNested({"value"});
            const tResult oNestedResult = copy_and_resolve_properties(
                Plain({{"dir/sub/value", "cString", "v"}}), oNested, oResolver);
            EXPECT_EQ(ERR_ACCESS_DENIED.error_code, oNestedResult.GetErrorCode().value);
            EXPECT_NE(std::string::npos, std::string(oNestedResult.GetDescription())
                                             .find("Property could not be set: dir/sub/value"));
            ASSERT_FALSE(oNested.m_vecSet.empty());
            EXPECT_EQ("dir/sub|value", oNested.m_vecSet.back());
        });
}

TEST(CopyAndResolvePropertiesTest, ConfigurationWithoutPropertiesGivesItsFailure)
{
    cBrokenConfiguration oConfiguration;
    const cString strParent;
    const cString strName("service");
    const tResult oResult =
        copy_and_resolve_properties(Plain({{"a", "tInt32", "1"}}), oConfiguration,
                                    cThisObjectMacroResolver(strParent, strName));
    EXPECT_EQ(ERR_NOT_READY.error_code, oResult.GetErrorCode().value);
    EXPECT_NE(std::string::npos, std::string(oResult.GetDescription()).find("not yet"));
}

TEST(RemainingPropertiesCollectorTest, SkipsNamedPropertiesButExaminesTheirChildren)
{
    const object_ptr<cConfiguredObject> pObject = make_object_ptr<cConfiguredObject>();
    object_ptr<base::IProperties> pProperties;
    ASSERT_TRUE(pObject->GetProperties(pProperties).IsOk());

    const tProperties oConfigured = Plain({{"rate", "tInt32", "1"}, {"limits", "x", "y"}});
    cRemainingPropertiesCollector oCollector(oConfigured, cString());
    EXPECT_TRUE(pProperties->Get(oCollector).IsOk());
    const tProperties& oRemaining = oCollector.GetRemainingProperties();
    EXPECT_TRUE(oRemaining.strSourceFile.IsEmpty());
    EXPECT_EQ((std::vector<std::string>{"limits/max=tInt32:5",
                                        "log=cFilename:$(VEXO_SESSION_DIR)/out.dat"}),
              Entries(oRemaining));
}

} // namespace
