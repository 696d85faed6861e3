// The sample info: typed values under 32-bit keys that travel with a sample
// beside its buffer (the device's own time stamp, a counter), held as a
// hashed value map and shared between objects by object pointer:
//
//     object_ptr<ISampleInfo> pInfo;
//     pSample->GetSampleInfo(pInfo);
//     pInfo->SetValue(ISampleInfo::SAI_Counter, oValue);
//
// Its raw form is the map's block of 16-byte slots, layout version 1.
#ifndef VEXOSTREAMING3_SAMPLEINFO_INTF_H
#define VEXOSTREAMING3_SAMPLEINFO_INTF_H

#include <vexobase/hashedvaluemap.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

/// A hashed value map as a component object; adds no operation. The map's
/// slots come first, IObject's form a second table.
class ISampleInfo : public base::ant::IHashValueMap, public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ISampleInfo, "sampleinfo.ant.streaming.vexo.iid");

    /// Time stamp that the producing device gave the data.
    static constexpr tHashKey SAI_DeviceOriginalTime = 0x6E5A0692;
    static constexpr const tChar* SAI_DeviceOriginalTime_String = "DeviceOriginalTime";
    static constexpr tHashKey SAI_Counter = 0x62F34C79;
    static constexpr const tChar* SAI_Counter_String = "Counter";

protected:
    // Ended through IObject::Destroy only.
    ~ISampleInfo() override = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLEINFO_INTF_H
