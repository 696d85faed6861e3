/*
 * Adapts an output stream of the file layer to a Write call that reports by result: whatever the
 * stream throws is caught and translated into an error code with a text.
 */
#include <vexorecorder/extension_stream.h>

#include <vexorecorder/write_failure.h>

#include <vexo_file/writer_finished.h>

#include <vexo_dava/exceptions.h>

#include <exception>

namespace vexo
{
namespace recorder
{

// An empty stream is accepted here; each Write then fails with ERR_POINTER.
cExtensionStream::cExtensionStream(const std::shared_ptr<vexo_file::OutputStream>& pStream,
                                   const vexo_util::cFilename& strFileName)
    : m_pStream(pStream), m_strFileName(strFileName)
{
}

tResult cExtensionStream::Write(const tVoid* i_pBuffer, tSize i_szSize, tSize* o_pWritten)
{
    if (!m_pStream)
    {
        return tResult(ERR_POINTER, "no extension stream of the file layer", __LINE__, __FILE__,
                       __func__);
    }
    try
    {
        m_pStream->write(i_pBuffer, i_szSize);
    }
    catch (const vexo_file::WriterFinished& oFinished)
    {
        // A finished writer is a state error, kept apart from the ERR_FAILED of other failures.
        return tResult(ERR_INVALID_STATE, oFinished.what(), __LINE__, __FILE__, __func__);
    }
    catch (const std::exception& oException)
    {
        return tResult(ERR_FAILED, DescribeFailure(oException, m_strFileName).GetPtr(), __LINE__,
                       __FILE__, __func__);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    // Reached only when the whole buffer was accepted; after a failure the caller's count keeps
    // its old value.
    if (o_pWritten != nullptr)
    {
        *o_pWritten = i_szSize;
    }
    return ERR_NOERROR;
}

} // namespace recorder
} // namespace vexo
