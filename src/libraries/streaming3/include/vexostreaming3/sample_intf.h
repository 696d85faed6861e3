// The sample: one time stamp, 32 bits of flags, a substream identifier, one
// buffer of bytes and optionally a sample info and a sample log. Every sample
// that travels through the streams is reached through ISample, in one of its
// three versions; each version appends its operations to the one before, so
// the slot orders below must never change.
//
// A writer fills a sample, then hands it on read-only:
//
//     object_ptr<ISample> pSample;
//     alloc_sample(pSample, tmNow);
//     object_ptr_locked<ISampleBuffer> pBuffer;
//     pSample->WriteLock(pBuffer, sizeof(tData));
//     ...
#ifndef VEXOSTREAMING3_SAMPLE_INTF_H
#define VEXOSTREAMING3_SAMPLE_INTF_H

#include <vexostreaming3/samplebuffer_intf.h>
#include <vexostreaming3/sampleinfo_intf.h>
#include <vexostreaming3/samplelog_intf.h>

#include <vexobase/nanoseconds.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstddef>

namespace vexo
{
namespace streaming
{
namespace ant
{

class ISample : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ISample, "sample.ant.streaming.vexo.iid");

    /// Flags carried by a sample. 1, 32 and 512 have no name.
    enum eFlags : tUInt32
    {
        SF_None = 0,
        SF_SyncPoint = 0x2,
        SF_AbsoluteTime = 0x4,
        SF_DataFromVEXO1 = 0x8,
        SF_VideoKeyFrame = 0x10,
        SF_SampleLogEnabled = 0x40,
        SF_SampleLogPresent = 0x80,
        SF_SampleInfoPresent = 0x100,
        /// A copy may share this sample's buffer object instead of its bytes.
        SF_AllowBufferSharing = 0x400
    };

    /// The buffer for reading, shared-locked until @p o_pSampleBuffer lets go.
    virtual tResult Lock(
        dava::ant::iobject_ptr_shared_locked<const ISampleBuffer>& o_pSampleBuffer) const = 0;
    /// The buffer for writing, locked until @p o_pSampleBuffer lets go and
    /// sized to @p i_szPreAllocateSize unless that is 0.
    virtual tResult WriteLock(dava::ant::iobject_ptr_locked<ISampleBuffer>& o_pSampleBuffer,
                              std::size_t i_szPreAllocateSize) = 0;
    /// Makes this sample a copy of @p i_oSample.
    virtual tResult Set(const ISample& i_oSample) = 0;
    /// @p o_oSample's Set with this sample.
    virtual tResult Get(ISample& o_oSample) const = 0;
    virtual tResult Reset() = 0;
    virtual tUInt32 GetFlags() const = 0;
    virtual tResult SetFlags(tUInt32 i_ui32Flags) = 0;
    /// Time (microseconds), data and flags in one call.
    virtual tResult Set(tTimeStamp i_tmTimeStamp,
                        const tVoid* i_pData,
                        std::size_t i_szSize,
                        tUInt32 i_ui32Flags) = 0;
    virtual tResult GetSampleBufferFactory(
        dava::ant::iobject_ptr<ISampleBufferFactory>& o_pFactory) const = 0;
    /// ERR_NOT_INITIALIZED when the sample holds none.
    virtual tResult GetSampleInfo(dava::ant::iobject_ptr<const ISampleInfo>& o_pSampleInfo) const = 0;
    /// Makes the sample info at the first call.
    virtual tResult GetSampleInfo(dava::ant::iobject_ptr<ISampleInfo>& o_pSampleInfo) = 0;
    /// ERR_NOT_INITIALIZED when the sample holds none.
    virtual tResult GetSampleLog(dava::ant::iobject_ptr<ISampleLog>& o_pSampleLog) const = 0;
    /// Microseconds, truncated toward zero.
    virtual tTimeStamp GetTime() const = 0;
    virtual tResult SetTime(tTimeStamp i_tmTime) = 0;

protected:
    ~ISample() = default;
};

} // namespace ant

namespace flash
{

/// Time in nanoseconds.
class ISample : public ant::ISample
{
public:
    VEXO_DAVA_IID(ISample, "sample.flash.streaming.vexo.iid");

    using ant::ISample::Set;
    using ant::ISample::SetTime;

    virtual base::flash::tNanoSeconds GetTimeNs() const = 0;
    virtual tResult SetTime(base::flash::tNanoSeconds i_tmTime) = 0;
    /// Time (nanoseconds), data and flags in one call.
    virtual tResult Set(base::flash::tNanoSeconds i_tmTimeStamp,
                        const tVoid* i_pData,
                        std::size_t i_szSize,
                        tUInt32 i_ui32Flags) = 0;

protected:
    ~ISample() = default;
};

} // namespace flash

namespace hollow
{

/// The substream a sample belongs to.
class ISample : public flash::ISample
{
public:
    VEXO_DAVA_IID(ISample, "sample.hollow.streaming.vexo.iid");

    virtual tUInt32 GetSubStreamId() const = 0;
    virtual tVoid SetSubStreamId(tUInt32 i_ui32SubStreamId) = 0;

protected:
    ~ISample() = default;
};

} // namespace hollow
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLE_INTF_H
