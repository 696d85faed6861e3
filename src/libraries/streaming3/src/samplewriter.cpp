#include <vexostreaming3/samplewriter.h>

#include <vexostreaming3/samplestream_ends.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/plugin_entry.h>

#include <typeinfo>

namespace vexo
{
namespace streaming
{
namespace ant
{

using dava::ant::iobject_ptr;
using dava::ant::object_ptr;

namespace
{

tResult annotated(const tResult& oResult, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, strFunction, "");
}

/// @p pOutStream's object when it is exactly an end of this library's, else
/// null: a class derived from it may write otherwise.
cInternalOutStream* own_end_of(ISampleOutStream* pOutStream)
{
    if (pOutStream == nullptr || typeid(*pOutStream) != typeid(cInternalOutStream))
    {
        return nullptr;
    }
    return static_cast<cInternalOutStream*>(pOutStream);
}

} // namespace

cSampleWriter::cSampleWriter(const tChar* strName, const iobject_ptr<const IStreamType>& pType)
{
    SetName(strName);
    SetType(pType);
}

cSampleWriter::~cSampleWriter()
{
    ResetPin();
    EndStreaming();
}

tResult cSampleWriter::EndStreaming()
{
    _clock.Reset();
    m_pOwnEnd = nullptr;
    m_pOutStream.Reset();
    return ERR_NOERROR;
}

tResult cSampleWriter::BeginStreaming(ISampleStream& oStream)
{
    try
    {
        object_ptr<const IStreamType> pType = m_pStreamType;
        object_ptr<ISampleOutStream> pOutStream;
        tResult oOpen = oStream.Open(m_strName.c_str(), pOutStream, ISampleStreamAccess::PushRead, 0);
        if (oOpen.IsFailed())
        {
            return annotated(oOpen, __func__);
        }
        m_pOwnEnd = nullptr;
        m_pOutStream = pOutStream;
        m_pOwnEnd = own_end_of(m_pOutStream.Get());
        if (pType)
        {
            tResult oWrite = m_pOutStream->Write(pType);
            if (oWrite.IsFailed())
            {
                // A writer that failed to begin must not keep the stream's
                // one writer slot.
                m_pOwnEnd = nullptr;
                m_pOutStream.Reset();
                return annotated(oWrite, __func__);
            }
        }
    }
    catch (...)
    {
        m_pOwnEnd = nullptr;
        m_pOutStream.Reset();
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    if (_runtime != nullptr)
    {
        // Without a clock service it stays empty.
        _runtime->GetObject(_clock, "");
    }
    return ERR_NOERROR;
}

// Flattened: the write into the library's own end, queue push included, is
// this function's body.
__attribute__((flatten)) tResult cSampleWriter::Transmit(const iobject_ptr<const ISample>& pSample)
{
    // Checked against the end held: a derived writer may have replaced it.
    cInternalOutStream* const pOwnEnd = m_pOwnEnd;
    if (pOwnEnd != nullptr && static_cast<ISampleOutStream*>(pOwnEnd) == m_pOutStream.Get())
    {
        return pOwnEnd->WriteSample(pSample);
    }
    if (!m_pOutStream)
    {
        return ERR_INVALID_STATE;
    }
    return m_pOutStream->Write(pSample);
}

tResult cSampleWriter::ChangeType(const iobject_ptr<const IStreamType>& pType)
{
    if (!m_pOutStream)
    {
        return SetType(pType);
    }
    return m_pOutStream->Write(pType);
}

tResult cSampleWriter::Flush()
{
    if (!m_pOutStream)
    {
        return ERR_INVALID_STATE;
    }
    return m_pOutStream->Flush();
}

tResult cSampleWriter::SetStreamError(tResult oError)
{
    if (!m_pOutStream)
    {
        return ERR_INVALID_STATE;
    }
    return m_pOutStream->SetStreamError(oError);
}

cSampleWriter& operator<<(cSampleWriter& oWriter, const iobject_ptr<const ISample>& pSample)
{
    oWriter.Transmit(pSample);
    return oWriter;
}

cSampleWriter& operator<<(cSampleWriter& oWriter, const iobject_ptr<const IStreamType>& pType)
{
    oWriter.ChangeType(pType);
    return oWriter;
}

cSampleWriter& operator<<(cSampleWriter& oWriter, cSampleWriter& (*fnManipulator)(cSampleWriter&))
{
    return fnManipulator(oWriter);
}

template cSampleWriter& flush<cSampleWriter>(cSampleWriter&);

} // namespace ant
} // namespace streaming
} // namespace vexo
