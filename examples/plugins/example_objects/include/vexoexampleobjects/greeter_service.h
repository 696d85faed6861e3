// The example service "greeter": it greets once the runtime has initialised
// it and again when it shuts down, on the log (info level) and, when
// "log_file" names one, in that file (appended, its directory made when
// missing):
//
//     <object name>: <greeting> (log file <path>)             once initialised
//     <object name>: <greeting>, goodbye (log file <path>)    at shutdown
//
// Without a log file the parenthesis reads "(no log file)". Properties:
// "greeting" (cString, default "Hello from the greeter defaults") and
// "log_file" (cFilename, default empty). The service resolves no macro and
// no relative path: the session does that when it configures it.
#ifndef VEXOEXAMPLEOBJECTS_GREETER_SERVICE_H
#define VEXOEXAMPLEOBJECTS_GREETER_SERVICE_H

#include <vexosystemsdk/vexo_service.h>

#include <vexobase/property_variable.h>

#include <vexo_dava/class_info.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace examples
{

constexpr const tChar* g_strDefaultGreeting = "Hello from the greeter defaults";

class cGreeterService : public system::ant::cVEXOService
{
public:
    VEXO_DAVA_CLASS_INFO(cGreeterService, "greeter.service.example.vexo.cid",
                         "VEXO Example Greeter Service");

    cGreeterService();
    ~cGreeterService() override;

    /// After the base: the runtime's report (event 2) that the object of
    /// this service's name is initialised logs the first greeting.
    tResult ServiceEvent(tInt32 i_nEventId, tUInt32 i_ui32Param1, tUInt32 i_ui32Param2,
                         tVoid* i_pvData, tInt32 i_szData) override;

protected:
    /// Takes the greeting and the log file as configured now; a log file
    /// that cannot be opened fails with ERR_OPEN_FAILED.
    tResult ServiceInit() override;
    /// Logs the last greeting; success.
    tResult ServiceShutdown() override;

private:
    /// The line on the log and, with a log file, in it.
    tResult Greet(const vexo_util::cString& i_strSuffix);

    base::giant::property_variable<vexo_util::cString> m_strGreeting;
    base::giant::property_variable<vexo_util::cFilename> m_strLogFile;
    /// What ServiceInit took.
    vexo_util::cString m_strActiveGreeting;
    vexo_util::cFilename m_strActiveLogFile;
};

} // namespace examples
} // namespace vexo

#endif // VEXOEXAMPLEOBJECTS_GREETER_SERVICE_H
