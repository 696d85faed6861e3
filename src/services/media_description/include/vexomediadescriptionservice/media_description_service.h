// The media description service of the plug-in vexo_media_description: one
// merged DDL description for the running system, and the self-contained
// DDL text of any unit, data type, struct or stream of it by name.
//
// ServiceInit (the state change to Initialized) finds the files of the
// patterns of "media_description_files" (default
// "$(VEXO_DIR)/mediadescriptions/*.description" and
// "$(VEXO_DIR)/addons/*/mediadescriptions/*.description"; the service
// resolves no macro, whoever sets the property does) and merges them in
// order. A file that defines a struct, data type or enum already present
// with a different definition is refused whole (ERR_RESOURCE_IN_USE).
//
// GetStructMediaDescription may be called from any thread; one mutex
// serialises the lookups, the cache of resolved texts and the replacement
// of the description by a later ServiceInit, which builds the new
// description aside and swaps it in, clearing the cache, also on failure
// (the files merged before the failure stay).
#ifndef VEXOMEDIADESCRIPTIONSERVICE_MEDIA_DESCRIPTION_SERVICE_H
#define VEXOMEDIADESCRIPTIONSERVICE_MEDIA_DESCRIPTION_SERVICE_H

#include <vexomediadescriptionservice/signal_providers.h>

#include <vexosystemsdk/media_description_service_intf.h>
#include <vexosystemsdk/signal_registry_intf.h>
#include <vexosystemsdk/vexo_service.h>

#include <vexobase/property_variable.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/object.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/dom.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vexo_ddl
{
class cDDLDescription;
}

namespace vexo
{
namespace services
{
namespace ant
{

class cMediaDescriptionService
    : public dava::catwo::object<system::ant::cVEXOService, IMediaDescriptionService>
{
public:
    VEXO_DAVA_CLASS_INFO(cMediaDescriptionService, "media_description.service.vexo.cid",
                         "VEXO Media Description Service");
    VEXO_DAVA_CLASS_DEPENDENCIES(cMediaDescriptionService,
                                 dava::ant::provide_interface<IMediaDescriptionService>,
                                 dava::ant::require_interface<flash::ISignalRegistry>);

    cMediaDescriptionService();
    ~cMediaDescriptionService() override;

    /**
     * After the base: at (5, RL_FilterGraph, 2) with "provide_signals" the
     * signal providers are created from the two list properties (their
     * failure is returned), at (5, RL_FilterGraph, 4) they are destroyed.
     */
    tResult ServiceEvent(tInt32 i_nEventId, tUInt32 i_ui32Param1, tUInt32 i_ui32Param2, tVoid* i_pvData,
                         tInt32 i_szData) override;

    /**
     * The cached or newly resolved DDL text of the unit, data type, struct
     * or stream @p i_strStructName (searched in this order).
     * @retval ERR_POINTER         null name; no description yet
     * @retval ERR_NOT_INITIALIZED empty name
     * @retval ERR_NOT_FOUND       no such name
     * Failures of the resolver carry "Unable to resolve struct with name
     * '<name>'"; a failing IString::Set is returned.
     */
    tResult GetStructMediaDescription(const tChar* i_strStructName,
                                      base::ant::IString&& o_strDescription) const override;

protected:
    tResult ServiceInit() override;

private:
    /// Reads, checks and merges one file into @p io_oDescription.
    tResult LoadFile(vexo_ddl::cDDLDescription& io_oDescription, const vexo_util::cFilename& i_strFile) const;
    tResult MergeDOM(vexo_ddl::cDDLDescription& io_oDescription, vexo_util::cDOM& i_oDom) const;
    /// Swaps @p io_pDescription in and clears the cache.
    tVoid Publish(std::unique_ptr<vexo_ddl::cDDLDescription>& io_pDescription);

    std::unique_ptr<vexo_ddl::cDDLDescription> m_pDescription;
    base::giant::property_variable<vexo_util::cFilenameList> m_lstFiles;
    base::giant::property_variable<tBool> m_bProvideSignals;
    mutable std::mutex m_oMutex;
    mutable std::unordered_map<std::string, std::string> m_mapCache;
    cSignalProviders m_oSignalProviders;
    base::giant::property_variable<vexo_util::cString> m_strAllowList;
    base::giant::property_variable<vexo_util::cString> m_strBlockList;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOMEDIADESCRIPTIONSERVICE_MEDIA_DESCRIPTION_SERVICE_H
