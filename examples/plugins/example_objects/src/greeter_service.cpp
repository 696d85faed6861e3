/*
 * Logs a greeting after initialisation and another at shutdown, and appends both to a file when
 * one is configured. ServiceInit takes the two properties over into the active values and tries to
 * open the file. ServiceEvent greets when the runtime reports this object as initialised,
 * ServiceShutdown says goodbye. Both go through Greet, which reads the active values, so
 * ServiceInit has to come first.
 */
#include <vexoexampleobjects/greeter_service.h>

#include <vexo_util/core/filesystem.h>
#include <vexo_util/std/log.h>

#include <cstring>
#include <fstream>

namespace vexo
{
namespace examples
{

namespace
{

constexpr const tChar* s_strLogSource = "greeter_service.cpp";
// The runtime's service event after an object's initialisation; its data is
// the object's name.
constexpr tInt32 s_nEventServiceInitialized = 2;

} // namespace

cGreeterService::cGreeterService()
    : m_strGreeting(vexo_util::cString(g_strDefaultGreeting)),
      m_strLogFile(vexo_util::cFilename(""))
{
    m_strGreeting.SetDescription("The text the service greets with.");
    RegisterPropertyVariable("greeting", m_strGreeting);
    m_strLogFile.SetDescription("A file to which the greetings are appended; empty: none.");
    RegisterPropertyVariable("log_file", m_strLogFile);
    SetDescription("An example service that greets at initialisation and at shutdown.");
}

cGreeterService::~cGreeterService() = default;

tResult cGreeterService::ServiceEvent(tInt32 i_nEventId, tUInt32 i_ui32Param1,
                                      tUInt32 i_ui32Param2, tVoid* i_pvData, tInt32 i_szData)
{
    // The base handles the event first; when it fails, its result is returned and nothing is
    // greeted.
    const tResult oBase =
        cVEXOService::ServiceEvent(i_nEventId, i_ui32Param1, i_ui32Param2, i_pvData, i_szData);
    if (oBase.IsFailed())
    {
        return oBase;
    }
    const tChar* strOID = GetOID();
    // The report may name another object: "clock" sent to a service called "greeter" greets not.
    // Both pointers are tested before strcmp, which must not get a null one.
    if (i_nEventId == s_nEventServiceInitialized && i_pvData != nullptr && strOID != nullptr &&
        std::strcmp(static_cast<const tChar*>(i_pvData), strOID) == 0 &&
        GetState() == dava::ant::IService::Initialized)
    {
        // A greeting that cannot be written does not undo the initialisation.
        Greet("");
    }
    return ERR_NOERROR;
}

tResult cGreeterService::ServiceInit()
{
    const tResult oBase = cVEXOService::ServiceInit();
    if (oBase.IsFailed())
    {
        return oBase;
    }
    // Greet reads these two, not the property variables, so a property set later counts from the
    // next ServiceInit on.
    m_strActiveGreeting = m_strGreeting;
    m_strActiveLogFile = m_strLogFile;
    if (m_strActiveLogFile.IsEmpty())
    {
        return ERR_NOERROR;
    }
    const vexo_util::cFilename strDirectory = m_strActiveLogFile.GetPath();
    if (strDirectory.IsNotEmpty() && !vexo_util::cFileSystem::IsDirectory(strDirectory))
    {
        // A failure shows when the file is opened.
        vexo_util::cFileSystem::CreatePath(strDirectory, true);
    }
    // Append mode makes a missing file and keeps the lines of an existing one. This stream closes
    // when the method returns; Greet opens the file anew for each line.
    std::ofstream oFile(m_strActiveLogFile.GetPtr(), std::ios::app);
    if (!oFile)
    {
        return tResult(ERR_OPEN_FAILED,
                       vexo_util::cString::Format("Unable to open the log file '%s'",
                                                  m_strActiveLogFile.GetPtr())
                           .GetPtr(),
                       __LINE__, __FILE__, "ServiceInit");
    }
    return ERR_NOERROR;
}

tResult cGreeterService::ServiceShutdown()
{
    // The result is dropped, so a greeting that cannot be written does not keep the base from
    // shutting down.
    Greet(", goodbye");
    return cVEXOService::ServiceShutdown();
}

tResult cGreeterService::Greet(const vexo_util::cString& i_strSuffix)
{
    const tChar* strOID = GetOID();
    const vexo_util::cString strLine = vexo_util::cString::Format(
        "%s: %s%s (%s%s)", strOID != nullptr ? strOID : "", m_strActiveGreeting.GetPtr(),
        i_strSuffix.GetPtr(), m_strActiveLogFile.IsEmpty() ? "no log file" : "log file ",
        m_strActiveLogFile.GetPtr());
    // Logged before the file is opened, so the line is in the log even when the file fails.
    vexo_util::log::add_entry(vexo_util::log::Info, strLine.GetPtr(), s_strLogSource);
    if (m_strActiveLogFile.IsEmpty())
    {
        return ERR_NOERROR;
    }
    std::ofstream oFile(m_strActiveLogFile.GetPtr(), std::ios::app);
    oFile << strLine.GetPtr() << '\n';
    // One test for both cases: a stream that failed to open is still failed after the output.
    if (!oFile)
    {
        return tResult(ERR_DEVICE_IO,
                       vexo_util::cString::Format("Unable to write to the log file '%s'",
                                                  m_strActiveLogFile.GetPtr())
                           .GetPtr(),
                       __LINE__, __FILE__, "Greet");
    }
    return ERR_NOERROR;
}

} // namespace examples
} // namespace vexo
