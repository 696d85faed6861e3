// The media description service without a runtime: its properties and
// texts, the merge of the files its patterns find with every failure the
// merge knows, the lookups and their cache, a retried initialisation, the
// run-level notifications and the stream filter lists.
#include "support/media_description_test_support.h"

#include <vexosystemsdk/vexo_service.h>

#include <vexo_ddl.h>

#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/service_intf.h>

#include <vexo_util/core/config_file_size_limit.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <string>
#include <vector>

namespace media_description_test
{
namespace
{

using vexo::dava::ant::IService;
using vexo::services::ant::cStreamFilterList;
using vexo::services::ant::sAllowBlockList;

// The struct that several tests load: rpm takes two bytes at position 0, so temp starts at 2.
// Tests that need another version declare tEngine again with tUInt32 for rpm.
const std::string s_strEngine = Struct("tEngine", Element("rpm", "tUInt16", 0) + Element("temp", "tInt8", 2));

// gtest builds a new fixture for each test, so service, folder and log do not carry over from one
// to the next. Tests set the file list first and call Init afterwards, since the service reads it
// on the way to Initialized.
class cServiceTest : public ::testing::Test
{
protected:
    object_ptr<cMediaDescriptionService> m_pService = make_object_ptr<cMediaDescriptionService>();
    cFolder m_oFolder;
    cLogCapture m_oLog;

    tResult Init() { return m_pService->SetState(IService::Initialized); }
    /// Down and up again.
    tResult Reinit()
    {
        // EXPECT instead of ASSERT, because gtest's ASSERT macros return without a value and do
        // not compile in a function that returns a tResult.
        EXPECT_EQ(Code(m_pService->SetState(IService::Deinitialized)), 0);
        return Init();
    }
    std::string Pattern() const { return m_oFolder.Path() + "/*.description"; }
};

TEST_F(cServiceTest, PropertiesAndTextsAsConstructed)
{
    // Each row holds a property path and the stored type and value. A path such as
    // provide_signals/#__description names a property below another one, and the row for
    // #__service_default_runlevel expects that property to be absent.
    const std::vector<std::pair<const char*, memory_test::tStored>> vecExpected = {
        {"media_description_files",
         {"cFilenameList",
          "$(VEXO_DIR)/mediadescriptions/*.description;$(VEXO_DIR)/addons/*/mediadescriptions/*.description"}},
        {"provide_signals", {"tBool", "false"}},
        {"provide_signals_stream_allow_list", {"cString", "*"}},
        {"provide_signals_stream_block_list", {"cString", ""}},
        {"#__description",
         {"cString", "Use this System Service to extend the VEXO System to provide DDL described structures from "
                     ".description files for samples and signals."}},
        {"#__help_link",
         {"cString",
          "$(VEXO_DIR)/doc/vexo_html/page_media_description_plugin.html#section_media_description_service"}},
        {"#__service_default_runlevel", {"<missing>", ""}},
        {"media_description_files/#__description",
         {"cString",
          "Filelist of .description files which should be loaded and provided by the Media Description Service.\n"
          "Note: This is only useful if you ask the coder at runtime about dynamic and generic content.\n"
          "In VEXO 3.x the DDL is almost already set within Stream Type and can be access direct from Sample."}},
        {"media_description_files/#__filename_extension_filter",
         {"cString", "VEXO Media Description files (*.description)"}},
        {"provide_signals/#__description",
         {"cString", "If enabled, the DDL content of each Sample Stream will be available in Signal Registry."}},
        {"provide_signals_stream_allow_list/#__description",
         {"cString", "If 'provide_signals' is enabled, only streams with the given names are provided (semicolon "
                     "separated list, wildcards allowed: i.e. \"*nested_struct*; *substreams*\")"}},
        {"provide_signals_stream_block_list/#__description",
         {"cString", "If 'provide_signals' is enabled, streams with the given names are NOT provided (semicolon "
                     "separated list, wildcards allowed: i.e. \"*nested_struct*; *substreams*\")"}},
    };
    for (const auto& sExpected : vecExpected)
    {
        SCOPED_TRACE(sExpected.first);
        EXPECT_EQ(memory_test::stored(*m_pService, sExpected.first), sExpected.second);
    }
    EXPECT_EQ(m_pService->GetState(), IService::Deinitialized);
}

TEST_F(cServiceTest, InterfacesInLookupOrderAndTheObjectsOwnClassInformation)
{
    const std::vector<const char*> vecIids = {
        "service.ant.dava.vexo.iid",       "object.ant.dava.vexo.iid",      "object_info.ant.dava.vexo.iid",
        "class_info.ant.dava.vexo.iid",    "configuration.ant.base.vexo.iid", "media_description.ant.services.vexo.iid"};
    vexo::dava::ant::IObject& oObject = static_cast<vexo::services::ant::IMediaDescriptionService&>(*m_pService);
    for (const char* strIid : vecIids)
    {
        SCOPED_TRACE(strIid);
        void* pInterface = nullptr;
        EXPECT_EQ(Code(oObject.GetInterface(strIid, pInterface)), 0);
        EXPECT_NE(pInterface, nullptr);
    }
    // Starts as a valid address, so the null afterwards shows that a failed lookup clears the
    // pointer.
    void* pInterface = &m_oFolder;
    EXPECT_EQ(Code(oObject.GetInterface("signal_registry.flash.services.vexo.iid", pInterface)), -17);
    EXPECT_EQ(pInterface, nullptr);
    object_ptr<vexo::dava::ant::IClassInfo> pClass(m_pService);
    ASSERT_TRUE(pClass);
    // A service made directly, without the class factory, carries no class identifier of its own,
    // while the plug-in's factory lists the real one.
    EXPECT_STREQ(pClass->GetCID(), "nocid_set");
}

// A wildcard pattern that matches no file is no error, unlike the plain path in
// APatternWithoutWildcardMustMatch. The service then still knows the built-in types, but not a
// struct that only a file would bring.
TEST_F(cServiceTest, TheDefaultPatternsFindingNothingLeaveTheDefaultTypes)
{
    // The default patterns name $(VEXO_DIR), which nobody resolved here.
    ASSERT_EQ(Code(Init()), 0);
    std::string strText;
    ASSERT_EQ(Code(Describe(*m_pService, "tUInt16", strText)), 0);
    EXPECT_NE(strText.find("name=\"tUInt16\""), std::string::npos) << strText;
    EXPECT_EQ(Code(Describe(*m_pService, "tEngine", strText)), -20);
}

// Checks that a later file can use what an earlier one defined: tCar in b.description has an
// element of type tEngine from a.description.
TEST_F(cServiceTest, FilesAreMergedAndLoggedInOrder)
{
    const std::string strFirst = m_oFolder.Write("a.description", Ddl(s_strEngine));
    // tEngine fills three bytes, two for rpm and one for temp, so speed follows at 3.
    const std::string strSecond =
        m_oFolder.Write("b.description", Ddl(Struct("tCar", Element("engine", "tEngine", 0) + Element("speed", "tSpeed", 3)),
                                             "<datatype name='tSpeed' size='16'/>"));
    ASSERT_EQ(Code(SetFiles(*m_pService, {Pattern()})), 0);
    ASSERT_EQ(Code(Init()), 0);
    EXPECT_EQ(m_oLog.Messages(vexo_util::log::Dump),
              (std::vector<std::string>{"Trying to load " + strFirst, "loaded " + strFirst,
                                        "Trying to load " + strSecond, "loaded " + strSecond}));
    std::string strText;
    ASSERT_EQ(Code(Describe(*m_pService, "tCar", strText)), 0);
    // The answer for tCar brings along the types it uses, whichever of the files they come from.
    EXPECT_NE(strText.find("name=\"tEngine\""), std::string::npos) << strText;
    EXPECT_NE(strText.find("name=\"tSpeed\""), std::string::npos) << strText;
    // Resolved again, the text compares equal to what the file says.
    EXPECT_EQ(Code(vexo_ddl::cDDLCompare::IsEqualType("tEngine", Ddl(s_strEngine).c_str(), "tEngine",
                                                      [&] {
                                                          // The lambda returns the text by value; the
                                                          // temporary lives until the comparison has ended, so
                                                          // its c_str stays valid that long.
                                                          std::string strEngine;
                                                          Describe(*m_pService, "tEngine", strEngine);
                                                          return strEngine;
                                                      }()
                                                          .c_str(),
                                                      15)),
              0);
}

struct tInitCase
{
    const char* strCase;
    std::vector<std::pair<std::string, std::string>> vecFiles;
    // The exact result code, or -1 where any failure will do.
    tInt32 nCode;
    std::string strDescription;
    /// Structs that must and must not be resolvable afterwards.
    std::vector<std::string> vecPresent;
    std::vector<std::string> vecAbsent;
    // Text of the warning expected exactly once; an empty text expects a count of 0.
    std::string strWarning;
};

// Each row gets its own folder and service, so a failure in one cannot leave structs behind for
// the next. For structs and data types the table shows both outcomes of a repetition: an equal one
// passes, a different one stops the merge, and what was merged before stays available.
TEST_F(cServiceTest, InitialisationAsTheTableSays)
{
    const std::string strOther = Struct("tEngine", Element("rpm", "tUInt32", 0));
    // Repeating an equal struct leaves a warning. Where b.description conflicts, its struct tB is
    // missing afterwards although tB itself is new, because the merge ends at the conflict. In the
    // row with the cycle repeated differently, tA counts as equal, since its own element is
    // unchanged, and the failure comes from tB, whose element moves from 0 to 1.
    const std::vector<tInitCase> vecCases = {
        {"identical struct twice",
         {{"a.description", Ddl(s_strEngine)}, {"b.description", Ddl(s_strEngine + Struct("tB", Element("x", "tUInt8", 0)))}},
         0, "", {"tEngine", "tB"}, {}, "The struct tEngine is already defined."},
        {"struct defined differently",
         {{"a.description", Ddl(s_strEngine)}, {"b.description", Ddl(strOther + Struct("tB", Element("x", "tUInt8", 0)))}},
         -15, "The struct tEngine is already defined differently.", {"tEngine"}, {"tB"}, ""},
        {"data type defined differently",
         {{"a.description", Ddl("", "<datatype name='tSpeed' size='16'/>")},
          {"b.description", Ddl(Struct("tB", Element("x", "tUInt8", 0)), "<datatype name='tSpeed' size='32'/>")}},
         -15, "The datatype tSpeed is already defined differently.", {"tSpeed"}, {"tB"}, ""},
        {"data type repeated",
         {{"a.description", Ddl("", "<datatype name='tSpeed' size='16'/>")},
          {"b.description", Ddl(Struct("tB", Element("x", "tSpeed", 0)), "<datatype name='tSpeed' size='16'/>")}},
         0, "", {"tSpeed", "tB"}, {}, ""},
        {"enum defined differently",
         {{"a.description", Ddl("", "", "<enum name='eMode' type='tUInt8'><element name='A' value='1'/></enum>")},
          {"b.description", Ddl(Struct("tB", Element("x", "tUInt8", 0)), "",
                                "<enum name='eMode' type='tUInt8'><element name='A' value='2'/></enum>")}},
         -15, "The enum eMode is already defined differently.", {}, {"tB"}, ""},
        // Structs that contain each other, repeated: the comparison ends.
        {"cyclic struct repeated",
         {{"a.description", Ddl(Struct("tA", Element("b", "tB", 0)) + Struct("tB", Element("a", "tA", 0)))},
          {"b.description", Ddl(Struct("tA", Element("b", "tB", 0)))}},
         0, "", {}, {}, "The struct tA is already defined."},
        {"cycle repeated",
         {{"a.description", Ddl(Struct("tA", Element("b", "tB", 0)) + Struct("tB", Element("a", "tA", 0)))},
          {"b.description", Ddl(Struct("tA", Element("b", "tB", 0)) + Struct("tB", Element("a", "tA", 0)))}},
         0, "", {}, {}, "The struct tB is already defined."},
        {"cycle repeated differently",
         {{"a.description", Ddl(Struct("tA", Element("b", "tB", 0)) + Struct("tB", Element("a", "tA", 0)))},
          {"b.description", Ddl(Struct("tA", Element("b", "tB", 0)) + Struct("tB", Element("a", "tA", 1)))}},
         -15, "The struct tB is already defined differently.", {}, {}, "The struct tA is already defined."},
        {"unparsable file", {{"a.description", Ddl(s_strEngine)}, {"b.description", "<vexo:ddl"}}, -3,
         "MediaDescription Manager: Error while opening file: \"", {"tEngine"}, {}, ""},
        {"unsupported version", {{"a.description", Ddl(s_strEngine, "", "", "", "7.5")}}, -44, "", {}, {"tEngine"}, ""},
        {"import error", {{"a.description", Ddl(Struct("tB", Element("x", "tNoSuchType", 0)))}}, -1, "", {}, {"tB"}, ""},
    };
    for (const tInitCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        const cFolder oFolder;
        for (const auto& sFile : sCase.vecFiles)
        {
            oFolder.Write(sFile.first, sFile.second);
        }
        const object_ptr<cMediaDescriptionService> pService = make_object_ptr<cMediaDescriptionService>();
        ASSERT_EQ(Code(SetFiles(*pService, {oFolder.Path() + "/*.description"})), 0);
        m_oLog.Clear();
        const tResult oResult = pService->SetState(IService::Initialized);
        if (sCase.nCode != -1)
        {
            EXPECT_EQ(Code(oResult), sCase.nCode) << oResult.GetDescription();
        }
        else
        {
            EXPECT_TRUE(oResult.IsFailed());
        }
        EXPECT_TRUE(DescribedAs(oResult, sCase.strDescription)) << oResult.GetDescription();
        // A failed initialisation leaves the state at Deinitialized even where vecPresent names
        // structs that can be looked up, such as tEngine before the unparsable b.description.
        EXPECT_EQ(pService->GetState(), sCase.nCode == 0 ? IService::Initialized : IService::Deinitialized);
        for (const std::string& strName : sCase.vecPresent)
        {
            std::string strText;
            EXPECT_EQ(Code(Describe(*pService, strName.c_str(), strText)), 0) << strName;
        }
        // -20 is the code for an unknown name in a description that exists; without a description
        // it would be -4.
        for (const std::string& strName : sCase.vecAbsent)
        {
            std::string strText;
            EXPECT_EQ(Code(Describe(*pService, strName.c_str(), strText)), -20) << strName;
        }
        EXPECT_EQ(m_oLog.Count(vexo_util::log::Warning, sCase.strWarning), sCase.strWarning.empty() ? 0u : 1u);
    }
}

// Brackets the limit from both sides with one file: a limit one byte below its size refuses it, a
// limit equal to its size lets it in. Both numbers come from the real file, so the test does not
// depend on the length of the text.
TEST_F(cServiceTest, AFileAboveTheConfigurationFileSizeLimitIsRefusedBeforeItIsRead)
{
    const std::string strFile = m_oFolder.Write("a.description", Ddl(s_strEngine));
    const std::string strSize = std::to_string(std::filesystem::file_size(strFile));
    const std::string strBelow = std::to_string(std::filesystem::file_size(strFile) - 1);
    ASSERT_EQ(Code(SetFiles(*m_pService, {Pattern()})), 0);
    ::setenv(vexo_util::g_strConfigFileSizeLimitVariable, strBelow.c_str(), 1);
    // The variable is set again between the two calls, so the limit has to be read anew at each
    // initialisation. The checks wait until it is removed, so that no early return leaves the
    // limit to other tests.
    const tResult oRefused = Init();
    ::setenv(vexo_util::g_strConfigFileSizeLimitVariable, strSize.c_str(), 1);
    const tResult oAtTheLimit = Init();
    ::unsetenv(vexo_util::g_strConfigFileSizeLimitVariable);
    EXPECT_EQ(oRefused, ERR_OUT_OF_RANGE);
    const std::string strText = oRefused.GetDescription();
    EXPECT_NE(strText.find(strFile), std::string::npos) << strText;
    EXPECT_NE(strText.find("above the limit of " + strBelow + " bytes (VEXO_CONFIG_FILE_SIZE_LIMIT)"),
              std::string::npos)
        << strText;
    std::string strDescribed;
    EXPECT_EQ(Code(oAtTheLimit), 0) << oAtTheLimit.GetDescription();
    EXPECT_EQ(Code(Describe(*m_pService, "tEngine", strDescribed)), 0);
}

TEST_F(cServiceTest, APatternWithoutWildcardMustMatch)
{
    m_oFolder.Write("a.description", Ddl(s_strEngine));
    // The wildcard pattern comes first and loads a.description; the plain path after it names a
    // file that does not exist, which fails the initialisation with -23.
    ASSERT_EQ(Code(SetFiles(*m_pService, {Pattern(), m_oFolder.Path() + "/missing.description"})), 0);
    const tResult oResult = Init();
    EXPECT_EQ(Code(oResult), -23);
    // What the earlier pattern loaded stays.
    std::string strText;
    EXPECT_EQ(Code(Describe(*m_pService, "tEngine", strText)), 0);
}

// Separates the reasons for a failed lookup by code: -4 without a description or with a null name,
// -37 for an empty name, -20 for an unknown one. The failing calls must leave the caller's text
// alone, which the value untouched shows.
TEST_F(cServiceTest, LookupFailuresAndTheirTexts)
{
    std::string strText = "untouched";
    struct tCase
    {
        const char* strName;
        tInt32 nCode;
        std::string strDescription;
    };
    // Before any initialisation there is no description.
    const tResult oEarly = Describe(*m_pService, "tEngine", strText);
    EXPECT_EQ(Code(oEarly), -4);
    EXPECT_STREQ(oEarly.GetDescription(), "Unable to resolve struct with name 'tEngine'");
    EXPECT_EQ(Code(m_pService->GetStructMediaDescription(nullptr, vexo::base::ant::vexo_string<std::string>(&strText))),
              -4);

    // The file defines a struct, a stream of that struct and a unit, so each kind has a name to
    // look up. The unit rpm is one sixtieth of Second to the power of -1; the struct's element of
    // the same name is a separate thing.
    m_oFolder.Write("a.description",
                    Ddl(s_strEngine, "", "", "<stream name='engine' type='tEngine'/>", "4.00",
                        "<prefixes name='unity' symbol='' power='0'/><unit name='rpm'><numerator>1</numerator>"
                        "<denominator>60</denominator><offset>0.0</offset>"
                        "<refUnit name='Second' power='-1' prefix='unity'/></unit>"));
    ASSERT_EQ(Code(SetFiles(*m_pService, {Pattern()})), 0);
    ASSERT_EQ(Code(Init()), 0);
    const std::vector<tCase> vecCases = {
        {"", -37, "Unable to resolve struct with name ''"},
        {"tNone", -20, "Unable to resolve struct with name 'tNone'"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        const tResult oResult = Describe(*m_pService, sCase.strName, strText);
        EXPECT_EQ(Code(oResult), sCase.nCode);
        EXPECT_EQ(std::string(oResult.GetDescription()), sCase.strDescription);
    }
    EXPECT_EQ(strText, "untouched");
    // Units, data types, structs and streams are found alike; a failing Set
    // is returned, from the cache too.
    for (const char* strName : {"rpm", "tInt8", "tEngine", "engine"})
    {
        SCOPED_TRACE(strName);
        // This lookup puts the text into the cache, so the refusing string below meets the cached
        // path. tInt8 is not defined by the file and comes from the built-in types.
        EXPECT_EQ(Code(Describe(*m_pService, strName, strText)), 0);
        cRefusingString oRefusing;
        EXPECT_EQ(Code(m_pService->GetStructMediaDescription(strName, std::move(oRefusing))), -12);
    }
}

// Follows one service through three file lists to show that neither its cache nor its description
// survives a new initialisation. The type of rpm tells them apart: tUInt16 from the fixture's
// folder, tUInt32 from oOther.
TEST_F(cServiceTest, ARetriedInitialisationServesOnlyWhatItLoaded)
{
    const cFolder oOther;
    m_oFolder.Write("a.description", Ddl(s_strEngine));
    oOther.Write("b.description", Ddl(Struct("tEngine", Element("rpm", "tUInt32", 0))));
    ASSERT_EQ(Code(SetFiles(*m_pService, {Pattern()})), 0);
    ASSERT_EQ(Code(Init()), 0);
    std::string strBefore;
    ASSERT_EQ(Code(Describe(*m_pService, "tEngine", strBefore)), 0);
    std::string strCached;
    ASSERT_EQ(Code(Describe(*m_pService, "tEngine", strCached)), 0);
    EXPECT_EQ(strCached, strBefore);

    ASSERT_EQ(Code(SetFiles(*m_pService, {oOther.Path() + "/*.description"})), 0);
    ASSERT_EQ(Code(Reinit()), 0);
    std::string strAfter;
    ASSERT_EQ(Code(Describe(*m_pService, "tEngine", strAfter)), 0);
    // tEngine was in the cache with tUInt16, so an old entry would show here.
    EXPECT_NE(strAfter.find("tUInt32"), std::string::npos) << strAfter;

    // A failing retry publishes what it merged before the failure.
    oOther.Write("c.description", "<broken");
    // a.description is merged first and c.description then fails. b.description is not named, so
    // its tUInt32 must not be what the service answers with.
    ASSERT_EQ(Code(SetFiles(*m_pService, {Pattern(), oOther.Path() + "/c.description"})), 0);
    EXPECT_EQ(Code(Reinit()), -3);
    std::string strPartial;
    ASSERT_EQ(Code(Describe(*m_pService, "tEngine", strPartial)), 0);
    EXPECT_NE(strPartial.find("tUInt16"), std::string::npos) << strPartial;
}

// Calls ServiceEvent directly, with no runtime to send the events. The rows share one service and
// run in order, so reaching the level with signals is followed by leaving it.
TEST_F(cServiceTest, RunLevelNotifications)
{
    struct tCase
    {
        const char* strCase;
        bool bProvideSignals;
        tUInt32 ui32Level;
        tUInt32 ui32Phase;
        tInt32 nCode;
    };
    // Level 4 is the filter-graph level; phase 2 stands for reaching it and phase 4 for leaving
    // it. With signals but no session, the search for a graph comes back empty and
    // cSignalProviders::Create still reports success, hence 0.
    const std::vector<tCase> vecCases = {
        {"filter graph reached, no signals", false, 4, 2, 0},
        {"filter graph reached, signals, no session", true, 4, 2, 0},
        {"filter graph left, signals", true, 4, 4, 0},
        {"filter graph left, no signals", false, 4, 4, 0},
        {"other level, signals", true, 3, 2, 0},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        ASSERT_EQ(Code(vexo::base::ant::set_property<tBool>(*m_pService, "provide_signals", sCase.bProvideSignals)), 0);
        EXPECT_EQ(Code(m_pService->ServiceEvent(5, sCase.ui32Level, sCase.ui32Phase, nullptr, 0)), sCase.nCode);
    }
    EXPECT_EQ(Code(m_pService->ServiceEvent(1, 0, 0, nullptr, 0)), 0);
}

TEST(StreamFilterListTest, AcceptsAsTheTableSays)
{
    struct tCase
    {
        const char* strList;
        const char* strName;
        bool bAccepted;
    };
    // A lone * accepts all names even between other items, and the rest of the list is not read,
    // so the [ after it does not matter. A dot in the list means a slash, but a dot in the name
    // stays: graph.stream accepts graph/stream and refuses graph.stream. A match has to cover the
    // whole name and respects case, as cam and Cam* against cam1 show. The [ of the last row is no
    // valid expression and does not match even itself.
    const std::vector<tCase> vecCases = {
        {"*", "anything", true},
        {"cam; *; [", "anything", true},
        {"", "anything", false},
        {"", "", false},
        {";", "", true},
        {";", "x", false},
        {"graph.stream", "graph/stream", true},
        {"graph.stream", "graph.stream", false},
        {"graph.*", "graph/x", true},
        {"graph.*", "graph/x/sub", true},
        {"cam", "cam1", false},
        {"Cam*", "cam1", false},
        {"*nested_struct*; *substreams*", "a/substreams/b", true},
        {"*nested_struct*; *substreams*", "my_nested_struct", true},
        {"*nested_struct*; *substreams*", "other", false},
        {"x.y", "x.y", false},
        {"x*", "x.y", true},
        {"[", "[", false},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(std::string(sCase.strList) + " / " + sCase.strName);
        EXPECT_EQ(cStreamFilterList(sCase.strList).Accept(sCase.strName), sCase.bAccepted);
    }
    // The two lists are judged separately, so video/raw is accepted by both; which of them wins is
    // up to the code that asks.
    const sAllowBlockList sLists("*", "*raw*");
    EXPECT_TRUE(sLists.m_oAllowList.Accept("video/raw"));
    EXPECT_TRUE(sLists.m_oBlockList.Accept("video/raw"));
    EXPECT_FALSE(sLists.m_oBlockList.Accept("video"));
}

} // namespace
} // namespace media_description_test
