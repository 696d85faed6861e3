// One new sample that carries one value of T, written in place:
//
//     output_sample_data<tInt32> oData(tmTime, 7, nSubStreamId);
//     oWriter.Write(oData.Release());
//
// The sample's buffer is write-locked for exactly sizeof(T) bytes from
// construction until Release, which hands the finished sample out; the
// object is invalid afterwards and every further access throws
// ERR_INVALID_STATE. A sample never released is discarded. Failures are
// thrown as the annotated tResult. An object belongs to one thread.
#ifndef VEXOSTREAMING3_OUTPUT_SAMPLE_DATA_H
#define VEXOSTREAMING3_OUTPUT_SAMPLE_DATA_H

#include <vexostreaming3/sample.h>
#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplebuffer_intf.h>

#include <vexobase/nanoseconds.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <utility>

namespace vexo
{
namespace streaming
{
namespace flash
{

template <typename T>
class output_sample_data
{
public:
    /// The value bytes stay unwritten; the substream id is the sample's default.
    explicit output_sample_data(base::flash::tNanoSeconds tmTime)
    {
        ThrowOnFailure(alloc_sample(m_pSample, tmTime), __LINE__);
        LockBuffer();
    }

    output_sample_data(base::flash::tNanoSeconds tmTime, const T& oValue)
        : output_sample_data(tmTime)
    {
        GetData() = oValue;
    }

    /// Throws the component model's interface error for a sample without
    /// substream ids.
    output_sample_data(base::flash::tNanoSeconds tmTime, const T& oValue, tUInt32 ui32SubStreamId)
    {
        dava::ant::object_ptr<hollow::ISample> pSample;
        ThrowOnFailure(alloc_sample(pSample), __LINE__);
        pSample->SetTime(tmTime);
        pSample->SetSubStreamId(ui32SubStreamId);
        m_pSample = pSample;
        LockBuffer();
        GetData() = oValue;
    }

    /// Unlocks a buffer still locked, then drops the sample.
    virtual ~output_sample_data()
    {
        m_pBuffer = nullptr;
        m_pSample.Reset();
    }

    output_sample_data(const output_sample_data&) = delete;
    output_sample_data& operator=(const output_sample_data&) = delete;

    T* GetDataPtr() { return const_cast<T*>(static_cast<const output_sample_data&>(*this).GetDataPtr()); }

    const T* GetDataPtr() const
    {
        ThrowIfInvalid("GetDataPtr");
        return static_cast<const T*>(m_pBuffer->GetPtr());
    }

    T& GetData() { return *GetDataPtr(); }

    /// Unlocks the buffer and hands the sample out.
    dava::ant::object_ptr<ant::ISample> Release()
    {
        ThrowIfInvalid("Release");
        m_pBuffer = nullptr;
        dava::ant::object_ptr<ant::ISample> pSample;
        pSample.Swap(m_pSample);
        return pSample;
    }

private:
    static tVoid ThrowOnFailure(const tResult& oResult, tInt32 nLine)
    {
        if (oResult.IsFailed())
        {
            throw dava::kiwi::detail::annotate_result(oResult, __FILE__, nLine,
                                                      "output_sample_data", "");
        }
    }

    tVoid LockBuffer()
    {
        ThrowOnFailure(m_pSample->WriteLock(m_pBuffer, sizeof(T)), __LINE__);
    }

    tVoid ThrowIfInvalid(const tChar* strFunction) const
    {
        if (!m_pBuffer)
        {
            throw tResult(ERR_INVALID_STATE,
                          "This output_sample_data instance is not valid. Maybe you tried to "
                          "access it after you called Release()",
                          __LINE__, __FILE__, strFunction);
        }
    }

    dava::ant::object_ptr<ant::ISample> m_pSample;
    dava::ant::object_ptr_locked<ant::ISampleBuffer> m_pBuffer;
};

} // namespace flash

namespace hollow
{

/// set_sample_substream_id on the sample @p i_pSample holds, which must
/// not be empty.
inline tVoid set_sample_substream_id(const dava::ant::iobject_ptr<ant::ISample>& i_pSample,
                                     tUInt32 i_ui32SubStreamId)
{
    set_sample_substream_id(*i_pSample.Get(), i_ui32SubStreamId);
}

} // namespace hollow
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_OUTPUT_SAMPLE_DATA_H
