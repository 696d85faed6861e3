// The greeter on its own, as the runtime drives a service: configured, set
// to Initialized, told that it is initialised, set to Deinitialized.
#include <vexoexampleobjects/greeter_service.h>

#include "support/fake_runtime.h"
#include "support/log_capture.h"
#include "support/result_code.h"
#include "support/result_text.h"
#include "test_folder.h"

#include <vexobase/properties_intf.h>
#include <vexobase/property_path.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::IService;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::examples::cGreeterService;
using vexo_streaming_test::code;

// The level of the greeter's Info entries as a number; Greetings puts it in front of each line.
constexpr std::uint8_t s_nInfo = 30;
// Must be the same number as s_nEventServiceInitialized in greeter_service.cpp, which cannot be
// reached from here. With another number the first greeting would not come.
constexpr tInt32 s_nEventInitialized = 2;

// One greeter and one log capture for each test. A test calls Configure if it needs to, then Run,
// and compares what Greetings returns; Configure has to come first because ServiceInit takes the
// properties over.
class Greeter : public ::testing::Test
{
protected:
    // The name is needed early: ServiceEvent compares the event's data with it, and each greeting
    // begins with it.
    Greeter() { m_pGreeter->SetOID("greeter"); }

    void Configure(const char* strName, const std::string& strValue)
    {
        // The properties are set through the interface the service offers, not by its members. A
        // failed ASSERT leaves this helper, not the test that called it.
        object_ptr<vexo::base::ant::IProperties> pProperties;
        ASSERT_EQ(code(m_pGreeter->GetProperties(pProperties)), 0);
        ASSERT_EQ(code(vexo::base::ant::set_property<vexo_util::cString>(
                      *pProperties.Get(), strName, vexo_util::cString(strValue.c_str()))),
                  0);
    }

    /// The runtime's road: initialise, the event naming @p strName, shut down.
    void Run(const char* strName = "greeter")
    {
        // Leads to ServiceInit, where the active greeting and file are set. If it fails, Run ends
        // here and neither event nor shutdown follows.
        ASSERT_EQ(code(m_pGreeter->SetState(IService::Initialized)), 0);
        // The parameter is a pointer to non-const data, hence the cast; the greeter does no more
        // than compare the text.
        EXPECT_EQ(code(m_pGreeter->ServiceEvent(s_nEventInitialized, 0, 0,
                                                const_cast<char*>(strName), 0)),
                  0);
        EXPECT_EQ(code(m_pGreeter->SetState(IService::Deinitialized)), 0);
    }

    std::vector<std::string> Greetings() const
    {
        std::vector<std::string> vecLines;
        for (const auto& sEntry : m_oLog.Entries())
        {
            // Chosen by the source name the service logs with, so entries of the base class or the
            // runtime do not count. A line reads "30 greeter: ...", level first.
            if (sEntry.strSource == "greeter_service.cpp")
            {
                vecLines.push_back(std::to_string(sEntry.nLevel) + " " + sEntry.strMessage);
            }
        }
        return vecLines;
    }

    // Declared before the greeter and so destroyed after it: what the greeter logs while it is
    // destroyed still finds the capture alive.
    vexo_streaming_test::cLogCapture m_oLog;
    object_ptr<cGreeterService> m_pGreeter = make_object_ptr<cGreeterService>();
};

// Both greetings must appear twice, in the log and in the file, with the configured text and the
// file's name.
TEST_F(Greeter, GreetsWithItsConfiguredGreetingOnceInitialisedAndAtShutdown)
{
    const vexo_test::cTestFolder oDir("vexo_greeter");
    // The directory "out" does not exist yet, so ServiceInit has to make it before it can open the
    // file.
    const std::string strLogFile = oDir.Path() + "/out/greeter.log";
    Configure("greeting", "hello from the environment in .greeter");
    Configure("log_file", strLogFile);
    Run();
    const std::vector<std::string> vecExpected = {
        "greeter: hello from the environment in .greeter (log file " + strLogFile + ")",
        "greeter: hello from the environment in .greeter, goodbye (log file " + strLogFile + ")"};
    EXPECT_EQ(Greetings(), (std::vector<std::string>{std::to_string(s_nInfo) + " " + vecExpected[0],
                                                     std::to_string(s_nInfo) + " " +
                                                         vecExpected[1]}));
    EXPECT_EQ(vexo_test::ReadFile(strLogFile), vecExpected[0] + "\n" + vecExpected[1] + "\n")
        << "the missing directory is made, the lines appended";
}

// Without properties set, the greeting is the default one and the line ends in "(no log file)", as
// Greet words it for an empty file name.
TEST_F(Greeter, UnconfiguredItUsesItsDefaultsAndWritesNoFile)
{
    Run();
    EXPECT_EQ(Greetings(),
              (std::vector<std::string>{
                  "30 greeter: Hello from the greeter defaults (no log file)",
                  "30 greeter: Hello from the greeter defaults, goodbye (no log file)"}));
}

// The event names "clock", which is not this service's name, so the first greeting stays out. The
// goodbye does not depend on the event and still comes.
TEST_F(Greeter, TheReportOfAnotherServiceGreetsNot)
{
    Run("clock");
    EXPECT_EQ(Greetings(),
              (std::vector<std::string>{
                  "30 greeter: Hello from the greeter defaults, goodbye (no log file)"}));
}

// ServiceInit's failure must come out of SetState with its code and its message, and leave the
// service Deinitialized and silent.
TEST_F(Greeter, ALogFileThatCannotBeOpenedFailsTheInitialisation)
{
    const vexo_test::cTestFolder oDir("vexo_greeter");
    // a directory is no file to append to
    Configure("log_file", oDir.Path());
    const tResult oResult = m_pGreeter->SetState(IService::Initialized);
    EXPECT_EQ(code(oResult), code(ERR_OPEN_FAILED));
    // The first message is the one that ServiceInit put into its result.
    EXPECT_EQ(vexo_streaming_test::message_levels(oResult).front(),
              "Unable to open the log file '" + oDir.Path() + "'");
    EXPECT_EQ(m_pGreeter->GetState(), IService::Deinitialized);
    EXPECT_TRUE(Greetings().empty());
}

// In a runtime: the first greeting follows the runtime's "Initialized
// service", the last one its "Stopping service".
TEST(GreeterInARuntime, GreetsBetweenTheRuntimesLinesOfItsLevel)
{
    vexo_streaming_test::cLogCapture oLog;
    vexo_streaming_test::cFakeRuntime oRuntime;
    const object_ptr<cGreeterService> pGreeter = make_object_ptr<cGreeterService>();
    // Registered for run level 2: going up to 2 initialises the service, going down to 0 stops it.
    ASSERT_EQ(code(oRuntime.Runtime().RegisterObject(pGreeter, "greeter", 2, 0)), 0);
    ASSERT_EQ(code(oRuntime.Runtime().ChangeRunLevel(2)), 0);
    ASSERT_EQ(code(oRuntime.Runtime().ChangeRunLevel(0)), 0);
    std::vector<std::string> vecLines;
    for (const auto& sEntry : oLog.Entries())
    {
        // Chosen by the name, not by the source, so the runtime's own lines about the service are
        // kept as well and the order between them and the greetings is tested.
        if (sEntry.strMessage.find("greeter") != std::string::npos)
        {
            vecLines.push_back(sEntry.strMessage);
        }
    }
    EXPECT_EQ(vecLines, (std::vector<std::string>{
                            "Initializing service \"greeter\"",
                            "Initialized service \"greeter\"",
                            "greeter: Hello from the greeter defaults (no log file)",
                            "Stopping service \"greeter\"",
                            "greeter: Hello from the greeter defaults, goodbye (no log file)"}));
}

} // namespace
