// Streaming samples as the file layer's samples, in both directions:
//
//     cWriteSampleWrapper oWrite(*pSample);        // the sample outlives it
//     writer.write(nStream, tmTime, oWrite);
//
//     cReadSampleWrapper oRead;                    // a new streaming sample
//     pDeserializer->deserialize(oRead, oInput);
//     object_ptr<ISample> pRead = oRead.GetVEXOSample();
//
// Failures are std::runtime_error with the failing result's text. Each
// wrapper is used by one thread.
#ifndef VEXOIPCSDK_VEXO_FILE_COMPATIBILITY_SAMPLE_WRAPPERS_H
#define VEXOIPCSDK_VEXO_FILE_COMPATIBILITY_SAMPLE_WRAPPERS_H

#include <vexo_file/read_sample.h>
#include <vexo_file/stream_item.h>
#include <vexo_file/write_sample.h>

#include <vexostreaming3/sample.h>
#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplebuffer_intf.h>
#include <vexostreaming3/sampleinfo_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_locked.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace vexo
{
namespace vexo_file_compatibility
{

/// A streaming sample seen as the sample a serializer writes. A sample that
/// is exactly a cSample is read in place when the wrapper is made, without
/// a call through its table per field; a default buffer, whose locks lock
/// nothing, is read there too, any other buffer is locked by
/// beginBufferRead as for every other sample.
class cWriteSampleWrapper : public vexo_file::WriteSample, public vexo_file::WriteRawSampleInfo
{
public:
    explicit cWriteSampleWrapper(const streaming::ant::ISample& i_oSample);
    ~cWriteSampleWrapper() override
    {
        if (m_sInPlace.pLocked != nullptr)
        {
            UnlockInPlace();
        }
    }

    cWriteSampleWrapper(const cWriteSampleWrapper&) = delete;
    cWriteSampleWrapper& operator=(const cWriteSampleWrapper&) = delete;

    std::chrono::nanoseconds getTimeStamp() const override;
    /// Without 0x400, the sample's own mark of its buffer handling.
    uint32_t getFlags() const override;
    /// 0 for a sample without substreams.
    uint32_t getSubStreamId() const override;
    /// Shared-locks the buffer until endBufferRead. A lock the sample
    /// refuses (a sample that never got a buffer, say) throws its text.
    std::pair<const void*, size_t> beginBufferRead() const override;
    void endBufferRead() const override;
    /// Reports nothing: the information leaves through getRawSampleInfo.
    void iterateInfo(const InfoCallback& i_fnCallback) const override;
    /// The information's block with its layout version; no call for a
    /// sample without information or with empty information.
    void getRawSampleInfo(const RawInfoCallback& i_fnCallback) const override;
    /// HasRawSampleInfo of the sample, without the callback.
    bool hasRawSampleInfo() const override;
    /// This wrapper itself, without a cast.
    const vexo_file::WriteRawSampleInfo* getRawSampleInfoFace() const override;
    /// A plain sample read in place whose buffer needs no lock and that has
    /// no information: its fields and buffer at once.
    bool beginPlainRead(PlainRead& o_sRead) const override;
    /// What beginPlainRead of a wrapper of @p i_oSample gives, without the
    /// wrapper; the bytes need no read access then.
    static bool ReadPlain(const streaming::ant::ISample& i_oSample, PlainRead& o_sRead);

    /// The flags getFlags gives for @p i_oSample.
    static uint32_t FlagsOf(const streaming::ant::ISample& i_oSample);
    /// The same for a sample whose GetFlags gives @p i_ui32Flags.
    static constexpr uint32_t FlagsOf(uint32_t i_ui32Flags)
    {
        return i_ui32Flags & ~s_ui32BufferFactoryMark;
    }
    /// Whether getRawSampleInfo hands over a block for @p i_oSample.
    static bool HasRawSampleInfo(const streaming::ant::ISample& i_oSample);

private:
    /// The sample's own mark of its buffer handling, never stored.
    static constexpr uint32_t s_ui32BufferFactoryMark = 0x400;

    /// beginPlainRead of an in-place read @p i_sRead; false for one that
    /// does not qualify.
    static bool PlainOf(const streaming::ant::cSample::tSharedRead& i_sRead, PlainRead& o_sRead);

    /// The general way of beginBufferRead, through the sample's Lock.
    std::pair<const void*, size_t> LockedBufferRead() const;
    /// Lets go of the lock of an in-place read, when one is held.
    void UnlockInPlace() const noexcept;

    const streaming::ant::ISample& m_oSample;
    /// Made by the first read through the sample's Lock: a plain sample
    /// never needs it.
    mutable std::optional<dava::ant::object_ptr_shared_locked<const streaming::ant::ISampleBuffer>>
        m_oReadLock;
    /// The sample's fields read in place; only valid with m_bInPlace. Its
    /// pLocked (always set) is the buffer an in-place beginBufferRead
    /// locked, until endBufferRead.
    mutable streaming::ant::cSample::tSharedRead m_sInPlace;
    /// Exactly a cSample.
    bool m_bInPlace = false;
    /// Its buffer's bytes are read without a lock (a default buffer).
    bool m_bUnlockedBuffer = false;
};

/// A new streaming sample filled as the sample a deserializer reads.
class cReadSampleWrapper : public vexo_file::Sample,
                           public vexo_file::ReadSample,
                           public vexo_file::ReadRawSampleInfo
{
public:
    /// Allocates the sample (from the sample pool when one runs). Failure
    /// throws.
    cReadSampleWrapper();
    ~cReadSampleWrapper() override;

    cReadSampleWrapper(const cReadSampleWrapper&) = delete;
    cReadSampleWrapper& operator=(const cReadSampleWrapper&) = delete;

    void setTimeStamp(std::chrono::nanoseconds i_tmTimeStamp) override;
    void setFlags(uint32_t i_ui32Flags) override;
    void setSubStreamId(uint32_t i_ui32SubStreamId) override;
    /// Sizes above s_szMaxSampleBufferSize (ipc_limits.h) are refused
    /// before anything is allocated.
    void* beginBufferWrite(size_t i_szSize) override;
    void endBufferWrite() override;
    /// Failures are not reported: the value is dropped.
    void addInfo(uint32_t i_ui32Key, vexo_file::DataType i_eType, uint64_t i_ui64Value) override;
    /// A block of the current layout is taken over, an older one converted;
    /// a newer one is dropped with one warning per process.
    void setRawSampleInfo(const void* i_pData, size_t i_szSize, uint8_t i_ui8Version) override;
    /// This wrapper itself, without a cast.
    vexo_file::ReadSample* getReadSampleFace() override;

    /// The sample being filled; it outlives the wrapper. A sample read
    /// without data gets an empty buffer here, so that it can be read-locked
    /// like the one it was written from; failure throws.
    dava::ant::object_ptr<streaming::ant::ISample> GetVEXOSample() const;
    /// GetVEXOSample without the copy: the wrapper's own pointer, valid as
    /// long as the wrapper lives. Passed on as a pointer to const it takes
    /// no reference.
    const dava::ant::object_ptr<streaming::ant::ISample>& GetVEXOSampleRef() const;

private:
    /// The sample's information, made at the first need; null on failure.
    streaming::ant::ISampleInfo* GetSampleInfo();

    dava::ant::object_ptr<streaming::ant::ISample> m_pSample;
    dava::ant::object_ptr_locked<streaming::ant::ISampleBuffer> m_pWriteLock;
    dava::ant::object_ptr<streaming::ant::ISampleInfo> m_pSampleInfo;
    /// Whether the sample has a buffer of its own yet.
    mutable bool m_bHasBuffer = false;
};

} // namespace vexo_file_compatibility
} // namespace vexo

#endif // VEXOIPCSDK_VEXO_FILE_COMPATIBILITY_SAMPLE_WRAPPERS_H
