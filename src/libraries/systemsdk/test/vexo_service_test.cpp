// The system services' base: the reserved entries it writes into the
// configuration, and the interfaces it answers beside the service base's.
#include <vexosystemsdk/vexo_service.h>

#include <vexobase/properties_helper.h>
#include <vexobase/properties_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{

using vexo::base::ant::IConfiguration;
using vexo::base::ant::IProperties;
using vexo::dava::ant::IService;
using vexo::dava::ant::object_ptr;
using vexo::system::ant::cVEXOService;

// Checks what a service built on cVEXOService shows to the outside: configuration entries set
// through its setters, and the interfaces it answers. The class here only forwards its constructor
// arguments to those setters, leaving the run level unset on request. One test reads the entries
// back through IConfiguration, using a collector that copies properties into a map from which
// entry_of picks one by name. The other starts from an IService pointer and queries interfaces by
// identifier, then checks the class identifier and the state.
class cDescribedService : public cVEXOService
{
public:
    cDescribedService(const tChar* strDescription, const tChar* strHelpLink, tInt8 nRunLevel,
                      bool bRunLevel)
    {
        SetDescription(strDescription);
        SetHelpLink(strHelpLink);
        if (bRunLevel)
        {
            SetDefaultRunlevel(nRunLevel);
        }
    }
};

struct tEntry
{
    // False stands for an absent entry, which separates it from one that exists with an empty
    // value.
    bool bExists;
    std::string strType;
    std::string strValue;
};

/// Receives every entry of a container with its type and text.
class cEntryCollector : public vexo::base::ant::cPropertiesHelper
{
public:
    tResult SetProperty(const vexo::base::ant::IProperty& oProperty) override
    {
        std::string strName;
        std::string strType;
        std::string strValue;
        // The wrapper is given the address of a local std::string, so what the getter writes lands
        // there.
        oProperty.GetName(vexo::base::ant::vexo_string<std::string>(&strName));
        oProperty.GetValue()->GetType(vexo::base::ant::vexo_string<std::string>(&strType));
        oProperty.GetValue()->ToString(vexo::base::ant::vexo_string<std::string>(&strValue));
        // Entries are keyed by name, so a repeated name would keep just the last one seen.
        m_mapEntries[strName] = {true, strType, strValue};
        return ERR_NOERROR;
    }

    std::map<std::string, tEntry> m_mapEntries;
};

tEntry entry_of(const IConfiguration& oConfiguration, const tChar* strName)
{
    object_ptr<const IProperties> pProperties;
    EXPECT_EQ(oConfiguration.GetProperties(pProperties), ERR_NOERROR);
    cEntryCollector oCollector;
    // Get passes the properties to the collector's SetProperty, which fills the map searched next.
    EXPECT_EQ(pProperties->Get(oCollector), ERR_NOERROR);
    const auto itEntry = oCollector.m_mapEntries.find(strName);
    // Returned by value, since the collector and its map end with this function.
    return itEntry == oCollector.m_mapEntries.end() ? tEntry{false, "", ""} : itEntry->second;
}

TEST(VexoServiceTest, ReservedEntriesAreWrittenIntoTheConfiguration)
{
    struct tCase
    {
        tInt8 nRunLevel;
        bool bRunLevel;
    };
    // The first case sets no run level, so its 0 is never written; 2 and -1 cover both signs.
    for (const tCase& sCase : {tCase{0, false}, tCase{2, true}, tCase{-1, true}})
    {
        // The cast makes the trace show a number, as a one-byte integer may be streamed as a
        // character.
        SCOPED_TRACE(static_cast<int>(sCase.nRunLevel));
        cDescribedService oService("Threads and timers.", "$(VEXO_DIR)/doc/page.html#section",
                                   sCase.nRunLevel, sCase.bRunLevel);
        const IConfiguration& oConfiguration = oService;
        const tEntry sDescription = entry_of(oConfiguration, "#__description");
        EXPECT_TRUE(sDescription.bExists);
        EXPECT_EQ(sDescription.strType, "cString");
        EXPECT_EQ(sDescription.strValue, "Threads and timers.");
        const tEntry sHelpLink = entry_of(oConfiguration, "#__help_link");
        EXPECT_EQ(sHelpLink.strType, "cString");
        EXPECT_EQ(sHelpLink.strValue, "$(VEXO_DIR)/doc/page.html#section");
        const tEntry sRunLevel = entry_of(oConfiguration, "#__service_default_runlevel");
        // Without a call to SetDefaultRunlevel the entry has to be absent, not present with a
        // default of 0.
        EXPECT_EQ(sRunLevel.bExists, sCase.bRunLevel);
        if (sCase.bRunLevel)
        {
            // The level is passed as tInt8 but stored as tInt32; for -1 the text has to be "-1",
            // with the sign kept through the widening.
            EXPECT_EQ(sRunLevel.strType, "tInt32");
            EXPECT_EQ(sRunLevel.strValue, std::to_string(sCase.nRunLevel));
        }
    }
}

TEST(VexoServiceTest, TheConfigurationIsAnsweredAfterTheServiceInterfaces)
{
    auto pService = vexo::dava::ant::make_object_ptr<cDescribedService>("d", "h", 0, false);
    IService* pAsService = pService.Get();
    for (const tChar* strIID :
         {"service.ant.dava.vexo.iid", "object.ant.dava.vexo.iid", "object_info.ant.dava.vexo.iid",
          "class_info.ant.dava.vexo.iid", "configuration.ant.base.vexo.iid"})
    {
        SCOPED_TRACE(strIID);
        // Reset to null for each identifier, so a pointer left by the previous query cannot pass
        // for an answer.
        tVoid* pInterface = nullptr;
        EXPECT_EQ(pAsService->GetInterface(strIID, pInterface), ERR_NOERROR);
        EXPECT_NE(pInterface, nullptr);
    }
    tVoid* pConfiguration = nullptr;
    ASSERT_EQ(pAsService->GetInterface("configuration.ant.base.vexo.iid", pConfiguration),
              ERR_NOERROR);
    // The caller casts the untyped pointer straight to IConfiguration, so it has to be the address
    // of that base within the object, which can differ from the IService address.
    EXPECT_EQ(pConfiguration, static_cast<tVoid*>(static_cast<IConfiguration*>(pService.Get())));
    // Starts out non-null so that the check below proves a failed query clears the output.
    tVoid* pOther = pAsService;
    EXPECT_EQ(pAsService->GetInterface("kernel.ant.services.vexo.iid", pOther), ERR_NO_INTERFACE);
    EXPECT_EQ(pOther, nullptr);
    EXPECT_STREQ(pAsService->GetCID(), "nocid_set");
    // A new service starts deinitialized, and SetState alone moves it to Initialized.
    EXPECT_EQ(pAsService->GetState(), IService::Deinitialized);
    EXPECT_EQ(pAsService->SetState(IService::Initialized), ERR_NOERROR);
    EXPECT_EQ(pAsService->GetState(), IService::Initialized);
}

} // namespace
