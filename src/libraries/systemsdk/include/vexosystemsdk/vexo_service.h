// The base class of the system's services: the service base of the
// component model with the object's configuration, into which a service
// writes the texts that description tools read. A service registers its
// properties and its texts in its constructor:
//
//     class cMyService : public vexo::dava::catwo::object<cVEXOService, IMyService>
//     {
//     public:
//         cMyService()
//         {
//             SetDescription("What the service is for.");
//             SetHelpLink("$(VEXO_DIR)/doc/vexo_html/page_my_service.html");
//             RegisterPropertyVariable("period", m_nPeriod);
//         }
//     };
//
// Interface lookup: IService, IObject, IObjectInfo, IClassInfo,
// IConfiguration, then the derived class's interfaces.
#ifndef VEXOSYSTEMSDK_VEXO_SERVICE_H
#define VEXOSYSTEMSDK_VEXO_SERVICE_H

#include <vexobase/configuration.h>
#include <vexobase/configuration_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/service.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace system
{
namespace ant
{

/// Names of the reserved configuration entries of a service.
namespace service_keys
{
constexpr const tChar* description = "#__description";
constexpr const tChar* help_link = "#__help_link";
constexpr const tChar* default_runlevel = "#__service_default_runlevel";
} // namespace service_keys

class cVEXOService : public dava::catwo::object<dava::ant::cService,
                                                base::ant::configuration<base::ant::IConfiguration>>
{
public:
    cVEXOService() = default;
    ~cVEXOService() override = default;

protected:
    /// Each writes its entry as a cString property; a failure is thrown as
    /// the failed tResult (constructors call them, and the class factory
    /// turns what they throw into its result).
    tVoid SetDescription(const tChar* i_strDescription);
    tVoid SetHelpLink(const tChar* i_strHelpLink);
    /// The run level the service is meant for, widened to a tInt32 entry.
    /// Metadata only: the system file decides where the service is made.
    tVoid SetDefaultRunlevel(tInt8 i_nRunLevel);
};

} // namespace ant
} // namespace system
} // namespace vexo

#endif // VEXOSYSTEMSDK_VEXO_SERVICE_H
