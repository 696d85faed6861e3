// The counters of a factory that stocks the objects it hands out: how many
// are out and how many wait in its stock.
//
//     object_ptr<ICacheStatus> pStatus(pFactory);
//     tUInt32 nUsed = 0, nCached = 0;
//     pStatus->GetCacheUsage(nUsed, nCached);
//
// The two counts are read one after the other while other threads may take
// and return objects, so they may disagree for a moment. The slot order is
// called across plug-in borders and must never change.
#ifndef VEXOSYSTEMSDK_CACHE_STATUS_INTF_H
#define VEXOSYSTEMSDK_CACHE_STATUS_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace system
{
namespace ant
{

class ICacheStatus : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ICacheStatus, "cache_status.ant.system.vexo.iid");

    /// The objects handed out and not yet returned in @p o_nUsed, those in
    /// the stock in @p o_nCached.
    virtual tResult GetCacheUsage(tUInt32& o_nUsed, tUInt32& o_nCached) const = 0;

protected:
    ~ICacheStatus() = default;
};

} // namespace ant
} // namespace system
} // namespace vexo

#endif // VEXOSYSTEMSDK_CACHE_STATUS_INTF_H
